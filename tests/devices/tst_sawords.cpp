/*
 * Checks how dates, times, channel counts, scenes and summer time become the words and bytes of
 * stand-alone records, and how some of them are read back. The tests go from single words to the
 * channel code tables, then to whole records built from both, and end with the summer time rule
 * and the memory that scenes take. They work on plain values, without a device. Expected bytes are
 * mostly literal numbers, so a changed layout fails here even when packing and unpacking still
 * agree with each other. Functions ending in _data feed their rows to the test of the same name.
 */
#include "common/bvtest.h"
#include "devices/devicemanager.h"
#include "devices/sarecords.h"
#include "devices/sawords.h"

#include <QList>

using CDayFlags = std::array<bool, 7>;
// The alias keeps the comma of std::array<bool, 7> out of the macro's arguments, where it would
// split the type in two. The declaration must stand at global scope.
Q_DECLARE_METATYPE(CDayFlags)

namespace {
QDate D(int year, int month, int day)
{
    return QDate(year, month, day);
}

// Kind 0 stands for an interface that is not stand-alone: it gets the same product and type as the
// small kind and differs only in the flag.
CDeviceRecord RecordOfKind(int kind)
{
    CDeviceRecord record(1, 0, kind == SaKindClock ? FtdiProductTwoFamily : FtdiProductOneFamily);
    record.type = kind == SaKindClock ? 2 : 1;
    record.standAlone = kind != 0;
    return record;
}
}

