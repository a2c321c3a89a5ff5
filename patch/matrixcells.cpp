#include "patch/matrixcells.h"

#include "base/dmxbank.h"
#include "patch/patchfit.h"
#include "patch/patchgroup.h"
#include "patch/wiringorder.h"
#include "profiles/projectprofile.h"

#include <QSet>
#include <algorithm>

namespace {
struct CTriple
{
    int number;
    int address;
    int universe;
};
}

CMatrixCells::CMatrixCells(const CProjectProfile* profile, int universe, int address, int columns,
    int rows, int cellWidth, int cellHeight)
    : profile(profile)
    , channelCount(profile ? profile->ChannelCount() : 0)
    , beamCount(profile ? profile->BeamCount() : 1)
    , firstUniverse(universe)
    , firstAddress(address)
    , columns(std::max(columns, 1))
    , rows(std::max(rows, 1))
    , cellCount(this->columns * this->rows)
    , cellWidth(std::max(cellWidth, 1))
    , cellHeight(std::max(cellHeight, 1))
    , fixtureLimit(cellCount)
{
    BuildCells(false);
}

void CMatrixCells::ClearCell(int cell)
{
    rectangles[cell] = QRect();
}

bool CMatrixCells::IsUsed(int cell) const
{
    return cell >= 0 && cell < rectangles.size() && !rectangles[cell].isEmpty();
}

QList<int> CMatrixCells::OccupiedCells() const
{
    QList<int> cells;
    for (int i = 0; i < rectangles.size(); ++i) {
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
    return cellCount - UsedCellCount();
}

void CMatrixCells::BuildCells(bool keep)
{
    QSet<QPair<int, int>> kept;
    for (const QRect& rect : std::as_const(rectangles)) {
        if (!rect.isEmpty())
            kept.insert({ rect.left(), rect.top() });
    }
    numbers.clear();
    addresses.clear();
    universes.clear();
    rectangles.clear();
    selection.clear();
    while (links.size() < cellCount)
        links.append(nullptr);
    PatchFit::CDealer dealer(firstUniverse, firstAddress, channelCount);
    int number = 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRect rect(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
            const bool oldPosition = column < previousColumns && row < previousRows;
            const bool holds = !keep || !oldPosition || kept.contains({ rect.left(), rect.top() });
            int universe = firstUniverse;
            int address = firstAddress;
            if (holds)
                dealer.Next(universe, address);
            rectangles.append(holds ? rect : QRect());
            numbers.append(holds ? number++ : 0);
            addresses.append(address);
            universes.append(universe);
        }
    }
}

int CMatrixCells::HeldAfterResize(int newColumns, int newRows) const
{
    int held = 0;
    for (int cell : OccupiedCells()) {
        const QRect& rect = rectangles[cell];
        if (rect.left() / cellWidth < newColumns && rect.top() / cellHeight < newRows)
            ++held;
    }
    const int overlap = std::min(newColumns, columns) * std::min(newRows, rows);
    return held + newColumns * newRows - overlap;
}

