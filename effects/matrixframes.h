#pragma once
// The pictures of a pixel-matrix effect: a sequence of frames of W x H colours, built for the
// eight animation kinds (Circles, Rhombus, Fountain, Headlight, Border Lines, Rainbow, Wave,
// Wave 2) and for text (still, scrolling sideways, up or down). The effect generator calls one
// builder, then copies frame f, pixel (x, y) into colour track y x W + x.
//
// Every builder takes the matrix effect's parameters as plain values, replaces the frames and
// returns their count R; 0, with no frames kept, for a matrix or a size it cannot draw.
//
// A text keeps only its rendered picture, not its frames: a scroll has as many frames as the
// text has columns, and a long text would cost hundreds of megabytes on every keystroke. Each
// text frame is made from the picture when it is asked for.

#include "effects/random15.h"
#include "effects/rgbw.h"

#include <QImage>
#include <QList>
#include <QRect>

#include <array>
#include <vector>

class QFont;
class QString;

class CMatrixFrames
{
public:
    // The most pixels (frames x W x H) one build holds, about 130 MB of frames.
    static constexpr qint64 MaxPixels = qint64(1) << 25;

    // Rings that grow out of the centre (or into it, direction clear).
    int AnimKind0(int rows, int columns, int size, int number, bool direction, bool fade, bool loop,
        bool vertical, const QList<Rgbw>& colours);
    // Diagonal bands mirrored into the four quarters.
    int AnimKind1(int rows, int columns, int size, int number, bool direction, bool fade, bool loop,
        bool vertical, const QList<Rgbw>& colours);
    // Particles that enter at one edge and fade as they travel across; `particles` per frame.
    int AnimKind2(int rows, int columns, int size, int particles, bool direction, bool fade,
        bool loop, bool vertical, const QList<Rgbw>& colours);
    // Two opposite beams of half-width `angle` (radians) sweeping half a turn.
    int AnimKind3(int rows, int columns, float angle, bool direction, bool fade, bool loop,
        const QList<Rgbw>& colours);
    // Lines that run from the border to the middle.
    int AnimKind4(int rows, int columns, int size, int number, bool direction, bool fade, bool loop,
        bool vertical, const QList<Rgbw>& colours);
    // A band pattern running along the cells as one chain, `step` cells per frame.
    int AnimKind5(int rows, int columns, int size, int number, int step, bool direction, bool fade,
        bool loop, bool vertical, const QList<Rgbw>& colours);
    // Bands across the matrix.
    int AnimKind6(int rows, int columns, int size, int number, bool direction, bool fade, bool loop,
        bool vertical, const QList<Rgbw>& colours);
    // Bands separated by bands of colour 0.
    int AnimKind7(int rows, int columns, int size, int number, bool direction, bool fade, bool loop,
        bool vertical, const QList<Rgbw>& colours);
    // Text: direction 1 and 2 scroll sideways (1 enters at the right), 3 and 4 scroll the words
    // up and down, any other value shows it still, moved by the offsets. Costs one rendering of
    // the text; no frame is made yet.
    int BuildFromImages(int rows, int columns, const QString& text, const QFont& font, int hOffset,
        int vOffset, int direction, Rgbw textColour, Rgbw background);

    // The text's bounding rectangle when drawn left-aligned and vertically centred in a W x H
    // picture (the size of the last build).
    QRect TextBounds(const QString& text, const QFont& font) const;
    // The font at the largest pixel size whose capitals fit in `rows` rows (at least 6 px).
    static QFont FittingFont(const QFont& font, int rows);
    // Renders the text into `target`: at least W wide, H high unless `tight` (then exactly the
    // text's height), in 5-6-5 colours, the background filled and the text drawn over it.
    // Pixels are text or background, never a blend; unless `tight`, the drawn letters are
    // centred in the first H rows when they fit there, else start at the top.
    void RenderText(const QString& text, const QFont& font, Rgbw textColour, Rgbw background,
        QImage& target, bool tight) const;

    int FrameCount() const { return m_frameCount; }
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    int PixelCount() const { return m_pixelCount; }
    // Frame f's pixels, (x, y) at y x W + x; null outside 0..R-1. A text frame is made on the
    // spot; its pixels stay valid until two other frames are asked for or the next build.
    const Rgbw* Frame(int frame) const;
    Rgbw Pixel(int frame, int x, int y) const;
    // Releases every frame.
    void Free();

    // The particles' source, seeded from the clock's millisecond on every Fountain build.
    CRandom15& Random() { return m_random; }

private:
    bool Begin(
        int rows, int columns, int size, int number, const QList<Rgbw>& colours, qint64 frameCount);
    int Refuse();
    bool BeginBands(int rows, int columns, int size, int number, const QList<Rgbw>& colours,
        qint64 base, bool loop);
    bool AllocFrames(qint64 count);
    void MirrorFrames(int baseCount);
    Rgbw* MutableFrame(int frame) { return m_pixels.data() + qint64(frame) * m_pixelCount; }
    Rgbw Colour(int index) const;
    Rgbw BandColour(float v, bool fade) const;
    template <typename DrawFrame> int Animate(int base, bool forward, bool loop, DrawFrame draw);
    template <typename ColourOf>
    void FillLines(Rgbw* frame, int t, bool vertical, ColourOf colourOf);
    Rgbw WaveColour(float v, bool fade) const;
    void FountainEmit(Rgbw* frame, bool vertical, std::vector<bool>& emitted);
    void FountainFrame(int t, bool emitting, bool vertical, const std::vector<Rgbw>& ramp);
    // What a text build keeps in place of its frames.
    struct CTextSource
    {
        enum Motion { None, Still, Sideways, Vertical };
        Motion motion = None;
        bool reversed = false;
        int hOffset = 0;
        int vOffset = 0;
        Rgbw background {};
        QImage picture; // the whole text, still or sideways, in 32-bit colours
        QList<QImage> lines; // vertical: one picture per word, in the order they pass
        int lineHeight = 0; // every line takes the height of the first
    };
    // A text frame made on demand.
    struct CMadeFrame
    {
        int frame = -1;
        std::vector<Rgbw> pixels;
    };

    static Rgbw SampleText(const QImage& image, int x, int y, Rgbw background);
    bool BeginText(qint64 frameCount);
    int VerticalScroll(const QString& text, const QFont& font, Rgbw textColour, Rgbw background);
    const Rgbw* TextFrame(int frame) const;
    void MakeTextFrame(int frame, Rgbw* pixels) const;

    std::vector<Rgbw> m_pixels; // m_frameCount frames of m_pixelCount pixels
    int m_frameCount = 0;
    int m_rows = 0;
    int m_columns = 0;
    int m_pixelCount = 0;
    int m_size = 0;
    int m_number = 0;
    int m_step = 0;
    QList<Rgbw> m_colours;
    CRandom15 m_random;
    CTextSource m_text;
    // The last two text frames made: a preview fading from one frame to the next, or a
    // comparison, holds two at once. Filled from const readers, on the one thread that
    // builds.
    mutable std::array<CMadeFrame, 2> m_made;
    mutable int m_lastMade = 0;
};

// Rotates (x, y) by t radians: x' = x cos t + y sin t, y' = y cos t - x sin t.
void RotateVector(float t, float& x, float& y);
