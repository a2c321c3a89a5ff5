/*
 * Tests scenes, programs and their steps: timing texts, jumps, triggers, schedules, and how DMX
 * levels get into step records and out again. Bare CScene objects serve for what needs no
 * fixtures; the rest build a CProjectDoc, patch fixtures, put levels in its edit bank and then
 * capture, copy or remove steps. Order matters in those tests, since a capture reads the selection
 * and the edit bank as they stand at the call. Documents and scenes are local to a test function,
 * so neither levels nor selections pass from one row to the next.
 */
#include "base/uitext.h"
#include "common/bvtest.h"
#include "core/matrix.h"
#include "core/steparena.h"
#include "docfixtures.h"

#include <vector>

using namespace DocFixtures;

// Qt Test runs the private slots as tests and pairs a function with the one of the same name
// ending in _data, calling it once for each row. A new _data slot must therefore keep the name of
// its test, and its column names must match the QFETCH variables.
class TestScene : public QObject
{
    Q_OBJECT

private slots:
    // Pins the defaults that other tests lean on: a loop count of 0 has a text of its own instead
    // of a number, -1 stands for no shortcut and no spare, and the activation bank starts empty. A
    // new step holds for 1000 ms with no fade.
    void newScenesAndSteps()
    {
        CScene scene("Intro", false);
        QVERIFY(scene.OnLiveBoard());
        QCOMPARE(scene.LoopCount(), qint16(0));
        QCOMPARE(scene.LoopText(), UiText(186));
        QCOMPARE(scene.ShortcutIndex(), -1);
        QCOMPARE(scene.TriggerText(), QStringLiteral("[...]"));
        QCOMPARE(scene.Spare(), -1);
        QCOMPARE(scene.Activation(), CDmxBank());
        CStep step;
        QCOMPARE(step.Fade(), 0);
        QCOMPARE(step.Hold(), 1000);
    }

    void durationsAndTexts_data()
    {
        QTest::addColumn<QList<int>>("times"); // fade, hold of each step
        QTest::addColumn<int>("loops");
        QTest::addColumn<qint64>("playTime");
        QTest::addColumn<QString>("duration");

        // A scene without steps still gives a full zero text, not an empty one.
        QTest::newRow("no steps") << QList<int> {} << 0 << qint64(0) << "00m 00s 000";
        // A loop count of 0 still plays the steps once: 500 + 1500 ms, less the first fade of 500,
        // is 1500.
        QTest::newRow("one step") << QList<int> { 500, 1500 } << 0 << qint64(1500) << "00m 01s 500";
        // total 10 s, without the first fade 8 s, three loops: 28 s
        QTest::newRow("three loops")
            << QList<int> { 2000, 3000, 1000, 4000 } << 3 << qint64(28000) << "00m 28s 000";
        // The hours part appears in the text from the first full hour on; shorter times start with
        // the minutes.
        QTest::newRow("an hour") << QList<int> { 0, 3600000 } << 1 << qint64(3600000)
                                 << "01h 00m 00s 000";
        // Many loops pass a day: the hours go on counting.
        QTest::newRow("past a day")
            << QList<int> { 0, 3600000 } << 26 << qint64(26 * 3600000LL) << "26h 00m 00s 000";
    }
    // Adds the steps from the row's list, then compares the play time as a number and as text. The
    // scene's own fade of 1250 ms is the same in all rows and must stay out of PlayTime: the first
    // step's fade is dropped once, not once a loop, so 3 loops of 10 s with a first fade of 2 s
    // give 3 * 10 - 2 = 28 s.
    void durationsAndTexts()
    {
        QFETCH(QList<int>, times);
        QFETCH(int, loops);
        QFETCH(qint64, playTime);
        QFETCH(QString, duration);
        CScene scene("S", false);
        // Takes the list in pairs of fade and hold. The test on i + 1 keeps an empty list, and a
        // last value without a partner, from being read past the end.
        for (int i = 0; i + 1 < times.size(); i += 2) {
            auto* step = new CStep();
            step->SetFade(times[i]);
            step->SetHold(times[i + 1]);
            // The scene owns the step from here on; the raw pointer serves just to set its times
            // first.
            scene.AppendStep(std::unique_ptr<CStep>(step));
        }
        scene.SetLoopCount(qint16(loops));
        scene.SetFade(1250);
        // The play time and its text are read after this call, which comes after the last change
        // to steps, loops and fade.
        scene.UpdateDuration();
        QCOMPARE(scene.PlayTime(), playTime);
        QCOMPARE(scene.PlayTimeWithFade(), playTime + 1250);
        QCOMPARE(scene.DurationText(), duration);
        QCOMPARE(scene.FadeText(), QStringLiteral("00m 01s 250"));
        QCOMPARE(scene.FadeTimeText(), QStringLiteral("00:01:250"));
    }

