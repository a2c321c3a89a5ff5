#pragma once
// The cells of the Assign IDs dialog: one 30 x 30 cell per selected fixture, labelled with its
// first address and universe, in rows of up to 20. The user rearranges the fixtures by
// dragging one cell onto another or by sorting them by place; the cells' places keep the
// selection's identifiers in ascending order, so the fixture shown in cell i takes the i-th
// smallest identifier and an unchanged grid renumbers nothing. Play lights one fixture at a
// time on the output bank and gives the bank back as it was when it stops.

#include "base/dmxbank.h"

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class CPatchItem;

class CAssignIdsWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CellSize = 30;
    static constexpr int RowLength = 20;
    static const char* const DragFormat;
    enum State { Plain = 0, DropTarget = 2, Unlit = 3, Lit = 4 };

    // entries: the patch tab's selection (not owned); output: the bank Play lights (not owned).
    CAssignIdsWnd(const QList<CPatchItem*>& entries, CDmxBank& output, QWidget* parent = nullptr);

    QRect CellRectAt(const QPoint& point) const;
    int IndexOfRect(const QRect& rect) const;
    void SortCells(bool ascending);
    // The identifier each cell's entry takes: the selection's identifiers in ascending order.
    QList<int> ResultIds() const;
    // The cell a drag starts from (-1 when none is there); false while playing.
    bool PickSource(const QPoint& point);

    void StartPlay();
    void StopPlay();
    void LightCurrent();
    void RenderAll();

    // The drag started by PickSource is over, dropped or not.
    void EndDrag() { m_dragSource = -1; }

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    int GridWidth() const { return m_gridWidth; }
    int GridHeight() const { return m_gridHeight; }
    // The cell a drag hovers (-1 when none) and the grid position it marks.
    int DropTargetCell() const { return m_dropTarget; }
    const QRect& TargetRect() const { return m_targetRect; }
    // The fixture lit while playing.
    int Current() const { return m_current; }
    void SetCurrent(int index) { m_current = index; }
    int Count() const { return m_count; }
    bool Playing() const { return m_playing; }
    // Per cell, in cell order.
    const QList<int>& Ids() const { return m_ids; }
    const QList<int>& Addresses() const { return m_addresses; }
    const QList<int>& Universes() const { return m_universes; }
    const QList<QRect>& Rectangles() const { return m_rectangles; }
    const QList<QPixmap>& CellPictures() const { return m_cellPictures; }
    const QList<CPatchItem*>& Entries() const { return m_entries; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Insert(int at, int id, int address, int universe, CPatchItem* entry);
    void LayoutCells();
    void DrawCell(QPainter& painter, int index, int state);
    void RenderCell(int index);
    void ClearTarget();
    void Swap(int a, int b);

    int m_dragSource = -1;
    int m_dropTarget = -1;
    int m_columns = 0;
    int m_rows = 0;
    int m_gridWidth = 0;
    int m_gridHeight = 0;
    QRect m_targetRect;
    QPixmap m_picture;
    int m_current = 0;
    int m_count = 0;
    bool m_playing = false;
    QList<int> m_ids;
    QList<int> m_addresses;
    QList<int> m_universes;
    QList<QRect> m_rectangles;
    QList<QPixmap> m_cellPictures;
    QList<CPatchItem*> m_entries; // not owned: the patch tab's items
    CDmxBank& m_output;
    CDmxBank m_outputBeforePlay;
};
