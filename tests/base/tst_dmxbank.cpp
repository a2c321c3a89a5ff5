/*
 * Pins down how DMX levels are stored and blended: 10 universes of 512 channels in one block,
 * where a write or read that reaches outside is cut to the part inside or refused. The lazy bank
 * has to behave as the plain one while holding no memory for zeros, so its tests follow
 * IsAllocated() through fills, copies and assignments. CMix16 blends 16-bit levels split into high
 * and low bytes, and is held first to worked values and then to a long double reference over many
 * ratios.
 */
#include "base/dmxbank.h"
#include "common/bvtest.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

class TestDmxBank : public QObject
{
    Q_OBJECT

private slots:
    void writesStayInsideTheBank_data()
    {
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("written");

        QTest::newRow("whole universe") << 9 << 0 << 512 << 512;
        // Addresses 500 to 511 fit, 12 of the 16; the other 4 must not run on into universe 1.
        QTest::newRow("fixture past the end") << 0 << 500 << 16 << 12;
        QTest::newRow("last channel") << 3 << 511 << 4 << 1;
        QTest::newRow("address 512") << 0 << 512 << 1 << 0;
        // Covers addresses -3 to 1, of which only 0 and 1 exist.
        QTest::newRow("negative address") << 2 << -3 << 5 << 2;
        QTest::newRow("universe 10") << 10 << 0 << 8 << 0;
        QTest::newRow("negative universe") << -1 << 0 << 8 << 0;
        QTest::newRow("huge count") << 1 << 100 << 1000000 << 412;
        // Address plus count passes the largest int, so a sum taken in int would overflow.
        QTest::newRow("address near int max") << 1 << 2147483600 << 100 << 0;
    }
    void writesStayInsideTheBank()
    {
        QFETCH(int, universe);
        QFETCH(int, address);
        QFETCH(int, count);
        QFETCH(int, written);

        CDmxBank bank;
        // The source really holds count values, so what is tested is the clipping in the bank and
        // not a read past this buffer.
        const std::vector<quint8> values(size_t(count), 7);
        QCOMPARE(bank.SetRange(universe, address, values.data(), count), written);
        // Counts over the whole bank, so a value that lands in another universe shows as well.
        int sevens = 0;
        for (int i = 0; i < CDmxBank::Size; ++i)
            sevens += bank.Data()[i] == 7;
        QCOMPARE(sevens, written);
        // What was written lies in the universe asked for, from the address on.
        if (written == 0)
            return;
        for (int a = std::max(address, 0); a < std::min<qint64>(qint64(address) + count, 512); ++a)
            QCOMPARE(bank.At(universe, a), quint8(7));
    }

    void singleWritesRefuseOtherPlaces_data()
    {
        QTest::addColumn<int>("universe");
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("first") << 0 << 0 << true;
        QTest::newRow("last") << 9 << 511 << true;
        QTest::newRow("address 512") << 9 << 512 << false;
        QTest::newRow("universe 10") << 10 << 0 << false;
        QTest::newRow("negative") << 0 << -1 << false;
    }
    void singleWritesRefuseOtherPlaces()
    {
        QFETCH(int, universe);
        QFETCH(int, address);
        QFETCH(bool, accepted);
        CDmxBank bank;
        QCOMPARE(bank.Set(universe, address, 200), accepted);
        // Reading a refused place gives 0 too, so the same call serves both outcomes.
        QCOMPARE(bank.At(universe, address), quint8(accepted ? 200 : 0));
        CDmxBank empty;
        QCOMPARE(bank == empty, !accepted);
    }

    void readsOutsideGiveZero()
    {
        CDmxBank bank;
        bank.Fill(9);
        quint8 values[6];
        // Addresses 509 to 511 hold 9 and the next three do not exist. Universe 5 is filled with 9
        // as well, so a read running on into it would show 9 instead of 0.
        bank.ReadRange(4, 509, values, 6);
        const quint8 expected[6] = { 9, 9, 9, 0, 0, 0 };
        QVERIFY(std::equal(values, values + 6, expected));
    }

    void universesAreUniverseMajor()
    {
        CDmxBank bank;
        bank.Set(2, 100, 33);
        QCOMPARE(bank.Data()[2 * 512 + 100], quint8(33));
        bank.FillUniverse(2, 0);
        QCOMPARE(bank.At(2, 100), quint8(0));
    }

