// The five sequencer patterns, row by row, on small rows of cells.

#include "base/clock.h"
#include "common/bvtest.h"
#include "effects/fxgenerator.h"
#include "effects/random15.h"
#include "effects/steptable.h"
#include "patterntext.h"

#include <set>

using PatternText::Mirrored;
using PatternText::Palette;
using PatternText::Rows;

namespace {

// The table rows fill this by position, so the order of the fields matters: two swapped integers
// or flags would still compile and test something else.
struct PatternInput
{
    int mode; // 0 Rainbow, 1 Wave, 2 Half wave, 3 Random, 4 Wagons
    int cells;
    int size; // the halved size for Half wave
    // Counts colour 0, the background of the patterns other than Rainbow: 3 means that bands use
    // colours 1 and 2. Wave isn't given this value.
    int colors;
    // How many cells the pattern moves from one row to the next. Random isn't given this value.
    int stride;
    bool direction = false;
    bool fade = false;
    bool loop = false;
    bool continuous = false;
    // Passed on for Wagons only. It stands last, behind the flags, so rows that need it assign it
    // by name.
    int wagonLength = 1;
};

// Fills the table through the generator for the mode and returns the number of rows made. Each
// mode gets the same palette, so that the digits in the expected rows mean the same colours
// throughout.
int Generate(CStepTable& table, const PatternInput& in)
{
    const QList<Rgbw> palette = Palette();
    switch (in.mode) {
    case 0:
        return CFxGenerator::Generate1(table, in.cells, in.size, in.colors, in.stride, in.direction,
            in.fade, in.loop, in.continuous, palette);
    case 1:
        return CFxGenerator::Generate2(table, in.cells, in.size, in.stride, in.direction, in.fade,
            in.loop, in.continuous, palette);
    case 2:
        return CFxGenerator::Generate3(table, in.cells, in.size, in.colors, in.stride, in.direction,
            in.fade, in.loop, in.continuous, palette);
    case 3:
        return CFxGenerator::GenerateRandom(table, in.cells, in.size, in.colors, in.direction,
            in.fade, in.loop, in.continuous, palette);
    // Takes mode 4, and any other number too.
    default:
        return CFxGenerator::Generate5(table, in.cells, in.size, in.wagonLength, in.colors,
            in.stride, in.direction, in.fade, in.loop, in.continuous, palette);
    }
}

QStringList Reversed(QStringList rows)
{
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// Row t of a wave of one band of width cells entering at cell 0: the band's cells are '1'.
QString Band(int cells, int from, int to)
{
    QString row(cells, QChar('0'));
    // Clamps the band to the row, so it may start before cell 0 or end past the last cell: in a
    // row of 10, from -1 to 1 lights cell 0 alone, 9 to 11 lights cell 9 alone, and 0 to 0 lights
    // nothing.
    for (int j = qMax(from, 0); j < qMin(to, cells); ++j)
        row[j] = QChar('1');
    return row;
}

QStringList PlainWave(int cells, int size)
{
    QStringList rows;
    // Front 0 is the dark row before the band enters. With 10 cells and size 2 the fronts run from
    // 0 to 11, which is 12 rows, and the last still lights cell 9; the dark row comes again only
    // when the pattern restarts.
    for (int front = 0; front < cells + size; ++front)
        rows << Band(cells, front - size, front);
    return rows;
}

// Eight colours of two cells pass over a single cell one step at a time, so each digit stands for
// two rows: 16 rows in all.
QStringList OneCellRainbow()
{
    QStringList rows;
    for (int c = 0; c < 8; ++c)
        rows << QString::number(c) << QString::number(c);
    return rows;
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(PatternInput)

class TestSequencerPatterns : public QObject
{
    Q_OBJECT

private slots:
    void patternRows_data()
    {
        QTest::addColumn<PatternInput>("input");
        QTest::addColumn<QStringList>("rows");

        // Rainbow: each colour fills S cells.
        QTest::newRow("rainbow one cell, direction set")
            << PatternInput { 0, 1, 2, 8, 1, true } << OneCellRainbow();
        // For Rainbow the clear flag gives the reversed order; for Wave, further down, it is the
        // set flag that does.
        QTest::newRow("rainbow one cell, direction clear")
            << PatternInput { 0, 1, 2, 8, 1, false } << Reversed(OneCellRainbow());
        QTest::newRow("rainbow one cell, loop")
            << PatternInput { 0, 1, 2, 8, 1, true, false, true } << Mirrored(OneCellRainbow());
        // Cell j of row t has colour (j + t) % 3, so each cell takes over the colour of its
        // right-hand neighbour. The rows repeat after 3 colours * 1 cell = 3 steps.
        QTest::newRow("rainbow moves toward lower cells")
            << PatternInput { 0, 4, 1, 3, 1, true } << QStringList { "0120", "1201", "2012" };
        // The period is 2 colours * 2 cells = 4 cells, and a stride of 2 covers it in 2 rows.
        QTest::newRow("rainbow stride 2")
            << PatternInput { 0, 4, 2, 2, 2, true } << QStringList { "0011", "1100" };

        // Wave: a band of colour 1 enters at cell 0 and leaves past the last cell.
        QTest::newRow("wave") << PatternInput { 1, 10, 2, 2, 1 } << PlainWave(10, 2);
        QTest::newRow("wave, direction set")
            << PatternInput { 1, 10, 2, 2, 1, true } << Reversed(PlainWave(10, 2));
        QTest::newRow("wave, loop")
            << PatternInput { 1, 10, 2, 2, 1, false, false, true } << Mirrored(PlainWave(10, 2));
        QStringList softWave;
        softWave << Band(10, 0, 0);
        // With fade only the front cell of the two is lit and the one behind it reads as
        // background. Front 11 is already past the last cell, so the twelfth row is dark, where
        // the plain wave still lights cell 9.
        for (int front = 1; front < 12; ++front)
            softWave << Band(10, front - 1, front);
        QTest::newRow("wave with fade lights the front cell")
            << PatternInput { 1, 10, 2, 2, 1, false, true } << softWave;
        QTest::newRow("wave with fade and size 1 takes a band of 2")
            << PatternInput { 1, 10, 1, 2, 1, false, true } << softWave;
        // The band begins whole and wraps, so there is no entering or leaving: 5 rows for 5 cells,
        // where the plain wave would have 5 + 2 = 7.
        QTest::newRow("wave, continue wraps round") << PatternInput { 1, 5, 2, 2, 1, false, false,
            false, true } << QStringList { "11000", "01100", "00110", "00011", "10001" };
        // Fronts 0, 3 and 6 only: (6 + 3) / 3 = 3 rows.
        QTest::newRow("wave, stride 3")
            << PatternInput { 1, 6, 3, 2, 3 } << QStringList { "000000", "111000", "000111" };

        // Half wave: bands grow from the middle to both ends, then shrink back.
        QTest::newRow("half wave, 10 cells")
            << PatternInput { 2, 10, 1, 3, 1 }
            << QStringList { "0000110000", "0002112000", "0012112100", "0212112120", "1212112121",
                   "0212112120", "0012112100", "0002112000", "0000110000" };
        // The rows aren't a mirrored list here: after the full row the pattern goes straight back
        // to the middle cell.
        QTest::newRow("half wave, odd count lights the middle first")
            << PatternInput { 2, 5, 1, 3, 1 } << QStringList { "00100", "02120", "12121", "00100" };
        // A question mark is a cell whose colour isn't in the palette. These lie between colours 1
        // and 2 although fade is clear, as this pattern blends by itself.
        QTest::newRow("half wave, soft bands of 2") << PatternInput { 2, 6, 2, 3,
            1 } << QStringList { "001100", "0?11?0", "2?11?2", "0?11?0", "001100" };
        // Same input as the odd row above but with all four flags set, and the same rows are
        // expected.
        QTest::newRow("half wave ignores the flags") << PatternInput { 2, 5, 1, 3, 1, true, true,
            true, true } << QStringList { "00100", "02120", "12121", "00100" };

        // Wagons: blocks of 2L cells, the second half mirroring the first, coming back.
        const QStringList wagons { "1100001111000011", "0110011001100110", "0011110000111100",
            "0001100000011000" };
        // Wagon length 4 makes blocks of 8 cells, so 16 cells hold two equal blocks. Each half
        // block moves its 2 lit cells inwards, and four rows bring them to the middle, where only
        // one cell of each half is left.
        PatternInput sixteen { 4, 16, 2, 2, 1 };
        sixteen.wagonLength = 4;
        QTest::newRow("wagons, 16 cells") << sixteen << Mirrored(wagons);
        sixteen.loop = true;
        QTest::newRow("wagons, loop adds nothing") << sixteen << Mirrored(wagons);
        // 24 cells hold three blocks, coloured 1, 2 and 1 again: with 3 colours, two are left for
        // the wagons beside the background.
        PatternInput three { 4, 24, 2, 3, 1 };
        three.wagonLength = 4;
        const QStringList cycling { "110000112200002211000011", "011001100220022001100110",
            "001111000022220000111100", "000110000002200000011000" };
        QTest::newRow("wagons take the colours in turn") << three << Mirrored(cycling);
    }
    void patternRows()
    {
        QFETCH(PatternInput, input);
        QFETCH(QStringList, rows);

        CStepTable table;
        // The returned count, the table's own count and the expected rows must agree. The counts
        // come first, so a wrong length shows up as a number before any row text is compared.
        QCOMPARE(Generate(table, input), int(rows.size()));
        QCOMPARE(table.rowCount, int(rows.size()));
        QCOMPARE(Rows(table), rows);
    }

    // The soft edges are the generator's blend of the two colours, not just "not a palette colour".
    void softEdgesBlendTheTwoColours()
    {
        CStepTable table;
        // Rainbow, one cell, two colours of 2 cells: the second step is half way.
        CFxGenerator::Generate1(table, 1, 2, 2, 1, true, true, false, false, Palette());
        // The text form shows a blended cell as a question mark whatever its colour, so the exact
        // value has to be compared here.
        QCOMPARE(table.Row(1)[0], BlendRgbw(0.5f, Palette()[0], Palette()[1]));
        // Half wave: the second cell of a band of 2 is half way to the next colour.
        CFxGenerator::Generate3(table, 6, 2, 3, 1, false, false, false, false, Palette());
        // Row 1 of six cells reads 0?11?0: cells 2 and 3 are colour 1, and cells 1 and 4 are the
        // blends on either side, which must be equal.
        QCOMPARE(table.Row(1)[4], BlendRgbw(0.5f, Palette()[1], Palette()[2]));
        QCOMPARE(table.Row(1)[1], table.Row(1)[4]);
    }

    void randomLightsSizeCellsInTheColoursInUse_data()
    {
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("colors");
        QTest::newRow("a few of many") << 50 << 3 << 4;
        QTest::newRow("every cell") << 7 << 7 << 3;
        QTest::newRow("more than the cells") << 5 << 9 << 8;
        QTest::newRow("one cell") << 1 << 1 << 2;
        // All four draws fall on the one cell, which simply stays lit.
        QTest::newRow("one cell, several draws") << 1 << 4 << 2;
    }
    void randomLightsSizeCellsInTheColoursInUse()
    {
        QFETCH(int, cells);
        QFETCH(int, size);
        QFETCH(int, colors);

        // The generator's outcome depends on the clock's millisecond, so steps of 37 from 0 to 999
        // try 28 different sequences.
        for (int millisecond = 0; millisecond < 1000; millisecond += 37) {
            CManualClock clock(QDateTime(QDate(2026, 3, 1), QTime(20, 15, 5, millisecond)));
            SetClock(&clock);
            CStepTable table;
            // The number of rows is 40 whatever the cells, size and colours.
            QCOMPARE(CFxGenerator::GenerateRandom(
                         table, cells, size, colors, false, false, false, false, Palette()),
                40);
            SetClock(nullptr);
            for (const QString& row : Rows(table)) {
                QCOMPARE(row.size(), cells);
                // No draw is lost on a lit cell while others are dark.
                QCOMPARE(cells - row.count(QChar('0')), qMin(size, cells));
                // Lit cells use colours from 1 up to colors - 1: with 4 colours the digits are 1
                // to 3. The lower limit of 2 keeps colour 1 allowed.
                for (QChar cell : row)
                    QVERIFY(cell == '0' || (cell > '0' && cell < QChar('0' + qMax(colors, 2))));
            }
        }
    }

    void randomRepeatsWithinOneMillisecond()
    {
        const auto rowsAt = [](const QTime& time) {
            CManualClock clock(QDateTime(QDate(2026, 3, 1), time));
            SetClock(&clock);
            CStepTable table;
            CFxGenerator::GenerateRandom(table, 32, 5, 6, false, false, false, false, Palette());
            // The clock is a local of this lambda, so it must be taken out again before the lambda
            // returns.
            SetClock(nullptr);
            return Rows(table);
        };
        const QStringList first = rowsAt(QTime(10, 0, 0, 250));
        // Another hour, minute and second but the same 250 ms gives the same rows; one millisecond
        // more must give others.
        QCOMPARE(rowsAt(QTime(23, 59, 59, 250)), first);
        QVERIFY(rowsAt(QTime(10, 0, 0, 251)) != first);
        // The steps differ from one another.
        QVERIFY(std::set<QString>(first.begin(), first.end()).size() > 30);
    }

    // At 662 ms the 23rd draw is the generator's top value, which would name the cell past
    // the row: it counts as the first cell.
    void randomTopDrawLightsTheFirstCell()
    {
        CManualClock clock(QDateTime(QDate(2026, 3, 1), QTime(21, 0, 0, 662)));
        SetClock(&clock);
        CStepTable table;
        CFxGenerator::GenerateRandom(table, 2, 1, 2, false, false, false, false, Palette());
        SetClock(nullptr);
        const QStringList rows = Rows(table);
        // Each row takes one draw here, so the 23rd draw makes the row with index 22.
        QCOMPARE(rows[22], QString("10"));
        for (const QString& row : rows)
            QCOMPARE(row.count(QChar('1')), 1);
    }

    // The generator reaches both ends of its range, and a seed always gives its sequence.
    void randomGeneratorCoversItsRange()
    {
        CRandom15 random(12345);
        // Each limit starts at the opposite end, so the first draw already moves it. Comparing
        // with exactly 0 and Max afterwards also shows that no draw fell outside the range.
        int lowest = CRandom15::Max;
        int highest = 0;
        for (int i = 0; i < 1000000; ++i) {
            const int value = random.Next();
            lowest = qMin(lowest, value);
            highest = qMax(highest, value);
        }
        QCOMPARE(lowest, 0);
        QCOMPARE(highest, CRandom15::Max);
        const auto sequence = [](quint32 seed) {
            // A new generator for each call, so the values can depend on nothing but the seed.
            CRandom15 generator(seed);
            QList<int> values;
            for (int i = 0; i < 100; ++i)
                values << generator.Next();
            return values;
        };
        QCOMPARE(sequence(999), sequence(999));
        QVERIFY(sequence(999) != sequence(998));
    }

    void emptyAndDegenerateInputsMakeNoCellsOutOfRange_data()
    {
        QTest::addColumn<PatternInput>("input");
        for (int mode = 0; mode <= 4; ++mode) {
            const QByteArray name = "mode " + QByteArray::number(mode);
            QTest::newRow(name + ", no cells") << PatternInput { mode, 0, 2, 8, 1 };
            QTest::newRow(name + ", size 0") << PatternInput { mode, 6, 0, 8, 1 };
            QTest::newRow(name + ", no colours") << PatternInput { mode, 6, 2, 0, 1 };
            QTest::newRow(name + ", stride 0") << PatternInput { mode, 6, 2, 3, 0 };
            // Size, colours and flags all exceed what 3 cells need, and the wagon length of 0 set
            // below would give blocks of no cells.
            PatternInput wide { mode, 3, 40, 12, 1, true, true, true, true };
            wide.wagonLength = 0;
            QTest::newRow(name + ", wider than the row") << wide;
        }
    }
    void emptyAndDegenerateInputsMakeNoCellsOutOfRange()
    {
        QFETCH(PatternInput, input);
        CStepTable table;
        const int rows = Generate(table, input);
        // Even a table with no cells has at least two rows.
        QVERIFY(rows >= 2);
        QCOMPARE(table.rowCount, rows);
        QCOMPARE(table.cellCount, qMax(input.cells, 0));
        // Blended cells may appear only with fade set or in mode 2, which blends without the flag.
        // Elsewhere a colour outside the palette would mean a cell was left unset or read from a
        // wrong place.
        for (const QString& row : Rows(table))
            QVERIFY(!row.contains('?') || input.fade || input.mode == 2);
    }
};

BV_TEST_MAIN(TestSequencerPatterns)
#include "tst_sequencerpatterns.moc"
