// The rules of the stand-alone triggers and schedules, and what the page makes of an
// interface: the configuration read back, the clock record with summer time, the channel
// count a port takes from the patch and the memory gauge.

#include "common/bvtest.h"
#include "core/docfixtures.h"
#include "devices/sadeviceconfig.h"
#include "devices/sawords.h"
#include "devices/summerdates.h"
#include "shows/sadevicesetup.h"
#include "shows/satriggers.h"

using namespace DocFixtures;

namespace {

// Scenes with one step each, in memory.
struct CScenes
{
    // Every scene shares the one fixture and starts in memory with a single step, so it meets the
    // conditions that free start times are judged by. A test that needs a scene outside memory has
    // to take it out itself.
    explicit CScenes(int count)
    {
        fixture = Patch(doc, AddProfile(doc, "D"), 0, 0, 1);
        for (int i = 0; i < count; ++i) {
            CScene* scene = AddScene(doc, QStringLiteral("S%1").arg(i), false, { fixture }, { 1 });
            scene->SetInMemory(true);
        }
    }
    // Scenes are reached by their place in the document, so scenes added later to doc through
    // AddScene do not shift the earlier indexes.
    CScene* operator[](int i) const { return doc.scenes()[i]; }
    const QList<CScene*>& List() const { return doc.scenes(); }

    CProjectDoc doc;
    CPatchFixture* fixture = nullptr;
};

// Sets the flag along with the date and time, because a scene whose startSet is false is not
// counted when start times are compared. The other trigger fields keep what they hold.
void StartAt(CScene* scene, const QDate& date, const QTime& time)
{
    SaTriggers::Edit(*scene, [&](CSaTrigger& trigger) {
        trigger.startSet = true;
        trigger.startDate = date;
        trigger.startTime = time;
    });
}

}

// Qt Test runs each private slot as a test. A slot named like another plus "_data" runs before it
// and fills the rows, which the test takes with QFETCH, so column names and types must match in
// both.
class TestStandAloneTriggers : public QObject
{
    Q_OBJECT

private slots:
    // A Release call clears one trigger value from the scenes holding it. Unset is -1 for buttons
    // and contacts, where 0 is a real value, and 0 for remotes and DMX channels, which count from
    // 1.
    void eachTriggerStartsOneScene()
    {
        CScenes scenes(3);
        SaTriggers::Edit(*scenes[0], [&](CSaTrigger& trigger) { trigger.button = 3; });
        SaTriggers::Edit(*scenes[1], [&](CSaTrigger& trigger) { trigger.button = 3; });
        SaTriggers::Edit(*scenes[2], [&](CSaTrigger& trigger) { trigger.button = 4; });
        // The released scenes come back in list order. The third scene holds button 4, so it is
        // neither returned nor changed.
        QCOMPARE(SaTriggers::ReleaseButton(scenes.List(), 3, scenes[2]),
            QList<CScene*>({ scenes[0], scenes[1] }));
        QCOMPARE(scenes[0]->SaTrigger().button, -1);
        QCOMPARE(scenes[2]->SaTrigger().button, 4);

        // DMX in: the pair is the trigger; another level on the channel is another trigger.
        SaTriggers::Edit(*scenes[0], [&](CSaTrigger& trigger) {
            trigger.dmxInChannel = 5;
            trigger.dmxInLevel = 100;
        });
        SaTriggers::Edit(*scenes[1], [&](CSaTrigger& trigger) {
            trigger.dmxInChannel = 5;
            trigger.dmxInLevel = 200;
        });
        // Only the pair 5/100 is released. Clearing sets the channel to 0 and leaves the level at
        // 100, while the scene on 5/200 keeps its trigger.
        QCOMPARE(SaTriggers::ReleaseDmxIn(scenes.List(), 5, 100, scenes[2]),
            QList<CScene*> { scenes[0] });
        QCOMPARE(int(scenes[0]->SaTrigger().dmxInChannel), 0);
        QCOMPARE(int(scenes[0]->SaTrigger().dmxInLevel), 100);
        QCOMPARE(int(scenes[1]->SaTrigger().dmxInChannel), 5);

        SaTriggers::Edit(*scenes[1], [&](CSaTrigger& trigger) { trigger.remote = 7; });
        SaTriggers::Edit(*scenes[2], [&](CSaTrigger& trigger) { trigger.contact = 14; });
        SaTriggers::ReleaseRemote(scenes.List(), 7, nullptr);
        SaTriggers::ReleaseContact(scenes.List(), 14, nullptr);
        QCOMPARE(int(scenes[1]->SaTrigger().remote), 0);
        QCOMPARE(scenes[2]->SaTrigger().contact, -1);
    }

