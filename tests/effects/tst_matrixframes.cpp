/*
 * Tests the pixel frames that CMatrixFrames computes for LED matrix animations and scrolling text.
 * The animation tests pass a CAnimation through Build, which picks the AnimKind method, and then
 * compare frame counts and single pixels with values worked out by hand. The text tests call
 * BuildFromImages and compare its frames with pictures from RenderText, either directly or through
 * CTextReference. A build has to come before RenderText, because the picture is sized for the
 * matrix of the last build. Each test makes its own buffers; the one global thing touched is the
 * clock, which CClockAt sets and clears again.
 */
#include "base/clock.h"
#include "common/bvtest.h"
#include "effects/matrixframes.h"

#include <QFont>

#include <algorithm>
#include <cmath>

// Lets Rgbw travel through QVariant, which the QTest::addColumn and QFETCH calls on colours below
// rely on.
Q_DECLARE_METATYPE(Rgbw)

namespace {

// Data rows store these as plain ints, so the order carries no meaning, but a new kind needs its
// own case in Build or it falls into the default and runs as Wave2.
enum Kind { Circles, Rhombus, Fountain, Headlight, BorderLines, Rainbow, Wave, Wave2 };

// A and B differ in every channel, so a swapped or skipped channel shows up. Their half-way blend
// is { 100, 50, 50, 152 }, which bands() checks by number.
const Rgbw A { 200, 0, 100, 50 };
const Rgbw B { 0, 100, 0, 255 };
const Rgbw C { 10, 20, 30, 40 };
// Longer than the number of colours the animation tests use: borderLines passes number 2 and still
// expects the third entry.
const QList<Rgbw> Palette = { A, B, C, { 1, 2, 3, 4 }, { 5, 6, 7, 8 } };

// Widens the four channels to int, white last, so that colours can be compared as QList<int>,
// alone or nested in the lists of Row and Column.
QList<int> Ints(const Rgbw& c)
{
    return { c[0], c[1], c[2], c[3] };
}

// The tests fill this by position, so the field order is part of every call: { 4, 5, 2, 3, 1,
// false } sets rows, columns, size, number, step and direction, and the rest keep their defaults.
// Swapping two ints or two bools would still compile and quietly change what is tested.
struct CAnimation
{
    int rows = 4;
    int columns = 4;
    // The length of a colour band in pixels for most kinds. The Fountain's particles take it as
    // their length, and Build turns it into an angle for Headlight.
    int size = 2;
    // How many colours take turns; Headlight is not given it.
    int number = 3;
    int step = 1; // Rainbow
    bool direction = true;
    bool fade = false;
    // Plays the frames forward and then backward, which doubles the count. The Fountain ignores
    // it, as its rows in frameCounts_data show.
    bool loop = false;
    bool vertical = false;
};

// One builder by kind, with the arguments the effect generator passes.
int Build(
    CMatrixFrames& frames, int kind, const CAnimation& a, const QList<Rgbw>& colours = Palette)
{
    // All kinds but Headlight and Rainbow share one argument list. Headlight takes an angle and
    // neither number nor vertical, and Rainbow takes the extra step.
    switch (kind) {
    case Circles:
        return frames.AnimKind0(
            a.rows, a.columns, a.size, a.number, a.direction, a.fade, a.loop, a.vertical, colours);
    case Rhombus:
        return frames.AnimKind1(
            a.rows, a.columns, a.size, a.number, a.direction, a.fade, a.loop, a.vertical, colours);
    case Fountain:
        return frames.AnimKind2(
            a.rows, a.columns, a.size, a.number, a.direction, a.fade, a.loop, a.vertical, colours);
    case Headlight:
        // The beam width grows with size and shrinks with the longer side: size 1 on 5 x 5 gives
        // pi / 10, or 18 degrees. Taking the longer side also keeps the divisor above zero when
        // just one side is 0, as in the row without columns.
        return frames.AnimKind3(a.rows, a.columns,
            float(a.size * M_PI / (2 * std::max(a.rows, a.columns))), a.direction, a.fade, a.loop,
            colours);
    case BorderLines:
        return frames.AnimKind4(
            a.rows, a.columns, a.size, a.number, a.direction, a.fade, a.loop, a.vertical, colours);
    case Rainbow:
        return frames.AnimKind5(a.rows, a.columns, a.size, a.number, a.step, a.direction, a.fade,
            a.loop, a.vertical, colours);
    case Wave:
        return frames.AnimKind6(
            a.rows, a.columns, a.size, a.number, a.direction, a.fade, a.loop, a.vertical, colours);
    // Wave2, and also any value outside the enum.
    default:
        return frames.AnimKind7(
            a.rows, a.columns, a.size, a.number, a.direction, a.fade, a.loop, a.vertical, colours);
    }
}

// Both indices must be in range, because Frame returns null past the end and std::equal would read
// through it.
bool SameFrame(const CMatrixFrames& frames, int a, int b)
{
    return std::equal(frames.Frame(a), frames.Frame(a) + frames.PixelCount(), frames.Frame(b));
}

// The colours of line y from left to right, in a form that compares with a literal list.
QList<QList<int>> Row(const CMatrixFrames& frames, int frame, int y)
{
    QList<QList<int>> row;
    for (int x = 0; x < frames.Columns(); ++x)
        row << Ints(frames.Pixel(frame, x, y));
    return row;
}

// The same from top to bottom for column x.
QList<QList<int>> Column(const CMatrixFrames& frames, int frame, int x)
{
    QList<QList<int>> column;
    for (int y = 0; y < frames.Rows(); ++y)
        column << Ints(frames.Pixel(frame, x, y));
    return column;
}

// Holds the global clock at a fixed time for as long as the object lives. The destructor clears it
// to null instead of restoring an earlier clock, so two of these must not be nested.
class CClockAt
{
public:
    // The milliseconds are the part the caller picks; QTime takes 0 to 999 here.
    explicit CClockAt(int ms)
        : m_clock(QDateTime(QDate(2026, 3, 1), QTime(20, 0, 0, ms)))
    {
        // The global pointer refers to a member. It is set once that member exists, and the
        // destructor body clears it before the member is destroyed, so it never dangles.
        SetClock(&m_clock);
    }
    ~CClockAt() { SetClock(nullptr); }

private:
    CManualClock m_clock;
};

// The size is in points, so the height in pixels depends on the screen resolution as well as on
// the substituted font. Tests must measure the text and not assume a height.
QFont TextFont()
{
    return QFont(QStringLiteral("Arial"), 8);
}

// A rendered text (converted to 32-bit colours) at (x, y): its colour with white 0, or the
// background outside the picture.
Rgbw TextPoint(const QImage& image, int x, int y, const Rgbw& background)
{
    // The background comes back as given, with its own white. Inside the picture the same
    // background has been through 16-bit colour and has white 0, so the two can differ.
    if (!image.rect().contains(x, y))
        return background;
    const QRgb rgb = image.pixel(x, y);
    return { quint8(qRed(rgb)), quint8(qGreen(rgb)), quint8(qBlue(rgb)), 0 };
}

// The text frames worked out the plain way, every frame drawn from the rendered pictures as
// the effect always drew them: the reference the buffer's frames must match pixel for pixel.
// `frames` has been built for the matrix, so that it renders for that size.
struct CTextReference
{
    // Renders all pictures once and works out the frame count; At then only looks pixels up.
    // Directions 1 and 2 scroll sideways, 3 and 4 scroll up and down, and anything else is a still
    // text of one frame.
    CTextReference(const CMatrixFrames& frames, const QString& text, const QFont& font, int hOffset,
        int vOffset, int direction, const Rgbw& ink, const Rgbw& background)
        : rows(frames.Rows())
        , columns(frames.Columns())
        , hOffset(hOffset)
        , vOffset(vOffset)
        , direction(direction)
        , background(background)
    {
        if (direction == 3 || direction == 4) {
            // The split keeps empty parts, so two spaces in a row give an empty word that is still
            // rendered and takes its place among the lines. An empty text gives one empty word, so
            // the list always has a first entry.
            for (const QString& word : text.split(QLatin1Char(' '))) {
                QImage line;
                frames.RenderText(word, font, ink, background, line, true);
                lines << line.convertToFormat(QImage::Format_RGB32);
                lineSum += line.height();
            }
            // At uses this one height to find the line for every row, while the frame count uses
            // the sum of the real heights. The two agree only when all words are equally high.
            lineHeight = lines.first().height(); // the first word's, before any reversal
            // Direction 4 runs time backwards, which alone would bring in the last word first.
            // With the list reversed as well, the first word enters first.
            if (direction == 4)
                std::reverse(lines.begin(), lines.end());
            // The text starts just below the matrix and moves one row per frame: with 8 rows and
            // 24 rows of text that makes 32 frames.
            count = rows + lineSum;
            return;
        }
        frames.RenderText(text, font, ink, background, strip, false);
        strip = strip.convertToFormat(QImage::Format_RGB32);
        // The sideways scroll counts the same way: 10 columns and a strip of 30 make 40 frames.
        count = direction == 1 || direction == 2 ? columns + strip.width() : 1;
    }

