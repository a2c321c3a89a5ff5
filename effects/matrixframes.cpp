/*
 * Computes the frames of the eight matrix animations into one contiguous buffer and hands out
 * frames by number, passing text frames on to TextFrame. A builder first has its size checked and
 * its zeroed frames allocated by Begin or BeginBands, which also store the size, number and
 * palette that the colour helpers read, so nothing may be drawn before they succeed. Seven kinds
 * then give Animate a lambda that draws step t, and Animate settles the playing order and the
 * mirrored second half. The fountain goes its own way, because its frames are each made from the
 * one before. Pointers into the buffer end with the next build or Free.
 */
#include "effects/matrixframes.h"

#include "effects/framespread.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float PiF = 3.14159265358979323846f;
// Half a turn in 20 steps is 9 degrees per frame. The two beams are opposite, so step 20 would
// look like step 0 and the sequence repeats without a jump.
constexpr int HeadlightFrames = 20;

} // namespace

void RotateVector(float t, float& x, float& y)
{
    const float c = std::cos(t);
    const float s = std::sin(t);
    // The new x waits in a temporary because the formula for y still needs the old one.
    const float rotatedX = x * c + y * s;
    y = y * c - x * s;
    x = rotatedX;
}

void CMatrixFrames::Free()
{
    m_pixels.clear();
    // clear() alone keeps the capacity, which may be over a hundred megabytes after a large build;
    // this asks for it to be given back.
    m_pixels.shrink_to_fit();
    m_frameCount = 0;
    m_text = CTextSource();
    // Made text frames are looked up by frame number alone, so a leftover entry would be returned
    // as a frame of the next text. The matrix dimensions stay, since TextBounds measures against
    // the last build.
    for (CMadeFrame& made : m_made)
        made = CMadeFrame();
}

// For builders that give up before reaching Begin: the frames of the previous build must not
// outlive a build that returned 0.
int CMatrixFrames::Refuse()
{
    Free();
    return 0;
}

const Rgbw* CMatrixFrames::Frame(int frame) const
{
    if (frame < 0 || frame >= m_frameCount)
        return nullptr;
    // A text build leaves m_pixels empty, so this test has to come before the buffer is indexed.
    if (m_text.motion != CTextSource::None)
        return TextFrame(frame);
    return m_pixels.data() + qint64(frame) * m_pixelCount;
}

Rgbw CMatrixFrames::Pixel(int frame, int x, int y) const
{
    const Rgbw* pixels = Frame(frame);
    if (!pixels || x < 0 || x >= m_columns || y < 0 || y >= m_rows)
        return {};
    return pixels[y * m_columns + x];
}

// Stores what every build keeps and allocates its zeroed frames; false (and no frames) for an
// empty matrix or more pixels than a build may hold.
bool CMatrixFrames::Begin(
    int rows, int columns, int size, int number, const QList<Rgbw>& colours, qint64 frameCount)
{
    Free();
    // The product is taken in 64 bits and bounded here, so the int product m_pixelCount below
    // cannot overflow and is at least 1, which AllocFrames relies on when it divides by it.
    if (rows < 1 || columns < 1 || qint64(rows) * columns > MaxPixels)
        return false;
    m_rows = rows;
    m_columns = columns;
    m_pixelCount = rows * columns;
    m_size = size;
    m_number = number;
    m_colours = colours;
    return AllocFrames(frameCount);
}

// Begin for the band animations: a size and a number of at least 1, `base` frames drawn and
// as many again with loop.
bool CMatrixFrames::BeginBands(
    int rows, int columns, int size, int number, const QList<Rgbw>& colours, qint64 base, bool loop)
{
    // BandColour and WaveColour take remainders by the number, and the drawing code divides by the
    // size; a zero in either must stop here. The old frames go too, as Begin is not reached.
    if (size < 1 || number < 1) {
        Free();
        return false;
    }
    return Begin(rows, columns, size, number, colours, loop ? 2 * base : base);
}

bool CMatrixFrames::AllocFrames(qint64 count)
{
    Free();
    // Dividing the limit avoids a product that could overflow. A 16 x 16 matrix has 256 pixels, so
    // it may have up to 33554432 / 256 = 131072 frames.
    if (count < 1 || count > MaxPixels / m_pixelCount)
        return false;
    m_pixels.assign(size_t(count) * size_t(m_pixelCount), Rgbw {});
    m_frameCount = int(count);
    return true;
}