    void leavingTheMemoryClearsTheTriggers()
    {
        CScenes scenes(1);
        // The values are matched by position, so a change in the order of CSaTrigger's fields
        // changes what this sets. The fields checked below all start away from their cleared
        // state, so a clear that misses one shows up.
        scenes[0]->SetSaTrigger({ 2, 3, 4, 5, 6, true, { true }, true, true, QTime(1, 0),
            QTime(2, 0), QTime(0, 30), QDate(2012, 1, 1), QDate(2012, 1, 2) });
        // Taken before the clear on purpose: the checks read the scene's own trigger through this
        // reference, so SaTrigger() has to return a reference and the clear has to change that
        // object in place.
        const CSaTrigger& trigger = scenes[0]->SaTrigger();
        SaTriggers::ClearSceneTriggers(*scenes[0]);
        QCOMPARE(trigger.button, -1);
        QCOMPARE(trigger.contact, -1);
        QCOMPARE(int(trigger.remote), 0);
        QCOMPARE(int(trigger.dmxInChannel), 0);
        QVERIFY(!trigger.repeat);
        QVERIFY(!trigger.startSet);
        // What comes back with the start schedule stays.
        QVERIFY(trigger.endSet);
        QVERIFY(trigger.days[0]);
        QCOMPARE(int(trigger.dmxInLevel), 6);
    }

    // Twelve scenes are two more than there are buttons or remotes to deal, which shows what
    // happens past the tenth. The fourth scene starts outside memory, and an extra one has no
    // steps.
    void dealingTriggers()
    {
        CScenes scenes(12);
        scenes[3]->SetInMemory(false);
        AddScene(scenes.doc, "No steps", false, { scenes.fixture }, {});
        {
            CSaTrigger trigger = scenes[11]->SaTrigger();
            trigger.button = 3; // kept past the tenth, but 3 is dealt again
            scenes[11]->SetSaTrigger(trigger);
        }
        SaTriggers::Edit(*scenes[10], [&](CSaTrigger& trigger) { trigger.button = 9; });
        // The result names just the scenes that dealing brought into memory. The fourth has a step
        // and is taken in, while the one without steps stays out, as the check on the last scene
        // confirms.
        const QList<CScene*> added = SaTriggers::DealTriggers(
            scenes.List(), SaTriggers::DealButtons | SaTriggers::DealContacts);
        QCOMPARE(added, QList<CScene*> { scenes[3] });
        for (int i = 0; i < 10; ++i)
            QCOMPARE(scenes[i]->SaTrigger().button, i);
        // No button is held twice: the eleventh loses button 9 and the twelfth button 3.
        QCOMPARE(scenes[10]->SaTrigger().button, -1);
        QCOMPARE(scenes[11]->SaTrigger().button, -1);
        // Contacts go on past the tenth scene, so the twelfth gets its own index, 11, although it
        // lost its button.
        QCOMPARE(scenes[11]->SaTrigger().contact, 11);
        QVERIFY(!scenes.doc.scenes().last()->InMemory());
        // Remotes are dealt as index plus one, because 0 means unset: the tenth scene gets 10 and
        // the eleventh is left with 0.
        SaTriggers::DealTriggers(scenes.List(), SaTriggers::DealRemotes);
        QCOMPARE(int(scenes[9]->SaTrigger().remote), 10);
        QCOMPARE(int(scenes[10]->SaTrigger().remote), 0);
    }

