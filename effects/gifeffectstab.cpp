/*
 * Shows the GIF files of a folder as a scrolling grid of thumbnails, of which one at a time is
 * framed. A press frames its thumbnail and sends its index to the grid, which unframes the
 * previous one and passes on the file path. The index holds for both the file list and the viewer
 * list, so the two must stay in the same order.
 */
#include "effects/gifeffectstab.h"

#include "effects/gifplayer.h"

#include <QDir>
#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

CGifViewerCtrl::CGifViewerCtrl(int index, const QString& file, QWidget* parent)
    : QWidget(parent)
    , m_index(index)
    , m_player(new CGifPlayer(this))
{
    // The 2 pixel margin left round the 60 x 80 player is where paintEvent draws the frame.
    setFixedSize(64, 84);
    m_player->setFixedSize(60, 80);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(m_player);
    m_player->SetFileName(file);
}

// Emits nothing, so the grid can unframe the old thumbnail without starting another round.
void CGifViewerCtrl::SetSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void CGifViewerCtrl::mousePressEvent(QMouseEvent*)
{
    // The framed thumbnail is chosen already: the file is not read again.
    if (m_selected)
        return;
    SetSelected(true);
    emit selChanged(m_index);
}

void CGifViewerCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_selected ? QColor(255, 0, 0) : QColor(50, 50, 50), 2, Qt::SolidLine,
        Qt::SquareCap, Qt::BevelJoin));
    const QRect area = rect();
    painter.drawRect(QRect(
        QPoint(area.left() + 1, area.top() + 1), QPoint(area.right() - 1, area.bottom() - 1)));
}

CGifEffectsWnd::CGifEffectsWnd(const QString& folder, QWidget* parent)
    : QWidget(parent)
    , m_files(LoadFiles(folder))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    for (int i = 0; i < m_files.size(); ++i) {
        auto* viewer = new CGifViewerCtrl(i, m_files[i], this);
        connect(viewer, &CGifViewerCtrl::selChanged, this, &CGifEffectsWnd::OnSelChanged);
        grid->addWidget(viewer, i / PerRow, i % PerRow);
        m_viewers << viewer;
    }
    // The spare row and column take up the room left over, which keeps the thumbnails together at
    // the top left.
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(PerRow, 1);
}

QStringList CGifEffectsWnd::LoadFiles(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    // QDir takes an empty path as the current directory, so that case is turned away first.
    if (folder.isEmpty() || !dir.exists())
        return files;
    const QFileInfoList entries = dir.entryInfoList(
        { QStringLiteral("*.gif") }, QDir::Files | QDir::NoSymLinks | QDir::Readable, QDir::Name);
    for (const QFileInfo& entry : entries)
        files << entry.absoluteFilePath();
    return files;
}

void CGifEffectsWnd::OnSelChanged(int index)
{
    if (m_current && m_current->Selected() && m_current->Index() != index)
        m_current->SetSelected(false);
    // An index outside the list clears the choice and reports no file.
    if (index < 0 || index >= m_viewers.size()) {
        m_current = nullptr;
        return;
    }
    m_current = m_viewers[index];
    emit selChanged(m_files[index]);
}

CGifEffectsTab::CGifEffectsTab(const QString& folder, QWidget* parent)
    : QWidget(parent)
    , m_grid(new CGifEffectsWnd(folder))
{
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the grid, which was created without a parent.
    scroll->setWidget(m_grid);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}
