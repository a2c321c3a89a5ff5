/*
 * Shows one panel of item buttons and turns clicks and trigger calls into start and stop requests
 * to the document's player. Relayout filters the item list into m_shown and puts the matching
 * rectangles in m_buttons at the same places, so the two lists must change together. m_playing
 * holds positions in the item list, not button numbers, and so stays as it is through a relayout.
 * Starts and playback reports change m_playing, and painting reads it to choose each button's
 * background.
 */
#include "live/livebuttonswnd.h"

#include "controls/controlpaint.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "live/liveitems.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kBackground(220, 220, 220);
constexpr int MarkSize = 16;

// The fonts of the buttons, made once.
const QFont& NameFont()
{
    // Made at the first call, when the application object that QFont relies on exists; a font at
    // namespace scope would be built before main.
    static const QFont font("Arial", 11);
    return font;
}

const QFont& SmallFont()
{
    static const QFont font("Arial", 8);
    return font;
}

bool HasAnyTrigger(const CScene& item)
{
    // Button and contact use a negative value for none, since 0 is a valid number there, while
    // remote uses 0 for none; hence the different tests.
    const CSaTrigger& sa = item.SaTrigger();
    return item.HasTrigger() || sa.button >= 0 || sa.remote != 0 || sa.contact >= 0;
}

}

CLiveButtonsGrid::CLiveButtonsGrid(const QSize& size)
{
    const int w = size.width() - 2 * Margin;
    const int h = size.height() - 2 * Margin;
    // The last button needs no gap after it, so the 2-pixel gap is added before dividing: a widget
    // 342 wide leaves 322, and 324 / 162 gives 2 columns, with the first button at x = 10. qMax
    // covers a widget smaller than its margins.
    m_columns = qMax(0, (w + 2) / PitchX);
    m_rows = qMax(0, (h + 2) / PitchY);
    m_x0 = (w - m_columns * PitchX + 2) / 2 + Margin;
    m_y0 = (h - m_rows * PitchY + 2) / 2 + Margin;
}

QRect CLiveButtonsGrid::Button(int n) const
{
    if (m_columns < 1)
        return QRect();
    // Fills row by row: with 3 columns, button 7 stands in column 1 of row 2. The row is not held
    // to m_rows, so buttons below the present height get a rectangle too; the minimum height set
    // by Relayout makes room for them.
    return QRect(m_x0 + (n % m_columns) * PitchX, m_y0 + (n / m_columns) * PitchY, ButtonWidth,
        ButtonHeight);
}

int CLiveButtonsGrid::MinimumHeight(int count) const
{
    // Only the fixed margins count: a height taken from the present one would grow the panel
    // inside its scroll area on every relayout.
    if (m_columns < 1)
        return 2 * Margin;
    // Rounds up to whole rows: 7 buttons in 3 columns take (7 + 2) / 3 = 3 rows, so 3 * 82 + 20 =
    // 266 pixels.
    const int rowsNeeded = (count + m_columns - 1) / m_columns;
    return rowsNeeded * PitchY + 2 * Margin;
}

CLiveButtonsWnd::CLiveButtonsWnd(int kind, CProjectDoc& doc, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_doc(doc)
{
    // Just enough for one column: 180 less both margins is 160, and (160 + 2) / 162 = 1.
    setMinimumWidth(180);
    setObjectName(kind == Programs ? "LiveProgramButtons" : "LiveSceneButtons");
}

const QList<CScene*>& CLiveButtonsWnd::Items() const
{
    return m_kind == Programs ? m_doc.programs() : m_doc.scenes();
}

int CLiveButtonsWnd::IndexOf(const CScene* item) const
{
    // The cast only lets indexOf compare the pointer with the list's non-const ones; the item is
    // not changed.
    return item ? int(Items().indexOf(const_cast<CScene*>(item))) : -1;
}

void CLiveButtonsWnd::Relayout()
{
    const CLiveButtonsGrid grid(size());
    m_shown.clear();
    m_buttons.clear();
    // Without a column both lists stay empty, which leaves Toggle and the mouse nothing to act on.
    if (grid.ColumnCount() >= 1) {
        m_shown = ShownLiveIndexes(Items());
        for (int n = 0; n < m_shown.size(); ++n)
            m_buttons << grid.Button(n);
    }
    setMinimumHeight(grid.MinimumHeight(int(m_shown.size())));
    update();
}

void CLiveButtonsWnd::resizeEvent(QResizeEvent*)
{
    Relayout();
}

void CLiveButtonsWnd::Toggle(int index, bool allowStart, bool allowStop)
{
    if (!m_shown.contains(index))
        return;
    if (m_playing.contains(index)) {
        if (allowStop)
            StopItem(index);
    } else if (allowStart) {
        StartItem(index);
    }
}

void CLiveButtonsWnd::StartItem(int index)
{
    if (index == -1) {
        if (m_shown.isEmpty())
            return;
        index = m_shown.first();
    }
    if (index < 0 || index >= Items().size())
        return;
    // StartScene is given no index, so the item is made the current one first. Nothing here takes
    // that back when the start fails.
    if (m_kind == Programs)
        m_doc.SetCurrentProgramIndex(index);
    else
        m_doc.SetCurrentSceneIndex(index);
    if (m_doc.Player().StartScene(m_kind == Programs, true)) {
        // A scene replaces the main scene: its mark moves. A start that failed leaves the
        // marks of what still plays.
        if (m_kind == Scenes)
            m_playing.clear();
        if (!m_playing.contains(index))
            m_playing << index;
    }
    update();
}

void CLiveButtonsWnd::StopItem(int index)
{
    if (index < 0 || index >= Items().size())
        return;
    // The mark stays until playback reports back, so another click before then asks for the stop
    // again instead of restarting the item.
    m_doc.Player().QueueStop(Items()[index], true);
}

void CLiveButtonsWnd::MarkPlaying(CScene* previous, CScene* current)
{
    const int from = IndexOf(previous);
    const int to = IndexOf(current);
    // The scene panel has at most one mark, so all are cleared, while a program leaves the marks
    // of those playing beside it. A null or unlisted item has index -1, which m_shown never holds.
    if (m_kind == Scenes)
        m_playing.clear();
    else if (m_shown.contains(from))
        m_playing.removeAll(from);
    if (m_shown.contains(to) && !m_playing.contains(to))
        m_playing << to;
    update();
}

void CLiveButtonsWnd::UnmarkPlaying(CScene* item)
{
    if (m_kind == Scenes || !item)
        m_playing.clear();
    else
        m_playing.removeAll(IndexOf(item));
    update();
}

void CLiveButtonsWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    for (int n = 0; n < m_buttons.size(); ++n) {
        if (!m_buttons[n].contains(at))
            continue;
        // The same n leads from the rectangle to the item's position. A press in the gap between
        // buttons matches no rectangle and does nothing.
        const int index = m_shown[n];
        if (m_playing.contains(index))
            StopItem(index);
        else
            StartItem(index);
        return;
    }
}

void CLiveButtonsWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (!m_running)
        return;
    const QList<CScene*>& items = Items();
    for (int n = 0; n < m_buttons.size(); ++n) {
        const int index = m_shown[n];
        // m_shown dates from the last relayout, and the item list may have become shorter since.
        if (index < items.size())
            PaintButton(painter, *items[index], m_buttons[n], m_playing.contains(index));
    }
}

void CLiveButtonsWnd::PaintButton(
    QPainter& painter, const CScene& item, const QRect& rect, bool playing)
{
    const QString background = playing ? ":/BVProject/Images/Live/SelButton.png"
        : m_kind == Programs           ? ":/BVProject/Images/Live/ProgramButton.png"
                                       : ":/BVProject/Images/Live/SceneButton.png";
    painter.drawPixmap(rect.topLeft(), ControlPicture(background));

    // For a button at y = 0 the bottom is 79, so middle is 39 and the name box covers y 6 to 44.
    // With triggers the name keeps the upper 19 pixels and the triggers start at y 25.
    const int middle = ((rect.top() + 6) + (rect.bottom() - 6)) / 2;
    QRect nameBox(QPoint(rect.left() + 6, rect.top() + 6), QPoint(rect.right() - 6, middle + 5));
    painter.setFont(NameFont());
    if (!HasAnyTrigger(item)) {
        painter.drawText(nameBox, Qt::AlignCenter | Qt::TextSingleLine, item.Name());
    } else {
        // The name above, the triggers below it.
        nameBox.setHeight(nameBox.height() / 2);
        painter.drawText(nameBox, Qt::AlignCenter | Qt::TextSingleLine, item.Name());
        const QRect triggers = nameBox.translated(8, nameBox.height());
        painter.setFont(SmallFont());
        painter.drawText(triggers, Qt::AlignLeft | Qt::AlignTop, item.TriggerText());
        const CSaTrigger& sa = item.SaTrigger();
        const struct
        {
            bool set;
            // Contact and button are stored from 0 but shown from 1; remote is shown as stored.
            int number;
            const char* icon;
        } marks[] = {
            { sa.contact >= 0, sa.contact + 1, ":/BVProject/Images/StandAlone/ContactLive.png" },
            { sa.remote != 0, sa.remote, ":/BVProject/Images/StandAlone/RemoteLive.png" },
            { sa.button >= 0, sa.button + 1, ":/BVProject/Images/StandAlone/SmallButtonLive.png" }
        };
        // The marks go from right to left, each number before its icon, and an unset mark takes no
        // room. For a button at x = 0 this starts at 154, so the first set mark has its number at
        // 138 and its icon at 122.
        int x = triggers.left() + 140;
        for (const auto& mark : marks) {
            if (!mark.set)
                continue;
            x -= MarkSize;
            painter.drawText(QRect(x, triggers.top(), MarkSize, MarkSize),
                Qt::AlignLeft | Qt::AlignVCenter, QString::number(mark.number));
            x -= MarkSize;
            painter.drawPixmap(x, triggers.top(), ControlPicture(mark.icon));
        }
    }

    // The lower line: fade time, loops and the jump mark.
    painter.setFont(SmallFont());
    const int line = middle + 15;
    const int fadeX = rect.left() + 10;
    painter.drawPixmap(fadeX, line, ControlPicture(":/BVProject/Images/Live/FadeLive.png"));
    painter.drawText(QRect(fadeX + MarkSize, line, 60, MarkSize), Qt::AlignLeft | Qt::AlignVCenter,
        item.FadeTimeText());
    const int loopX = fadeX + MarkSize + 60;
    painter.drawPixmap(loopX, line, ControlPicture(":/BVProject/Images/Live/LoopLive.png"));
    painter.drawText(QRect(loopX + MarkSize, line, 40, MarkSize), Qt::AlignLeft | Qt::AlignVCenter,
        item.LoopCount() < 1 ? QStringLiteral("oo") : QString::number(item.LoopCount()));
    if (item.AutoJump() || item.JumpTarget())
        painter.drawPixmap(
            rect.right() - 20, line, ControlPicture(":/BVProject/Images/Live/JumpLive.png"));
}
