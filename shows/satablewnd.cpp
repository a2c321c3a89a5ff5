/*
 * Lets scenes be dragged between the page's two scene tables and paints their rows. startDrag
 * notes on the page which table a drag left, the target table's handlers accept it if that note
 * names the other table, and dropEvent hands the move to the page instead of moving items itself.
 * The delegates keep no scene data: at each paint they ask the page which scene a row stands for,
 * so its answer has to match the rows shown.
 */
#include "shows/satablewnd.h"

#include "core/projectdoc.h"
#include "core/scene.h"
#include "shows/standalonewnd.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QPainter>

namespace {
constexpr int ColumnCount = 3;
constexpr int PropertiesWidth = 235;
constexpr int DefaultSectionWidth = 100;
constexpr int CompactPropertiesWidth = 190;
constexpr int CompactSectionWidth = 88;
constexpr int MinimumSectionWidth = 20;
constexpr int IconSize = 16;
constexpr int IconGap = 2;
constexpr int TextGap = 6;

// Loads a picture at its first use and keeps it, since every row painted asks for the same few
// paths. The reference points into the hash and a later insertion may move the entry, so use it
// before the next call, as DrawPicture does. QPixmap also ties this to the GUI thread.
const QPixmap& Picture(const QString& path)
{
    static QHash<QString, QPixmap> pictures;
    auto it = pictures.find(path);
    if (it == pictures.end())
        it = pictures.insert(path, QPixmap(path));
    return *it;
}

// Draws a picture at x, vertically centred, and returns the x after it.
int DrawPicture(QPainter& painter, const QRect& cell, int x, const QString& path)
{
    const QPixmap& picture = Picture(path);
    painter.drawPixmap(x, cell.top() + (cell.height() - IconSize) / 2, IconSize, IconSize, picture);
    // Steps by the fixed icon size, not the picture's own: an x of 2 becomes 2 + 16 + 2 = 20.
    return x + IconSize + IconGap;
}

int DrawText(QPainter& painter, const QRect& cell, int x, const QString& text)
{
    const int width = painter.fontMetrics().horizontalAdvance(text);
    // The rectangle is one pixel wider than the measured text, as slack against clipping; the
    // returned x does not count that pixel.
    painter.drawText(
        QRect(x, cell.top(), width + 1, cell.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    return x + width + TextGap;
}
}

CSaDeviceList::CSaDeviceList(QWidget* parent)
    : QListWidget(parent)
{
    setDragEnabled(false);
    setDropIndicatorShown(true);
    setAlternatingRowColors(true);
}

CSaTableWnd::CSaTableWnd(bool memory, CStandAloneWnd* page)
    : QTableWidget(page)
    , m_memory(memory)
    , m_page(page)
{
    setColumnCount(ColumnCount);
    setAlternatingRowColors(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    verticalHeader()->setMinimumSectionSize(RowHeight);
    horizontalHeader()->setHighlightSections(false);
    // The properties column also takes whatever width the other two leave over.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultSectionSize(DefaultSectionWidth);
    horizontalHeader()->setMinimumSectionSize(MinimumSectionWidth);
    FitColumns(false);
}

void CSaTableWnd::FitColumns(bool compact)
{
    const int section = compact ? CompactSectionWidth : DefaultSectionWidth;
    setColumnWidth(0, section);
    setColumnWidth(1, section);
    setColumnWidth(2, compact ? CompactPropertiesWidth : PropertiesWidth);
}

bool CSaTableWnd::TakesDrag() const
{
    // The memory table takes DragScenes and refuses DragMemory and DragNone; the other table does
    // the reverse.
    const int source = m_page->DragSource();
    return source != CStandAloneWnd::DragNone
        && source != (m_memory ? CStandAloneWnd::DragMemory : CStandAloneWnd::DragScenes);
}

void CSaTableWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (TakesDrag())
        event->accept();
    else
        event->ignore();
}

void CSaTableWnd::dragMoveEvent(QDragMoveEvent* event)
{
    if (TakesDrag())
        event->accept();
    else
        event->ignore();
}

void CSaTableWnd::dropEvent(QDropEvent* event)
{
    // Read before the source is cleared, because TakesDrag depends on it. Clearing comes before
    // the move, so that whatever the move sets off finds no drag in progress.
    const bool takes = TakesDrag();
    m_page->SetDragSource(CStandAloneWnd::DragNone);
    if (!takes) {
        event->ignore();
        return;
    }
    // Only the target side is passed on: the event's data is not read, and the base dropEvent is
    // not called, so Qt inserts no items of its own.
    m_page->SetSceneInMemory(m_memory);
    event->accept();
}

void CSaTableWnd::startDrag(Qt::DropActions supportedActions)
{
    m_page->SetDragSource(m_memory ? CStandAloneWnd::DragMemory : CStandAloneWnd::DragScenes);
    QTableWidget::startDrag(supportedActions);
    // A drag that ended outside the tables leaves nothing behind.
    m_page->SetDragSource(CStandAloneWnd::DragNone);
}

CSaSceneColorDelegate::CSaSceneColorDelegate(bool memory, CStandAloneWnd* page)
    : QStyledItemDelegate(page)
    , m_memory(memory)
    , m_page(page)
{
}

void CSaSceneColorDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The colour goes down first, so that the base delegate's text lies over it.
    if (const CScene* scene = m_page->SceneOfRow(m_memory, index.row()))
        painter->fillRect(option.rect, m_page->Document().SceneColor(scene));
    QStyledItemDelegate::paint(painter, option, index);
}

CSaScenePropertiesDelegate::CSaScenePropertiesDelegate(bool memory, CStandAloneWnd* page)
    : QStyledItemDelegate(page)
    , m_memory(memory)
    , m_page(page)
{
}

void CSaScenePropertiesDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CScene* scene = m_page->SceneOfRow(m_memory, index.row());
    // The base delegate is not called in this method, so the background and the selection colour
    // are painted here too.
    if (!scene)
        return;
    const QRect& cell = option.rect;
    painter->save();
    painter->fillRect(cell,
        option.state & QStyle::State_Selected ? option.palette.highlight()
                                              : QBrush(m_page->Document().SceneColor(scene)));
    painter->setFont(QFont("Arial", 8));
    int x = cell.left() + IconGap;
    x = DrawPicture(*painter, cell, x, ":/BVProject/Images/Live/Fade.png");
    x = DrawText(*painter, cell, x, scene->FadeTimeText());
    x = DrawPicture(*painter, cell, x, ":/BVProject/Images/Live/Loop.png");
    x = DrawText(*painter, cell, x,
        scene->LoopCount() == 0 ? QStringLiteral("oo") : QString::number(scene->LoopCount()));
    const CSaTrigger& trigger = scene->SaTrigger();
    // Button and contact count from 0 with -1 for none, while remote and DMX channel count from 1
    // with 0 for none. Button 0 therefore gets its mark and remote 0 does not.
    const QList<std::pair<bool, const char*>> marks = {
        { scene->AutoJump() || scene->JumpTarget(), ":/BVProject/Images/Live/Jump.png" },
        { trigger.button >= 0, ":/BVProject/Images/StandAlone/SmallButton.png" },
        { trigger.remote > 0, ":/BVProject/Images/StandAlone/Remote.png" },
        { trigger.contact >= 0, ":/BVProject/Images/StandAlone/Contact.png" },
        { trigger.dmxInChannel > 0, ":/BVProject/Images/StandAlone/DmxIn.png" },
        { trigger.repeat, ":/BVProject/Images/StandAlone/Repeat.png" },
        { trigger.startSet, ":/BVProject/Images/StandAlone/Clock.png" },
    };
    // A mark left out takes no width, so the later ones close up to the left.
    for (const auto& [shown, path] : marks) {
        if (shown)
            x = DrawPicture(*painter, cell, x, QString::fromLatin1(path));
    }
    painter->restore();
}