// Frames base .. 2 base - 1 replay frames base - 1 .. 0, so that the animation comes back.
void CMatrixFrames::MirrorFrames(int baseCount)
{
    // With a base of 3, frame 3 copies frame 2, frame 4 copies 1 and frame 5 copies 0. The picture
    // at the turn is therefore shown twice in a row, and so is frame 0 when the animation
    // restarts.
    for (int t = baseCount; t < 2 * baseCount && t < m_frameCount; ++t)
        std::copy_n(Frame(2 * baseCount - 1 - t), m_pixelCount, MutableFrame(t));
}

Rgbw CMatrixFrames::Colour(int index) const
{
    // A palette shorter than the number of bands is allowed: the missing colours come out as all
    // zeros.
    return index >= 0 && index < m_colours.size() ? m_colours[index] : Rgbw {};
}

// Band c = trunc(v) mod number; with fade it shades toward the next colour across the band.
Rgbw CMatrixFrames::BandColour(float v, bool fade) const
{
    const int i = int(v);
    const int c = i >= 0 ? i % m_number : PositiveMod(i, m_number);
    if (!fade)
        return Colour(c);
    // The weight of the band's own colour falls from 1 to 0 across the band. For v = 1.25 and 3
    // colours, band 1 gets weight 0.75 and shades toward colour 2; band 2 shades toward colour 0,
    // so the cycle closes smoothly.
    return BlendRgbw(1.0f - (v - float(i)), Colour(c), Colour((c + 1) % m_number));
}

// Bands of Wave 2: the colours alternate with colour 0.
Rgbw CMatrixFrames::WaveColour(float v, bool fade) const
{
    const int i = int(v);
    // A cycle has 2 x number bands. With 3 colours, k = 0, 2, 4 show colours 0, 1, 2 and k = 1, 3,
    // 5 show colour 0. With fade an odd band leads into the next even one: k = 3 shades toward
    // colour (1 + 1) % 3 = 2.
    const int k = PositiveMod(i, 2 * m_number);
    const float w = 1.0f - (v - float(i));
    if (k % 2 == 0) {
        const Rgbw band = Colour(k / 2);
        return fade ? BlendRgbw(w, band, Colour(0)) : band;
    }
    return fade ? BlendRgbw(w, Colour(0), Colour((k / 2 + 1) % m_number)) : Colour(0);
}

// Each column (each row when vertical) takes the colour of v = (t + x) / size.
template <typename ColourOf>
void CMatrixFrames::FillLines(Rgbw* frame, int t, bool vertical, ColourOf colourOf)
{
    const int lines = vertical ? m_rows : m_columns;
    for (int line = 0; line < lines; ++line) {
        // Line x at step t has the colour line x + 1 had at step t - 1 of the same size, so the
        // pattern moves toward lower lines as t grows. One colour is computed per line, then
        // copied along it.
        const Rgbw colour = colourOf(float(t + line) / float(m_size));
        if (vertical) {
            std::fill_n(frame + line * m_columns, m_columns, colour);
        } else {
            for (int y = 0; y < m_rows; ++y)
                frame[y * m_columns + line] = colour;
        }
    }
}

// Draws base frames t = 0 .. base - 1 into output frame t (t from the end unless `forward`),
// then, with loop, plays them back in reverse.
template <typename DrawFrame>
int CMatrixFrames::Animate(int base, bool forward, bool loop, DrawFrame draw)
{
    // The lambda sees t count upward whatever the direction; just the output slot changes. With
    // base 4 and forward clear, t = 0 lands in frame 3.
    for (int t = 0; t < base; ++t)
        draw(MutableFrame(forward ? t : base - 1 - t), t);
    // Mirroring reads the finished first half, so it has to follow the drawing loop.
    if (loop)
        MirrorFrames(base);
    return m_frameCount;
}

