/*
 * Arranges the fixtures of a matrix as cells on a grid and gives each a number and a DMX place,
 * that is a universe and a start address. A cell is a slot index into parallel lists; an empty
 * rectangle marks an unused slot, and the rectangle, not the index, tells where a cell stands.
 * After SetSize, BuildCells has to bring the lists to the new size before other methods use them.
 * For playing, StartPlay lists the used cells by number, SetPlayPosition and PlayStep choose the
 * current one, and Light writes it into a bank.
 */
#include "patch/matrixcells.h"

#include "base/dmxbank.h"
#include "patch/patchfit.h"
#include "patch/patchgroup.h"
#include "patch/wiringorder.h"
#include "profiles/projectprofile.h"

#include <QSet>
#include <algorithm>

namespace {
// What SetOrder hands from cell to cell. The three values stay together, so a number keeps its DMX
// place.
struct CTriple
{
    int number;
    int address;
    int universe;
};
}

// Grid sides and cell sizes are at least 1, so the divisions by them below are defined. The cell
// count is computed from the corrected sides, so those members have to be declared before it.
// Without a profile there are no channels and one beam.
CMatrixCells::CMatrixCells(const CProjectProfile* profile, int universe, int address, int columns,
    int rows, int cellWidth, int cellHeight)
    : m_profile(profile)
    , m_channelCount(profile ? profile->ChannelCount() : 0)
    , m_beamCount(profile ? profile->BeamCount() : 1)
    , m_firstUniverse(universe)
    , m_firstAddress(address)
    , m_columns(std::max(columns, 1))
    , m_rows(std::max(rows, 1))
    , m_cellCount(m_columns * m_rows)
    , m_cellWidth(std::max(cellWidth, 1))
    , m_cellHeight(std::max(cellHeight, 1))
    , m_fixtureLimit(m_cellCount)
{
    BuildCells(false);
}

void CMatrixCells::SetSize(int newColumns, int newRows)
{
    // The old grid is remembered because BuildCells(true) needs it to tell a gap in the old grid
    // from a position that is new.
    m_previousCellCount = m_cellCount;
    m_previousColumns = m_columns;
    m_previousRows = m_rows;
    m_columns = newColumns;
    m_rows = newRows;
    m_cellCount = newColumns * newRows;
}

// Without toggle a cell is only ever added, and a second time changes nothing. The list has no
// duplicates and keeps the order of selecting.
void CMatrixCells::Select(int cell, bool toggle)
{
    if (toggle && m_selection.contains(cell))
        m_selection.removeAll(cell);
    else if (!m_selection.contains(cell))
        m_selection.append(cell);
}

void CMatrixCells::ClearCell(int cell)
{
    // Only the rectangle is emptied. Number, address, universe and link stay behind in the slot
    // and mean nothing while it is unused.
    m_rectangles[cell] = QRect();
}

bool CMatrixCells::IsUsed(int cell) const
{
    // The range is checked first, so callers may pass any index, -1 included.
    return cell >= 0 && cell < m_rectangles.size() && !m_rectangles[cell].isEmpty();
}

QList<int> CMatrixCells::OccupiedCells() const
{
    QList<int> cells;
    for (int i = 0; i < m_rectangles.size(); ++i) {
        if (IsUsed(i))
            cells.append(i);
    }
    return cells;
}

int CMatrixCells::UsedCellCount() const
{
    return int(OccupiedCells().size());
}

int CMatrixCells::FreeCellCount() const
{
    return m_cellCount - UsedCellCount();
}