    // Works out a single pixel without any stored frame, so the answer cannot depend on the order
    // in which frames are asked for.
    Rgbw At(int frame, int x, int y) const
    {
        const bool reversed = direction == 2 || direction == 4;
        // Maps the backward directions onto the forward ones: of 40 frames, frame 0 is drawn as
        // forward frame 39.
        const int t = reversed ? count - 1 - frame : frame;
        // Maps a matrix column to a strip column. With 10 columns, frame 0 puts strip column -1 at
        // the right edge, which is still background, and frame 1 puts column 0 there. The
        // horizontal offset plays no part in a sideways scroll.
        if (direction == 1 || direction == 2)
            return TextPoint(strip, t - columns + x, y + vOffset, background);
        // A positive hOffset moves the picture right, a positive vOffset moves it up.
        if (direction != 3 && direction != 4)
            return TextPoint(strip, x - hOffset, y + vOffset, background);
        // The row within the stacked lines, negative while the text has not yet reached this
        // matrix row. The vertical offset plays no part here.
        const int s = t - rows + y;
        // The division rounds towards zero, so a row just above the text, such as -1, also gives
        // index 0. TextPoint then sees a negative y and returns the background. Lower rows give a
        // negative index, caught below.
        const int index = lineHeight > 0 ? s / lineHeight : 0;
        if (index < 0 || index >= lines.size())
            return background;
        return TextPoint(lines[index], x - hOffset, s - index * lineHeight, background);
    }

    // The first frame of `frames` that differs, with the pixel; empty when all match.
    QString FirstDifference(const CMatrixFrames& frames, int first, int last, int step) const
    {
        // The loop ends only when f equals last exactly, so last is one step past the final frame:
        // (0, count, 1) forwards, (count - 1, -1, -1) backwards.
        for (int f = first; f != last; f += step) {
            const Rgbw* pixels = frames.Frame(f);
            for (int y = 0; y < rows; ++y) {
                for (int x = 0; x < columns; ++x) {
                    if (pixels[y * columns + x] != At(f, x, y))
                        return QStringLiteral("frame %1, pixel %2,%3").arg(f).arg(x).arg(y);
                }
            }
        }
        return QString();
    }

