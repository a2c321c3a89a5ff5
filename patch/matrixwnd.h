#pragma once
// The grid of the LED-matrix editor: a matrix of columns x rows cells, each holding one fixture
// of the profile or none, shown as labels (#number, @address) or as the profile's pictogram at
// full or half size. The user moves fixtures by drag and drop (edit mode 0), adds and removes
// them by clicks (1) or selects them with a band (2); the wiring orders re-deal the numbers and
// addresses. While the preview plays, the grid lights one fixture (or beam) at a time on the
// DMX output bank and paints it white among grey cells; stopping gives the bank back as it
// was. The rules live in CMatrixCells; this widget paints them and turns input into them.

#include "patch/fixturepicture.h"
#include "patch/matrixcells.h"

#include "base/dmxbank.h"

#include <QWidget>

class CPatchGroup;

class CMatrixWnd : public QWidget
{
    Q_OBJECT
public:
    enum EditMode { DragMode = 0, AddRemoveMode = 1, SelectMode = 2 };
    enum ViewMode { LabelView = 0, PictureView = 1, HalfPictureView = 2 };
    static constexpr int LabelCellSize = 30;

    // output is the document's output bank, which the preview lights (not owned).
    CMatrixWnd(const CProjectProfile* profile, int universe, int address, int columns, int rows,
        CDmxBank& output, QWidget* parent = nullptr);
    ~CMatrixWnd() override;

    void BuildCells(bool keep);
    void LoadFromGroup(const CPatchGroup& group);
    void SetOrder(int order);
    void SetViewMode(int mode);
    void SetEditMode(int mode);
    void RemoveSelected();
    bool AddCell(const QPoint& topLeft);
    int FreeCellCount() const { return m_cells.FreeCellCount(); }
    int UsedCellCount() const { return m_cells.UsedCellCount(); }
    QRect CellTo2DRect(int cell) const { return m_cells.CellTo2DRect(cell, m_beamExtent); }
    // The grid's own size in pixels.
    QSize GridSize() const;

    // The preview: Start remembers the output bank, Stop gives it back as it was.
    void StartPlay();
    void StopPlay();
    void PlayStep();
    void SetPlayPosition(int step);
    bool IsPlaying() const { return m_cells.Playing(); }

    // The rules the grid paints; they change only through the grid's methods.
    const CMatrixCells& Cells() const { return m_cells; }
    // The most fixtures the grid may hold.
    void SetFixtureLimit(int limit) { m_cells.SetFixtureLimit(limit); }
    // A new number of columns and rows, keeping the fixtures that still fit.
    void ResizeMatrix(int columns, int rows);
    void SetSelection(const QList<int>& cells);
    // Moves the fixture of cell to the grid position target, as a drop does.
    void MoveCell(int cell, const QRect& target);
    // The cell a drag of the grid's own carries (-1 when none): set while the drag lasts.
    void SetDraggedCell(int cell);

    // One fixture's cell in matrix units.
    const QRect& FixtureExtent() const { return m_beamExtent; }
    int EditMode() const { return m_editMode; }
    int ViewMode() const { return m_viewMode; }
    int DraggedCell() const { return m_draggedCell; }
    // The cell under a drag (-1 when none) and the grid position it would land on.
    int HoverCell() const { return m_hoverCell; }
    const QRect& DropHighlight() const { return m_dropHighlight; }

signals:
    void selChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum Style { Plain = 0, Selected = 1, UnderDrag = 2, Unlit = 3, Lit = 4 };
    void DrawCell(QPainter& painter, int cell, int style, const QRect& box);
    void DrawLabel(QPainter& painter, int cell, int style, const QRect& box);
    void DrawPicture(QPainter& painter, int cell, int style, const QPoint& topLeft);
    QPixmap CellPixmap(int cell);
    void StartCellDrag(int cell, const QPoint& press);
    void UpdateSize();
    void LightAndRepaint();

    CMatrixCells m_cells;
    QRect m_beamExtent; // one fixture's cell in matrix units
    int m_editMode = DragMode;
    int m_viewMode = LabelView;
    int m_draggedCell = -1;
    int m_hoverCell = -1;
    QRect m_dropHighlight;
    QRect m_rubberBand;
    QPoint m_pressPoint;
    bool m_bandDragging = false;
    CFixturePicture m_picture;
    CDmxBank& m_output;
    CDmxBank m_outputBeforePlay;
};
