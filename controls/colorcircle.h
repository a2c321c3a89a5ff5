#pragma once
// The colour wheel of the colour picker: hue and saturation on a wheel, value on a bar beside
// it, and a box showing the colour. It keeps the picker's R, G, B and W controls in step.

#include "controls/colormath.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

class CSliderCtrl;

class CColorCircle : public QWidget
{
    Q_OBJECT

public:
    // The controls are the picker's (any may be null); a W control enables the white level.
    CColorCircle(bool cmy, bool large, CSliderCtrl* r, CSliderCtrl* g, CSliderCtrl* b,
        CSliderCtrl* w, QWidget* parent = nullptr);

    // Shows the colour; a silent update reports nothing.
    void SetColor(const unsigned char rgbw[4], bool silent);
    // As SetColor with the white level unchanged; does nothing inside a silent update.
    void SetQColor(const QColor& color, bool silent);
    // Writes r, g, b and w.
    unsigned char* GetColor(unsigned char out[4]) const;
    // The colour without its white level.
    QColor Rgb() const { return QColor(m_r, m_g, m_b); }
    BVHsv Hsv() const { return m_hsv; }
    // As SetQColor with the colour unchanged and a new white level, which is kept even inside
    // a silent update.
    void SetWhite(unsigned char w, bool silent);

    enum DragMode { DragNone = 0, DragWheel = 1, DragBar = 2 };
    enum WhiteMode { WhiteManual = 0, WhiteAutomatic = 1 };

    // In automatic mode the white level follows the colour from now on.
    void SetWhiteMode(WhiteMode mode);
    // The mouse button is held on the wheel: the controls the wheel moves do not feed back.
    bool IsButtonDown() const { return m_buttonDown; }
    int Radius() const { return m_radius; }

    // Geometry, with inclusive corners; for tests and painting.
    QPoint Centre() const { return m_centre; }
    QPoint Cursor() const { return m_cursor; }
    QRect Area() const { return m_area; }
    QRect ColorBox() const { return m_colorBox; }
    QRect ValueBar() const { return m_valueBar; }
    QRect ValueMarker() const { return m_valueMarker; }

signals:
    // Every change of colour that is not silent.
    void colorChanged(int r, int g, int b, int w);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Brings the controls to the colour and, unless silent, reports it (colorChanged).
    void SyncControls();
    void LayoutAreas();
    void PlaceCursor();
    void PickAt(const QPoint& point);

    int m_radius;
    bool m_buttonDown = false;
    bool m_silent = false;
    unsigned char m_w = 0;
    int m_r = 255, m_g = 255, m_b = 255;
    BVHsv m_hsv;
    int m_whiteMode = WhiteManual;
    int m_dragMode = DragNone;
    bool m_cmy;
    bool m_whiteEnabled;
    bool m_large;
    QPoint m_centre;
    QPoint m_cursor;
    QRect m_area;
    QRect m_colorBox;
    QRect m_valueBar;
    QRect m_valueMarker;
    CSliderCtrl* m_controls[4]; // R, G, B, W; owned by the picker
};