int CMatrixFrames::AnimKind0(int rows, int columns, int size, int number, bool direction, bool fade,
    bool loop, bool /*vertical*/, const QList<Rgbw>& colours)
{
    // Over size x number steps v grows by exactly the number of colours, so the step after the
    // last equals step 0. Size 4 with 3 colours takes 12 frames.
    const qint64 base = qint64(size) * number;
    if (!BeginBands(rows, columns, size, number, colours, base, loop))
        return 0;
    // Pixels at one distance from the centre share their colour: the colour is worked out
    // once per ring and frame (an eighth of the pixels on a square matrix).
    const float cx = float(columns - 1) / 2.0f;
    const float cy = float(rows - 1) / 2.0f;
    std::vector<float> distance(static_cast<size_t>(m_pixelCount));
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const float dx = float(x) - cx;
            const float dy = float(y) - cy;
            distance[size_t(y * columns + x)] = std::sqrt(dx * dx + dy * dy);
        }
    }
    // A sorted list without repeats, so lower_bound finds the exact entry of a pixel's distance. A
    // 3 x 3 matrix has nine pixels but three rings: 0, 1 and the square root of 2.
    std::vector<float> rings = distance;
    std::sort(rings.begin(), rings.end());
    rings.erase(std::unique(rings.begin(), rings.end()), rings.end());
    std::vector<int> ringOf(distance.size());
    for (size_t i = 0; i < distance.size(); ++i)
        ringOf[i]
            = int(std::lower_bound(rings.cbegin(), rings.cend(), distance[i]) - rings.cbegin());
    std::vector<Rgbw> ringColour(rings.size());
    return Animate(int(base), direction, loop, [&](Rgbw* frame, int t) {
        for (size_t r = 0; r < rings.size(); ++r)
            ringColour[r] = BandColour((rings[r] + float(t)) / float(size), fade);
        for (int i = 0; i < m_pixelCount; ++i)
            frame[i] = ringColour[size_t(ringOf[size_t(i)])];
    });
}

int CMatrixFrames::AnimKind1(int rows, int columns, int size, int number, bool direction, bool fade,
    bool loop, bool /*vertical*/, const QList<Rgbw>& colours)
{
    const qint64 base = qint64(size) * number;
    if (!BeginBands(rows, columns, size, number, colours, base, loop))
        return 0;
    const int hw = columns / 2;
    const int hh = rows / 2;
    // A side of one pixel has no half to mirror: it is computed whole.
    const int computedW = columns == 1 ? 1 : hw;
    const int computedH = rows == 1 ? 1 : hh;
    // The top left quarter is computed, then mirrored right, then down. An odd side has a middle
    // line that is its own mirror image and stays undrawn until the last two steps copy its
    // neighbour into it: five columns take their colours from computed columns 0, 1, 1, 1, 0.
    // Those steps skip a side of one pixel, where hw - 1 or hh - 1 would be -1.
    return Animate(int(base), !direction, loop, [&](Rgbw* frame, int t) {
        const auto at = [frame, columns](int x, int y) -> Rgbw& { return frame[y * columns + x]; };
        for (int y = 0; y < computedH; ++y) {
            for (int x = 0; x < computedW; ++x)
                at(x, y) = BandColour(float(t + x + y) / float(size), fade);
            for (int x = computedW; x < columns; ++x)
                at(x, y) = at(columns - 1 - x, y);
        }
        for (int y = computedH; y < rows; ++y) {
            if (rows - 1 - y != y)
                std::copy_n(&at(0, rows - 1 - y), columns, &at(0, y));
        }
        if (columns % 2 == 1 && columns > 1) {
            for (int y = 0; y < rows; ++y)
                at(hw, y) = at(hw - 1, y);
        }
        if (rows % 2 == 1 && rows > 1)
            std::copy_n(&at(0, hh - 1), columns, &at(0, hh));
    });
}

int CMatrixFrames::AnimKind2(int rows, int columns, int size, int particles, bool /*direction*/,
    bool /*fade*/, bool /*loop*/, bool vertical, const QList<Rgbw>& colours)
{
    const qint64 count = size + 6 * qint64(vertical ? rows : columns);
    if (size < 1)
        return Refuse();
    if (!Begin(rows, columns, size, std::max(0, particles), colours, count))
        return 0;
    // The fading trail of a particle, from colour 1 toward colour 0.
    std::vector<Rgbw> ramp;
    // Entry 0 is pure colour 1 and the last entry still keeps 1 / size of it: size 4 gives weights
    // 1, 0.75, 0.5 and 0.25. FountainFrame supplies the final step to colour 0.
    for (int i = 0; i < size; ++i)
        ramp.push_back(BlendRgbw(1.0f - float(i) / float(size), Colour(1), Colour(0)));
    m_random.SeedFromClock();
    std::fill_n(MutableFrame(0), m_pixelCount, Colour(0));
    std::vector<bool> emitted;
    FountainEmit(MutableFrame(0), vertical, emitted);
    const qint64 lastEmitting = count - rows - size - 1;
    // The frames must be made in ascending order, since each reads its predecessor; frame 0 was
    // drawn above to start the chain.
    for (int t = 1; t < m_frameCount; ++t)
        FountainFrame(t, t <= lastEmitting, vertical, ramp);
    return m_frameCount;
}

