#pragma once
// The live preview of the colour effects: one square per track, cross-fading from frame to
// frame on the main window's tick, that also writes each track's colour into the edit bank so
// that the fixtures show the effect. CTrichroPreviewWnd lays the tracks out as a strip;
// CMatrixPreviewWnd as the generator's grid, for every editor that previews on an LED matrix.

#include "base/clock.h"
#include "effects/framecursor.h"
#include "effects/rgbw.h"

#include <QImage>
#include <QWidget>

class CDmxBank;
class CEffectGenerator;
class CEffectTrack;

class CTrichroPreviewWnd : public QWidget
{
    Q_OBJECT

public:
    // generator: the effects window's (not owned); bank: the edit bank the preview writes (not
    // owned; null writes nothing). The preview starts stopped.
    CTrichroPreviewWnd(CEffectGenerator* generator, CDmxBank* bank, bool matrixLayout,
        bool dimmerMode, QWidget* parent = nullptr);

    // Nothing while running. Without restart it goes on from the frame it showed when that
    // frame and the next still exist; otherwise it starts again at frame 0.
    void Start(bool restart);
    void Stop();
    // Milliseconds per frame.
    void SetPeriod(int ms) { m_period = ms; }
    int Period() const { return m_period; }
    // The tick: moves the fade on by the elapsed milliseconds, paints the squares and writes the
    // bank. Nothing while stopped or without frames.
    virtual void Tick(int ms);

    bool Running() const { return m_cursor.Running(); }
    const CFrameCursor& Cursor() const { return m_cursor; }
    int CellSize() const { return m_cell; }
    // The squares inside the widget, inclusive corners (x0, y0) to (x1, y1).
    QRect CellArea() const { return QRect(QPoint(m_x0, m_y0), QPoint(m_x1, m_y1)); }
    const QImage& Image() const { return m_image; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Places the squares for a widget of that size.
    virtual void Layout(int width, int height);
    // Takes a cell size and the top-left of the squares spanning columns x rows cells, and
    // makes a grey picture of that size.
    void PlaceCells(int cell, int columns, int rows, int width, int height);
    // Moves the cursor on; false when nothing is to be shown.
    bool Advance(int ms);
    // Writes the blended colour of colour track `index` into the bank and returns it for its
    // square of the picture.
    QRgb ShowTrack(int index, float fraction);

    CEffectGenerator* m_generator; // the effects window's
    CDmxBank* m_bank; // the document's edit bank
    CFrameCursor m_cursor;
    int m_period = TickMs;
    int m_cell = 1;
    int m_x0 = 0;
    int m_y0 = 0;
    int m_x1 = -1;
    int m_y1 = -1;
    bool m_dimmerMode;
    QImage m_image;
};

class CMatrixPreviewWnd : public CTrichroPreviewWnd
{
    Q_OBJECT

public:
    CMatrixPreviewWnd(
        CEffectGenerator* generator, CDmxBank* bank, bool dimmerMode, QWidget* parent = nullptr);

    void Tick(int ms) override;

protected:
    void Layout(int width, int height) override;
};