void CMatrixCells::BuildCells(bool keep)
{
    // The used places are noted by their top left corner before the lists are cleared. They are
    // compared with corners made from the present cell size, so Rescale has to move the rectangles
    // whenever it changes that size.
    QSet<QPair<int, int>> kept;
    for (const QRect& rect : std::as_const(m_rectangles)) {
        if (!rect.isEmpty())
            kept.insert({ rect.left(), rect.top() });
    }
    m_numbers.clear();
    m_addresses.clear();
    m_universes.clear();
    m_rectangles.clear();
    m_selection.clear();
    // The links only grow: after a smaller grid the entries beyond the cell count are still there.
    while (m_links.size() < m_cellCount)
        m_links.append(nullptr);
    PatchFit::CDealer dealer(m_firstUniverse, m_firstAddress, m_channelCount);
    int number = 1;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const QRect rect(column * m_cellWidth, row * m_cellHeight, m_cellWidth, m_cellHeight);
            const bool oldPosition = column < m_previousColumns && row < m_previousRows;
            // With keep, an old position is used again only if it was used before, and new
            // positions are filled. A grid of 2 by 1 with a gap in column 1, widened to 3 columns,
            // gives the numbers 1, 0, 2.
            const bool holds = !keep || !oldPosition || kept.contains({ rect.left(), rect.top() });
            int universe = m_firstUniverse;
            int address = m_firstAddress;
            // Only used cells draw from the dealer, so a gap takes up no DMX channels. An unused
            // cell gets the first place as a filler.
            if (holds)
                dealer.Next(universe, address);
            m_rectangles.append(holds ? rect : QRect());
            m_numbers.append(holds ? number++ : 0);
            m_addresses.append(address);
            m_universes.append(universe);
        }
    }
}

// Tells in advance how many cells BuildCells(true) would use. Take 4 by 3 with two gaps in the top
// row, changed to 5 by 2: 6 used cells remain, and 10 positions less 8 shared ones add 2, which
// gives 8.
int CMatrixCells::HeldAfterResize(int newColumns, int newRows) const
{
    int held = 0;
    for (int cell : OccupiedCells()) {
        const QRect& rect = m_rectangles[cell];
        if (rect.left() / m_cellWidth < newColumns && rect.top() / m_cellHeight < newRows)
            ++held;
    }
    const int overlap = std::min(newColumns, m_columns) * std::min(newRows, m_rows);
    return held + newColumns * newRows - overlap;
}

void CMatrixCells::LoadFromGroup(const CPatchGroup& group)
{
    for (int i = 0; i < m_cellCount; ++i)
        ClearCell(i);
    m_selection.clear();
    QSet<int> takenPositions;
    const int lowest = group.LowestId();
    // Items and cells belong together by index, so only pairs that have both are read.
    const int members = int(std::min(group.items.size(), group.cells.size()));
    QList<int> homeless;
    for (int k = 0; k < members; ++k) {
        const QRect& cell = group.cells[k];
        const int w = std::max(cell.width(), 1);
        const int h = std::max(cell.height(), 1);
        // Divides by the member's own stored cell size, which may differ from the present one:
        // left 60 at width 20 is column 3. Negative values are caught first, because -5 / 20 is 0
        // and would pass for the first column.
        const int column = cell.left() >= 0 ? cell.left() / w : -1;
        const int row = cell.top() >= 0 ? cell.top() / h : -1;
        const int position = column + m_columns * row;
        const bool onGrid = column >= 0 && column < m_columns && row >= 0 && row < m_rows;
        if (!onGrid || takenPositions.contains(position) || IsUsed(position)) {
            homeless.append(k);
            continue;
        }
        takenPositions.insert(position);
        m_rectangles[position]
            = QRect(column * m_cellWidth, row * m_cellHeight, m_cellWidth, m_cellHeight);
        m_links[position] = group.items[k];
        // Numbers count from the lowest identifier and keep its gaps: 12, 13 and 15 become 1, 2
        // and 4.
        m_numbers[position] = group.items[k]->id - lowest + 1;
        m_addresses[position] = group.items[k]->firstChannel;
        m_universes[position] = group.items[k]->universe;
    }
    // Members whose stored position is off the grid or shared keep their place in the patch
    // and take the first free grid position, so that none is lost.
    for (int k : std::as_const(homeless)) {
        int position = 0;
        while (position < m_cellCount && takenPositions.contains(position))
            ++position;
        // The slot with the same index as the position is preferred, and the first empty one is
        // taken if that is in use.
        int slot = position;
        if (slot < m_cellCount && IsUsed(slot)) {
            slot = 0;
            while (slot < m_cellCount && IsUsed(slot))
                ++slot;
        }
        if (position >= m_cellCount || slot >= m_cellCount)
            break;
        takenPositions.insert(position);
        // Turns the position back into column and row: with 4 columns, position 7 is column 3 of
        // row 1.
        m_rectangles[slot] = QRect((position % m_columns) * m_cellWidth,
            (position / m_columns) * m_cellHeight, m_cellWidth, m_cellHeight);
        m_links[slot] = group.items[k];
        m_numbers[slot] = group.items[k]->id - lowest + 1;
        m_addresses[slot] = group.items[k]->firstChannel;
        m_universes[slot] = group.items[k]->universe;
    }
}