// New particles in colour 1 at random places of the entry edge (column 0, or row 0 when
// vertical); `emitted` marks them.
void CMatrixFrames::FountainEmit(Rgbw* frame, bool vertical, std::vector<bool>& emitted)
{
    const int lanes = vertical ? m_columns : m_rows;
    emitted.assign(size_t(lanes), false);
    for (int k = 0; k < m_number; ++k) {
        // Scaling by lanes + 1 can give a value past the last lane, for example lanes + 1 when
        // Next() returns Max; min brings it back to the last lane. Two particles may draw the same
        // lane, so fewer lanes than m_number can light up.
        const int lane = std::min(lanes - 1, (lanes + 1) * m_random.Next() / CRandom15::Max);
        frame[vertical ? lane : lane * m_columns] = Colour(1);
        emitted[size_t(lane)] = true;
    }
}

// The entry edge fades each particle one ramp step further; the rest of the picture moves one
// column right (one row down when vertical).
void CMatrixFrames::FountainFrame(
    int t, bool emitting, bool vertical, const std::vector<Rgbw>& ramp)
{
    Rgbw* frame = MutableFrame(t);
    const Rgbw* previous = MutableFrame(t - 1);
    const int lanes = vertical ? m_columns : m_rows;
    std::vector<bool> emitted(size_t(lanes), false);
    if (emitting)
        FountainEmit(frame, vertical, emitted);
    const int laneStep = vertical ? 1 : m_columns;
    for (int lane = 0; lane < lanes; ++lane) {
        // A new particle replaces the trail in its lane and must not be overwritten by the faded
        // colour.
        if (emitted[size_t(lane)])
            continue;
        const Rgbw before = previous[lane * laneStep];
        Rgbw colour = Colour(0);
        // No age is kept for a particle: its place on the ramp is found again from the colour in
        // the previous frame. A colour that is not on the ramp, or is its last entry, is followed
        // by colour 0.
        for (size_t i = 0; i + 1 < ramp.size(); ++i) {
            if (before == ramp[i]) {
                colour = ramp[i + 1];
                break;
            }
        }
        frame[lane * laneStep] = colour;
    }
    // The last row or column of the previous frame drops out, and the entry edge set above is left
    // alone. On a matrix one cell deep the count is 0 and nothing moves.
    if (vertical) {
        std::copy_n(previous, qint64(m_rows - 1) * m_columns, frame + m_columns);
    } else {
        for (int y = 0; y < m_rows; ++y)
            std::copy_n(previous + y * m_columns, m_columns - 1, frame + y * m_columns + 1);
    }
}

int CMatrixFrames::AnimKind3(int rows, int columns, float angle, bool direction, bool fade,
    bool loop, const QList<Rgbw>& colours)
{
    // The beams use no band arithmetic, so size 0 is passed to Begin directly; BeginBands would
    // refuse it.
    if (!Begin(rows, columns, 0, 2, colours, loop ? 2 * HeadlightFrames : HeadlightFrames))
        return 0;
    const float cx = float(columns - 1) / 2.0f;
    const float cy = float(rows - 1) / 2.0f;
    const Rgbw dark = Colour(0);
    const Rgbw lit = Colour(1);
    // Inside a beam: lit, or with fade shading toward colour 0 at its edge.
    const auto beam = [&](float a) {
        if (!fade)
            return lit;
        // The weight belongs to the dark colour: 0 on the beam's axis, 0.5 at half of `angle`, 1
        // at the edge. A zero angle lights the axis alone and must not be divided by.
        return BlendRgbw(angle > 0 ? a / angle : 0.0f, dark, lit);
    };
    // Rounding can push the cosine slightly past 1, where acos returns NaN; NaN fails the
    // comparison with `angle`, and a pixel on the axis would turn dark.
    const auto clampedAcos = [](float v) { return std::acos(std::clamp(v, -1.0f, 1.0f)); };
    return Animate(HeadlightFrames, !direction, loop, [&](Rgbw* frame, int t) {
        const float s = std::sin(float(t) * PiF / HeadlightFrames);
        const float c = std::cos(float(t) * PiF / HeadlightFrames);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                const float dx = float(x) - cx;
                // Rows count downward but the beam is computed with y upward, so y is flipped:
                // with 5 rows, cy is 2 and row 0 gets 5 - 0 - 2 - 1 = 2.
                const float dy = float(rows - y) - cy - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                Rgbw& pixel = frame[y * columns + x];
                // The exact centre, present when both sides are odd, has no direction and would
                // divide by zero. It belongs to both beams, so it is lit, at half strength with
                // fade.
                if (d == 0) {
                    pixel = fade ? BlendRgbw(0.5f, dark, lit) : lit;
                    continue;
                }
                const float nx = dx / d;
                const float ny = dy / d;
                // The dot product of the pixel's unit direction with the beam's (s, c) is the
                // cosine of the angle between them; negating it measures against the opposite
                // beam.
                const float a1 = clampedAcos(ny * c + nx * s);
                if (a1 <= angle) {
                    pixel = beam(a1);
                    continue;
                }
                const float a2 = clampedAcos(-(ny * c) - nx * s);
                pixel = a2 <= angle ? beam(a2) : dark;
            }
        }
    });
}