    void splitMs_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QList<int>>("parts");
        QTest::newRow("zero") << qint64(0) << QList<int> { 0, 0, 0, 0 };
        // 3723004 ms is 3600000 + 2 * 60000 + 3 * 1000 + 4, so every part gets a different number
        // and swapped outputs would show.
        QTest::newRow("mixed") << qint64(3723004) << QList<int> { 1, 2, 3, 4 };
        // 90000000 ms is 25 hours: the hours are not wrapped at 24 and no days are split off.
        QTest::newRow("a day") << qint64(90000000) << QList<int> { 25, 0, 0, 0 };
    }
    void splitMs()
    {
        QFETCH(qint64, ms);
        QFETCH(QList<int>, parts);
        int h, m, s, z;
        SplitMs(ms, h, m, s, z);
        QCOMPARE((QList<int> { h, m, s, z }), parts);
    }

    // Walks one scene through its texts, so each check depends on the setters called before it.
    // The trigger text puts the shortcut before the MIDI part and drops the one that is not set.
    void loopJumpAndTriggerTexts()
    {
        CProjectDoc doc;
        CScene* scene = doc.CreateScene(0, "A");
        CScene* target = doc.CreateScene(1, "Finale");
        scene->SetLoopCount(3);
        QCOMPARE(scene->LoopText(), QStringLiteral("3 ") + UiText(1));
        QCOMPARE(scene->JumpText(), QString());
        scene->SetJump(false, target, -1);
        QCOMPARE(scene->JumpText(), QStringLiteral("Finale"));
        // An automatic jump shows a fixed interface text in place of a scene's name, even though a
        // target was set just before.
        scene->SetJump(true, nullptr, -1);
        QCOMPARE(scene->JumpText(), UiText(2));
        scene->SetShortcut("F3");
        QCOMPARE(scene->TriggerText(), QStringLiteral("[F3]"));
        // Kind 3 shows as P with the second of the four numbers after the kind, here 12.
        scene->SetMidiTrigger("3|0|12|0|0");
        QCOMPARE(scene->TriggerText(), QStringLiteral("[F3] [P12]"));
        // An empty key removes the shortcut and leaves the MIDI trigger in place.
        scene->SetShortcut(QString());
        QCOMPARE(scene->TriggerText(), QStringLiteral("[P12]"));
    }

    void anAutoJumpHasNoTarget()
    {
        CScene scene("A", false);
        CScene target("B", false);
        scene.SetJump(false, &target, 1);
        QCOMPARE(scene.JumpTarget(), &target);
        QCOMPARE(scene.JumpIndex(), 1);
        // Target and index are passed on purpose: switching the automatic jump on must discard
        // them, so that the scene cannot hold both kinds of jump at once.
        scene.SetJump(true, &target, 1);
        QVERIFY(scene.AutoJump());
        QCOMPARE(scene.JumpTarget(), nullptr);
        QCOMPARE(scene.JumpIndex(), -1);
        scene.ClearJump();
        QVERIFY(!scene.AutoJump());
        QCOMPARE(scene.JumpText(), QString());
    }

    void shortcutsComeFromTheKeyNames_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("index");
        // The indices start at 1, not 0. Ten digits from 1 put A at 11, and 26 letters and twelve
        // function keys after that end at 48 for F12.
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("A") << "A" << 11;
        QTest::newRow("F12") << "F12" << 48;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("unknown") << "F13" << -1;
        // Key names are matched exactly, so a lower-case letter is unknown and leaves the scene
        // with no shortcut at all.
        QTest::newRow("lower case") << "a" << -1;
    }
    void shortcutsComeFromTheKeyNames()
    {
        QFETCH(QString, key);
        QFETCH(int, index);
        CScene scene("S", false);
        scene.SetShortcut(key);
        QCOMPARE(scene.ShortcutIndex(), index);
        QCOMPARE(scene.ShortcutText(), index >= 0 ? key : QString());
        QCOMPARE(scene.HasTrigger(), index >= 0);
    }

    void midiTriggerTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("bytes");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("stored");
        QTest::newRow("note") << "1|0|60|0|127" << 1 << QList<int> { 0, 60, 0, 127 } << "N60"
                              << "1|0|60|0|127";
        // The older form has four parts. It is read with a 0 put in after the kind, and written
        // back in the five-part form, so 1|60|0|127 becomes 1|0|60|0|127.
        QTest::newRow("old note") << "1|60|0|127" << 1 << QList<int> { 0, 60, 0, 127 } << "N60"
                                  << "1|0|60|0|127";
        QTest::newRow("controller") << "2|5|10|0|127" << 2 << QList<int> { 5, 10, 0, 127 } << "C10"
                                    << "2|5|10|0|127";
        QTest::newRow("program") << "3|1|9|0|0" << 3 << QList<int> { 1, 9, 0, 0 } << "P9"
                                 << "3|1|9|0|0";
        // A kind without a letter of its own shows no text, yet its numbers are kept and written
        // back unchanged.
        QTest::newRow("unknown kind") << "7|1|9|0|0" << 7 << QList<int> { 1, 9, 0, 0 } << ""
                                      << "7|1|9|0|0";
        // Kind 0 means no trigger, so it is stored as an empty string and not as five zeros.
        QTest::newRow("zeroed") << "0|0|0|0|0" << 0 << QList<int> { 0, 0, 0, 0 } << ""
                                << "";
        // Text with the wrong number of parts, or parts that are not numbers, clears the trigger
        // completely; none of its numbers are kept.
        QTest::newRow("three parts") << "1|60|0" << 0 << QList<int> { 0, 0, 0, 0 } << ""
                                     << "";
        QTest::newRow("six parts") << "1|0|60|0|127|1" << 0 << QList<int> { 0, 0, 0, 0 } << ""
                                   << "";
        QTest::newRow("not numbers") << "a|b|c|d|e" << 0 << QList<int> { 0, 0, 0, 0 } << ""
                                     << "";
        QTest::newRow("empty") << "" << 0 << QList<int> { 0, 0, 0, 0 } << ""
                               << "";
    }
    void midiTriggerTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QList<int>, bytes);
        QFETCH(QString, display);
        QFETCH(QString, stored);
        CScene scene("S", false);
        // A trigger set beforehand makes the malformed rows mean something: without it, a setter
        // that simply ignored bad text would pass too.
        scene.SetMidiTrigger("2|9|9|9|9"); // whatever was there goes
        scene.SetMidiTrigger(text);
        QCOMPARE(scene.MidiKind(), kind);
        QCOMPARE(
            (QList<int> { scene.Midi()[0], scene.Midi()[1], scene.Midi()[2], scene.Midi()[3] }),
            bytes);
        QCOMPARE(scene.MidiText(), display);
        QCOMPARE(scene.MidiTriggerString(), stored);
    }

    void schedules_data()
    {
        QTest::addColumn<bool>("endSet");
        QTest::addColumn<QDate>("endDate");
        QTest::addColumn<QTime>("endTime");
        QTest::addColumn<bool>("valid");
        const QDate day(2027, 5, 10);
        QTest::newRow("no end") << false << QDate() << QTime() << true;
        QTest::newRow("end a day later") << true << day.addDays(1) << QTime(1, 0) << true;
        // The date decides before the time: 23:00 is later than the start's 12:00, but on the day
        // before it is still too early.
        QTest::newRow("end a day earlier") << true << day.addDays(-1) << QTime(23, 0) << false;
        QTest::newRow("same day, later") << true << day << QTime(12, 1) << true;
        // The end must be strictly later than the start, which the test sets to 12:00 on the same
        // day: 12:00 fails and 12:01 passes.
        QTest::newRow("same day, same time") << true << day << QTime(12, 0) << false;
        QTest::newRow("same day, earlier") << true << day << QTime(11, 59) << false;
    }
    void schedules()
    {
        QFETCH(bool, endSet);
        QFETCH(QDate, endDate);
        QFETCH(QTime, endTime);
        QFETCH(bool, valid);
        CScene scene("S", false);
        {
            // SaTrigger is changed through a copy that is handed back whole, so the fields not
            // named here keep their values.
            CSaTrigger trigger = scene.SaTrigger();
            trigger.startSet = true;
            trigger.startDate = QDate(2027, 5, 10);
            trigger.startTime = QTime(12, 0);
            trigger.endSet = endSet;
            trigger.endDate = endDate;
            trigger.endTime = endTime;
            scene.SetSaTrigger(trigger);
        }
        QVERIFY(!scene.HasValidSchedule()); // not in memory, no steps
        scene.SetInMemory(true);
        scene.AppendStep(std::make_unique<CStep>());
        QCOMPARE(scene.HasValidSchedule(), valid);
        {
            CSaTrigger trigger = scene.SaTrigger();
            // Without a start no schedule is valid, whatever the end says; the rows that were
            // valid until now must fail here as well.
            trigger.startSet = false;
            scene.SetSaTrigger(trigger);
        }
        QVERIFY(!scene.HasValidSchedule());
    }

    // Which channels of an RGB + pan/tilt (16-bit) fixture a program drives after each way of
    // putting levels into it.
    void programActivation_data()
    {
        // The way the levels get in decides how far activation spreads. A capture or a set value
        // drives the whole colour group, and a capture of pan takes its fine channel along; a
        // converted scene drives just the channels whose level is not zero.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<QList<int>>("driven");
        // Channels: 0 R, 1 G, 2 B, 3 Pan, 4 Pan fine, 5 Tilt, 6 Tilt fine, 7 gobo.
        QTest::newRow("capture red")
            << "capture" << QList<int> { 9, 0, 0, 0, 0, 0, 0, 0 } << QList<int> { 0, 1, 2 };
        QTest::newRow("converted red")
            << "convert" << QList<int> { 9, 0, 0, 0, 0, 0, 0, 0 } << QList<int> { 0 };
        QTest::newRow("capture pan")
            << "capture" << QList<int> { 0, 0, 0, 100, 0, 0, 0, 0 } << QList<int> { 3, 4 };
        QTest::newRow("converted pan")
            << "convert" << QList<int> { 0, 0, 0, 100, 0, 0, 0, 0 } << QList<int> { 3 };
        QTest::newRow("set gobo") << "set" << QList<int> { 0, 0, 0, 0, 0, 0, 0, 40 }
                                  << QList<int> { 7 };
        QTest::newRow("set blue") << "set" << QList<int> { 0, 0, 5, 0, 0, 0, 0, 0 }
                                  << QList<int> { 0, 1, 2 };
        QTest::newRow("nothing") << "capture" << QList<int> { 0, 0, 0, 0, 0, 0, 0, 0 }
                                 << QList<int> {};
    }
    void programActivation()
    {
        QFETCH(QString, how);
        QFETCH(QList<int>, levels);
        QFETCH(QList<int>, driven);
        CProjectDoc doc;
        CProjectProfile* head = AddProfile(doc, "R G B P p T t X");
        CPatchFixture* f = Patch(doc, head, 1, 300, 1);
        // The selection and levels have to be in place before a step is inserted, because
        // InsertStep builds its records from them.
        doc.SetSelection({ f });
        for (int i = 0; i < levels.size(); ++i)
            doc.edit().Set(1, 300 + i, quint8(levels[i]));

        CScene* item = nullptr;
        if (how == "capture") {
            item = doc.CreateProgram(0, "P");
            item->InsertStep(0, nullptr, doc);
        } else if (how == "convert") {
            item = doc.CreateScene(0, "S");
            item->InsertStep(0, nullptr, doc);
            // The scene already has its step, so the activation has to be worked out from the
            // stored levels. That is why red at 9 gives channel 0 alone here, but 0, 1 and 2 after
            // a capture.
            item->MakeProgram();
        } else {
            item = AddScene(doc, "P", true, { f }, { 0 });
            for (int i = 0; i < levels.size(); ++i) {
                // Zeros are skipped so that SetValue is called just for the channel under test,
                // and any further channel in the result comes from its group.
                if (levels[i])
                    item->Steps()[0]->Records()[0]->SetValue(i, quint8(levels[i]));
            }
        }
        QList<int> actual;
        for (int i = 0; i < 8; ++i) {
            // The activation bank is indexed by universe and DMX address, not by fixture channel,
            // so the patch address of 300 is added back.
            if (item->Activation().At(1, 300 + i))
                actual << i;
        }
        QCOMPARE(actual, driven);
    }

    // A step's captured and copied records share its memory, next to records adopted from
    // the heap and added later: removing either kind, copying the step and clearing it keep
    // every other record's values.
    void recordsMadeAndAdoptedLiveSideBySide()
    {
        CProjectDoc doc;
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        QList<CPatchFixture*> fixtures;
        for (int i = 0; i < 4; ++i)
            fixtures << Patch(doc, rgb, 0, 3 * i, i + 1);
        // Each address holds its own number plus one, so a level in a result tells which channel
        // it came from: the second fixture, at address 3, gives 4, 5, 6.
        for (int a = 0; a < 12; ++a)
            doc.edit().Set(0, a, quint8(a + 1));
        doc.SetSelection({ fixtures[0], fixtures[1] });
        CStep step(nullptr, doc);
        auto adopted = std::make_unique<CStepFixture>(fixtures[2], nullptr, nullptr);
        // These differ from the 7, 8, 9 in the edit bank for the same fixture, so a record read
        // again from the bank cannot pass for the adopted one.
        const quint8 adoptedLevels[] = { 70, 80, 90 };
        adopted->CopyLevels(adoptedLevels, 3);
        // The step owns the record from here on. It lands between captured records and a later
        // added one, so the order of the list is checked together with the values.
        step.AdoptRecord(std::move(adopted));
        step.AddRecord(fixtures[3], nullptr, doc.edit());
        const auto levels = [](const CStep& of) {
            QList<int> all;
            for (const CStepFixture* record : of.Records())
                all += QList<int>(record->Values().begin(), record->Values().end());
            return all;
        };
        QCOMPARE(levels(step), QList<int>({ 1, 2, 3, 4, 5, 6, 70, 80, 90, 10, 11, 12 }));
        const CStep copy(step, nullptr);
        QCOMPARE(levels(copy), levels(step));

        // Removes one captured and one adopted record, as the two kinds have their memory from
        // different places. The copy made before must not notice either removal.
        QVERIFY(step.RemoveFixture(fixtures[1]));
        QVERIFY(step.RemoveFixture(fixtures[2]));
        QCOMPARE(levels(step), QList<int>({ 1, 2, 3, 10, 11, 12 }));
        step.Clear();
        QVERIFY(step.Records().isEmpty());
        // Records into a step that has just been cleared. The levels come from the edit bank, 7,
        // 8, 9, and not from the 70, 80, 90 that the fixture's adopted record held.
        step.RecordFixture(nullptr, fixtures[2], doc.edit());
        QCOMPARE(levels(step), QList<int>({ 7, 8, 9 }));
        // The copy still has all its values after the source was thinned out, cleared and filled
        // again, so it shares no level memory with it.
        QCOMPARE(levels(copy), QList<int>({ 1, 2, 3, 4, 5, 6, 70, 80, 90, 10, 11, 12 }));
    }

    // Copies of a step made in one arena each hold the source's levels, and keep them while the
    // other copies go, with a record added beyond their part; the arena goes back to be taken
    // by the next reservation of about its size, not by a much smaller one.
    void copiesShareAnArena()
    {
        CProjectDoc doc;
        // 512 channels a fixture on eight universes make the step large, 4096 levels, so that a
        // moderate number of copies reaches the arena's minimum size.
        CProjectProfile* wide = AddProfile(doc, QStringLiteral("X ").repeated(512));
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        QList<CPatchFixture*> fixtures;
        for (int u = 0; u < 8; ++u)
            fixtures << Patch(doc, wide, u, 0, u + 1);
        for (int a = 0; a < CDmxBank::Size; ++a)
            doc.edit().Set(a / CDmxBank::ChannelCount, a % CDmxBank::ChannelCount, quint8(a * 7));
        doc.SetSelection(fixtures);
        const CStep source(nullptr, doc);
        const auto levels = [](const CStep& of) {
            std::vector<quint8> all;
            for (const CStepFixture* record : of.Records())
                all.insert(all.end(), record->Values().begin(), record->Values().end());
            return all;
        };
        const size_t bytes = source.CopyBytes();
        // Enough copies for about three times the minimum. A quarter of them needs at most three
        // quarters of the minimum, and for so little Reserve gives no arena.
        const size_t copies = 3 * CStepArena::MinimumBytes / bytes;
        QVERIFY(!CStepArena::Reserve(copies / 4, bytes));
        std::shared_ptr<CStepArena> arena = CStepArena::Reserve(copies, bytes);
        QVERIFY(arena);
        // Kept for a comparison of addresses; it is not an owner and must not be used to reach the
        // arena once the steps are gone.
        const CStepArena* reserved = arena.get();
        const size_t size = arena->Size();
        std::vector<std::unique_ptr<CStep>> steps;
        for (size_t i = 0; i < copies; ++i)
            steps.push_back(std::make_unique<CStep>(source, nullptr, arena));
        // From here the steps alone keep the arena alive, which is what the test is after.
        arena.reset();
        CStep& kept = *steps[copies / 2];
        kept.AddRecord(Patch(doc, rgb, 9, 0, 9), nullptr, doc.edit());
        // Drops the copies before the kept one, then those after it. The reference stays good
        // because the vector moves the owning pointers and not the steps themselves.
        steps.erase(steps.begin(), steps.begin() + std::ptrdiff_t(copies / 2));
        steps.erase(steps.begin() + 1, steps.end());
        std::vector<quint8> expected = levels(source);
        for (int a = 0; a < 3; ++a)
            expected.push_back(doc.edit().At(9, a));
        QVERIFY(levels(kept) == expected);
        // The last copy goes, and with it the last owner of the arena, which can now be reserved
        // again.
        steps.clear();

        arena = CStepArena::Reserve(copies, bytes);
        QCOMPARE(arena.get(), reserved);
        // The whole size can be taken in one go, and then not one byte more: the reused arena
        // comes back empty, with nothing of the earlier copies still counted.
        QVERIFY(arena->Take(size));
        QVERIFY(!arena->Take(1));
        arena.reset();
        // Less than half of the first request, but still above the minimum, so an arena is given.
        // It has to be a smaller one, not the large one returned just before.
        arena = CStepArena::Reserve(copies / 2 - 1, bytes);
        QVERIFY(arena && arena->Size() < size);
    }

    // Every step of a program holds a record for every fixture the program uses. The test reaches
    // this in three ways: by inserting steps captured from different selections, by recording a
    // new fixture into one step, and by copying values from step to step.
    void programStepsHoldTheSameFixtures()
    {
        CProjectDoc doc;
        CProjectProfile* dimmer = AddProfile(doc, "D");
        CPatchFixture* a = Patch(doc, dimmer, 0, 0, 1);
        CPatchFixture* b = Patch(doc, dimmer, 0, 1, 2);
        CScene* program = doc.CreateProgram(0, "P");
        doc.SetSelection({ a });
        doc.edit().Set(0, 0, 10);
        program->InsertStep(0, nullptr, doc);
        doc.SetSelection({ b });
        doc.edit().Set(0, 1, 20);
        // Inserted at row 0, so the older step moves to row 1; the indices used below count on
        // that.
        CStep* second = program->InsertStep(0, nullptr, doc);
        QCOMPARE(program->Steps().first(), second);
        for (const CStep* step : program->Steps()) {
            QVERIFY(step->FindRecord(a));
            QVERIFY(step->FindRecord(b));
        }
        // A record that drives new channels spreads to every step.
        CPatchFixture* c = Patch(doc, dimmer, 0, 2, 3);
        doc.edit().Set(0, 2, 30);
        // The program is passed along so that its other steps can get a record for c too. Those
        // start at 0, and just the step recorded into takes the 30.
        program->Steps()[1]->RecordFixture(program, c, doc.edit());
        QVERIFY(program->Steps()[0]->FindRecord(c));
        QCOMPARE(program->Steps()[0]->FindRecord(c)->Values()[0], quint8(0));
        QCOMPARE(program->Steps()[1]->FindRecord(c)->Values()[0], quint8(30));

        // The source comes first and the target second. The first step had fixture a captured at
        // 10, and that value must arrive along with the 30 of c.
        program->CopyStepValues(program->Steps()[1], program->Steps()[0]);
        QCOMPARE(program->Steps()[0]->FindRecord(c)->Values()[0], quint8(30));
        QCOMPARE(program->Steps()[0]->FindRecord(a)->Values()[0], quint8(10));

        // A scene's steps are left alone.
        CScene* scene = AddScene(doc, "S", false, { a }, { 1, 2 });
        scene->CopyStepValues(scene->Steps()[0], scene->Steps()[1]);
        QCOMPARE(scene->Steps()[1]->Records()[0]->Values()[0], quint8(2));
    }

    void colorsAndPositionsGoToTheirChannels_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("rgb with white") << "R G B W P T" << QList<int> { 10, 20, 30, 40, 50, 60 };
        // Cyan, magenta and yellow are the complement of red, green and blue: 255 - 10 = 245, 235
        // and 225. The white value has no channel here and is dropped.
        QTest::newRow("cmy inverted") << "C M Y P T" << QList<int> { 245, 235, 225, 50, 60 };
        // The fine channels sit beside their coarse ones, so pan 50 with fine 5 and tilt 60 with
        // fine 6 give 50, 5, 60, 6. A profile without fine channels ignores the last two
        // arguments.
        QTest::newRow("16-bit") << "R G B P p T t" << QList<int> { 10, 20, 30, 50, 5, 60, 6 };
    }
    void colorsAndPositionsGoToTheirChannels()
    {
        QFETCH(QString, codes);
        QFETCH(QList<int>, expected);
        CProjectDoc doc;
        CProjectProfile* profile = AddProfile(doc, codes);
        CPatchFixture* f = Patch(doc, profile, 0, 0, 1);
        CStepFixture record(f, nullptr, nullptr);
        record.SetColor(0, 10, 20, 30, 40);
        record.SetPanTilt(0, 50, 60, 5, 6);
        record.SetColor(1, 1, 1, 1, 1); // no such group
        record.SetPanTilt(-1, 1, 1, 1, 1); // no such pair
        QCOMPARE(QList<int>(record.Values().begin(), record.Values().end()), expected);
    }

    // Selecting a step also marks it as edited, and the marks add up until the edited steps are
    // removed. The rows come back sorted and without repeats, whatever the order of selection.
    void editedStepsAreRemovedInRowOrder()
    {
        CProjectDoc doc;
        CScene* scene = AddScene(doc, "S", false, {}, { 0, 1, 2, 3, 4 });
        scene->SelectStep(3);
        scene->SelectStep(1);
        scene->SelectStep(3);
        // There is no row 9: the call leaves no current step and adds no mark, but the marks made
        // before stay.
        scene->SelectStep(9);
        QCOMPARE(scene->CurrentStep(), nullptr);
        CStep* current = scene->SelectStep(4);
        CStep* kept = scene->Steps()[0];
        QList<int> rows;
        QList<CStep*> taken = scene->RemoveEditedSteps(rows, false);
        QCOMPARE(rows, (QList<int> { 1, 3, 4 }));
        QCOMPARE(taken.size(), 3);
        QCOMPARE(taken.last(), current);
        QCOMPARE(scene->CurrentStep(), nullptr);
        QVERIFY(scene->EditedSteps().isEmpty());
        QCOMPARE(scene->Steps().size(), 2);
        QCOMPARE(scene->Steps()[0], kept);
        // With false the removed steps are handed over to the caller, who has to delete them.
        qDeleteAll(taken);
        scene->SelectStep(0);
        // With true no steps are handed back, just their rows. The list still held 1, 3, 4 from
        // the first call, so this also shows that it is emptied first.
        QVERIFY(scene->RemoveEditedSteps(rows, true).isEmpty());
        QCOMPARE(rows, QList<int> { 0 });
    }

    void stepStartTimes_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("start");
        QTest::newRow("none") << -1 << 0;
        QTest::newRow("first") << 0 << 100;
        // The start counts the fade and hold of the steps before and the step's own fade, so it is
        // the moment its hold begins: 1100 + 2200 + 300 = 3600.
        QTest::newRow("third") << 2 << (100 + 1000) + (200 + 2000) + 300;
    }
    void stepStartTimes()
    {
        QFETCH(int, current);
        QFETCH(int, start);
        CScene scene("S", false);
        for (int i = 1; i <= 3; ++i) {
            auto* step = new CStep();
            step->SetFade(i * 100);
            step->SetHold(i * 1000);
            scene.AppendStep(std::unique_ptr<CStep>(step));
        }
        scene.SelectStep(current);
        QCOMPARE(scene.StepStartTime(), start);
        QCOMPARE(scene.CurrentStepIndex(), current);
    }

    void timeFieldsIgnoreHours_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("ms");
        // 2 * 60000 + 3 * 1000 + 40 = 123040.
        QTest::newRow("fields") << QTime(0, 2, 3, 40) << 123040;
        QTest::newRow("hours dropped") << QTime(5, 0, 1, 0) << 1000;
        // An invalid QTime returns -1 for its fields, so adding them up unchecked would give a
        // negative time.
        QTest::newRow("invalid") << QTime() << 0;
    }
    void timeFieldsIgnoreHours()
    {
        QFETCH(QTime, time);
        QFETCH(int, ms);
        CScene scene("S", false);
        scene.SetFadeTime(time);
        CStep step;
        step.SetFadeTime(time);
        step.SetHoldTime(time);
        QCOMPARE(
            (QList<int> { scene.Fade(), step.Fade(), step.Hold() }), (QList<int> { ms, ms, ms }));
    }

    void matrixStepsTakeMembersWithSelectedBeams()
    {
        CProjectDoc doc;
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        CMatrix* matrix = doc.AddMatrix(rgb, 0, 3, 1);
        QList<CPatchFixture*> members;
        for (int i = 0; i < 3; ++i) {
            // The address comes first and the universe second here, the other way round from the
            // edit bank's Set below.
            members << doc.AddPatchFixture(i * 3, 0, i + 1, 0, "", rgb, false, false);
            matrix->AddMember(members.last());
            doc.edit().Set(0, i * 3, quint8(10 * (i + 1)));
        }
        members[0]->SetBeamSelection({ true });
        members[2]->SetBeamSelection({ true });
        // The selected fixture is the member whose beams are not selected, so the two sources of a
        // step cannot be mixed up: the matrix gives members 0 and 2, the selection gives member 1.
        doc.SetSelection({ members[1] });
        CScene* scene = doc.CreateScene(0, "S");
        CStep fromMatrix(scene, 200, 300, matrix, doc);
        QCOMPARE(fromMatrix.Fade(), 200);
        QCOMPARE(fromMatrix.Hold(), 300);
        QCOMPARE(fromMatrix.Records().size(), 2);
        QCOMPARE(fromMatrix.Records()[1]->Fixture(), members[2]);
        QCOMPARE(fromMatrix.Records()[1]->Values()[0], quint8(30));
        CStep fromSelection(scene, 0, 0, nullptr, doc);
        QCOMPARE(fromSelection.Records().size(), 1);
        QCOMPARE(fromSelection.Records()[0]->Fixture(), members[1]);
        // The fixture added here is patched outside the matrix, so the selection is more than the
        // matrix. Below, a member alone with the matrix counts as matrix only, and without a
        // selected matrix nothing does.
        doc.SetSelection(doc.selectedFixtures() + QList { Patch(doc, rgb, 0, 20, 9) }, { matrix });
        QVERIFY(!doc.SelectionIsMatrixOnly());
        doc.SetSelection({ members[0] }, doc.selectedMatrices());
        QVERIFY(doc.SelectionIsMatrixOnly());
        doc.SetSelection(doc.selectedFixtures());
        QVERIFY(!doc.SelectionIsMatrixOnly());
    }

    // A copy takes what the scene plays and where it goes next, but not what starts it: with the
    // triggers copied too, one key or note would fire both scenes.
    void copiesTakeStepsButNoTriggers()
    {
        CProjectDoc doc;
        CProjectProfile* dimmer = AddProfile(doc, "D");
        CPatchFixture* f = Patch(doc, dimmer, 0, 7, 1);
        CScene* source = AddScene(doc, "P", true, { f }, { 50, 60 });
        CScene* target = doc.CreateProgram(1, "T");
        source->SetJump(false, target, -1);
        source->SetLoopCount(4);
        source->SetFade(800);
        source->SetSpare(12);
        source->SetShortcut("B");
        source->SetMidiTrigger("1|0|60|0|127");
        {
            CSaTrigger trigger = source->SaTrigger();
            trigger.button = 3;
            source->SetSaTrigger(trigger);
        }
        // A blackout forces the dimmer past any fade.
        CLiveRender blackout;
        blackout.liveOn = true;
        blackout.blackout = true;
        CDmxBank bank;
        source->Steps()[0]->Render(bank, blackout);
        // Makes sure that rendering left marks in the source's bank; otherwise the check below for
        // an empty bank in the copy would prove nothing.
        QVERIFY(!(source->NoFade() == CDmxBank()));
        CScene copy(*source, "P_copy_1");
        QCOMPARE(copy.Name(), QStringLiteral("P_copy_1"));
        QCOMPARE(copy.JumpTarget(), target);
        QCOMPARE(copy.LoopCount(), qint16(4));
        QCOMPARE(copy.Fade(), 800);
        QCOMPARE(copy.Spare(), 12);
        QVERIFY(!copy.HasTrigger());
        QCOMPARE(copy.SaTrigger().button, -1);
        QCOMPARE(copy.Activation(), source->Activation());
        QCOMPARE(copy.NoFade(), CDmxBank());
        QCOMPARE(copy.Steps().size(), 2);
        QVERIFY(copy.Steps()[0] != source->Steps()[0]);
        QCOMPARE(copy.Steps()[1]->Records()[0]->Values()[0], quint8(60));
        // The copied records must point to the new scene and not to the one they came from.
        QCOMPARE(copy.Steps()[1]->Records()[0]->Scene(), &copy);
    }
};

// The moc output has to follow the class, because a class with Q_OBJECT defined in a source file
// has no header from which it could be built separately.
BV_TEST_MAIN(TestScene)
#include "tst_scene.moc"