    int rows;
    int columns;
    int hOffset;
    int vOffset;
    int direction;
    Rgbw background;
    // Filled for still and sideways text; stays null for directions 3 and 4.
    QImage strip;
    // One picture per word for directions 3 and 4, in the order the scroll needs; empty otherwise.
    QList<QImage> lines;
    int lineHeight = 0;
    int lineSum = 0;
    int count = 0;
};

// Returns exactly `length` characters. The phrase has 33, so 12,000 takes 364 copies, 12,012
// characters, with the last 12 cut off.
QString RepeatedText(int length)
{
    QString text;
    while (text.size() < length)
        text += QStringLiteral("Brivane tonight, doors at eight! ");
    return text.left(length);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without it.
class TestMatrixFrames : public QObject
{
    Q_OBJECT

private slots:
    // `once` is the frame count without loop and `looped` the count with it. A count of 0 means
    // that the build refused the arguments.
    void frameCounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("once");
        QTest::addColumn<int>("looped");
        QTest::newRow("Circles: size x number")
            << int(Circles) << 4 << 4 << 2 << 3 << 1 << false << 6 << 12;
        QTest::newRow("Rhombus") << int(Rhombus) << 3 << 5 << 3 << 2 << 1 << false << 6 << 12;
        // 3 + 6 x 8 = 51 frames across the columns; the next row runs down the 6 rows instead and
        // gets 3 + 6 x 6 = 39.
        QTest::newRow("Fountain across: size + 6 W, no loop")
            << int(Fountain) << 6 << 8 << 3 << 2 << 1 << false << 51 << 51;
        QTest::newRow("Fountain down: size + 6 H")
            << int(Fountain) << 6 << 8 << 3 << 2 << 1 << true << 39 << 39;
        QTest::newRow("Headlight: 20")
            << int(Headlight) << 5 << 7 << 2 << 2 << 1 << false << 20 << 40;
        // Size x number gives 2, and half of the 6 columns adds 3.
        QTest::newRow("Border Lines 6 x 4: 2 + 3")
            << int(BorderLines) << 4 << 6 << 1 << 2 << 1 << false << 5 << 10;
        // Half of an odd side is rounded up: 1 x 3 + 3 = 6 for 5 columns.
        QTest::newRow("Border Lines, odd side")
            << int(BorderLines) << 3 << 5 << 1 << 3 << 1 << false << 6 << 12;
        // 3 x 1 / 2 would leave a single frame, so the count is raised to 2.
        QTest::newRow("Rainbow at least 2")
            << int(Rainbow) << 2 << 2 << 3 << 1 << 2 << false << 2 << 4;
        QTest::newRow("Rainbow: size x number / step")
            << int(Rainbow) << 2 << 2 << 4 << 3 << 2 << false << 6 << 12;
        QTest::newRow("Wave") << int(Wave) << 2 << 3 << 2 << 3 << 1 << true << 6 << 12;
        // Each colour band is followed by a band of the first colour, so the cycle is twice as
        // long: 2 x 2 x 3 = 12.
        QTest::newRow("Wave 2: twice") << int(Wave2) << 2 << 3 << 2 << 3 << 1 << false << 12 << 24;
        QTest::newRow("size 0") << int(Circles) << 4 << 4 << 0 << 3 << 1 << false << 0 << 0;
        QTest::newRow("number 0") << int(Wave) << 4 << 4 << 2 << 0 << 1 << false << 0 << 0;
        QTest::newRow("Rainbow step 0") << int(Rainbow) << 4 << 4 << 2 << 3 << 0 << false << 0 << 0;
        QTest::newRow("no rows") << int(Rhombus) << 0 << 4 << 2 << 3 << 1 << false << 0 << 0;
        QTest::newRow("no columns, Headlight")
            << int(Headlight) << 4 << 0 << 2 << 3 << 1 << false << 0 << 0;
        QTest::newRow("Fountain no columns")
            << int(Fountain) << 4 << 0 << 2 << 3 << 1 << false << 0 << 0;
        // Every argument is valid on its own, but 2 x 20,000,000 frames of one pixel exceed what
        // the buffer accepts.
        QTest::newRow("too many pixels")
            << int(Wave2) << 1 << 1 << 1 << 20000000 << 1 << false << 0 << 0;
        QTest::newRow("one pixel") << int(Circles) << 1 << 1 << 1 << 1 << 1 << false << 1 << 2;
    }
    void frameCounts()
    {
        QFETCH(int, kind);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, size);
        QFETCH(int, number);
        QFETCH(int, step);
        QFETCH(bool, vertical);
        QFETCH(int, once);
        QFETCH(int, looped);
        CMatrixFrames frames;
        // Both passes use the same buffer, so each count is also checked after an earlier build of
        // another kind.
        for (bool loop : { false, true }) {
            // A build replaces the frames of the one before, a refused one included.
            Build(frames, Wave, CAnimation());
            CAnimation a { rows, columns, size, number, step, true, true, loop, vertical };
            const int expected = loop ? looped : once;
            QCOMPARE(Build(frames, kind, a), expected);
            QCOMPARE(frames.FrameCount(), expected);
            // The index one past the last frame gives null; after a refused build that is already
            // frame 0.
            QCOMPARE(frames.Frame(expected) == nullptr, true);
            if (expected > 0)
                QCOMPARE(frames.PixelCount(), rows * columns);
        }
    }

    void hugeMatrixRefused()
    {
        CMatrixFrames frames;
        // The pixel counts are 2^32 and 2^40. Cut to 32 bits both become 0, so a size check made
        // on a 32-bit product would let them through.
        QCOMPARE(frames.AnimKind6(1 << 16, 1 << 16, 1, 2, true, false, false, false, Palette), 0);
        QCOMPARE(frames.AnimKind0(1 << 20, 1 << 20, 1, 2, true, false, false, false, Palette), 0);
        QCOMPARE(frames.FrameCount(), 0);
    }

