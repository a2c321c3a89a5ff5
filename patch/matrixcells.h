#pragma once
// The cells of the LED-matrix editor without the widget: which grid positions hold a fixture,
// the fixtures' wiring numbers with their DMX addresses and universes, the sixteen wiring orders,
// adding, removing and moving fixtures, and the stepping preview that lights one fixture (or one
// beam) at a time. GUI-free, so the rules are tested without painting.
//
// A cell is a slot 0 .. cellCount - 1 into the per-cell lists; its rectangle (in the grid's
// pixels, inclusive) says where it stands, the empty rectangle that it holds no fixture. Slots
// are made in row-major grid order, but a fixture added later takes the first empty slot
// wherever it stands, so slot order and grid order may differ. Links stay with their slot.

#include <QList>
#include <QPoint>
#include <QRect>

class CDmxBank;
class CPatchGroup;
class CPatchItem;
class CProjectProfile;

class CMatrixCells
{
public:
    // A grid of columns x rows cells of cellWidth x cellHeight pixels, every position holding a
    // fixture of the profile dealt from (universe, address).
    CMatrixCells(const CProjectProfile* profile, int universe, int address, int columns, int rows,
        int cellWidth, int cellHeight);

    // Lays the cells out again for the grid size: fresh, every position holds a fixture; with
    // keep (after a resize), a position of the previous grid holds one only when a cell stood
    // exactly there, and a new position always does. Numbers and places are dealt afresh in
    // grid order; links stay with their slots.
    void BuildCells(bool keep);
    // Shows an existing matrix: each member in the slot of its position, numbered from its
    // identifier, at its own place. A member whose position is off the grid or already taken
    // goes to the first free position.
    void LoadFromGroup(const CPatchGroup& group);
    // Re-deals the (number, address, universe) triples in a wiring order over the selected
    // cells, or over every cell, renumbered from 1 and the first place, when none is selected
    // (wiringorder.h: H1 .. H8 are 0 .. 7, V1 .. V8 are 8 .. 15).
    void SetOrder(int order);
    // A fixture at the grid position with that top-left corner, in the first empty slot, with
    // the lowest free number and place; false when no slot is empty or the grid already holds
    // as many fixtures as the room allows.
    bool AddCell(const QPoint& topLeft);
    // Empties the selected slots (a matrix always keeps one fixture, at the top-left).
    void RemoveSelected();
    // Drops the fixture of slot `dragged` on the grid rectangle `target`: onto another fixture
    // the two exchange number and place; onto an empty position the fixture moves there and
    // takes an empty slot. False when nothing changed.
    bool Drop(int dragged, const QRect& target);
    // Every cell's rectangle for another cell size.
    void Rescale(int newCellWidth, int newCellHeight);

    bool IsUsed(int cell) const;
    int UsedCellCount() const;
    int FreeCellCount() const;
    // The fixtures that a grid of that size would hold after BuildCells with keep.
    int HeldAfterResize(int newColumns, int newRows) const;
    // The occupied cell whose rectangle contains the point, or is exactly the rectangle; -1.
    int CellAt(const QPoint& point) const;
    int CellWithRect(const QRect& rect) const;
    // The grid position under a point; empty outside the grid.
    QRect GridRectAt(const QPoint& point) const;
    // The cell in matrix units: beam-extent sized, at the cell's grid position.
    QRect CellTo2DRect(int cell, const QRect& beamExtent) const;

    // The preview. perBeam steps through every beam of every fixture (the pictogram views).
    void StartPlay(bool perBeam);
    void StopPlay();
    void BuildPlayList();
    void SetPlayPosition(int step);
    void PlayStep();
    int CurrentStep() const;
    // Zeroes the bank, then writes 255 into the lit fixture's channels (with perBeam, those
    // that drive the lit beam); nothing past a universe's end or outside the universes.
    void Light(CDmxBank& bank) const;

    // A new grid size; the present one becomes the previous size that BuildCells with keep
    // compares against. The cells change only with the next BuildCells.
    void SetSize(int newColumns, int newRows);
    // The most fixtures the grid may hold: the room the caller found.
    void SetFixtureLimit(int limit) { m_fixtureLimit = limit; }
    // The selected slots, in the order they were picked.
    void SetSelection(const QList<int>& cells) { m_selection = cells; }
    // The slot joins the selection; with toggle, a selected slot leaves it.
    void Select(int cell, bool toggle);
    // The patch item a slot stands for (not owned); nothing outside the slots.
    void SetLink(int cell, CPatchItem* item)
    {
        if (cell >= 0 && cell < m_links.size())
            m_links[cell] = item;
    }

    const CProjectProfile* Profile() const { return m_profile; }
    int ChannelCount() const { return m_channelCount; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int CellCount() const { return m_cellCount; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    // Per slot.
    const QList<int>& Numbers() const { return m_numbers; }
    const QList<int>& Addresses() const { return m_addresses; }
    const QList<int>& Universes() const { return m_universes; }
    const QList<QRect>& Rectangles() const { return m_rectangles; }
    const QList<CPatchItem*>& Links() const { return m_links; }
    const QList<int>& Selection() const { return m_selection; }
    // The preview's steps and the lit fixture (slot) and beam.
    int PlayStepCount() const { return m_playStepCount; }
    int CurrentCell() const { return m_currentCell; }
    int CurrentBeam() const { return m_currentBeam; }
    bool Playing() const { return m_playing; }

private:
    void ClearCell(int cell);
    QList<int> OccupiedCells() const;

    const CProjectProfile* m_profile; // not owned: a project profile
    int m_channelCount = 0;
    int m_beamCount = 1;
    int m_firstUniverse = 0;
    int m_firstAddress = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_cellCount = 0;
    int m_previousColumns = 0;
    int m_previousRows = 0;
    int m_previousCellCount = 0;
    int m_cellWidth = 30;
    int m_cellHeight = 30;
    // The most fixtures the grid may hold: the room the caller found.
    int m_fixtureLimit = 0;

    QList<int> m_numbers; // 1-based wiring order
    QList<int> m_addresses; // 0 .. 511
    QList<int> m_universes; // 0-based
    QList<QRect> m_rectangles;
    QList<CPatchItem*> m_links; // not owned: the patch tab's items; may be longer than cellCount
    QList<int> m_selection;

    QList<int> m_playList; // occupied cells by number
    int m_playPosition = 0;
    int m_playFixtureCount = 0;
    int m_playStepCount = 0;
    int m_currentCell = -1;
    int m_currentBeam = 0;
    bool m_playing = false;
    bool m_perBeam = false;
};