    // Clashes are judged by the minute, but the seconds of the proposed time are kept. 14:37:12
    // clashes with 14:37 and moves on a whole hour to 15:37:12, and again to 16:37:12 if that
    // minute is taken too.
    void defaultStartMovesOffClashes_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QList<QTime>>("others");
        QTest::addColumn<QDateTime>("start");
        const QDate today(2012, 7, 1);
        QTest::newRow("free") << QTime(14, 37, 12) << QList<QTime> {}
                              << QDateTime(today, QTime(14, 37, 12));
        QTest::newRow("a clash at the minute")
            << QTime(14, 37, 12) << QList { QTime(14, 37) } << QDateTime(today, QTime(15, 37, 12));
        QTest::newRow("two clashes") << QTime(14, 37, 12) << QList { QTime(14, 37), QTime(15, 37) }
                                     << QDateTime(today, QTime(16, 37, 12));
        // The hour's step carries the date along: 23:30 on 1 July becomes 0:30 on 2 July.
        QTest::newRow("into the next day") << QTime(23, 30) << QList { QTime(23, 30) }
                                           << QDateTime(today.addDays(1), QTime(0, 30));
    }
    void defaultStartMovesOffClashes()
    {
        QFETCH(QTime, now);
        QFETCH(QList<QTime>, others);
        QFETCH(QDateTime, start);
        // The first scene is the one being given a default and the others hold the taken times,
        // hence one scene more than there are times.
        CScenes scenes(int(others.size()) + 1);
        for (int i = 0; i < others.size(); ++i)
            StartAt(scenes[i + 1], QDate(2012, 7, 1), others[i]);
        CScene* scene = scenes[0];
        // The schedule is switched on first, with no date or time chosen here; DefaultStart then
        // fills in both.
        SaTriggers::Edit(*scene, [&](CSaTrigger& trigger) { trigger.startSet = true; });
        SaTriggers::DefaultStart(scenes.List(), *scene, QDateTime(QDate(2012, 7, 1), now));
        QCOMPARE(QDateTime(scene->SaTrigger().startDate, scene->SaTrigger().startTime), start);
        QVERIFY(SaTriggers::StartTimeIsFree(scenes.List(), *scene));
    }

    // 10:00:30 and 10:00:00 clash because seconds do not count. After that, one condition at a
    // time is taken away from the second scene, and put back before the next, so that each is
    // shown to be enough to free the time.
    void startTimeIsFree()
    {
        CScenes scenes(2);
        StartAt(scenes[0], QDate(2012, 7, 1), QTime(10, 0, 30));
        StartAt(scenes[1], QDate(2012, 7, 1), QTime(10, 0, 0));
        QVERIFY(!SaTriggers::StartTimeIsFree(scenes.List(), *scenes[0]));
        // Only memory scenes with steps and a start schedule count.
        scenes[1]->SetInMemory(false);
        QVERIFY(SaTriggers::StartTimeIsFree(scenes.List(), *scenes[0]));
        scenes[1]->SetInMemory(true);
        SaTriggers::Edit(*scenes[1], [&](CSaTrigger& trigger) { trigger.startSet = false; });
        QVERIFY(SaTriggers::StartTimeIsFree(scenes.List(), *scenes[0]));
        SaTriggers::Edit(*scenes[1], [&](CSaTrigger& trigger) {
            trigger.startSet = true;
            trigger.startDate = QDate(2012, 7, 2);
        });
        QVERIFY(SaTriggers::StartTimeIsFree(scenes.List(), *scenes[0]));
    }

    // An end that is not after the start becomes the start plus one minute, seconds included:
    // 23:59:12 gives 0:00:12 on the next day.
    void endAfterStart_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QDateTime>("kept");
        const QDate day(2012, 7, 1);
        QTest::newRow("an end equal to the start")
            << QDateTime(day, QTime(10, 0)) << QDateTime(day, QTime(10, 0))
            << QDateTime(day, QTime(10, 1));
        QTest::newRow("an end before the start")
            << QDateTime(day, QTime(10, 0)) << QDateTime(day, QTime(9, 0))
            << QDateTime(day, QTime(10, 1));
        QTest::newRow("a minute before midnight")
            << QDateTime(day, QTime(23, 59)) << QDateTime(day, QTime(23, 59))
            << QDateTime(day.addDays(1), QTime(0, 0));
        QTest::newRow("seconds past the minute before midnight")
            << QDateTime(day, QTime(23, 59, 12)) << QDateTime(day, QTime(23, 0))
            << QDateTime(day.addDays(1), QTime(0, 0, 12));
        // Only the date is too early here. Moved to the start's date, the end falls at 12:00,
        // which is after 10:00, so its time is kept rather than replaced by 10:01.
        QTest::newRow("an end date before the start date")
            << QDateTime(day, QTime(10, 0)) << QDateTime(day.addDays(-3), QTime(12, 0))
            << QDateTime(day, QTime(12, 0));
        QTest::newRow("an end after the start")
            << QDateTime(day, QTime(10, 0)) << QDateTime(day.addDays(1), QTime(8, 0))
            << QDateTime(day.addDays(1), QTime(8, 0));
    }
    void endAfterStart()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QDateTime, kept);
        CSaTrigger trigger;
        trigger.startSet = trigger.endSet = true;
        trigger.startDate = start.date();
        trigger.startTime = start.time();
        trigger.endDate = end.date();
        trigger.endTime = end.time();
        // The return value says whether the end was changed, so it must be false for the row whose
        // end is already valid.
        QCOMPARE(SaTriggers::KeepEndAfterStart(trigger), kept != end);
        QCOMPARE(QDateTime(trigger.endDate, trigger.endTime), kept);
    }

    // The record carries the local time less one hour while summer time applies. The rows for 25
    // March and 28 October fix the boundaries: at 10:00 the first is already summer and the second
    // already winter.
    void clockRecordWithSummerTime_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<bool>("summer");
        QTest::addColumn<QDateTime>("sent");
        QTest::newRow("July") << QDateTime(QDate(2012, 7, 1), QTime(10, 0)) << true
                              << QDateTime(QDate(2012, 7, 1), QTime(9, 0));
        QTest::newRow("December") << QDateTime(QDate(2012, 12, 1), QTime(10, 0)) << true
                                  << QDateTime(QDate(2012, 12, 1), QTime(10, 0));
        QTest::newRow("the first summer day") << QDateTime(QDate(2012, 3, 25), QTime(10, 0)) << true
                                              << QDateTime(QDate(2012, 3, 25), QTime(9, 0));
        QTest::newRow("the first winter day") << QDateTime(QDate(2012, 10, 28),
            QTime(10, 0)) << true << QDateTime(QDate(2012, 10, 28), QTime(10, 0));
        // Taking the hour off can change the day: 0:30 on 1 July is sent as 23:30 on 30 June.
        QTest::newRow("across midnight") << QDateTime(QDate(2012, 7, 1), QTime(0, 30)) << true
                                         << QDateTime(QDate(2012, 6, 30), QTime(23, 30));
        QTest::newRow("summer time off") << QDateTime(QDate(2012, 7, 1), QTime(10, 0)) << false
                                         << QDateTime(QDate(2012, 7, 1), QTime(10, 0));
    }
    void clockRecordWithSummerTime()
    {
        QFETCH(QDateTime, local);
        QFETCH(bool, summer);
        QFETCH(QDateTime, sent);
        const CSummerDates dates;
        const CClockSource record = SaSetup::ClockRecord(local.date(), local.time(), summer, dates);
        QCOMPARE(UnpackDate(record.date), sent.date());
        QCOMPARE(UnpackTime(record.time), sent.time());
        // The weekday must come from the date sent, not the local one. In the midnight row the
        // local day is a Sunday, but Saturday's bit has to go out.
        QCOMPARE(int(record.dayBit), int(DayOfWeekBit(sent.date().dayOfWeek())));
        if (sent.date() == QDate(2012, 6, 30))
            QCOMPARE(int(record.dayBit), 0x20); // a Saturday
    }

    // Dates from 2026 on are brought back by 16 years, so 2026 becomes 2010 with day and month
    // unchanged.
    void datesPast2025Wrap()
    {
        QVERIFY(!SaTriggers::DateWraps(QDate(2025, 12, 31)));
        QVERIFY(SaTriggers::DateWraps(QDate(2026, 1, 1)));
        QCOMPARE(SaTriggers::WrappedDate(QDate(2026, 12, 12)), QDate(2010, 12, 12));
        CScenes scenes(2);
        StartAt(scenes[0], QDate(2027, 5, 1), QTime(10, 0));
        StartAt(scenes[1], QDate(2012, 5, 1), QTime(10, 0));
        QCOMPARE(SaTriggers::ScenesWithWrappingDates(scenes.List()), QList { scenes[0] });
        // The start stays in 2012, so the second scene is now listed for its end date alone.
        SaTriggers::Edit(*scenes[1], [&](CSaTrigger& trigger) {
            trigger.endSet = true;
            trigger.endDate = QDate(2026, 1, 1);
        });
        QCOMPARE(SaTriggers::ScenesWithWrappingDates(scenes.List()).size(), 2);
    }

    void readBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("io");
        QTest::addColumn<bool>("summer");
        QTest::addColumn<int>("start");
        // All bytes 0xFF stand for memory that was never written. Such a record must give
        // defaults, including start scene 0, and not its bytes taken as settings.
        const QByteArray blank(SaConfigSize, char(0xFF));
        QTest::newRow("blank memory") << 1 << blank << 0 << 0 << false << 0;
        QTest::newRow("a slave with summer time, port 2 in")
            << 1 << QByteArray::fromHex("110302B000") << 1 << 2 << true << 2;
        // A port choice outside the known ones falls back to 0.
        QTest::newRow("ports past the known ones")
            << 1 << QByteArray::fromHex("110301C000") << 0 << 0 << false << 1;
        QTest::newRow("the small family is a master without summer time")
            << 2 << QByteArray::fromHex("4003017000") << 0 << 1 << false << 1;
    }
    void readBack()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, record);
        QFETCH(int, mode);
        QFETCH(int, io);
        QFETCH(bool, summer);
        QFETCH(int, start);
        CSaConfigRecord bytes {};
        // The rows with short records leave the rest of the array at zero from its initialisation.
        // A record must not be longer than the array, as the copy does not check.
        std::copy(record.begin(), record.end(), bytes.begin());
        CSaConfigSource read;
        CSummerDates dates;
        // Index 2 is 2012, counting from 2010. 1 April differs from the built-in 25 March, so it
        // shows whether the built-in dates were put back.
        dates.starts[2] = QDate(2012, 4, 1);
        // Unpacking comes first because AdoptReadBack works from the unpacked record as well as
        // from the raw bytes.
        UnpackSaConfig(bytes, kind == 1, read, dates);
        CSaDeviceConfig config;
        // Mode and summer time start as the opposite of what is expected, so a field that
        // AdoptReadBack fails to set makes the test fail.
        config.mode = 1 - mode;
        config.ioConfig = 1;
        config.summerTime = !summer;
        SaSetup::AdoptReadBack(kind, bytes, read, dates, config);
        QCOMPARE(config.mode, mode);
        QCOMPARE(config.ioConfig, io);
        QCOMPARE(config.summerTime, summer);
        QCOMPARE(int(read.defaultStartScene), start);
        // A blank memory brings the built-in summer dates back.
        QCOMPARE(dates.starts[2],
            record == QByteArray(SaConfigSize, char(0xFF)) ? QDate(2012, 3, 25)
                                                           : QDate(2012, 4, 1));
    }

    // The count covers the patch's last channel with some room, and how much depends on the kind:
    // an end at 100 gives 128 or 112. Kind 2 stops at 132, so an end at 200 is cut and reported as
    // clamped.
    void channelCountFromThePatch_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("clamped");
        QTest::newRow("kind 1, patch ending at 100") << 1 << 100 << 128 << false;
        QTest::newRow("kind 2, patch ending at 100") << 2 << 100 << 112 << false;
        QTest::newRow("kind 2, patch ending at 200") << 2 << 200 << 132 << true;
        QTest::newRow("an empty universe") << 1 << 0 << 0 << false;
    }
    void channelCountFromThePatch()
    {
        QFETCH(int, kind);
        QFETCH(int, end);
        QFETCH(int, count);
        QFETCH(bool, clamped);
        CProjectDoc doc;
        // Patch addresses count from 0, so an end at 100 is patched at 99. The empty row patches
        // nothing at all.
        if (end > 0)
            Patch(doc, AddProfile(doc, "D"), 2, end - 1, 1);
        // Starts as the wrong answer, so the call has to write the flag both when it clamps and
        // when it does not.
        bool wasClamped = !clamped;
        QCOMPARE(SaSetup::PatchChannelCount(doc, 2, kind, &wasClamped), count);
        QCOMPARE(wasClamped, clamped);
        // Universe -1 stands for no universe and gives no channels. The flag pointer can be left
        // out.
        QCOMPARE(SaSetup::PatchChannelCount(doc, -1, kind), 0);
    }

    // The result stays within 0 to 100. Any use below one percent still shows as 1, as with 1 byte
    // of 100000, and more than the memory holds stops at 100.
    void gauge_data()
    {
        QTest::addColumn<qint64>("used");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("percent");
        QTest::newRow("1 byte of 100000") << qint64(1) << qint64(100000) << 1;
        QTest::newRow("full") << qint64(100000) << qint64(100000) << 100;
        QTest::newRow("more than the memory") << qint64(200000) << qint64(100000) << 100;
        // A size of 0 has to be caught before the division.
        QTest::newRow("never read") << qint64(10) << qint64(0) << 0;
        // 4000000000 does not fit a signed 32-bit integer, nor does 1080000000 times 100, so the
        // sum has to be done in 64 bits to reach 27.
        QTest::newRow("a gigabyte show") << qint64(1080000000) << qint64(4000000000) << 27;
    }
    void gauge()
    {
        QFETCH(qint64, used);
        QFETCH(qint64, size);
        QFETCH(int, percent);
        QCOMPARE(SaSetup::GaugePercent(used, size), percent);
    }
};

// The Q_OBJECT class is defined in a .cpp, so moc's output for it has to be included after the
// class.
BV_TEST_MAIN(TestStandAloneTriggers)
#include "tst_standalonetriggers.moc"
