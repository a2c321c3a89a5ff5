#include "common/bvtest.h"
#include "docfixtures.h"

#include "core/playhost.h"

using namespace DocFixtures;

namespace {

class CRecordingPlayHost : public CPlayHost, public CLiveButtonsHost
{
public:
    void BeginPlayMode(bool isProgram, int shownTime) override
    {
        calls << QStringLiteral("begin %1 %2").arg(isProgram).arg(shownTime);
    }
    void EndPlayMode() override { calls << QStringLiteral("end"); }
    void ShowPlayTime(int ms) override { shownTime = ms; }
    void SelectCurrentStep() override { calls << QStringLiteral("step"); }
    void SelectCurrentItem(bool isProgram) override
    {
        calls << QStringLiteral("item %1").arg(isProgram);
    }
    void MarkPlaying(bool programs, CScene* from, CScene* to) override
    {
        calls << QStringLiteral("mark %1 %2 %3").arg(programs).arg(from->Name(), to->Name());
    }
    void UnmarkPlaying(bool programs, CScene* item) override
    {
        calls << QStringLiteral("unmark %1 %2").arg(programs).arg(item->Name());
    }

    QStringList calls;
    int shownTime = -1;
};

// A step of the given fade and hold whose records set each fixture to its list of levels.
CStep* AddStep(
    CScene* scene, int fade, int hold, const QList<QPair<CPatchFixture*, QList<int>>>& levels)
{
    auto* step = new CStep();
    step->SetFade(fade);
    step->SetHold(hold);
    for (const auto& [fixture, values] : levels) {
        auto* record = new CStepFixture(fixture, scene, nullptr);
        std::vector<quint8> bytes(values.begin(), values.end());
        record->CopyLevels(bytes.data(), int(bytes.size()));
        record->ActivateUsed();
        step->AdoptRecord(std::unique_ptr<CStepFixture>(record));
    }
    scene->AppendStep(std::unique_ptr<CStep>(step));
    scene->UpdateDuration();
    return step;
}

QList<int> Levels(const CDmxBank& bank, int universe, int address, int count)
{
    QList<int> levels;
    for (int i = 0; i < count; ++i)
        levels << bank.At(universe, address + i);
    return levels;
}

CScene* FindItem(const CProjectDoc& doc, const QString& name)
{
    for (const auto* list : { &doc.scenes(), &doc.programs() }) {
        for (CScene* scene : *list) {
            if (scene->Name() == name)
                return scene;
        }
    }
    return nullptr;
}

QString NameOf(const CScene* scene)
{
    return scene ? scene->Name() : QString();
}

} // namespace

