#pragma once
// One DMX universe of the patch page: its channels as 32 x 16 cells, every fixture of the
// universe drawn as an outlined run of cells with its first and last address, its name and its
// pan/tilt inversion marks. Here the user selects fixtures (click, Ctrl-click, band, Shift-band
// for whole matrices), moves the selection (also onto another universe's tab), drops a profile
// of the library list to patch one fixture, and opens the context menu of the tab's commands.
// The grid keeps no fixture of its own but the one being dragged in: it reads and changes the
// tab's working items through the tab.

#include <QPainterPath>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <memory>

class CPatchItem;
class CPatchTab;
class QMenu;

class CPatchWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Columns = 32;
    static constexpr int Rows = 16;
    enum Gesture { NoGesture = 0, BandGesture = 1, MoveGesture = 2 };

    CPatchWnd(int universe, int channelsPerUniverse, CPatchTab* tab);
    ~CPatchWnd() override;

    // Forgets the fixture being dragged in, if any (another profile was chosen in the list).
    void FreeDragFixture();
    CPatchItem* PendingItem() const { return m_pending.get(); }

    // The cell of a channel, inclusive, in the widget's pixels.
    QRect CellRect(int channel) const;
    // The channel under a point; -1 outside the grid or before the grid has a usable size.
    int CellAt(const QPoint& point) const;
    QPoint ClampToGrid(const QPoint& point) const;
    // The items of this universe with a cell in the band (any corner order) join the selection.
    void SelectInRect(int x1, int y1, int x2, int y2, bool ctrl, bool shift);
    // A move handed over from another universe's grid: this grid goes on with it.
    void TakeOverMove(const QPoint& pressPoint);
    // The context menu of the selection; the caller shows it (it deletes itself on close).
    QMenu* MakeContextMenu(const CPatchItem* clicked);

    // The grid's place and cell size in the widget's pixels, as the last resize laid them out.
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    int GridWidth() const { return m_gridWidth; }
    int GridLeft() const { return m_gridLeft; }
    int GridTop() const { return m_gridTop; }
    // The gesture of the mouse button held down (the plain name is the enum's).
    int CurrentGesture() const { return m_gesture; }

    // The name as drawn in `width` pixels: at 8 points, smaller down to 6, else shortened in
    // the middle; the painter keeps the font it took.
    static QString FittedName(QPainter& painter, int width, const QString& name);

public slots:
    void OnInvPan(bool checked);
    void OnInvTilt(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool HasGrid() const { return m_cellWidth > 1 && m_cellHeight > 1; }
    void BuildBackground();
    void DrawItem(QPainter& painter, const CPatchItem& item);
    void DrawFixtureShape(QPainter& painter, const CPatchItem& item);
    void DrawAddresses(QPainter& painter, const CPatchItem& item);
    void DrawNameAndIcons(QPainter& painter, const CPatchItem& item);
    void DrawName(QPainter& painter, const QRect& rect, const QString& name);
    // Moves the selection by the cells between the press point and the (clamped) point.
    void DragTo(const QPoint& point);
    void EndMove();
    void ResetGesture();
    void DropPending(const QString& droppedName);

    int m_universe;
    int m_channelsPerUniverse;
    int m_cellWidth = -1;
    int m_cellHeight = -1;
    int m_gridWidth = -1;
    int m_gridHeight = -1;
    int m_gridLeft = -1;
    int m_gridTop = -1;
    bool m_buttonDown = false;
    QPoint m_pressPoint;
    QPoint m_currentPoint;
    int m_gesture = NoGesture;
    CPatchTab* m_tab; // the owner
    std::unique_ptr<CPatchItem> m_pending; // the fixture being dragged in from the profile list
    QPixmap m_background;
    QPainterPath m_margins;
};
