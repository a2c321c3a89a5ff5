/*
 * Puts a preset list under a title row with a zoom button at either end, and fills it with
 * pictures from a folder. The buttons step through a fixed table of icon sizes by way of Zoom and
 * SetIconSize, which keeps m_iconSize and the list's own size equal. LoadImages reads the disk
 * into the caller's lists first and then builds the items from those lists alone.
 */
#include "controls/presetslistwnd.h"

#include "base/bvpaths.h"
#include "controls/presetslist.h"
#include "controls/titlewnd.h"

#include <QDir>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QList<int> LargeSizes = { 24, 32, 48, 96, 128 };
const QList<int> NormalSizes = { 24, 32, 48 };

QToolButton* ZoomButton(const QString& icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setFixedSize(22, 22);
    button->setIconSize(QSize(22, 22));
    button->setIcon(QIcon(icon));
    return button;
}

}

CPresetsListWnd::CPresetsListWnd(const QString& title, bool largeRange, QWidget* parent)
    : QWidget(parent)
    , m_largeRange(largeRange)
    , m_list(new CPresetsList(48, this))
{
    QToolButton* zoomOut = ZoomButton(":/BVProject/Images/Icons/ZoomOutList.png", this);
    QToolButton* zoomIn = ZoomButton(":/BVProject/Images/Icons/ZoomInList.png", this);
    connect(zoomOut, &QToolButton::pressed, this, &CPresetsListWnd::OnZoomOut);
    connect(zoomIn, &QToolButton::pressed, this, &CPresetsListWnd::OnZoomIn);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    titleRow->addWidget(zoomOut);
    titleRow->addWidget(new CTitleWnd(title, this));
    titleRow->addWidget(zoomIn);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    column->addLayout(titleRow);
    column->addWidget(m_list);
}

void CPresetsListWnd::Zoom(int step)
{
    const QList<int>& sizes = m_largeRange ? LargeSizes : NormalSizes;
    const int at = sizes.indexOf(m_iconSize);
    // Stops at both ends of the table: at 128 in LargeSizes, index 4, a step of 1 gives 5 and
    // nothing happens. A size set from outside that is not in the table, such as 40, makes both
    // buttons idle until a listed size is set.
    if (at < 0 || at + step < 0 || at + step >= sizes.size())
        return;
    SetIconSize(sizes[at + step]);
}

void CPresetsListWnd::SetIconSize(int size)
{
    m_iconSize = size;
    m_list->SetIconSize(size);
}

void CPresetsListWnd::OnZoomIn()
{
    Zoom(1);
}

void CPresetsListWnd::OnZoomOut()
{
    Zoom(-1);
}

void CPresetsListWnd::LoadImages(const QString& folder, QStringList& names, QStringList& paths,
    QList<QIcon>& icons, QList<QPixmap>& pictures)
{
    // The four lists run in parallel, one entry per file at the same index. A folder without
    // pictures leaves names empty and is read again at the next call.
    if (names.isEmpty()) {
        const QDir dir(QDir(BVPaths::DataFolder()).filePath(folder));
        const QStringList files
            = dir.entryList({ "*.png" }, QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
        for (const QString& file : files) {
            const QString absolute = dir.absoluteFilePath(file);
            QString path = absolute;
            const int system = path.indexOf("System/");
            // Cuts what precedes the folder name: "/data/System/a.png" becomes "System/a.png". A
            // path without it stays absolute.
            if (system > 0)
                path = path.mid(system);
            names.append(QString(file).remove(".png"));
            icons.append(QIcon(absolute));
            pictures.append(QPixmap(absolute));
            paths.append(path);
        }
    }
    // Adds to what the list already holds. value() yields an empty entry where a cache is shorter
    // than names.
    for (int i = 0; i < names.size(); ++i)
        m_list->AddImage(icons.value(i), pictures.value(i), names[i], paths.value(i));
}