void CMatrixCells::SetOrder(int order)
{
    if (order < 0 || order >= WiringOrder::Count)
        return;
    // With nothing selected the whole matrix is numbered and dealt again from its first place,
    // which closes gaps. With a selection, the chosen cells only exchange the places they already
    // have.
    const bool everyCell = m_selection.isEmpty();
    if (everyCell) {
        m_selection = OccupiedCells();
        PatchFit::CDealer dealer(m_firstUniverse, m_firstAddress, m_channelCount);
        int number = 1;
        for (int cell : std::as_const(m_selection)) {
            m_numbers[cell] = number++;
            dealer.Next(m_universes[cell], m_addresses[cell]);
        }
    }
    QList<CTriple> triples;
    for (int cell : std::as_const(m_selection))
        triples.append({ m_numbers[cell], m_addresses[cell], m_universes[cell] });
    // Puts the places in patch order, by universe and then by address, whatever order the cells
    // were selected in.
    std::stable_sort(triples.begin(), triples.end(), [](const CTriple& a, const CTriple& b) {
        return a.universe != b.universe ? a.universe < b.universe : a.address < b.address;
    });
    QList<int> sequence = m_selection;
    std::stable_sort(sequence.begin(), sequence.end(), [this, order](int a, int b) {
        return WiringOrder::Precedes(order, m_rectangles[a].top() / m_cellHeight,
            m_rectangles[a].left() / m_cellWidth, m_rectangles[b].top() / m_cellHeight,
            m_rectangles[b].left() / m_cellWidth);
    });
    // The first cell in wiring order gets the lowest place, and so on. If cells 0 and 1 hold
    // addresses 1 and 11 and the order runs backwards, cell 1 gets 1 and cell 0 gets 11.
    for (int k = 0; k < sequence.size(); ++k) {
        m_numbers[sequence[k]] = triples[k].number;
        m_addresses[sequence[k]] = triples[k].address;
        m_universes[sequence[k]] = triples[k].universe;
    }
    // The selection was filled above only to reach every cell, so the user's empty one is
    // restored.
    if (everyCell)
        m_selection.clear();
    // The play list is sorted by number, and the numbers have just moved.
    if (m_playing)
        BuildPlayList();
}

bool CMatrixCells::AddCell(const QPoint& topLeft)
{
    if (UsedCellCount() >= m_fixtureLimit)
        return false;
    int slot = 0;
    while (slot < m_cellCount && IsUsed(slot))
        ++slot;
    if (slot >= m_cellCount)
        return false;
    const QList<int> occupied = OccupiedCells();
    int number = 1;
    int universe = m_firstUniverse;
    int address = m_firstAddress;
    // Repeats until a whole pass finds no clash, since a raised number may meet a cell already
    // passed. With numbers 2 and 1 in slot order, the first pass goes from 1 to 2, the second to
    // 3, and the third changes nothing.
    for (bool changed = true; changed;) {
        changed = false;
        for (int cell : occupied) {
            if (m_numbers[cell] == number) {
                ++number;
                changed = true;
            }
            if (m_universes[cell] == universe && m_addresses[cell] == address) {
                PatchFit::StepPlace(universe, address, m_channelCount);
                changed = true;
            }
        }
    }
    // The rectangle is the caller's, while the slot is just the first empty one. From here on
    // index and grid position can differ.
    m_rectangles[slot] = QRect(topLeft, QSize(m_cellWidth, m_cellHeight));
    m_numbers[slot] = number;
    m_addresses[slot] = address;
    m_universes[slot] = universe;
    return true;
}