class TestPlayback : public QObject
{
    Q_OBJECT

private slots:
    void adjustBySetting_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<bool>("liveOn");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("expected");
        QTest::newRow("normal") << 50 << true << 40 << 40;
        QTest::newRow("slowest") << 0 << true << 40 << 2;
        QTest::newRow("slowest, long time") << 0 << true << 1000 << 50;
        QTest::newRow("quarter") << 25 << true << 100 << 52;
        QTest::newRow("three quarters") << 75 << true << 40 << 220;
        QTest::newRow("fastest") << 100 << true << 40 << 400;
        QTest::newRow("fastest adds a constant") << 100 << true << 0 << 360;
        QTest::newRow("editing plays at normal speed") << 100 << false << 40 << 40;
    }
    void adjustBySetting()
    {
        QFETCH(int, speed);
        QFETCH(bool, liveOn);
        QFETCH(int, ms);
        QFETCH(int, expected);
        CProjectDoc doc;
        doc.Player().SetSpeed(speed);
        doc.Player().SetLiveOn(liveOn);
        QCOMPARE(doc.Player().AdjustBySetting(ms), expected);
    }

    // Two dimmers (0 and 1) and a 16-bit moving head at 10: step 1 holds 80 ms, step 2 fades
    // in 320 ms (a quarter of it per 80 ms) and drops the second dimmer, which fades to 0.
    void fadesBetweenSteps_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QList<int>>("expected"); // dimmers, pan, pan fine, tilt, tilt fine
        QTest::newRow("rendered at start") << 0 << QList<int> { 100, 80, 0x11, 0, 255, 255 };
        QTest::newRow("end of the hold") << 3 << QList<int> { 100, 80, 0x11, 0, 255, 255 };
        QTest::newRow("quarter") << 4 << QList<int> { 125, 60, 20, 192, 191, 255 };
        QTest::newRow("three eighths") << 5 << QList<int> { 137, 50, 22, 160, 159, 255 };
        QTest::newRow("midpoint") << 6 << QList<int> { 150, 40, 24, 128, 127, 255 };
        QTest::newRow("seven eighths") << 9 << QList<int> { 187, 10, 30, 32, 31, 255 };
        QTest::newRow("end of the fade") << 10 << QList<int> { 200, 0, 32, 0, 0, 0 };
        QTest::newRow("hold of step 2") << 11 << QList<int> { 200, 0, 32, 0, 0, 0 };
    }
    void fadesBetweenSteps()
    {
        QFETCH(int, ticks);
        QFETCH(QList<int>, expected);
        CProjectDoc doc;
        CRecordingPlayHost host;
        doc.Player().SetPlayHost(&host);
        CProjectProfile* dimmer = AddProfile(doc, "D");
        CProjectProfile* head = AddProfile(doc, "P p T t", "Head.vxp");
        CPatchFixture* a = Patch(doc, dimmer, 0, 0, 1);
        CPatchFixture* b = Patch(doc, dimmer, 0, 1, 2);
        CPatchFixture* h = Patch(doc, head, 0, 10, 3);
        doc.ResetView(false);
        CScene* scene = doc.CreateScene(0, "Fades");
        AddStep(scene, 0, 80, { { a, { 100 } }, { b, { 80 } }, { h, { 0x11, 0, 255, 255 } } });
        AddStep(scene, 320, 80, { { a, { 200 } }, { h, { 0x20, 0, 0, 0 } } });
        doc.SetCurrentItem(scene);
        QVERIFY(doc.Player().StartScene(false, false));
        for (int i = 0; i < ticks; ++i)
            doc.Player().Tick(40);
        QList<int> levels = Levels(doc.edit(), 0, 0, 2) + Levels(doc.edit(), 0, 10, 4);
        QCOMPARE(levels, expected);
        QVERIFY(doc.Player().playing());
    }

    void stepsShorterThanATick_data()
    {
        QTest::addColumn<QList<int>>("fades"); // of steps 2, 3 and 4
        QTest::addColumn<QList<int>>("holds");
        QTest::addColumn<QList<int>>("levels"); // after ticks 3 and 4
        QTest::newRow("two short steps passed in one tick")
            << QList<int> { 0, 0, 0 } << QList<int> { 10, 10, 80 } << QList<int> { 10, 40 };
        QTest::newRow("two-tick fade blended")
            << QList<int> { 160, 0, 0 } << QList<int> { 80, 80, 80 } << QList<int> { 10, 15 };
    }
    void stepsShorterThanATick()
    {
        QFETCH(QList<int>, fades);
        QFETCH(QList<int>, holds);
        QFETCH(QList<int>, levels);
        CProjectDoc doc;
        CPatchFixture* f = Patch(doc, AddProfile(doc, "D"), 0, 0, 1);
        doc.ResetView(false);
        CScene* scene = doc.CreateScene(0, "Short");
        AddStep(scene, 0, 80, { { f, { 10 } } });
        for (int i = 0; i < 3; ++i)
            AddStep(scene, fades[i], holds[i], { { f, { 20 + 10 * i } } });
        doc.SetCurrentItem(scene);
        QVERIFY(doc.Player().StartScene(false, false));
        QList<int> seen;
        for (int tick = 1; tick <= 4; ++tick) {
            doc.Player().Tick(40);
            if (tick >= 3)
                seen << doc.edit().At(0, 0);
        }
        QCOMPARE(seen, levels);
    }

    void startsAtTheSelectedStep()
    {
        CProjectDoc doc;
        CRecordingPlayHost host;
        doc.Player().SetPlayHost(&host);
        CPatchFixture* f = Patch(doc, AddProfile(doc, "D"), 0, 0, 1);
        doc.ResetView(false);
        CScene* scene = doc.CreateScene(0, "Third");
        AddStep(scene, 0, 80, { { f, { 10 } } });
        AddStep(scene, 0, 80, { { f, { 20 } } });
        AddStep(scene, 160, 80, { { f, { 30 } } });
        scene->SelectStep(2);
        doc.SetCurrentItem(scene);
        doc.edit().Set(0, 0, 200);
        QVERIFY(doc.Player().StartScene(false, false));
        // Rendered at once, and its own fade is not played.
        QCOMPARE(doc.edit().At(0, 0), 30);
        doc.Player().Tick(40);
        QCOMPARE(doc.edit().At(0, 0), 30);
        QCOMPARE(scene->Elapsed(), 360);
        QCOMPARE(host.calls.first(), "begin 0 0");
        QVERIFY(doc.Player().playing() && doc.busy());
    }

    void refusesWhatCannotPlay_data()
    {
        QTest::addColumn<int>("hold");
        QTest::addColumn<int>("fade");
        QTest::addColumn<int>("loops");
        QTest::addColumn<bool>("starts");
        QTest::newRow("one step, no hold, once") << 0 << 100 << 1 << false;
        QTest::newRow("one step, no hold, for ever") << 0 << 100 << 0 << true;
        QTest::newRow("one step, no time at all") << 0 << 0 << 0 << false;
        QTest::newRow("one step with a hold") << 1 << 0 << 1 << true;
    }
    void refusesWhatCannotPlay()
    {
        QFETCH(int, hold);
        QFETCH(int, fade);
        QFETCH(int, loops);
        QFETCH(bool, starts);
        CProjectDoc doc;
        CPatchFixture* f = Patch(doc, AddProfile(doc, "D"), 0, 0, 1);
        CScene* scene = doc.CreateScene(0, "One");
        AddStep(scene, fade, hold, { { f, { 10 } } });
        scene->SetLoopCount(qint16(loops));
        doc.SetCurrentItem(nullptr);
        QVERIFY(!doc.Player().StartScene(false, false));
        doc.SetCurrentItem(scene);
        QCOMPARE(doc.Player().StartScene(false, false), starts);
        QCOMPARE(doc.Player().playing(), starts);
        QCOMPARE(doc.Player().MainPlayState() != nullptr, starts);
    }

    // Scene A (10 then 20, 80 ms each) ends its pass on every fourth tick; B fades in over
    // 160 ms to 50; C cannot play.
    void loopsAndEndActions_data()
    {
        QTest::addColumn<int>("loops");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("ticks");
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("live");
        QTest::newRow("three passes, then stop")
            << 3 << "stop" << QList<int> { 4, 5, 12, 13 } << QList<int> { 20, 10, 20, 20 } << false
            << "A" << false;
        QTest::newRow("for ever") << 0 << "stop" << QList<int> { 4, 5, 40, 41 }
                                  << QList<int> { 20, 10, 20, 10 } << true << "A" << false;
        QTest::newRow("jump to the target, faded in")
            << 1 << "target" << QList<int> { 4, 5, 6, 8, 9 } << QList<int> { 20, 27, 35, 50, 50 }
            << true << "B" << false;
        QTest::newRow("jump to the next scene")
            << 1 << "next" << QList<int> { 4, 5, 6 } << QList<int> { 20, 27, 35 } << true << "B"
            << false;
        QTest::newRow("target that cannot play stops")
            << 1 << "unplayable" << QList<int> { 4, 5 } << QList<int> { 20, 20 } << false << "A"
            << false;
        QTest::newRow("live: three passes, then stop, zeroed")
            << 3 << "stop" << QList<int> { 4, 5, 12, 13 } << QList<int> { 20, 10, 20, 0 } << false
            << "A" << true;
        QTest::newRow("live: jump to the target, faded in")
            << 1 << "target" << QList<int> { 4, 5, 6 } << QList<int> { 20, 27, 35 } << true << "B"
            << true;
        QTest::newRow("live: target that cannot play stops, zeroed")
            << 1 << "unplayable" << QList<int> { 4, 5 } << QList<int> { 20, 0 } << false << "A"
            << true;
    }
    void loopsAndEndActions()
    {
        QFETCH(int, loops);
        QFETCH(QString, action);
        QFETCH(QList<int>, ticks);
        QFETCH(QList<int>, levels);
        QFETCH(bool, playing);
        QFETCH(QString, item);
        QFETCH(bool, live);
        CProjectDoc doc;
        CRecordingPlayHost host;
        doc.Player().SetPlayHost(&host);
        doc.Player().SetLiveOn(live);
        CPatchFixture* f = Patch(doc, AddProfile(doc, "D"), 0, 0, 1);
        doc.ResetView(false);
        CScene* a = doc.CreateScene(0, "A");
        AddStep(a, 0, 80, { { f, { 10 } } });
        AddStep(a, 0, 80, { { f, { 20 } } });
        a->SetLoopCount(qint16(loops));
        CScene* b = doc.CreateScene(1, "B");
        AddStep(b, 0, 80, { { f, { 50 } } });
        b->SetFade(160);
        CScene* c = doc.CreateScene(2, "C");
        AddStep(c, 0, 0, { { f, { 90 } } });
        c->SetLoopCount(1);
        a->SetJump(action == "next",
            action == "target"           ? b
                : action == "unplayable" ? c
                                         : nullptr,
            -1);
        doc.SetCurrentItem(a);
        QVERIFY(doc.Player().StartScene(false, live));
        QList<int> seen;
        for (int tick = 1; tick <= ticks.last(); ++tick) {
            doc.Player().Tick(40);
            if (ticks.contains(tick))
                seen << doc.edit().At(0, 0);
        }
        QCOMPARE(seen, levels);
        QCOMPARE(doc.Player().playing(), playing);
        QCOMPARE(NameOf(doc.currentItem()), item);
        // Only play started from the lists ends the main window's play mode.
        QCOMPARE(host.calls.contains("end"), !playing && !live);
        if (playing)
            QCOMPARE(NameOf(doc.Player().MainPlayState()->scene), item);
    }

    void speedScalesLiveTime_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("elapsed");
        QTest::newRow("live, slowest") << true << 0 << 2;
        QTest::newRow("live, normal") << true << 50 << 40;
        QTest::newRow("live, fastest") << true << 100 << 400;
        QTest::newRow("editing ignores the live speed") << false << 100 << 40;
    }
    void speedScalesLiveTime()
    {
        QFETCH(bool, live);
        QFETCH(int, speed);
        QFETCH(int, elapsed);
        CProjectDoc doc;
        CPatchFixture* f = Patch(doc, AddProfile(doc, "D"), 0, 0, 1);
        CScene* scene = doc.CreateScene(0, "S");
        AddStep(scene, 0, 10000, { { f, { 10 } } });
        doc.Player().SetLiveOn(live);
        doc.Player().SetSpeed(speed);
        doc.SetCurrentItem(scene);
        QVERIFY(doc.Player().StartScene(false, live));
        doc.Player().Tick(40);
        QCOMPARE(scene->Elapsed(), elapsed);
    }

    void deletingAPlayingItemStopsIt()
    {
        CProjectDoc doc;
        CPatchFixture* f = Patch(doc, AddProfile(doc, "D"), 0, 0, 1);
        doc.ResetView(false);
        AddScene(doc, "S", false, { f }, { 100 });
        CScene* program = AddScene(doc, "P", true, { f }, { 200 });
        doc.Player().SetLiveOn(true);
        doc.SetCurrentItem(doc.scenes()[0]);
        QVERIFY(doc.Player().StartScene(false, true));
        doc.SetCurrentItem(program);
        QVERIFY(doc.Player().StartScene(true, true));
        doc.Player().QueueStop(program, false);
        bool changed = false;
        QVERIFY(doc.DeleteScene(0, changed));
        QVERIFY(doc.DeleteProgram(0));
        QVERIFY(!doc.Player().MainPlayState());
        QVERIFY(doc.Player().ExtraPlayStates().isEmpty());
        QVERIFY(doc.Player().stopQueue().isEmpty());
        QVERIFY(!doc.Player().playing() && !doc.busy());
        doc.Player().Tick(40);
    }

    // List: A, B (not on the live board), C (cannot play), D, E.
    void jumps_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("liveOnly");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("playing");
        QTest::addColumn<int>("queued");
        QTest::newRow("live next skips what the board cannot play") << "A" << 1 << true << "D"
                                                                    << "D" << 0;
        QTest::newRow("live previous wraps") << "A" << -1 << true << "E"
                                             << "E" << 0;
        QTest::newRow("next") << "A" << 1 << false << "B"
                              << "B" << 0;
        QTest::newRow("next wraps") << "E" << 1 << false << "A"
                                    << "A" << 0;
        QTest::newRow("previous") << "D" << -1 << false << "C"
                                  << "D" << 1;
    }
    void jumps()
    {
        QFETCH(QString, from);
        QFETCH(int, direction);
        QFETCH(bool, liveOnly);
        QFETCH(QString, item);
        QFETCH(QString, playing);
        QFETCH(int, queued);
        CProjectDoc doc;
        CPatchFixture* f = Patch(doc, AddProfile(doc, "D"), 0, 0, 1);
        for (const QString name : { "A", "B", "C", "D", "E" }) {
            CScene* scene = doc.CreateScene(int(doc.scenes().size()), name);
            AddStep(scene, 0, name == "C" ? 0 : 80, { { f, { 10 } } });
            scene->SetLoopCount(name == "C" ? 1 : 0);
            scene->SetOnLiveBoard(name != "B");
        }
        CScene* start = FindItem(doc, from);
        doc.SetCurrentItem(start);
        QVERIFY(doc.Player().StartScene(false, liveOnly));
        if (direction > 0)
            doc.Player().JumpToNextScene(start, false, liveOnly);
        else
            doc.Player().JumpToPreviousScene(start, false, liveOnly);
        // A jump to what cannot play keeps the old item and queues a stop.
        QCOMPARE(NameOf(doc.currentItem()), queued ? from : item);
        QCOMPARE(NameOf(doc.Player().MainPlayState()->scene), playing);
        QCOMPARE(doc.Player().stopQueue().size(), queued);
    }

    // Live: scene S sets three dimmers to 100; program P1 drives the second at 200, P2 the
    // third at 150.
    void stopQueue_data()
    {
        QTest::addColumn<QStringList>(
            "stops"); // name (or empty for the main scene) and "!" to stop all
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QStringList>("extras");
        QTest::newRow("nothing stopped") << QStringList {} << QList<int> { 100, 200, 150 } << true
                                         << "S" << QStringList { "P1", "P2" };
        QTest::newRow("one program") << QStringList { "P1" } << QList<int> { 100, 100, 150 } << true
                                     << "S" << QStringList { "P2" };
        QTest::newRow("the scene, programs play on")
            << QStringList { "S" } << QList<int> { 0, 200, 150 } << true << ""
            << QStringList { "P1", "P2" };
        QTest::newRow("everything by name, zeroed")
            << QStringList { "P1", "S", "P2" } << QList<int> { 0, 0, 0 } << false << ""
            << QStringList {};
        QTest::newRow("main scene first drops the rest, keeps the levels") << QStringList { "",
            "P1" } << QList<int> { 100, 200, 150 } << false << "" << QStringList { "P1", "P2" };
        QTest::newRow("stop all") << QStringList { "!" } << QList<int> { 100, 200, 150 } << false
                                  << "" << QStringList {};
        QTest::newRow("stop all survives a later plain stop")
            << QStringList { "!", "P1" } << QList<int> { 100, 200, 150 } << false << ""
            << QStringList {};
    }
    void stopQueue()
    {
        QFETCH(QStringList, stops);
        QFETCH(QList<int>, levels);
        QFETCH(bool, playing);
        QFETCH(QString, main);
        QFETCH(QStringList, extras);
        CProjectDoc doc;
        CRecordingPlayHost host;
        doc.Player().SetLiveButtons(&host);
        CProjectProfile* dimmer = AddProfile(doc, "D");
        QList<CPatchFixture*> f;
        for (int i = 0; i < 3; ++i)
            f << Patch(doc, dimmer, 0, i, i + 1);
        doc.ResetView(false);
        CScene* s = AddScene(doc, "S", false, f, { 100 });
        CScene* p1 = AddScene(doc, "P1", true, { f[1] }, { 200 });
        CScene* p2 = AddScene(doc, "P2", true, { f[2] }, { 150 });
        doc.Player().SetLiveOn(true);
        doc.SetCurrentItem(s);
        QVERIFY(doc.Player().StartScene(false, true));
        for (CScene* program : { p1, p2 }) {
            doc.SetCurrentItem(program);
            QVERIFY(doc.Player().StartScene(true, true));
        }
        doc.Player().Tick(40);
        for (const QString& stop : stops) {
            const bool all = stop == "!";
            doc.Player().QueueStop(all || stop.isEmpty() ? nullptr : FindItem(doc, stop), all);
        }
        doc.Player().Tick(40);
        QCOMPARE(Levels(doc.edit(), 0, 0, 3), levels);
        QCOMPARE(doc.Player().playing(), playing);
        QCOMPARE(
            NameOf(doc.Player().MainPlayState() ? doc.Player().MainPlayState()->scene : nullptr),
            main);
        QStringList left;
        for (const CPlayState* play : doc.Player().ExtraPlayStates())
            left << play->scene->Name();
        QCOMPARE(left, extras);
        QVERIFY(doc.Player().stopQueue().isEmpty());
        QVERIFY(!doc.Player().stopPending() && !doc.Player().stopAllPending());
    }

    void liveRender_data()
    {
        QTest::addColumn<QString>("codes"); // empty: a one-channel patch cell
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QString>("controls");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("dimmer 100: colours and dimmer, not white or pan")
            << "R G B W P D" << QList<int> { 128, 128, 128, 128, 128, 0 } << "dimmer 100"
            << QList<int> { 255, 255, 255, 128, 128, 0 };
        QTest::newRow("dimmer 25") << "R G B W P D" << QList<int> { 200, 200, 200, 200, 200, 200 }
                                   << "dimmer 25" << QList<int> { 100, 100, 100, 200, 200, 100 };
        QTest::newRow("dimmer 75")
            << "D" << QList<int> { 100 } << "dimmer 75" << QList<int> { 177 };
        QTest::newRow("blackout") << "R G B W P D X"
                                  << QList<int> { 100, 100, 100, 100, 100, 100, 100 } << "blackout"
                                  << QList<int> { 0, 0, 0, 0, 100, 0, 100 };
        QTest::newRow("blackout, cyan magenta yellow")
            << "C M Y D" << QList<int> { 100, 100, 100, 100 } << "blackout"
            << QList<int> { 255, 255, 255, 0 };
        QTest::newRow("blackout, patch cell")
            << "" << QList<int> { 100 } << "blackout" << QList<int> { 0 };
        QTest::newRow("colour override") << "R G B W" << QList<int> { 100, 100, 100, 100 }
                                         << "override" << QList<int> { 10, 20, 30, 40 };
        QTest::newRow("colour override, cyan magenta yellow")
            << "C M Y" << QList<int> { 100, 100, 100 } << "override"
            << QList<int> { 245, 235, 225 };
        QTest::newRow("blackout wins over the override")
            << "R G B" << QList<int> { 100, 100, 100 } << "blackout override"
            << QList<int> { 0, 0, 0 };
        QTest::newRow("beam-on") << "D R G B" << QList<int> { 0, 0, 0, 0 } << "beam"
                                 << QList<int> { 255, 255, 255, 255 };
        QTest::newRow("beam-on, dimmer default")
            << "D R G B" << QList<int> { 0, 0, 0, 0 } << "beam default"
            << QList<int> { 200, 255, 255, 255 };
        QTest::newRow("beam-on, cyan magenta yellow")
            << "C M Y" << QList<int> { 50, 50, 50 } << "beam" << QList<int> { 0, 0, 0 };
        QTest::newRow("beam-on wins over blackout")
            << "R G B D" << QList<int> { 50, 50, 50, 50 } << "beam blackout"
            << QList<int> { 255, 255, 255, 255 };
    }
    void liveRender()
    {
        QFETCH(QString, codes);
        QFETCH(QList<int>, values);
        QFETCH(QString, controls);
        QFETCH(QList<int>, expected);
        CProjectDoc doc;
        CPatchFixture* f = nullptr;
        if (codes.isEmpty()) {
            f = doc.PatchCell(7, 1);
        } else {
            CProjectProfile* profile = AddProfile(doc, codes);
            if (controls.contains("default")) {
                CProfilePreset* preset = profile->Modes()[0][0]->Presets()[0].get();
                preset->SetDefault(true);
                preset->SetDmxDefault(200);
            }
            f = Patch(doc, profile, 1, 7, 1);
        }
        doc.ResetView(false);
        CScene* scene = doc.CreateScene(0, "Live");
        AddStep(scene, 0, 1000, { { f, values } });
        doc.Player().SetLiveOn(true);
        doc.Player().SetBlackout(controls.contains("blackout"));
        doc.Player().SetColorOverride(controls.contains("override"));
        doc.Player().SetOverrideColor(10, 20, 30, 40);
        doc.Player().SetBeamOn(controls.contains("beam"));
        if (controls.startsWith("dimmer"))
            doc.Player().SetDimmer(controls.section(' ', 1).toInt());
        doc.SetCurrentItem(scene);
        QVERIFY(doc.Player().StartScene(false, true));
        doc.Player().Tick(40);
        QCOMPARE(Levels(doc.edit(), 1, 7, int(expected.size())), expected);
    }

    // The fade from a blacked-out step takes the blackout levels at once.
    void blackoutIsNotFaded()
    {
        CProjectDoc doc;
        CPatchFixture* f = Patch(doc, AddProfile(doc, "D X"), 0, 0, 1);
        doc.ResetView(false);
        CScene* scene = doc.CreateScene(0, "Dark");
        AddStep(scene, 0, 1000, { { f, { 200, 0 } } });
        AddStep(scene, 400, 1000, { { f, { 200, 200 } } });
        doc.Player().SetLiveOn(true);
        doc.SetCurrentItem(scene);
        QVERIFY(doc.Player().StartScene(false, true));
        for (int i = 0; i < 29; ++i)
            doc.Player().Tick(40);
        doc.Player().SetBlackout(true);
        doc.Player().Tick(40);
        // Halfway through the fade of step 2: the gobo blends, the dimmer is dark at once.
        QCOMPARE(Levels(doc.edit(), 0, 0, 2), (QList<int> { 0, 100 }));
    }

    void mixOutput_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<bool>("pan");
        QTest::addColumn<bool>("tilt");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("16-bit pan")
            << "P p T t" << true << false << true << QList<int> { 245, 235, 30, 40 };
        QTest::newRow("16-bit tilt, universe not active")
            << "P p T t" << false << true << false << QList<int> { 0, 0, 225, 215 };
        QTest::newRow("first pair without fine channels")
            << "P T P p T t" << true << false << true << QList<int> { 245, 20, 225, 215, 50, 60 };
        QTest::newRow("no inversion")
            << "P p T t" << false << false << true << QList<int> { 10, 20, 30, 40 };
    }
    void mixOutput()
    {
        QFETCH(QString, codes);
        QFETCH(bool, pan);
        QFETCH(bool, tilt);
        QFETCH(bool, active);
        QFETCH(QList<int>, expected);
        CProjectDoc doc;
        CProjectProfile* profile = AddProfile(doc, codes);
        // A pair per beam.
        profile->SetBeams(std::vector<CBeamPosition>(size_t(codes.count('P'))));
        profile->AnalyseMode();
        doc.AddPatchFixture(100, 3, 1, -1, "Head", profile, pan, tilt);
        doc.ResetView(false);
        doc.SetUniverseActive(3, active);
        for (int i = 0; i < int(expected.size()); ++i)
            doc.edit().Set(3, 100 + i, quint8(10 * (i + 1)));
        doc.Player().MixOutput();
        QCOMPARE(Levels(doc.output(), 3, 100, int(expected.size())), expected);
    }

    // Programs beside a live scene fade only the channels they drive.
    void programsFadeOnlyTheirChannels()
    {
        CProjectDoc doc;
        CProjectProfile* profile = AddProfile(doc, "R G B D");
        CPatchFixture* f = Patch(doc, profile, 0, 0, 1);
        doc.ResetView(false);
        CScene* scene = AddScene(doc, "S", false, { f }, { 100 });
        CScene* program = doc.CreateProgram(0, "P");
        AddStep(program, 0, 320, { { f, { 0, 0, 0, 40 } } });
        AddStep(program, 320, 320, { { f, { 0, 0, 0, 200 } } });
        doc.Player().SetLiveOn(true);
        doc.SetCurrentItem(scene);
        QVERIFY(doc.Player().StartScene(false, true));
        doc.SetCurrentItem(program);
        QVERIFY(doc.Player().StartScene(true, true));
        QList<QList<int>> seen;
        for (int tick = 1; tick <= 16; ++tick) {
            doc.Player().Tick(40);
            if (tick == 1 || tick == 10 || tick == 16)
                seen << Levels(doc.edit(), 0, 0, 4);
        }
        // Step 2 starts after tick 9: tick 10 blends a quarter, tick 16 the whole way.
        QCOMPARE(seen,
            (QList<QList<int>> {
                { 100, 100, 100, 40 }, { 100, 100, 100, 80 }, { 100, 100, 100, 200 } }));
    }

    // Where fixtures overlap, a scene's fade writes each place as the last of them does: a
    // fixture patched later over a pair's fine byte blends it on its own, and a patch cell
    // blends like a dimmer. A pair of 10.0 fading to 11.0 stands at 10.128 halfway; the plain
    // bytes stand at 10 and 0.
    void sceneFadeWhereFixturesOverlap_data()
    {
        QTest::addColumn<bool>("dimmerOverFine");
        QTest::addColumn<bool>("dimmerFirst");
        QTest::addColumn<QList<int>>("expected"); // pan, pan fine, cell
        QTest::newRow("pair alone") << false << false << QList<int> { 10, 128, 50 };
        QTest::newRow("plain fixture over the fine byte")
            << true << false << QList<int> { 10, 0, 50 };
        QTest::newRow("pair over a plain fixture") << true << true << QList<int> { 10, 128, 50 };
    }
    void sceneFadeWhereFixturesOverlap()
    {
        QFETCH(bool, dimmerOverFine);
        QFETCH(bool, dimmerFirst);
        QFETCH(QList<int>, expected);
        CProjectDoc doc;
        CProjectProfile* head = AddProfile(doc, "P p", "Head.vxp");
        CProjectProfile* dimmer = AddProfile(doc, "D");
        CPatchFixture* d = dimmerOverFine && dimmerFirst ? Patch(doc, dimmer, 0, 11, 2) : nullptr;
        CPatchFixture* h = Patch(doc, head, 0, 10, 1);
        if (dimmerOverFine && !dimmerFirst)
            d = Patch(doc, dimmer, 0, 11, 2);
        CPatchFixture* cell = doc.PatchCell(20, 0);
        doc.ResetView(false);
        CScene* scene = doc.CreateScene(0, "Overlaps");
        QList<QPair<CPatchFixture*, QList<int>>> from { { h, { 10, 0 } }, { cell, { 0 } } };
        QList<QPair<CPatchFixture*, QList<int>>> to { { h, { 11, 0 } }, { cell, { 100 } } };
        if (d) {
            from << qMakePair(d, QList<int> { 0 });
            to << qMakePair(d, QList<int> { 0 });
        }
        AddStep(scene, 0, 80, from);
        AddStep(scene, 320, 80, to);
        doc.SetCurrentItem(scene);
        QVERIFY(doc.Player().StartScene(false, false));
        for (int i = 0; i < 6; ++i) // to the midpoint of the fade
            doc.Player().Tick(40);
        QCOMPARE(Levels(doc.edit(), 0, 10, 2) + Levels(doc.edit(), 0, 20, 1), expected);
    }
};

BV_TEST_MAIN(TestPlayback)
#include "tst_playback.moc"