    void circlesCentre()
    {
        CMatrixFrames frames;
        // With size 1 each band is one pixel wide, so a whole distance from the centre is directly
        // a band number.
        CAnimation a { 5, 5, 1, 3 };
        QCOMPARE(Build(frames, Circles, a), 3);
        for (int t = 0; t < 3; ++t) {
            // The middle pixel lies at distance 0: band t; (2, 0) at distance 2: band t + 2.
            QCOMPARE(frames.Pixel(t, 2, 2), Palette[t % 3]);
            QCOMPARE(frames.Pixel(t, 2, 0), Palette[(t + 2) % 3]);
            QCOMPARE(frames.Pixel(t, 0, 2), Palette[(t + 2) % 3]);
        }
        // Without the direction flag the rings run inward: the frames come in reverse.
        CMatrixFrames inward;
        // Of three frames, inward frame 2 is outward frame 0, which has the first colour in the
        // middle.
        a.direction = false;
        Build(inward, Circles, a);
        QCOMPARE(inward.Pixel(2, 2, 2), Palette[0]);

        // An even side centres between the middle pixels: the picture is symmetric.
        CAnimation even { 4, 4, 2, 3, 1, true, true };
        Build(frames, Circles, even);
        for (int t = 0; t < frames.FrameCount(); ++t) {
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    // The left-right mirror and the swap of x and y together imply the top-bottom
                    // mirror too, so these two checks cover every symmetry of the square.
                    QCOMPARE(frames.Pixel(t, x, y), frames.Pixel(t, 3 - x, y));
                    QCOMPARE(frames.Pixel(t, x, y), frames.Pixel(t, y, x));
                }
            }
        }
        // The corner lies at 2.12 from the centre: band 1 at t = 0, 6 % past its start.
        QCOMPARE(frames.Pixel(0, 0, 0), BlendRgbw(1.0f - (std::sqrt(4.5f) / 2 - 1), B, C));
    }

    void bands_data()
    {
        QTest::addColumn<bool>("fade");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QList<Rgbw>>("lines");
        const Rgbw half = BlendRgbw(0.5f, A, B);
        QTest::newRow("columns") << false << false << QList<Rgbw>({ A, A, B, B });
        // Within a band of 2 the second line is half way to the next colour, and the last band
        // fades back to the first, so the pattern closes without a jump.
        QTest::newRow("columns shaded")
            << true << false << QList<Rgbw>({ A, half, B, BlendRgbw(0.5f, B, A) });
        QTest::newRow("rows") << false << true << QList<Rgbw>({ A, A, B, B });
    }
    void bands()
    {
        QFETCH(bool, fade);
        QFETCH(bool, vertical);
        QFETCH(QList<Rgbw>, lines);
        // Checks the blend by number first, since the expected lines are made with the same
        // function. White is half way between 50 and 255, 152.5, and comes out as 152.
        QCOMPARE(Ints(BlendRgbw(0.5f, A, B)), QList<int>({ 100, 50, 50, 152 }));
        CMatrixFrames frames;
        CAnimation a { 4, 4, 2, 2, 1, true, fade, false, vertical };
        QCOMPARE(Build(frames, Wave, a, { A, B }), 4);
        for (int i = 0; i < 4; ++i) {
            for (int across = 0; across < 4; ++across) {
                // `i` counts along the direction of travel and `across` along the band, so one
                // list of expected lines serves both orientations.
                const int x = vertical ? across : i;
                const int y = vertical ? i : across;
                QCOMPARE(Ints(frames.Pixel(0, x, y)), Ints(lines[i]));
            }
        }
        // One frame later every band has moved one line on.
        QCOMPARE(Ints(frames.Pixel(1, vertical ? 0 : 1, vertical ? 1 : 0)), Ints(lines[2]));
    }

    void loopComesBack()
    {
        CMatrixFrames frames;
        // Fountain is left out because the loop flag does not double its frames.
        for (int kind : { Circles, Rhombus, Headlight, BorderLines, Rainbow, Wave, Wave2 }) {
            CAnimation a { 3, 5, 2, 2, 1, true, true, true };
            const int count = Build(frames, kind, a);
            const int base = count / 2;
            // Without this a refused build would pass, as the loop below would have nothing to
            // compare.
            QVERIFY(count > 0);
            // With a base of 4, frame 4 repeats frame 3 and frame 7 repeats frame 0, so the
            // turning frame is shown twice in a row.
            for (int t = base; t < count; ++t)
                QVERIFY2(SameFrame(frames, t, 2 * base - 1 - t), qPrintable(QString::number(kind)));
        }
    }

    void rhombusMirrors()
    {
        CMatrixFrames frames;
        CAnimation a { 4, 5, 2, 3, 1, false };
        QCOMPARE(Build(frames, Rhombus, a), 6);
        for (int t = 0; t < 6; ++t) {
            // Five columns have a single middle one, which repeats its neighbour instead of
            // starting a further step. The four rows simply mirror in pairs.
            QCOMPARE(Column(frames, t, 2), Column(frames, t, 1));
            QCOMPARE(Column(frames, t, 3), Column(frames, t, 1));
            QCOMPARE(Column(frames, t, 4), Column(frames, t, 0));
            QCOMPARE(Row(frames, t, 3), Row(frames, t, 0));
            QCOMPARE(Row(frames, t, 2), Row(frames, t, 1));
            // The column and row distances add up to 2, and a band is 2 wide: frames 0 and 1 give
            // B, 2 and 3 give C, 4 and 5 give A.
            QCOMPARE(frames.Pixel(t, 1, 1), Palette[((t + 2) / 2) % 3]);
        }
    }

    // A bar one pixel wide or high has no half to mirror: it is drawn whole, never read from
    // outside the frame.
    void rhombusOnAOnePixelSide_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("1 x 1") << 1 << 1;
        QTest::newRow("a column of 5") << 5 << 1;
        QTest::newRow("a row of 7") << 1 << 7;
        QTest::newRow("a row of 2") << 1 << 2;
    }
    void rhombusOnAOnePixelSide()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        CMatrixFrames frames;
        CAnimation a { rows, columns, 1, 3, 1, false };
        QCOMPARE(Build(frames, Rhombus, a), 3);
        for (int t = 0; t < 3; ++t) {
            QCOMPARE(frames.Pixel(t, 0, 0), Palette[t % 3]);
            const int length = std::max(rows, columns);
            for (int i = 0; i < length; ++i) {
                // The distance to the nearer end: 0 1 2 3 2 1 0 for a length of 7.
                const int mirrored = std::min(i, length - 1 - i);
                // The middle of an odd length takes its neighbour's distance, so 7 pixels give 0 1
                // 2 2 2 1 0. For a length of 1 this becomes -1, which the std::max below lifts
                // back to 0.
                const int fromMiddle = length % 2 == 1 && i == length / 2 ? mirrored - 1 : mirrored;
                const Rgbw expected = Palette[(t + std::max(0, fromMiddle)) % 3];
                QCOMPARE(rows == 1 ? frames.Pixel(t, i, 0) : frames.Pixel(t, 0, i),
                    length == 1 ? Palette[t % 3] : expected);
            }
        }
    }

    void borderLines()
    {
        CMatrixFrames frames;
        CAnimation a { 4, 6, 1, 2 };
        QCOMPARE(Build(frames, BorderLines, a), 5);
        for (int x = 0; x < 6; ++x)
            QCOMPARE(Column(frames, 0, x), QList<QList<int>>(4, Ints(A)));
        // t = 1: the second line enters at the border.
        QCOMPARE(frames.Pixel(1, 0, 1), B);
        QCOMPARE(frames.Pixel(1, 5, 2), B);
        QCOMPARE(frames.Pixel(1, 2, 1), A);
        // C is the third palette colour although number is 2, so a list cut to two colours would
        // not fit this expectation.
        QCOMPARE(frames.Pixel(1, 2, 0), C);
        QCOMPARE(frames.Pixel(1, 3, 3), C);
        // t = 4: the first line reached the middle columns; rows stop at the middle.
        for (int x = 0; x < 6; ++x)
            QCOMPARE(Column(frames, 4, x), QList<QList<int>>(4, Ints(x == 2 || x == 3 ? B : A)));
    }

    void rainbowChain()
    {
        CMatrixFrames frames;
        CAnimation a { 2, 3, 2, 3, 1 };
        QCOMPARE(Build(frames, Rainbow, a), 6);
        // The matrix is one chain of pixels read row after row. With size 2, chain places 2 and 3
        // share B, so that colour starts at the end of row 0 and goes on in row 1.
        QCOMPARE(Row(frames, 0, 0), QList<QList<int>>({ Ints(A), Ints(A), Ints(B) }));
        QCOMPARE(Row(frames, 0, 1), QList<QList<int>>({ Ints(B), Ints(C), Ints(C) }));
        // The chain now runs down the columns, and a column of 2 holds exactly one band of 2.
        a.vertical = true;
        Build(frames, Rainbow, a);
        for (int x = 0; x < 3; ++x)
            QCOMPARE(Column(frames, 0, x), QList<QList<int>>(2, Ints(Palette[x])));
        a.vertical = false;
        // A step of 2 moves the chain two places per frame: 6 / 2 = 3 frames, and in frame 1 the
        // first pixel is already at the second colour.
        a.step = 2;
        QCOMPARE(Build(frames, Rainbow, a), 3);
        QCOMPARE(frames.Pixel(1, 0, 0), B);
    }

    void waveTwoSeparatesBands()
    {
        CMatrixFrames frames;
        CAnimation a { 1, 4, 1, 2 };
        QCOMPARE(Build(frames, Wave2, a, { A, B }), 4);
        // The cycle of four is A, gap, B, gap, where a gap has the first colour; that is why A
        // shows three times.
        QCOMPARE(Row(frames, 0, 0), QList<QList<int>>({ Ints(A), Ints(A), Ints(B), Ints(A) }));
        QCOMPARE(Row(frames, 1, 0), QList<QList<int>>({ Ints(A), Ints(B), Ints(A), Ints(A) }));
        a.size = 2;
        a.fade = true;
        Build(frames, Wave2, a, { A, B });
        QCOMPARE(frames.Pixel(0, 1, 0), A);
        // Place 3 is the second pixel of the gap before B, so it is half way from A to B. Place 1
        // fades from A into a gap that is A as well and does not change.
        QCOMPARE(frames.Pixel(0, 3, 0), BlendRgbw(0.5f, A, B));
    }

    void headlightBeams()
    {
        CMatrixFrames frames;
        CAnimation a { 5, 5, 1, 2, 1, false };
        // The list holds the dark colour first and the beam second. The beam reaches both ways
        // from the middle, so half a turn brings it back and 20 frames are enough.
        QCOMPARE(Build(frames, Headlight, a, { A, B }), 20);
        // t = 0 points up and down the middle column; t = 10 across the middle row.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(frames.Pixel(0, 2, i), B);
            QCOMPARE(frames.Pixel(10, i, 2), B);
        }
        QCOMPARE(frames.Pixel(0, 0, 2), A);
        QCOMPARE(frames.Pixel(10, 2, 0), A);
        QCOMPARE(frames.Pixel(0, 0, 0), A);
        // With fade the beam's axis keeps the full colour and the middle pixel is half way.
        a.fade = true;
        Build(frames, Headlight, a, { A, B });
        QCOMPARE(frames.Pixel(0, 2, 0), B);
        QCOMPARE(frames.Pixel(10, 4, 2), B);
        QCOMPARE(frames.Pixel(3, 2, 2), BlendRgbw(0.5f, A, B));
        // An even matrix has no middle pixel; every pixel is one of the beams or dark.
        a = CAnimation { 4, 6, 2, 2, 1, false };
        Build(frames, Headlight, a, { A, B });
        // Column 2 is one of the two middle columns of 6, so it is lit while the beam points up.
        QCOMPARE(frames.Pixel(0, 2, 0), B);
        QCOMPARE(frames.Pixel(0, 0, 0), A);
    }

    void fountainParticles_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("lastEmitting");
        // 6 x 6 - 4 = 32, so the last frame with a new particle is 31. The next row gives 5 x 6 =
        // 30 and so 29.
        QTest::newRow("across: emits while t < 6 W - H") << false << 4 << 6 << 31;
        QTest::newRow("down: while t < 5 H") << true << 6 << 4 << 29;
        QTest::newRow("6 W - H = 1: only frame 0") << false << 5 << 1 << 0;
    }
    void fountainParticles()
    {
        QFETCH(bool, vertical);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, lastEmitting);
        // The particles are drawn from the time, so the clock has to be fixed before the first
        // build and stay fixed for the second one below.
        const CClockAt clock(250);
        CMatrixFrames frames;
        CAnimation a { rows, columns, 2, 2, 1, false, false, false, vertical };
        const int count = Build(frames, Fountain, a, { A, B });
        QCOMPARE(count, 2 + 6 * (vertical ? rows : columns));
        // A lane is a row when the particles move across and a column when they move down; entry()
        // reads the pixel where a lane begins.
        const int lanes = vertical ? columns : rows;
        const auto entry = [&](int t, int lane) {
            return vertical ? frames.Pixel(t, lane, 0) : frames.Pixel(t, 0, lane);
        };
        // With size 2 a particle is one full pixel followed by one at half strength.
        const Rgbw trail = BlendRgbw(0.5f, B, A);
        for (int t = 0; t < count; ++t) {
            int lit = 0;
            for (int lane = 0; lane < lanes; ++lane) {
                const Rgbw c = entry(t, lane);
                QVERIFY(c == A || c == B || c == trail);
                lit += c == B;
                // A trail pixel must follow its own head in the same lane one frame earlier; frame
                // 0 has no earlier frame to look at.
                if (t > 0 && c == trail)
                    QCOMPARE(entry(t - 1, lane), B);
            }
            // Checks both sides of the limit: every frame up to lastEmitting starts at least one
            // particle, and no later frame does.
            QCOMPARE(lit > 0, t <= lastEmitting);
            if (t == 0)
                continue;
            // The rest moves one column right (one row down) per frame.
            for (int y = vertical ? 1 : 0; y < rows; ++y) {
                // The moving axis starts at 1, since the entry line has no neighbour it could have
                // come from.
                for (int x = vertical ? 0 : 1; x < columns; ++x) {
                    QCOMPARE(frames.Pixel(t, x, y),
                        frames.Pixel(t - 1, vertical ? x : x - 1, vertical ? y - 1 : y));
                }
            }
        }
        // The same millisecond draws the same particles.
        CMatrixFrames again;
        Build(again, Fountain, a, { A, B });
        // Compares all frames in one run, which relies on the frames of an animation lying one
        // after another in memory.
        QVERIFY(std::equal(
            frames.Frame(0), frames.Frame(0) + count * frames.PixelCount(), again.Frame(0)));
    }

    void rotateVector()
    {
        float x = 1;
        float y = 0;
        RotateVector(float(M_PI / 2), x, y);
        // Tested against an absolute limit, because QCOMPARE on floats uses a relative tolerance
        // that does not work against 0.
        QVERIFY(std::abs(x) < 1e-6f);
        // A positive angle takes (1, 0) to (0, -1). The new y has to come from the old x: with x
        // already overwritten by 0 it would be 0 too.
        QCOMPARE(y, -1.0f);
        x = 3;
        y = 4;
        RotateVector(float(M_PI), x, y);
        QVERIFY(std::abs(x + 3) < 1e-5f && std::abs(y + 4) < 1e-5f);
    }

    // Text pixels depend on the font fontconfig substitutes: only sizes and colours are
    // compared, and frames against the renderer's own picture.
    void textSizes()
    {
        CMatrixFrames frames;
        // The empty text serves only to set the matrix to 16 x 24 for the RenderText calls that
        // follow.
        frames.BuildFromImages(16, 24, QString(), TextFont(), 0, 0, 0, A, B);
        QImage image;
        frames.RenderText(QStringLiteral("i"), TextFont(), A, B, image, false);
        QCOMPARE(
            image.size(), QSize(24, std::max(16, frames.TextBounds("i", TextFont()).height())));
        // 16-bit colour is the reason why colours read back from a text can differ slightly from
        // those given.
        QCOMPARE(image.format(), QImage::Format_RGB16);

        const QString wide = QStringLiteral("Brivane lights the stage");
        const QRect bounds = frames.TextBounds(wide, TextFont());
        // Makes sure the text really is wider than the matrix with whatever font is used,
        // otherwise the next check would prove nothing.
        QVERIFY(bounds.width() > 24);
        frames.RenderText(wide, TextFont(), A, B, image, false);
        QCOMPARE(image.width(), bounds.width());
        // In line mode the height is that of the text alone and is not filled up to the matrix, so
        // that words can be stacked.
        frames.RenderText(wide, TextFont(), A, B, image, true);
        QCOMPARE(image.height(), bounds.height());
        QVERIFY(bounds.height() > 0);
    }

    // At 8 rows the capitals take the matrix's height and keep every stroke: the rows where
    // a letter's ink runs across (the bars of H, E and L) are there, not lost between rows.
    void textIsLegibleOnEightRows_data()
    {
        QTest::addColumn<QString>("text");
        // The least number of rows that must stand out as bars; -1 skips that check, because in a
        // whole word the strokes of several letters share a row.
        QTest::addColumn<int>("bars");
        QTest::newRow("H") << "H" << 1;
        QTest::newRow("E") << "E" << 3;
        QTest::newRow("L") << "L" << 1;
        QTest::newRow("HELLO, its first letters") << "HELLO" << -1;
    }
    void textIsLegibleOnEightRows()
    {
        QFETCH(QString, text);
        QFETCH(int, bars);
        const QFont font = CMatrixFrames::FittingFont(TextFont(), 8);
        const Rgbw white { 255, 255, 255, 0 };
        const Rgbw black { 0, 0, 0, 0 };
        CMatrixFrames frames;
        QCOMPARE(frames.BuildFromImages(8, 16, text, font, 0, 0, 0, white, black), 1);
        QList<int> inkPerRow;
        // The start values lie outside the picture on the opposite sides, so the first ink pixel
        // replaces both.
        int firstColumn = 16;
        int lastColumn = -1;
        for (int y = 0; y < 8; ++y) {
            int ink = 0;
            for (int x = 0; x < 16; ++x) {
                const Rgbw pixel = frames.Pixel(0, x, y);
                // Text or background, never a blend of the two.
                QVERIFY(Ints(pixel) == Ints(white) || Ints(pixel) == Ints(black));
                if (Ints(pixel) == Ints(white)) {
                    ++ink;
                    firstColumn = std::min(firstColumn, x);
                    lastColumn = std::max(lastColumn, x);
                }
            }
            inkPerRow << ink;
        }
        // The capitals span most of the 8 rows from the top: the top is not lost.
        const int firstRow = int(std::find_if(inkPerRow.begin(), inkPerRow.end(), [](int n) {
            return n > 0;
        }) - inkPerRow.begin());
        int lastRow = 7;
        while (lastRow >= 0 && inkPerRow[lastRow] == 0)
            --lastRow;
        QVERIFY2(firstRow <= 1 && lastRow - firstRow + 1 >= 6,
            qPrintable(QString("rows %1 to %2").arg(firstRow).arg(lastRow)));
        if (bars < 0)
            return;
        QVERIFY(lastColumn - firstColumn + 1 >= 3);
        // A bar runs across the stems: its rows hold clearly more ink than the stems' rows.
        int stems = 16;
        // The thinnest row with ink stands for the stems alone. An L with a stem of 1 pixel and a
        // foot of 4 has stems = 1, and its foot counts as a bar because 4 >= 1 + 2.
        for (int n : inkPerRow) {
            if (n > 0)
                stems = std::min(stems, n);
        }
        const int barRows = int(std::count_if(
            inkPerRow.begin(), inkPerRow.end(), [stems](int n) { return n >= stems + 2; }));
        QVERIFY2(barRows >= bars,
            qPrintable(QString("ink per row: %1")
                           .arg(QStringList([&] {
                               QStringList counts;
                               for (int n : inkPerRow)
                                   counts << QString::number(n);
                               return counts;
                           }())
                                    .join(' '))));
    }

    void textColoursAre565_data()
    {
        QTest::addColumn<Rgbw>("background");
        QTest::addColumn<Rgbw>("read");
        // Red and blue keep 5 bits and green 6, and the top bits are repeated at the bottom when
        // read back: 100 becomes 12 and then 96 + 3 = 99, in green 25 and then 100 + 1 = 101.
        // White is not part of the picture and reads 0.
        QTest::newRow("100 grey") << Rgbw { 100, 100, 100, 9 } << Rgbw { 99, 101, 99, 0 };
        QTest::newRow("0 and 255 survive") << Rgbw { 0, 255, 0, 0 } << Rgbw { 0, 255, 0, 0 };
        QTest::newRow("odd values") << Rgbw { 13, 77, 250, 0 } << Rgbw { 8, 77, 255, 0 };
    }
    void textColoursAre565()
    {
        QFETCH(Rgbw, background);
        QFETCH(Rgbw, read);
        CMatrixFrames frames;
        // An empty text: the frame is the quantised background inside the picture, and the
        // background as given where the offsets move beyond it.
        QCOMPARE(frames.BuildFromImages(8, 10, QString(), TextFont(), 3, 0, 0, A, background), 1);
        // An offset of 3 puts matrix column 5 on picture column 2, while column 2 falls on -1,
        // outside the picture.
        QCOMPARE(Ints(frames.Pixel(0, 5, 4)), Ints(read));
        QCOMPARE(Ints(frames.Pixel(0, 2, 4)), Ints(background));
        QImage image;
        frames.RenderText(
            QStringLiteral("H"), TextFont(), { 255, 0, 0, 0 }, background, image, false);
        image = image.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(Ints(Rgbw { quint8(qRed(image.pixel(image.width() - 1, 0))),
                     quint8(qGreen(image.pixel(image.width() - 1, 0))),
                     quint8(qBlue(image.pixel(image.width() - 1, 0))), 0 }),
            Ints(read));
        // Red ink on a background with less red: a single pixel above the background's red proves
        // that the letter was drawn.
        bool drawn = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                drawn = drawn || qRed(image.pixel(x, y)) > read[0];
        }
        QVERIFY(drawn);
    }

    void stillTextFollowsItsOffsets()
    {
        CMatrixFrames frames;
        // Blue 64 reads back as 66 from the 16-bit picture, so the pixels inside it differ from
        // the plain background outside.
        const Rgbw background { 0, 0, 64, 0 };
        QCOMPARE(frames.BuildFromImages(12, 20, "Hi", TextFont(), 2, 3, 0, B, background), 1);
        QImage image;
        frames.RenderText("Hi", TextFont(), B, background, image, false);
        image = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                // Matrix pixel (2, 0) shows picture pixel (0, 3): the top three picture rows are
                // cut off and the two left columns stay background.
                const QPoint p(x - 2, y + 3);
                const Rgbw expected = image.rect().contains(p)
                    ? Rgbw { quint8(qRed(image.pixel(p))), quint8(qGreen(image.pixel(p))),
                          quint8(qBlue(image.pixel(p))), 0 }
                    : background;
                QCOMPARE(Ints(frames.Pixel(0, x, y)), Ints(expected));
            }
        }
    }

    void sidewaysScroll()
    {
        const QString text = QStringLiteral("Go on");
        CMatrixFrames left;
        const int count = left.BuildFromImages(8, 10, text, TextFont(), 0, 0, 1, B, A);
        QImage image;
        left.RenderText(text, TextFont(), B, A, image, false);
        QCOMPARE(count, 10 + image.width());
        // The first frame is all background: the text enters at the right edge.
        QCOMPARE(Row(left, 0, 4), QList<QList<int>>(10, Ints(A)));
        CMatrixFrames right;
        QCOMPARE(right.BuildFromImages(8, 10, text, TextFont(), 0, 0, 2, B, A), count);
        // Scrolling right is scrolling left played backwards; 80 is the 8 x 10 pixels of a frame.
        for (int t = 0; t < count; ++t)
            QVERIFY(std::equal(left.Frame(t), left.Frame(t) + 80, right.Frame(count - 1 - t)));
    }

    // Every frame of every kind of text equals the one drawn from the rendered pictures, in
    // order, backwards and two at a time; a strip far wider than 32767 pixels too.
    void textFramesMatchTheirPictures_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("hOffset");
        QTest::addColumn<int>("vOffset");
        QTest::addColumn<int>("direction");
        QFont bold(QStringLiteral("Liberation Serif"));
        // A size in pixels keeps this font's height independent of the screen resolution.
        bold.setPixelSize(14);
        bold.setBold(true);
        const QFont fitted = CMatrixFrames::FittingFont(TextFont(), 8);
        QTest::newRow("still, moved") << 12 << 20 << "Hi" << TextFont() << 2 << 3 << 0;
        QTest::newRow("still, moved out") << 8 << 10 << "Hi" << TextFont() << -30 << 0 << 0;
        QTest::newRow("left") << 8 << 10 << "Go on" << TextFont() << 0 << -1 << 1;
        QTest::newRow("right, fitted font") << 8 << 16 << "Go on stage" << fitted << 0 << 2 << 2;
        QTest::newRow("left, tall serif") << 16 << 24 << "Quay" << bold << 0 << 0 << 1;
        // The double space adds an empty word, which has to be handled as a line between the
        // others.
        QTest::newRow("up, words") << 8 << 10 << "Go on  stage" << TextFont() << 1 << 0 << 3;
        QTest::newRow("down, tall serif") << 16 << 8 << "Qi jay" << bold << -2 << 0 << 4;
        QTest::newRow("left, empty") << 4 << 6 << QString() << TextFont() << 0 << 0 << 1;
        QTest::newRow("left, 12,000 characters")
            << 8 << 16 << RepeatedText(12000) << fitted << 0 << 0 << 1;
        QTest::newRow("right, 12,000 characters")
            << 8 << 16 << RepeatedText(12000) << fitted << 0 << 1 << 2;
    }
    void textFramesMatchTheirPictures()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QString, text);
        QFETCH(QFont, font);
        QFETCH(int, hOffset);
        QFETCH(int, vOffset);
        QFETCH(int, direction);
        // These colour values come through 16-bit colour unchanged, so only white, 7 outside the
        // picture and 0 inside it, tells the two backgrounds apart.
        const Rgbw background { 0, 40, 90, 7 };
        CMatrixFrames frames;
        const int count = frames.BuildFromImages(
            rows, columns, text, font, hOffset, vOffset, direction, B, background);
        // Has to follow the build, since the reference renders its pictures through the same
        // buffer and its matrix size.
        const CTextReference reference(
            frames, text, font, hOffset, vOffset, direction, B, background);
        QCOMPARE(count, reference.count);
        QCOMPARE(frames.FrameCount(), count);
        // Confirms that the long rows really pass the 16-bit limit with the font in use.
        if (text.size() > 1000)
            QVERIFY(reference.strip.width() > 32767);
        QVERIFY(frames.Frame(count) == nullptr && frames.Frame(-1) == nullptr);
        const QString forward = reference.FirstDifference(frames, 0, count, 1);
        QVERIFY2(forward.isEmpty(), qPrintable(forward));
        // Backwards as well, so that a frame may not rely on the one before it having been asked
        // for first.
        const QString backward = reference.FirstDifference(frames, count - 1, -1, -1);
        QVERIFY2(backward.isEmpty(), qPrintable(backward));
        // Two frames asked for one after the other are both there to compare.
        for (int f = 1; f < std::min(count, 40); ++f) {
            // The first pointer is read only after the second call, so a frame must not be
            // overwritten by the next request. The limit of 40 keeps the long texts quick, and a
            // still text skips the loop.
            const Rgbw* before = frames.Frame(f - 1);
            const Rgbw* after = frames.Frame(f);
            QCOMPARE(before[frames.PixelCount() - 1], reference.At(f - 1, columns - 1, rows - 1));
            QCOMPARE(after[frames.PixelCount() - 1], reference.At(f, columns - 1, rows - 1));
        }
    }

    void verticalScroll()
    {
        CMatrixFrames up;
        QImage line;
        // Sets the matrix size so that the word can be measured before the real build.
        up.BuildFromImages(8, 10, QString(), TextFont(), 0, 0, 0, B, A);
        up.RenderText("Go", TextFont(), B, A, line, true);
        const int count = up.BuildFromImages(8, 10, "Go", TextFont(), 0, 0, 3, B, A);
        QCOMPARE(count, 8 + line.height());
        // The bottom row is where the text will enter, and it is still empty in the first frame.
        QCOMPARE(Row(up, 0, 7), QList<QList<int>>(10, Ints(A)));
        // One word going down is the same scroll played backwards.
        CMatrixFrames down;
        QCOMPARE(down.BuildFromImages(8, 10, "Go", TextFont(), 0, 0, 4, B, A), count);
        for (int t = 0; t < count; ++t)
            QVERIFY(std::equal(up.Frame(t), up.Frame(t) + 80, down.Frame(count - 1 - t)));
        // Every word is a line of its own.
        QImage second;
        up.RenderText("on", TextFont(), B, A, second, true);
        QCOMPARE(up.BuildFromImages(8, 10, "Go on", TextFont(), 0, 0, 3, B, A),
            8 + line.height() + second.height());
        // With two words only the counts are compared: going down also reverses the order of the
        // lines, so the frames are not simply the upward ones played backwards.
        QCOMPARE(down.BuildFromImages(8, 10, "Go on", TextFont(), 0, 0, 4, B, A), up.FrameCount());
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a source file and
// not in a header.
BV_TEST_MAIN(TestMatrixFrames)
#include "tst_matrixframes.moc"