void CMatrixCells::LoadFromGroup(const CPatchGroup& group)
{
    for (int i = 0; i < cellCount; ++i)
        ClearCell(i);
    selection.clear();
    QSet<int> takenPositions;
    const int lowest = group.LowestId();
    const int members = int(std::min(group.items.size(), group.cells.size()));
    QList<int> homeless;
    for (int k = 0; k < members; ++k) {
        const QRect& cell = group.cells[k];
        const int w = std::max(cell.width(), 1);
        const int h = std::max(cell.height(), 1);
        const int column = cell.left() >= 0 ? cell.left() / w : -1;
        const int row = cell.top() >= 0 ? cell.top() / h : -1;
        const int position = column + columns * row;
        const bool onGrid = column >= 0 && column < columns && row >= 0 && row < rows;
        if (!onGrid || takenPositions.contains(position) || IsUsed(position)) {
            homeless.append(k);
            continue;
        }
        takenPositions.insert(position);
        rectangles[position] = QRect(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
        links[position] = group.items[k];
        numbers[position] = group.items[k]->id - lowest + 1;
        addresses[position] = group.items[k]->firstChannel;
        universes[position] = group.items[k]->universe;
    }
    // Members whose stored position is off the grid or shared keep their place in the patch
    // and take the first free grid position, so that none is lost.
    for (int k : std::as_const(homeless)) {
        int position = 0;
        while (position < cellCount && takenPositions.contains(position))
            ++position;
        int slot = position;
        if (slot < cellCount && IsUsed(slot)) {
            slot = 0;
            while (slot < cellCount && IsUsed(slot))
                ++slot;
        }
        if (position >= cellCount || slot >= cellCount)
            break;
        takenPositions.insert(position);
        rectangles[slot] = QRect((position % columns) * cellWidth,
            (position / columns) * cellHeight, cellWidth, cellHeight);
        links[slot] = group.items[k];
        numbers[slot] = group.items[k]->id - lowest + 1;
        addresses[slot] = group.items[k]->firstChannel;
        universes[slot] = group.items[k]->universe;
    }
}

void CMatrixCells::SetOrder(int order)
{
    if (order < 0 || order >= WiringOrder::Count)
        return;
    const bool everyCell = selection.isEmpty();
    if (everyCell) {
        selection = OccupiedCells();
        PatchFit::CDealer dealer(firstUniverse, firstAddress, channelCount);
        int number = 1;
        for (int cell : std::as_const(selection)) {
            numbers[cell] = number++;
            dealer.Next(universes[cell], addresses[cell]);
        }
    }
    QList<CTriple> triples;
    for (int cell : std::as_const(selection))
        triples.append({ numbers[cell], addresses[cell], universes[cell] });
    std::stable_sort(triples.begin(), triples.end(), [](const CTriple& a, const CTriple& b) {
        return a.universe != b.universe ? a.universe < b.universe : a.address < b.address;
    });
    QList<int> sequence = selection;
    std::stable_sort(sequence.begin(), sequence.end(), [this, order](int a, int b) {
        return WiringOrder::Precedes(order, rectangles[a].top() / cellHeight,
            rectangles[a].left() / cellWidth, rectangles[b].top() / cellHeight,
            rectangles[b].left() / cellWidth);
    });
    for (int k = 0; k < sequence.size(); ++k) {
        numbers[sequence[k]] = triples[k].number;
        addresses[sequence[k]] = triples[k].address;
        universes[sequence[k]] = triples[k].universe;
    }
    if (everyCell)
        selection.clear();
    if (playing)
        BuildPlayList();
}

bool CMatrixCells::AddCell(const QPoint& topLeft)
{
    if (UsedCellCount() >= fixtureLimit)
        return false;
    int slot = 0;
    while (slot < cellCount && IsUsed(slot))
        ++slot;
    if (slot >= cellCount)
        return false;
    const QList<int> occupied = OccupiedCells();
    int number = 1;
    int universe = firstUniverse;
    int address = firstAddress;
    for (bool changed = true; changed;) {
        changed = false;
        for (int cell : occupied) {
            if (numbers[cell] == number) {
                ++number;
                changed = true;
            }
            if (universes[cell] == universe && addresses[cell] == address) {
                PatchFit::StepPlace(universe, address, channelCount);
                changed = true;
            }
        }
    }
    rectangles[slot] = QRect(topLeft, QSize(cellWidth, cellHeight));
    numbers[slot] = number;
    addresses[slot] = address;
    universes[slot] = universe;
    return true;
}

void CMatrixCells::RemoveSelected()
{
    for (int cell : std::as_const(selection)) {
        if (cell >= 0 && cell < cellCount)
            ClearCell(cell);
    }
    selection.clear();
    if (UsedCellCount() == 0 && cellCount > 0)
        rectangles[0] = QRect(0, 0, cellWidth, cellHeight);
}

int CMatrixCells::CellWithRect(const QRect& rect) const
{
    for (int i = 0; i < rectangles.size(); ++i) {
        if (IsUsed(i) && rectangles[i] == rect)
            return i;
    }
    return -1;
}

int CMatrixCells::CellAt(const QPoint& point) const
{
    for (int i = 0; i < rectangles.size(); ++i) {
        if (IsUsed(i) && rectangles[i].contains(point))
            return i;
    }
    return -1;
}

QRect CMatrixCells::GridRectAt(const QPoint& point) const
{
    if (point.x() < 0 || point.y() < 0)
        return QRect();
    const int column = point.x() / cellWidth;
    const int row = point.y() / cellHeight;
    if (column >= columns || row >= rows)
        return QRect();
    return QRect(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
}

bool CMatrixCells::Drop(int dragged, const QRect& target)
{
    if (!IsUsed(dragged) || target.isEmpty() || rectangles[dragged] == target)
        return false;
    int slot = CellWithRect(target);
    if (slot < 0) {
        const int position = target.left() / cellWidth + columns * (target.top() / cellHeight);
        if (position < 0 || position >= cellCount)
            return false;
        if (position == dragged) {
            rectangles[dragged] = target;
            return true;
        }
        // The slot of that position may hold a fixture added elsewhere: take an empty one.
        slot = position;
        if (IsUsed(slot)) {
            slot = 0;
            while (slot < cellCount && IsUsed(slot))
                ++slot;
            if (slot >= cellCount)
                return false;
        }
        rectangles[slot] = target;
        ClearCell(dragged);
    }
    std::swap(numbers[slot], numbers[dragged]);
    std::swap(addresses[slot], addresses[dragged]);
    std::swap(universes[slot], universes[dragged]);
    return true;
}

void CMatrixCells::Rescale(int newCellWidth, int newCellHeight)
{
    newCellWidth = std::max(newCellWidth, 1);
    newCellHeight = std::max(newCellHeight, 1);
    for (QRect& rect : rectangles) {
        if (rect.isEmpty())
            continue;
        rect = QRect(newCellWidth * rect.left() / cellWidth,
            newCellHeight * rect.top() / cellHeight, newCellWidth, newCellHeight);
    }
    cellWidth = newCellWidth;
    cellHeight = newCellHeight;
}

QRect CMatrixCells::CellTo2DRect(int cell, const QRect& beamExtent) const
{
    if (!IsUsed(cell))
        return QRect();
    const QRect& rect = rectangles[cell];
    return QRect(beamExtent.width() * rect.left() / cellWidth,
        beamExtent.height() * rect.top() / cellHeight, beamExtent.width(), beamExtent.height());
}

void CMatrixCells::BuildPlayList()
{
    playList = OccupiedCells();
    std::stable_sort(
        playList.begin(), playList.end(), [this](int a, int b) { return numbers[a] < numbers[b]; });
}

void CMatrixCells::StartPlay(bool beams)
{
    if (playing)
        return;
    perBeam = beams;
    playPosition = 0;
    currentBeam = 0;
    currentCell = -1;
    playFixtureCount = UsedCellCount();
    playStepCount = perBeam ? playFixtureCount * beamCount : playFixtureCount;
    playing = true;
    BuildPlayList();
}

void CMatrixCells::StopPlay()
{
    playing = false;
    currentCell = -1;
}

int CMatrixCells::CurrentStep() const
{
    return perBeam ? playPosition * beamCount + currentBeam : playPosition;
}

void CMatrixCells::SetPlayPosition(int step)
{
    if (perBeam) {
        playPosition = step / std::max(beamCount, 1);
        currentBeam = step % std::max(beamCount, 1);
    } else {
        playPosition = step;
    }
    currentCell = playList.value(playPosition, -1);
}

void CMatrixCells::PlayStep()
{
    if (playStepCount <= 0)
        return;
    SetPlayPosition((CurrentStep() + 1) % playStepCount);
}

void CMatrixCells::Light(CDmxBank& bank) const
{
    if (currentCell < 0 || currentCell >= rectangles.size())
        return;
    bank.Fill(0);
    const int universe = universes[currentCell];
    const int address = addresses[currentCell];
    if (!perBeam) {
        bank.FillRange(universe, address, 255, channelCount);
        return;
    }
    const CProfileMode* mode = profile ? profile->CurrentMode() : nullptr;
    if (!mode)
        return;
    for (int j = 0; j < int(mode->size()); ++j) {
        const QByteArray& beams = (*mode)[size_t(j)]->beams;
        if (beams.isEmpty() || beams.contains(char(currentBeam)))
            bank.Set(universe, address + j, 255);
    }
}