    // A lazy bank takes its memory at its first write of something other than 0; until then,
    // through copies and fills with 0, it reads as zeros, and it compares by its values.
    void lazyBankTakesMemoryAtTheFirstWrite()
    {
        CLazyDmxBank untouched;
        untouched.Fill(0);
        untouched.FillRange(3, 0, 0, 512);
        // A 0 at a valid place counts as accepted although it takes no memory.
        QVERIFY(untouched.Set(2, 5, 0));
        CLazyDmxBank copy(untouched);
        QVERIFY(!untouched.IsAllocated() && !copy.IsAllocated());
        QCOMPARE(untouched.At(4, 7), quint8(0));
        QCOMPARE(untouched.Data()[CDmxBank::Size - 1], quint8(0));
        QCOMPARE(untouched, CDmxBank());

        CLazyDmxBank written;
        // A refused write must not take memory either, even with a value other than 0.
        QVERIFY(!written.Set(10, 0, 1));
        QVERIFY(!written.IsAllocated());
        QVERIFY(written.Set(1, 2, 9));
        QVERIFY(written.IsAllocated());
        QVERIFY(written != untouched);
        const CDmxBank& read = written;
        QCOMPARE(read.At(1, 2), quint8(9));
        copy = written;
        QCOMPARE(copy.At(1, 2), quint8(9));
        copy = CDmxBank();
        QVERIFY(!copy.IsAllocated());
        written.Fill(0); // gives the memory back
        QVERIFY(!written.IsAllocated());
        QCOMPARE(written, untouched);
    }

    void mixLevel16_data()
    {
        QTest::addColumn<float>("t");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::newRow("start") << 0.0f << 0xFFFF << 0x1234 << 0x1234;
        QTest::newRow("target") << 1.0f << 0xFFFF << 0x1234 << 0xFFFF;
        // Half of 0x0201 (513) is 256.5, and the fraction is dropped: 256 is 0x0100.
        QTest::newRow("half way down") << 0.5f << 0x0000 << 0x0201 << 0x0100;
        QTest::newRow("coarse carries into fine") << 0.5f << 0x0100 << 0x0000 << 0x0080;
    }
    void mixLevel16()
    {
        QFETCH(float, t);
        QFETCH(int, target);
        QFETCH(int, start);
        QFETCH(int, expected);
        quint8 high = 0, low = 0;
        // The target's two bytes come before the start's, the reverse of the order in the
        // reference below.
        CMix16(t).Mix(
            quint8(target >> 8), quint8(target), quint8(start >> 8), quint8(start), &high, &low);
        QCOMPARE(high * 256 + low, expected);
    }

    // The bytes of the blend in extended precision, which the fades have always sent, over
    // the ratios the player makes (elapsed / fade in float for fades of 1 ms to hours, the
    // negative ones of a slow live speed, the pan/tilt preview's) and random ones, each with
    // level pairs that rise, fall, stay, and span the whole range.
    void mixLevel16KeepsTheExtendedBytes()
    {
        // The conversion to int drops the fraction, and the clamp comes after it: at t = -0.1 a
        // fall from 65535 to 0 blends to about 72088 and is held at 65535.
        const auto extended = [](float t, int start, int target) {
            const long double mixed = (long double)start * (1.0L - t) + t * (long double)target;
            return std::clamp(int(mixed), 0, 65535);
        };
        QList<float> ratios;
        for (int fade : { 1, 2, 3, 7, 40, 41, 100, 120, 999, 1000, 4096, 65535, 3599999, 16777216,
                 100000000 }) {
            // At most 400 steps a fade, starting three before 0 for the negative ratios. The
            // product is taken in 64 bits, since 400 * 100000000 does not fit an int.
            const int steps = std::min(fade, 400);
            for (int i = -3; i <= steps; ++i) {
                const qint64 elapsed = qint64(i) * fade / steps;
                ratios << std::min(float(elapsed) / float(fade), 1.0f);
            }
            ratios << std::min(float(-320) / float(fade), 1.0f);
        }
        // A fixed seed gives the same levels and ratios on each run, so a difference can be found
        // again.
        QRandomGenerator random(16);
        for (int i = 0; i < 2000; ++i) {
            // A float from 2^-24 to 1 by its bits.
            const quint32 bits = 0x33800000u + random.bounded(0x3F800000u - 0x33800000u + 1);
            float t = 0;
            std::memcpy(&t, &bits, sizeof t);
            ratios << t;
        }
        ratios << 0x1p-24f << std::nextafter(0x1p-24f, 0.0f) << std::nextafter(1.0f, 0.0f) << -0.0f
               << 1e-30f << -0.1f;
        int differ = 0;
        QString first;
        for (float t : ratios) {
            const CMix16 mix(t);
            for (int j = 0; j < 2000; ++j) {
                int start = int(random.bounded(65536));
                int target = int(random.bounded(65536));
                // The first 256 pairs mirror each other, from 0 to 65535 at j = 0 to 65535 to 0 at
                // j = 255; the next 256 stay on one level, and the rest are random.
                if (j < 256) {
                    start = j * 257;
                    target = 65535 - start;
                } else if (j < 512) {
                    target = start;
                }
                quint8 high = 0, low = 0;
                mix.Mix(quint8(target >> 8), quint8(target), quint8(start >> 8), quint8(start),
                    &high, &low);
                // differ goes up only on a mismatch, and only the first one is kept for the
                // message.
                if (high * 256 + low != extended(t, start, target) && differ++ == 0)
                    first = QString("t %1 start %2 target %3")
                                .arg(double(t), 0, 'g', 9)
                                .arg(start)
                                .arg(target);
            }
        }
        QVERIFY2(differ == 0, qPrintable(QString("%1 differ, first %2").arg(differ).arg(first)));
    }
};

BV_TEST_MAIN(TestDmxBank)
#include "tst_dmxbank.moc"
