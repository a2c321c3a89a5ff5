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
    int FreeCellCount() const { return cells.FreeCellCount(); }
    int UsedCellCount() const { return cells.UsedCellCount(); }
    QRect CellTo2DRect(int cell) const { return cells.CellTo2DRect(cell, beamExtent); }
    // The grid's own size in pixels.
    QSize GridSize() const;

    // The preview: Start remembers the output bank, Stop gives it back as it was.
    void StartPlay();
    void StopPlay();
    void PlayStep();
    void SetPlayPosition(int step);
    bool IsPlaying() const { return cells.Playing(); }

    CMatrixCells cells;
    QRect beamExtent; // one fixture's cell in matrix units
    int editMode = DragMode;
    int viewMode = LabelView;
    int draggedCell = -1;
    int hoverCell = -1;
    QRect dropHighlight;
    QRect rubberBand;
    QPoint pressPoint;
    bool bandDragging = false;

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

    CFixturePicture m_picture;
    CDmxBank& m_output;
    CDmxBank m_outputBeforePlay;
};
