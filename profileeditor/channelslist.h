#pragma once
// The one-row palette of channel types above the channel strip. An entry is chosen for the
// profile tab's Add and Update, or dragged onto the strip as an "image/bv-channel" payload;
// the Pan / Tilt, RGB and CMY entries stand for their groups and carry their first type.

#include <QListWidget>

class CChannelsList : public QListWidget
{
    Q_OBJECT
public:
    enum Role { PictureRole = Qt::UserRole, TypeRole };

    explicit CChannelsList(QWidget* parent = nullptr);

    void AddEntry(int type);
    // The current entry's picture and type; false, with both left alone, without one.
    bool CurrentType(QPixmap& icon, int& type) const;
    // The payload a drag of the current entry carries; null without a current entry.
    class QMimeData* CurrentMime() const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};
