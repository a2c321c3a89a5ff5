#pragma once
// The 256 x 256 pan/tilt pad. In the palette it shows one cursor at the pad's position and a
// drag aims the fixtures; a palette short of room draws it smaller. Bound to an effect generator
// it shows the pan/tilt figure (control points, the steps between them, the start point) and
// edits it: pick and drag a point, pick the start point, add and remove points, stretch or move
// the whole figure by its box.
//
// Pan grows to the right, tilt upwards: tilt 0 is the bottom row.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <QWidget>

class CEffectGenerator;
class CPanTiltEffect;
class CPanTiltShape;
class CPanTiltWnd;

// The mapping between 16-bit positions and pad pixels. The factors are single-precision
// floats and the products are taken in double, so that pan 65535 lands on the last column.
namespace PanTiltPad {
constexpr int MaxValue = 65535;
constexpr int Size = 256;
int XOfPan(int pan, int width = Size);
int YOfTilt(int tilt, int height = Size);
int PanOfX(int x, int width = Size);
int TiltOfY(int y, int height = Size);
}

class CPanTiltGrid : public QWidget
{
    Q_OBJECT

public:
    enum Mode { DefaultMode = 0, StartMode = 1, MoveMode = 2, AddMode = 3, RemoveMode = 4 };
    // The box handles under the mouse in move mode.
    enum Handle {
        NoHandle = 0,
        TopEdge = 1,
        BottomEdge = 2,
        LeftEdge = 3,
        RightEdge = 4,
        TopLeft = 5,
        TopRight = 6,
        BottomLeft = 7,
        BottomRight = 8,
        Inside = 9
    };

    // The generator gives the figure (null in the palette); the owner is told of every
    // position the pad reports.
    CPanTiltGrid(CEffectGenerator* generator, CPanTiltWnd* owner);

    // The pad's position from bytes (coarse x 256 + fine) or 16-bit values; with a figure the
    // current control point takes it too.
    void SetValues(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    void SetValue16(int pan, int tilt);
    int Pan() const { return m_pan; }
    int Tilt() const { return m_tilt; }
    void UpdateCurrentPoint();
    // The palette's pad drawn `side` pixels square, where the room is short; the pad of a figure
    // keeps the set size.
    void SetSide(int side);

    // Edit modes (the figure's editor).
    void SetDefaultMode();
    void SetStartMode();
    void SetMoveMode();
    void SetAddMode();
    void SetRemoveMode();
    int EditMode() const { return m_mode; }
    int CurrentPoint() const { return m_current; }
    int StartPoint() const { return m_start; }
    int HoverHandle() const { return m_hover; }

    // The owner shows the pad's position and reports it (quiet: without the slider controls'
    // own signals); the selected fixtures go there at once unless the preview runs.
    void NotifyPosition(bool quiet);
    // The pixel lists again from the figure.
    void ReloadPath();
    // The box of the control points and its handles.
    void UpdateHandles();
    // Stretches or moves the figure with the handle under the mouse.
    void DragPath(QPoint mouse);
    void RenderCache();
    void SetPreviewMode(bool on);
    bool PreviewMode() const { return m_previewMode; }
    void SetPreviewPos(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);

    // What is drawn, in pixels.
    const QVector<QPoint>& ControlPoints() const { return m_points; }
    const QVector<QPoint>& StepPoints() const { return m_steps; }
    QRect Box() const { return m_box; }
    QRect HandleRect(int handle) const;
    QPoint PreviewPos() const { return m_marker; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void DrawBackground();
    // Where a position is drawn on the pad as it is now.
    QPoint Pixel(int pan, int tilt) const;
    void PaintScene(QPainter& painter) const;
    void PaintPath(QPainter& painter) const;
    void ReloadPathPoints();
    // The palette's pad: the cursor and the fixtures go to the pixel.
    void AimAt(QPoint mouse);
    void PressPath(QPoint mouse);
    void MovePath(QPoint mouse, bool buttonHeld);
    void PressRemove(QPoint mouse);
    int HitPoint(QPoint mouse) const;
    int HandleAt(QPoint mouse) const;
    void SetHover(int handle);
    void TakePointValues(int index);
    void StretchEdges(int handle, QPoint mouse);
    void Redraw();
    QPoint Clamped(QPoint mouse) const;

    int m_current = 0;
    int m_start = 0;
    int m_pan = 0;
    int m_tilt = 0;
    bool m_pressed = false;
    bool m_previewMode = false;
    int m_mode = DefaultMode;
    int m_hover = Inside;
    QImage m_background;
    QImage m_cache;
    CPanTiltWnd* m_owner; // the parent
    CPanTiltShape* m_shape = nullptr; // the generator's, null in the palette
    CPanTiltEffect* m_effect = nullptr; // owned by the generator
    QVector<QPoint> m_points;
    QVector<QPoint> m_steps;
    QPoint m_marker;
    QPoint m_lastDrag;
    QRect m_box;
    QRect m_handles[8];
};