int CMatrixFrames::AnimKind4(int rows, int columns, int size, int number, bool direction,
    bool /*fade*/, bool loop, bool /*vertical*/, const QList<Rgbw>& colours)
{
    const int m = std::max(rows, columns);
    // The last line starts at step size x number and needs half of the longer side, rounded up, to
    // reach the middle: 4 more steps for a side of 7 or 8.
    const qint64 base = qint64(size) * number + m / 2 + m % 2;
    if (!BeginBands(rows, columns, size, number, colours, base, loop))
        return 0;
    const float cx = float(columns - 1) / 2.0f;
    const float cy = float(rows - 1) / 2.0f;
    return Animate(int(base), direction, loop, [&](Rgbw* frame, int t) {
        std::fill_n(frame, m_pixelCount, Colour(0));
        for (int j = 0; j < number; ++j) {
            const qint64 k = t - qint64(size) * (number - j);
            if (k >= 0 && float(k) <= cx) {
                for (int y = 0; y < rows; ++y) {
                    frame[y * columns + int(k)] = Colour(1);
                    frame[y * columns + columns - 1 - int(k)] = Colour(1);
                }
            }
            // Lines stop at the middle, so the mirrored pair never crosses. Rows come after
            // columns, so colour 2 wins where the lines of one j meet.
            if (k >= 0 && float(k) <= cy) {
                std::fill_n(frame + k * columns, columns, Colour(2));
                std::fill_n(frame + (rows - 1 - k) * columns, columns, Colour(2));
            }
        }
    });
}

int CMatrixFrames::AnimKind5(int rows, int columns, int size, int number, int step, bool direction,
    bool fade, bool loop, bool vertical, const QList<Rgbw>& colours)
{
    // The step is a divisor in the next statement, so it is checked before BeginBands.
    if (step < 1)
        return Refuse();
    // The chain moves `step` cells per frame, so size 4 with 3 colours and step 2 needs 12 / 2 = 6
    // frames. A large step still gets two frames, enough to show a change.
    const qint64 base = std::max<qint64>(2, qint64(size) * number / step);
    if (!BeginBands(rows, columns, size, number, colours, base, loop))
        return 0;
    m_step = step;
    return Animate(int(base), direction, loop, [&](Rgbw* frame, int t) {
        for (int i = 0; i < m_pixelCount; ++i) {
            // When vertical the chain runs down one column, then on to the top of the next: with 2
            // rows and 3 columns, i = 0 to 5 visits pixels 0, 3, 1, 4, 2, 5.
            const int pixel = vertical ? (i % rows) * columns + i / rows : i;
            frame[pixel] = BandColour(float(qint64(step) * t + i) / float(size), fade);
        }
    });
}

int CMatrixFrames::AnimKind6(int rows, int columns, int size, int number, bool direction, bool fade,
    bool loop, bool vertical, const QList<Rgbw>& colours)
{
    const qint64 base = qint64(size) * number;
    if (!BeginBands(rows, columns, size, number, colours, base, loop))
        return 0;
    return Animate(int(base), direction, loop, [&](Rgbw* frame, int t) {
        FillLines(frame, t, vertical, [this, fade](float v) { return BandColour(v, fade); });
    });
}

int CMatrixFrames::AnimKind7(int rows, int columns, int size, int number, bool direction, bool fade,
    bool loop, bool vertical, const QList<Rgbw>& colours)
{
    // Twice the length of AnimKind6, because WaveColour repeats after 2 x number bands: size 4
    // with 3 colours takes 24 frames.
    const qint64 base = 2 * qint64(size) * number;
    if (!BeginBands(rows, columns, size, number, colours, base, loop))
        return 0;
    return Animate(int(base), direction, loop, [&](Rgbw* frame, int t) {
        FillLines(frame, t, vertical, [this, fade](float v) { return WaveColour(v, fade); });
    });
}
