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

    int dragSource = -1;
    int dropTarget = -1;
    int columns = 0;
    int rows = 0;
    int gridWidth = 0;
    int gridHeight = 0;
    QRect targetRect;
    QPixmap picture;
    int current = 0;
    int count = 0;
    bool playing = false;
    QList<int> ids;
    QList<int> addresses;
    QList<int> universes;
    QList<QRect> rectangles;
    QList<QPixmap> cellPictures;
    QList<CPatchItem*> entries; // not owned: the patch tab's items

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

    CDmxBank& m_output;
    CDmxBank m_outputBeforePlay;
};
