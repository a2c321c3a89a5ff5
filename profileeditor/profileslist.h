#pragma once
// The library profiles of one manufacturer on the patch page. An entry shows a profile's name
// and carries it with a second string (its file); dragging an entry onto a patch grid hands
// both over as an "image/bv-profile" payload. Drags never change the list. Its colours are those
// of the theme palette that the add-fixtures dialog passes down.

#include <QListWidget>

class QMimeData;

class CProfilesList : public QListWidget
{
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole, FileRole };

    explicit CProfilesList(QWidget* parent = nullptr);

    void AddProfile(const QString& name, const QString& file);
    // The payload a drag of the current entry carries (the caller owns it); null without one.
    QMimeData* CurrentMime() const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};