void CMatrixCells::RemoveSelected()
{
    for (int cell : std::as_const(m_selection)) {
        if (cell >= 0 && cell < m_cellCount)
            ClearCell(cell);
    }
    m_selection.clear();
    // A matrix is never left without a fixture: slot 0 comes back at the top left, with the number
    // and DMX place still stored there.
    if (UsedCellCount() == 0 && m_cellCount > 0)
        m_rectangles[0] = QRect(0, 0, m_cellWidth, m_cellHeight);
}

int CMatrixCells::CellWithRect(const QRect& rect) const
{
    for (int i = 0; i < m_rectangles.size(); ++i) {
        if (IsUsed(i) && m_rectangles[i] == rect)
            return i;
    }
    return -1;
}

// Searches the rectangles instead of computing an index from the point, because a slot need not
// stand at the position of its index.
int CMatrixCells::CellAt(const QPoint& point) const
{
    for (int i = 0; i < m_rectangles.size(); ++i) {
        if (IsUsed(i) && m_rectangles[i].contains(point))
            return i;
    }
    return -1;
}

QRect CMatrixCells::GridRectAt(const QPoint& point) const
{
    // Division rounds towards zero, so a point just left of or above the grid would otherwise
    // count as column or row 0.
    if (point.x() < 0 || point.y() < 0)
        return QRect();
    const int column = point.x() / m_cellWidth;
    const int row = point.y() / m_cellHeight;
    if (column >= m_columns || row >= m_rows)
        return QRect();
    return QRect(column * m_cellWidth, row * m_cellHeight, m_cellWidth, m_cellHeight);
}

bool CMatrixCells::Drop(int dragged, const QRect& target)
{
    if (!IsUsed(dragged) || target.isEmpty() || m_rectangles[dragged] == target)
        return false;
    int slot = CellWithRect(target);
    if (slot < 0) {
        const int position
            = target.left() / m_cellWidth + m_columns * (target.top() / m_cellHeight);
        if (position < 0 || position >= m_cellCount)
            return false;
        // The target is the position of the cell's own index, so only the rectangle moves and
        // there is nothing to exchange.
        if (position == dragged) {
            m_rectangles[dragged] = target;
            return true;
        }
        // The slot of that position may hold a fixture added elsewhere: take an empty one.
        slot = position;
        if (IsUsed(slot)) {
            slot = 0;
            while (slot < m_cellCount && IsUsed(slot))
                ++slot;
            if (slot >= m_cellCount)
                return false;
        }
        m_rectangles[slot] = target;
        ClearCell(dragged);
        // A fixture moved to an empty place stays the same fixture (id, name, inversions and
        // the levels scenes hold for it): its link goes with it.
        if (slot < m_links.size() && dragged < m_links.size())
            m_links.swapItemsAt(slot, dragged);
    }
    // Reached in two ways. If the target was occupied, the two cells trade number and DMX place
    // while rectangles and links stay; if it was empty, the swap carries these values to the new
    // slot and leaves leftovers in the cleared one.
    std::swap(m_numbers[slot], m_numbers[dragged]);
    std::swap(m_addresses[slot], m_addresses[dragged]);
    std::swap(m_universes[slot], m_universes[dragged]);
    return true;
}