class TestSaWords : public QObject
{
    Q_OBJECT

private slots:
    // A date word holds the year less 2010 in its top four bits, the month less one in the next
    // four and the day less one in the low byte: 31 December 2025 gives 15, 11 and 30, so 0xFB1E.
    // For 2026 the year part is 16, which does not fit and becomes 0. Dates before 2010 and
    // invalid ones pack to 0, the same word as 1 January 2010.
    void packDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("word");
        QTest::newRow("last day the year bits reach") << D(2025, 12, 31) << 0xFB1E;
        QTest::newRow("first day") << D(2010, 1, 1) << 0x0000;
        QTest::newRow("before 2010") << D(2009, 6, 15) << 0x0000;
        QTest::newRow("end of 2011") << D(2011, 12, 31) << 0x1B1E;
        QTest::newRow("leap day") << D(2012, 2, 29) << 0x211C;
        QTest::newRow("2026 wraps to the year bits of 2010") << D(2026, 3, 29) << 0x021C;
        QTest::newRow("no date") << QDate() << 0x0000;
    }
    void packDate()
    {
        QFETCH(QDate, date);
        QFETCH(int, word);
        QCOMPARE(PackDate(date), quint16(word));
    }

    // Words that name no real day must give an invalid QDate: 0x0C00 has month 13, 0x111C is 29
    // February 2011 and 0x031E is 31 April 2010.
    void unpackDate_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<QDate>("date");
        QTest::newRow("last") << 0xFB1E << D(2025, 12, 31);
        QTest::newRow("first") << 0x0000 << D(2010, 1, 1);
        QTest::newRow("leap day") << 0x211C << D(2012, 2, 29);
        QTest::newRow("erased memory") << 0xFFFF << QDate();
        QTest::newRow("month 13") << 0x0C00 << QDate();
        QTest::newRow("29 February of a common year") << 0x111C << QDate();
        QTest::newRow("31 April") << 0x031E << QDate();
    }
    void unpackDate()
    {
        QFETCH(int, word);
        QFETCH(QDate, date);
        QCOMPARE(UnpackDate(quint16(word)), date);
    }

    // The hour is the high byte and the minute the low one: 23:59 is 0x17 and 0x3B. Seconds have
    // no place in the word, so the time read back needs a column of its own.
    void times_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("word");
        QTest::addColumn<QTime>("readBack");
        QTest::newRow("last minute") << QTime(23, 59) << 0x173B << QTime(23, 59);
        QTest::newRow("afternoon") << QTime(15, 7) << 0x0F07 << QTime(15, 7);
        QTest::newRow("midnight") << QTime(0, 0) << 0x0000 << QTime(0, 0);
        QTest::newRow("seconds are not kept") << QTime(12, 34, 56) << 0x0C22 << QTime(12, 34);
    }
    void times()
    {
        QFETCH(QTime, time);
        QFETCH(int, word);
        QFETCH(QTime, readBack);
        QCOMPARE(PackTime(time), quint16(word));
        QCOMPARE(UnpackTime(quint16(word)), readBack);
    }

    // Each word breaks a limit: 0x1800 has hour 24, 0x173C has minute 60, and 0xFFFF has 255 in
    // both bytes.
    void unpackTimeRejectsNonsense_data()
    {
        QTest::addColumn<int>("word");
        QTest::newRow("hour 24") << 0x1800;
        QTest::newRow("minute 60") << 0x173C;
        QTest::newRow("erased memory") << 0xFFFF;
    }
    void unpackTimeRejectsNonsense()
    {
        QFETCH(int, word);
        QVERIFY(!UnpackTime(quint16(word)).isValid());
    }

    void pairsAndDays()
    {
        QCOMPARE(PackPair(0x12, 0x34), quint16(0x1234));
        QCOMPARE(PackPair(0xFF, 0x00), quint16(0xFF00));
        // Day n sets bit n - 1, from 1 for Monday to 7 for Sunday, so 7 gives 0x40. The list has a
        // zero at each end because 0 and 8 are no days and must set no bit.
        const QList<int> bits = { 0, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0 };
        for (int weekday = 0; weekday <= 8; ++weekday)
            QCOMPARE(DayOfWeekBit(weekday), quint8(bits[weekday]));
        QCOMPARE(DayOfWeekBit(-1), quint8(0));
    }

    // Index 0 is Monday and takes the lowest bit; Saturday and Sunday give 0x20 and 0x40, together
    // 0x60.
    void dayMask_data()
    {
        QTest::addColumn<CDayFlags>("days");
        QTest::addColumn<int>("mask");
        QTest::newRow("none") << CDayFlags {} << 0x00;
        QTest::newRow("Monday") << CDayFlags { true, false, false, false, false, false, false }
                                << 0x01;
        QTest::newRow("Sunday") << CDayFlags { false, false, false, false, false, false, true }
                                << 0x40;
        QTest::newRow("weekend") << CDayFlags { false, false, false, false, false, true, true }
                                 << 0x60;
        QTest::newRow("every day")
            << CDayFlags { true, true, true, true, true, true, true } << 0x7F;
    }
    void dayMask()
    {
        QFETCH(CDayFlags, days);
        QFETCH(int, mask);
        QCOMPARE(PackDayMask(days), quint8(mask));
    }

    // The shift changes date and time in place and carries across days, months and years. Seconds
    // are kept but milliseconds are cut: 0:05:09.999 on 1 March 2012 less an hour is 23:05:09 on
    // 29 February.
    void hourShift_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QDateTime>("to");
        QTest::newRow("add within a day") << QDateTime(D(2012, 3, 30), QTime(14, 0, 5, 123)) << true
                                          << QDateTime(D(2012, 3, 30), QTime(15, 0, 5));
        QTest::newRow("add past midnight") << QDateTime(D(2012, 7, 1), QTime(23, 10)) << true
                                           << QDateTime(D(2012, 7, 2), QTime(0, 10));
        QTest::newRow("add past new year") << QDateTime(D(2012, 12, 31), QTime(23, 45)) << true
                                           << QDateTime(D(2013, 1, 1), QTime(0, 45));
        QTest::newRow("subtract before midnight") << QDateTime(D(2012, 7, 1), QTime(0, 30)) << false
                                                  << QDateTime(D(2012, 6, 30), QTime(23, 30));
        QTest::newRow("subtract into a leap day") << QDateTime(D(2012, 3, 1),
            QTime(0, 5, 9, 999)) << false << QDateTime(D(2012, 2, 29), QTime(23, 5, 9));
    }
    void hourShift()
    {
        QFETCH(QDateTime, from);
        QFETCH(bool, add);
        QFETCH(QDateTime, to);
        QDate date = from.date();
        QTime time = from.time();
        if (add)
            AddOneHour(date, time);
        else
            SubtractOneHour(date, time);
        QCOMPARE(QDateTime(date, time), to);
    }

    void channelCodes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("counts");
        // The position in each list is the code. Codes 13, 14 and 15 of the clock kind all mean
        // 512 channels, so a count does not always lead back to the code it came from.
        QTest::newRow("with clock") << SaKindClock
                                    << QList<int> { 0, 16, 32, 64, 96, 128, 150, 192, 224, 256, 320,
                                           384, 448, 512, 512, 512 };
        QTest::newRow("small") << SaKindSmall
                               << QList<int> { 0, 4, 8, 12, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112,
                                      124, 132 };
    }
    void channelCodes()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, counts);
        for (int code = 0; code < SaChannelCodeCount; ++code)
            QCOMPARE(SaChannelCount(kind, code), counts[code]);
        QCOMPARE(SaChannelCount(kind, -1), 0);
        QCOMPARE(SaChannelCount(kind, 16), 0);
        // Every count in the table codes back to the first code of that count.
        for (int code = 0; code < SaChannelCodeCount; ++code)
            QCOMPARE(SaChannelCount(kind, SaChannelCode(kind, counts[code])), counts[code]);
    }

    // A count missing from the table takes the next larger one: 140 becomes 150, code 6. Above the
    // largest count the code stops at the first one for that count, 13 for clock and 15 for small.
    // Zero and negative counts give code 0.
    void countRounding_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("code");
        QTest::newRow("clock: 100 rounds up to 128") << SaKindClock << 100 << 5;
        QTest::newRow("clock: 140 rounds up to 150") << SaKindClock << 140 << 6;
        QTest::newRow("clock: 151 rounds up to 192") << SaKindClock << 151 << 7;
        QTest::newRow("clock: 512 is the first 512") << SaKindClock << 512 << 13;
        QTest::newRow("clock: above the table") << SaKindClock << 600 << 13;
        QTest::newRow("clock: 1") << SaKindClock << 1 << 1;
        QTest::newRow("small: 130 rounds up to 132") << SaKindSmall << 130 << 15;
        QTest::newRow("small: 5 rounds up to 8") << SaKindSmall << 5 << 2;
        QTest::newRow("small: above the table") << SaKindSmall << 200 << 15;
        QTest::newRow("none") << SaKindSmall << 0 << 0;
        QTest::newRow("negative") << SaKindClock << -5 << 0;
    }
    void countRounding()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(int, code);
        QCOMPARE(SaChannelCode(kind, count), code);
    }

    // Byte 0 holds the first port's channel code in its high four bits and the second's in its low
    // four: 200 and 40 in the small family give codes 15 and 7, so 0xF7. Byte 3 holds ioConfig
    // from bit 6 up, summer in bit 5 and slave in bit 4: values 2, 1 and 1 make 0x80 + 0x20 + 0x10
    // = 0xB0.
    void configRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("firstCount");
        QTest::addColumn<int>("secondCount");
        QTest::addColumn<int>("slave");
        QTest::addColumn<int>("summer");
        QTest::addColumn<int>("io");
        QTest::addColumn<int>("byte0");
        QTest::addColumn<int>("byte3");
        QTest::addColumn<int>("firstSent");
        QTest::addColumn<int>("secondSent");
        QTest::newRow("one port rounded")
            << SaKindClock << 100 << 0 << 0 << 0 << 0 << 0x50 << 0x00 << 128 << 0;
        QTest::newRow("two full ports")
            << SaKindClock << 512 << 512 << 1 << 0 << 1 << 0xDD << 0x50 << 512 << 512;
        QTest::newRow("slave with summer time, second port in")
            << SaKindClock << 16 << 16 << 1 << 1 << 2 << 0x11 << 0xB0 << 16 << 16;
        QTest::newRow("small rounded to its largest")
            << SaKindSmall << 130 << 0 << 0 << 1 << 0 << 0xF0 << 0x20 << 132 << 0;
        QTest::newRow("small above its table keeps to the table")
            << SaKindSmall << 200 << 40 << 0 << 0 << 1 << 0xF7 << 0x40 << 132 << 40;
    }
    void configRecord()
    {
        QFETCH(int, kind);
        QFETCH(int, firstCount);
        QFETCH(int, secondCount);
        QFETCH(int, slave);
        QFETCH(int, summer);
        QFETCH(int, io);
        QFETCH(int, byte0);
        QFETCH(int, byte3);
        QFETCH(int, firstSent);
        QFETCH(int, secondSent);
        CSaConfigSource source;
        source.firstCount = firstCount;
        source.secondCount = secondCount;
        source.slave = quint8(slave);
        source.summer = quint8(summer);
        source.ioConfig = quint8(io);
        source.sceneCount = 7;
        source.defaultStartScene = 3;
        source.slaveNumber = 9;
        const CSummerDates dates;
        // Packing also writes to source: a count of 100 becomes 128 there, and the codes are
        // filled in. The checks below rely on this.
        const CSaConfigRecord record = PackSaConfig(source, kind, dates);
        QCOMPARE(int(record[0]), byte0);
        QCOMPARE(int(record[1]), 7);
        QCOMPARE(int(record[2]), 3);
        QCOMPARE(int(record[3]), byte3);
        QCOMPARE(int(record[4]), 9);
        QCOMPARE(source.firstCount, firstSent);
        QCOMPARE(source.secondCount, secondSent);

        // Read back, every field comes again.
        CSaConfigSource read;
        CSummerDates readDates;
        // Codes become counts again through the family's own table, so the family must be the one
        // used for packing: code 15 is 512 channels for clock but 132 for small.
        UnpackSaConfig(record, kind == SaKindClock, read, readDates);
        QCOMPARE(read.firstCode, source.firstCode);
        QCOMPARE(read.secondCode, source.secondCode);
        QCOMPARE(read.firstCount, firstSent);
        QCOMPARE(read.secondCount, secondSent);
        QCOMPARE(read.sceneCount, source.sceneCount);
        QCOMPARE(read.defaultStartScene, source.defaultStartScene);
        QCOMPARE(read.slave, source.slave);
        QCOMPARE(read.summer, source.summer);
        QCOMPARE(read.ioConfig, source.ioConfig);
        QCOMPARE(read.slaveNumber, source.slaveNumber);
    }

    void configSummerWords()
    {
        CSummerDates dates;
        dates.starts[2] = D(2012, 4, 1); // edited by the user
        CSaConfigSource source;
        source.summerStartWords.fill(0x1234);
        source.summerEndWords.fill(0x5678);

        // The clock family gets the tables, year by year: start then end, high byte first.
        CSaConfigSource clockSource = source;
        // The words start at byte 5 and take four bytes a year, so 2012 begins at 5 + 4 * 2 = 13
        // and 2025 at 5 + 4 * 15 = 65. 1 April 2012 packs as 2, 3 and 0, which is 0x2300.
        const CSaConfigRecord clock = PackSaConfig(clockSource, SaKindClock, dates);
        const QList<int> first = { clock[5], clock[6], clock[7], clock[8] };
        QCOMPARE(first, (QList<int> { 0x02, 0x1B, 0x09, 0x1E })); // 28 March, 31 October 2010
        QCOMPARE(int(clock[5 + 8]), 0x23); // 1 April 2012
        QCOMPARE(int(clock[5 + 8 + 1]), 0x00);
        const QList<int> last = { clock[65], clock[66], clock[67], clock[68] };
        QCOMPARE(last, (QList<int> { 0xF2, 0x1D, 0xF9, 0x19 })); // 30 March, 26 October 2025

        // The small family gets the words as they are held.
        CSaConfigSource smallSource = source;
        // Byte 5 is the high byte of the first start word, 0x1234, and byte 68 the low byte of the
        // last end word, 0x5678; the edited table plays no part.
        const CSaConfigRecord small = PackSaConfig(smallSource, SaKindSmall, dates);
        QCOMPARE(int(small[5]), 0x12);
        QCOMPARE(int(small[68]), 0x78);
    }

    // The table is replaced only when the record is of the clock family, its summer bit is set and
    // the words are real dates. 0x211E would be 31 February, so it leaves starts and ends alike
    // untouched.
    void configReadBackSummerDates_data()
    {
        QTest::addColumn<bool>("kindClock");
        QTest::addColumn<bool>("summerBit");
        QTest::addColumn<int>("word");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("clock family with summer time") << true << true << 0x221C << true;
        QTest::newRow("clock family without summer time") << true << false << 0x221C << false;
        QTest::newRow("small family") << false << true << 0x221C << false;
        QTest::newRow("erased words") << true << true << 0xFFFF << false;
        QTest::newRow("a day that does not exist") << true << true << 0x211E << false;
    }
    void configReadBackSummerDates()
    {
        QFETCH(bool, kindClock);
        QFETCH(bool, summerBit);
        QFETCH(int, word);
        QFETCH(bool, replaced);
        CSaConfigRecord record {};
        record[3] = summerBit ? 0x20 : 0x00;
        for (int year = 0; year < CSummerDates::YearCount; ++year) {
            // Start on the word's day and month, end on 1 December, each year.
            const int start = (year << 12) | (word & 0x0FFF);
            // The word's own year bits were masked off and each year's put in: 0x221C becomes
            // 0x021C for 2010 and 0xF21C for 2025. In the end word 0x0B is December and the zero
            // low byte is day 1.
            record[5 + 4 * year] = quint8(start >> 8);
            record[6 + 4 * year] = quint8(start & 0xFF);
            record[7 + 4 * year] = quint8((year << 4) | 0x0B);
            record[8 + 4 * year] = 0x00;
        }
        if (word == 0xFFFF)
            record[5 + 4 * 15] = record[6 + 4 * 15] = 0xFF;
        CSaConfigSource source;
        CSummerDates dates;
        const CSummerDates before = dates;
        UnpackSaConfig(record, kindClock, source, dates);
        if (replaced) {
            QCOMPARE(dates.starts[2], D(2012, 3, 29));
            QCOMPARE(dates.ends[15], D(2025, 12, 1));
        } else {
            QCOMPARE(dates.starts, before.starts);
            QCOMPARE(dates.ends, before.ends);
        }
    }

    // Fields of sixteen bits go out high byte first, with no padding around the single bytes, so
    // the header is exactly 11 bytes long.
    void sceneRecords()
    {
        CSceneHeaderSource scene { 0x0102, 3, 4, 5, 0x0607, 0x0809, 0x7F };
        const auto header = PackSceneHeader(42, scene);
        const QList<int> headerBytes(header.begin(), header.end());
        QCOMPARE(
            headerBytes, (QList<int> { 42, 0x01, 0x02, 3, 4, 5, 0x06, 0x07, 0x08, 0x09, 0x7F }));

        // Button and contact keep four bits each.
        CTriggerSource trigger { 0x1A, 0x2B, 0x3344, 0x55, 0x6677, 0x8899, 0xAABB, 0xCCDD };
        // Of 0x1A and 0x2B only the low halves stay, A above B, which makes 0xAB.
        const auto record = PackSceneTrigger(trigger);
        const QList<int> triggerBytes(record.begin(), record.end());
        QCOMPARE(triggerBytes,
            (QList<int> {
                0xAB, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD }));

        const auto clock = PackClock({ 0xFB1E, 0x40, 0x173B });
        const QList<int> clockBytes(clock.begin(), clock.end());
        QCOMPARE(clockBytes, (QList<int> { 0xFB, 0x1E, 0x40, 0x17, 0x3B }));
    }

    // Summer starts on the last Sunday of March and ends on the last Sunday of October. A year
    // before the table, such as 2009, follows the same rule.
    void summerTable()
    {
        const CSummerDates dates;
        QCOMPARE(dates.Start(2010), D(2010, 3, 28));
        QCOMPARE(dates.End(2017), D(2017, 10, 29));
        QCOMPARE(dates.Start(2025), D(2025, 3, 30));
        QCOMPARE(dates.End(2025), D(2025, 10, 26));
        // Past the table the same rule is worked out.
        QCOMPARE(dates.Start(2026), D(2026, 3, 29));
        QCOMPARE(dates.End(2030), D(2030, 10, 27));
        QCOMPARE(dates.Start(2009), D(2009, 3, 29));
    }

    // The start day belongs to summer and the end day does not: at 14:00, 25 March 2012 is shifted
    // and 28 October is not. Years past the table must not wrap as date words do: summer 2010
    // lasted until 31 October, so 25 October 2026 taken as 2010 would wrongly lose an hour.
    void summerTime_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QDateTime>("to");
        const QTime two(14, 0);
        QTest::newRow("in summer 2012")
            << QDateTime(D(2012, 3, 30), two) << true << QDateTime(D(2012, 3, 30), QTime(15, 0));
        QTest::newRow("summer's first day")
            << QDateTime(D(2012, 3, 25), two) << true << QDateTime(D(2012, 3, 25), QTime(15, 0));
        QTest::newRow("the day before")
            << QDateTime(D(2012, 3, 24), two) << true << QDateTime(D(2012, 3, 24), two);
        QTest::newRow("summer's last day")
            << QDateTime(D(2012, 10, 27), two) << true << QDateTime(D(2012, 10, 27), QTime(15, 0));
        QTest::newRow("the day summer ended")
            << QDateTime(D(2012, 10, 28), two) << true << QDateTime(D(2012, 10, 28), two);
        QTest::newRow("winter 2030") << QDateTime(D(2030, 12, 31), QTime(23, 30)) << true
                                     << QDateTime(D(2030, 12, 31), QTime(23, 30));
        QTest::newRow("late March 2026, still winter")
            << QDateTime(D(2026, 3, 26), two) << true << QDateTime(D(2026, 3, 26), two);
        QTest::newRow("summer 2026 began on the 29th")
            << QDateTime(D(2026, 3, 29), two) << true << QDateTime(D(2026, 3, 29), QTime(15, 0));
        QTest::newRow("October 2026 after its last Sunday")
            << QDateTime(D(2026, 10, 25), two) << false << QDateTime(D(2026, 10, 25), two);
        QTest::newRow("summer evening into the next day") << QDateTime(
            D(2012, 7, 1), QTime(23, 10)) << true << QDateTime(D(2012, 7, 2), QTime(0, 10));
        QTest::newRow("subtracting into the day before") << QDateTime(
            D(2012, 7, 1), QTime(0, 30)) << false << QDateTime(D(2012, 6, 30), QTime(23, 30));
    }
    void summerTime()
    {
        QFETCH(QDateTime, from);
        QFETCH(bool, add);
        QFETCH(QDateTime, to);
        CDeviceManager manager(nullptr, std::nullopt, std::nullopt);
        QDate date = from.date();
        QTime time = from.time();
        manager.ApplySummerTime(date, time, add);
        QCOMPARE(QDateTime(date, time), to);
    }

    // By the unedited table 30 March 2012 is in summer and 14:00 would become 15:00. With the
    // start moved to 1 April it must stay, which shows that the entry is used and not the rule.
    void summerTimeFollowsEditedTable()
    {
        CSummerDates dates;
        dates.starts[2] = D(2012, 4, 1);
        QDate date = D(2012, 3, 30);
        QTime time(14, 0);
        dates.ApplySummerTime(date, time, true);
        QCOMPARE(time, QTime(14, 0));
    }

    // The small family's numbers fit this sum: a step takes 4 bytes more than the channels of each
    // port in use, and the total is 16 plus one step, then 16 plus its steps for each scene. With
    // 64 channels a step is 68, so scenes of 10 and 20 steps give 84 + 696 + 1376 = 2156.
    void memoryNeeded_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("clock: one scene of 10 steps")
            << SaKindClock << 512 << 0 << QList<int> { 10 } << qint64(9728);
        // Each scene fills a 512-byte block of its own, 4096 + 512 + 512; rounding both together
        // would give 4608.
        QTest::newRow("clock: each scene rounded on its own")
            << SaKindClock << 16 << 0 << QList<int> { 1, 1 } << qint64(5120);
        QTest::newRow("clock: two ports")
            << SaKindClock << 512 << 512 << QList<int> { 10 } << qint64(4096 + 10752);
        QTest::newRow("clock: no scenes")
            << SaKindClock << 16 << 0 << QList<int> {} << qint64(4096);
        // At 20 bytes a step, 4096 steps fill exactly 160 blocks of 512, and the scene's own bytes
        // need one more: 161 * 512 = 82432.
        QTest::newRow("clock: steps capped at 4096")
            << SaKindClock << 16 << 0 << QList<int> { 5000 } << qint64(4096 + 82432);
        QTest::newRow("clock: 255 scenes counted")
            << SaKindClock << 16 << 0 << QList<int>(256, 1) << qint64(4096 + 255 * 512);
        QTest::newRow("small: scenes of 10 and 20")
            << SaKindSmall << 64 << 0 << QList<int> { 10, 20 } << qint64(2156);
        QTest::newRow("small: two ports")
            << SaKindSmall << 64 << 32 << QList<int> { 10 } << qint64(120 + 1056);
        QTest::newRow("small: steps capped at 256")
            << SaKindSmall << 4 << 0 << QList<int> { 300 } << qint64(24 + 16 + 256 * 8);
        QTest::newRow("small: 64 scenes counted")
            << SaKindSmall << 4 << 0 << QList<int>(65, 1) << qint64(24 + 64 * 24);
        // The ten steps add nothing here: 16 + 516 = 532 for one port, and 516 more for the
        // second.
        QTest::newRow("not stand-alone") << 0 << 512 << 0 << QList<int> { 10 } << qint64(532);
        QTest::newRow("not stand-alone, two ports")
            << 0 << 512 << 512 << QList<int> { 10 } << qint64(1048);
    }
    void memoryNeeded()
    {
        QFETCH(int, kind);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QList<int>, steps);
        QFETCH(qint64, bytes);
        QCOMPARE(CDeviceManager::MemoryNeeded(RecordOfKind(kind), first, second, steps), bytes);
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output must be included after
// it.
BV_TEST_MAIN(TestSaWords)
#include "tst_sawords.moc"
