/*
 * Shows which beams each channel drives and turns a press into a change of that channel's beam
 * list. The row and column counts and the background pixmap are set once in the constructor, while
 * the ticks are read from the channels at each paint. A press runs through CellAt, Toggle and a
 * repaint. An empty beam list stands for all beams and is ticked in column 0. The mode's channels
 * must therefore stay alive and keep their number as long as the widget is in use.
 */
#include "profileeditor/assignbeamwnd.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QPixmap& CheckPicture()
{
    static const QPixmap picture(":/BVProject/Images/Icons/Check.png");
    return picture;
}

// Stands in for a profile without a current mode, so that m_channels is never null; the grid is
// then just its header row.
CProfileMode& NoChannels()
{
    static CProfileMode none;
    return none;
}

}

CAssignBeamWnd::CAssignBeamWnd(CProfile* profile, QWidget* parent)
    : QWidget(parent)
    , m_beamCount(std::min(profile->BeamCount(), MaxColumns))
    , m_channels(profile->CurrentMode() ? profile->CurrentMode() : &NoChannels())
{
    m_rowCount = int(m_channels->size());
    // 341 is GridLeft, the "All" column and one pixel for the closing line: with 3 beams the last
    // line is drawn at x = 320 + 20 * 4 = 400 in a width of 401.
    m_gridWidth = Cell * m_beamCount + 341;
    m_gridHeight = Cell * m_rowCount + 21;
    // This can change the channels while the widget is being built, before any press, so a backup
    // has to be taken before the constructor runs.
    for (const auto& channel : *m_channels)
        channel->RemoveBeamsFrom(m_beamCount);
    setFixedSize(m_gridWidth, m_gridHeight);
    DrawBackground();
}

void CAssignBeamWnd::DrawBackground()
{
    m_background = QPixmap(m_gridWidth, m_gridHeight);
    if (m_background.isNull())
        return;
    m_background.fill(QColor(240, 240, 240));
    QPainter painter(&m_background);
    painter.fillRect(QRect(0, 0, m_gridWidth, Cell), QColor(219, 219, 232));
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, Cell, Cell), Qt::AlignCenter, "#");
    painter.drawText(QRect(Cell, 0, GridLeft - Cell, Cell), Qt::AlignCenter, "Channels");
    painter.drawText(QRect(GridLeft, 0, Cell, Cell), Qt::AlignCenter, "All");
    QFont small = painter.font();
    small.setPixelSize(9);
    for (int k = 1; k <= m_beamCount; ++k) {
        painter.setFont(small);
        painter.drawText(
            QRect(GridLeft + Cell * k, 0, Cell, Cell), Qt::AlignCenter, QString("%1").arg(k));
    }
    painter.setFont(font());
    for (int r = 0; r < m_rowCount; ++r) {
        const int top = Cell + Cell * r;
        painter.drawText(QRect(0, top, Cell, Cell), Qt::AlignCenter, QString("%1").arg(r + 1));
        painter.drawText(
            QRect(25, top, 290, Cell), Qt::AlignLeft | Qt::AlignVCenter, (*m_channels)[r]->Name());
    }
    painter.setPen(QColor(160, 160, 160));
    for (int k = 0; k <= m_rowCount + 1; ++k)
        painter.drawLine(0, Cell * k, m_gridWidth, Cell * k);
    for (int x : { 0, Cell })
        painter.drawLine(x, 0, x, m_gridHeight);
    for (int k = 0; k <= m_beamCount + 1; ++k)
        painter.drawLine(GridLeft + Cell * k, 0, GridLeft + Cell * k, m_gridHeight);
}

bool CAssignBeamWnd::CellAt(const QPoint& p, int& row, int& column) const
{
    // Tested before dividing, because integer division rounds towards zero: x = 310 would give
    // (310 - 320) / 20 = 0 and pass for the "All" column.
    if (p.x() < GridLeft || p.y() < Cell)
        return false;
    row = (p.y() - Cell) / Cell;
    column = (p.x() - GridLeft) / Cell;
    // Column 0 is "All", so the last beam sits in column m_beamCount and <= is right here. The
    // outputs may already be overwritten when this returns false.
    return row < m_rowCount && column <= m_beamCount;
}

void CAssignBeamWnd::Toggle(int row, int column)
{
    if (row < 0 || row >= m_rowCount || column < 0 || column > m_beamCount)
        return;
    CProfileChannel& channel = *(*m_channels)[row];
    // Pressing "All" on a channel that already drives all beams changes nothing; naming a beam is
    // the way out of that state.
    if (column == 0) {
        channel.SetBeams(QByteArray());
        return;
    }
    QByteArray beams = channel.Beams();
    // Column 1 is beam 0. Unticking the last beam left in the list empties it, which means all
    // beams again: from a list holding just beam 2, a press on column 3 moves the tick to "All".
    const char beam = char(column - 1);
    const qsizetype at = beams.indexOf(beam);
    if (at >= 0)
        beams.remove(at, 1);
    else
        beams.append(beam);
    channel.SetBeams(beams);
}

void CAssignBeamWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawPixmap(0, 0, m_background);
    const QPoint inset(2, 2);
    for (int r = 0; r < m_rowCount; ++r) {
        const QByteArray& beams = (*m_channels)[r]->Beams();
        const int top = Cell + Cell * r;
        if (beams.isEmpty()) {
            painter.drawPixmap(QPoint(GridLeft, top) + inset, CheckPicture());
            continue;
        }
        for (char beam : beams) {
            // The beam is a byte held in a char, which may be signed: beam 200 would read as -56
            // without the cast to quint8.
            const int column = int(quint8(beam)) + 1;
            if (column <= m_beamCount)
                painter.drawPixmap(QPoint(GridLeft + Cell * column, top) + inset, CheckPicture());
        }
    }
}

void CAssignBeamWnd::mousePressEvent(QMouseEvent* event)
{
    int row = 0, column = 0;
    if (!CellAt(event->position().toPoint(), row, column))
        return;
    Toggle(row, column);
    update();
}