void CMatrixCells::Rescale(int newCellWidth, int newCellHeight)
{
    newCellWidth = std::max(newCellWidth, 1);
    newCellHeight = std::max(newCellHeight, 1);
    for (QRect& rect : m_rectangles) {
        if (rect.isEmpty())
            continue;
        // Multiplies before dividing, so places between grid lines keep their proportion: from
        // width 20 to 30, left 40 becomes 60 and left 50 becomes 75.
        rect = QRect(newCellWidth * rect.left() / m_cellWidth,
            newCellHeight * rect.top() / m_cellHeight, newCellWidth, newCellHeight);
    }
    // Set only after the loop, which still divides by the old size.
    m_cellWidth = newCellWidth;
    m_cellHeight = newCellHeight;
}

QRect CMatrixCells::CellTo2DRect(int cell, const QRect& beamExtent) const
{
    if (!IsUsed(cell))
        return QRect();
    const QRect& rect = m_rectangles[cell];
    // One cell becomes one beam extent: with an extent 48 wide, a cell in column 2 starts at 96.
    return QRect(beamExtent.width() * rect.left() / m_cellWidth,
        beamExtent.height() * rect.top() / m_cellHeight, beamExtent.width(), beamExtent.height());
}

void CMatrixCells::BuildPlayList()
{
    m_playList = OccupiedCells();
    std::stable_sort(m_playList.begin(), m_playList.end(),
        [this](int a, int b) { return m_numbers[a] < m_numbers[b]; });
}

void CMatrixCells::StartPlay(bool beams)
{
    if (m_playing)
        return;
    m_perBeam = beams;
    m_playPosition = 0;
    m_currentBeam = 0;
    // No cell is current until a step is set, so Light leaves the bank alone right after the
    // start.
    m_currentCell = -1;
    m_playFixtureCount = UsedCellCount();
    // By beams, 6 fixtures of 4 beams make 24 steps; otherwise there are 6.
    m_playStepCount = m_perBeam ? m_playFixtureCount * m_beamCount : m_playFixtureCount;
    m_playing = true;
    BuildPlayList();
}

void CMatrixCells::StopPlay()
{
    m_playing = false;
    m_currentCell = -1;
}

int CMatrixCells::CurrentStep() const
{
    // The reverse of SetPlayPosition: with 4 beams, position 2 and beam 3 are step 11, and 11
    // divided by 4 gives 2 and 3 again.
    return m_perBeam ? m_playPosition * m_beamCount + m_currentBeam : m_playPosition;
}

void CMatrixCells::SetPlayPosition(int step)
{
    if (m_perBeam) {
        m_playPosition = step / std::max(m_beamCount, 1);
        m_currentBeam = step % std::max(m_beamCount, 1);
    } else {
        m_playPosition = step;
    }
    // A step beyond the list gives -1, for which Light does nothing.
    m_currentCell = m_playList.value(m_playPosition, -1);
}

void CMatrixCells::PlayStep()
{
    // Also keeps the remainder below from dividing by zero. After the last step the run starts
    // again at step 0.
    if (m_playStepCount <= 0)
        return;
    SetPlayPosition((CurrentStep() + 1) % m_playStepCount);
}

void CMatrixCells::Light(CDmxBank& bank) const
{
    if (m_currentCell < 0 || m_currentCell >= m_rectangles.size())
        return;
    // The whole bank is cleared, so the cell of the step before goes dark.
    bank.Fill(0);
    const int universe = m_universes[m_currentCell];
    const int address = m_addresses[m_currentCell];
    if (!m_perBeam) {
        bank.FillRange(universe, address, 255, m_channelCount);
        return;
    }
    const CProfileMode* mode = m_profile ? m_profile->CurrentMode() : nullptr;
    if (!mode)
        return;
    for (int j = 0; j < int(mode->size()); ++j) {
        // A channel that lists no beams serves the whole fixture and is lit with every beam. The
        // others are lit only for a beam they list; channel j of the mode lies j above the start
        // address, so 3 with address 101 is 104.
        const QByteArray& beams = (*mode)[size_t(j)]->Beams();
        if (beams.isEmpty() || beams.contains(char(m_currentBeam)))
            bank.Set(universe, address + j, 255);
    }
}
