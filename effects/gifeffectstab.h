#pragma once
// The thumbnails of one folder of GIF files for the GIF effect editor: each file plays in a
// small frame of its own; a click frames it in red and names the file to the editor.

#include <QList>
#include <QStringList>
#include <QWidget>

class CGifPlayer;

// One thumbnail: the file playing in a label, framed red while it is the tab's choice.
class CGifViewerCtrl : public QWidget
{
    Q_OBJECT

public:
    CGifViewerCtrl(int index, const QString& file, QWidget* parent = nullptr);

    int Index() const { return m_index; }
    bool Selected() const { return m_selected; }
    void SetSelected(bool selected);
    CGifPlayer* Player() const { return m_player; }

signals:
    void selChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
    bool m_selected = false;
    CGifPlayer* m_player; // child
};

// The grid of a folder's thumbnails, five to a row.
class CGifEffectsWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PerRow = 5;

    explicit CGifEffectsWnd(const QString& folder, QWidget* parent = nullptr);

    // The GIF files of a folder, plain files only (no links), by name; none for a missing
    // folder.
    static QStringList LoadFiles(const QString& folder);

    const QStringList& Files() const { return m_files; }
    const QList<CGifViewerCtrl*>& Viewers() const { return m_viewers; }
    CGifViewerCtrl* CurrentViewer() const { return m_current; }

signals:
    void selChanged(const QString& file);

public slots:
    void OnSelChanged(int index);

private:
    CGifViewerCtrl* m_current = nullptr; // one of m_viewers
    QList<CGifViewerCtrl*> m_viewers; // children
    QStringList m_files;
};

// A tab: the folder's grid in a scroll area.
class CGifEffectsTab : public QWidget
{
    Q_OBJECT

public:
    explicit CGifEffectsTab(const QString& folder, QWidget* parent = nullptr);

    CGifEffectsWnd* Grid() const { return m_grid; }

private:
    CGifEffectsWnd* m_grid;
};
