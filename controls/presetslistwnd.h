#pragma once
// A titled preset list with zoom buttons; a gobo page fills it from a folder of pictures.

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class CPresetsList;

class CPresetsListWnd : public QWidget
{
    Q_OBJECT
public:
    // largeRange: gobo pictures, which zoom up to 128 pixels.
    CPresetsListWnd(const QString& title, bool largeRange, QWidget* parent = nullptr);

    // Fills the list from the "*.png" files of folder (relative to the data folder). The four
    // lists are caches the caller keeps for the program's run: a folder is read from disk only
    // while its names cache is empty.
    void LoadImages(const QString& folder, QStringList& names, QStringList& paths,
        QList<QIcon>& icons, QList<QPixmap>& pictures);

    CPresetsList* List() const { return m_list; }
    int IconSize() const { return m_iconSize; }
    // Shows the list's icons at size pixels, as the zoom buttons do.
    void SetIconSize(int size);

public slots:
    void OnZoomIn();
    void OnZoomOut();

private:
    void Zoom(int step);

    int m_iconSize = 48;
    bool m_largeRange;
    CPresetsList* m_list; // child widget
};
