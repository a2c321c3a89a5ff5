// The show's tick without any window: the order of its steps in each mode, the measured tick
// length, and the frames and trigger polls of a simulated interface.

#include "common/bvtest.h"
#include "common/tickmodes.h"
#include "core/showhooks.h"
#include "core/showoutput.h"
#include "devices/simulatedrig.h"
#include "docfixtures.h"

using namespace DocFixtures;

namespace {

// Stands behind the hooks of the tick and writes down what it is asked.
class CHooks : public CEffectPreview, public CViewTimer, public CLevelsRefresh
{
public:
    void PreviewTick(int ms) override { calls << QStringLiteral("preview %1").arg(ms); }
    void OnTimer() override { calls << "view"; }
    void Refresh() override { calls << "levels"; }

    QStringList calls;
};

// One simulated interface opened as at start-up, and a document playing a dimmer in universe
// 0 from 40 up to 240 (a step of 120 ms, then a 400 ms fade).
struct COutputRig
{
    COutputRig()
    {
        devices.Attach(QStringLiteral("Brivane 512"), QStringLiteral("BVTEST000001"));
        if (!devices.OpenAll())
            qFatal("the simulated interface does not open");
        CPatchFixture* dimmer = Patch(doc, AddProfile(doc, "D"), 0, 0, 1);
        scene = AddScene(doc, "Fade", false, { dimmer }, { 40, 240 });
        scene->Steps()[0]->SetHold(120);
        scene->Steps()[1]->SetFade(400);
        scene->UpdateDuration();
        doc.ResetView(true);
        doc.SetCurrentItem(scene);
        if (!doc.Player().StartScene(false, false))
            qFatal("the scene does not play");
        output.SetDeviceOutput(true);
        output.Start();
    }
    QList<CTriggerCodes> Tick(int ms = TickMs)
    {
        devices.clock.Advance(ms);
        return output.Tick();
    }
    int Frames() { return devices.driver->Interface(0).FrameCount(); }

    CSimulatedRig devices;
    CProjectDoc doc;
    CShowOutput output { doc, *devices.manager };
    CHooks hooks;
    CScene* scene = nullptr;
};

} // namespace

class TestShowOutput : public QObject
{
    Q_OBJECT

private slots:
    void tickRunsItsStepsPerMode_data()
    {
        AddTickModeRows("playing");
        QTest::newRow("no device output")
            << "quiet" << true << true << QStringList { "view" } << false;
    }
    void tickRunsItsStepsPerMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, engineRuns);
        QFETCH(bool, mixed);
        QFETCH(QStringList, expected);
        QFETCH(bool, framesSent);
        COutputRig rig;
        rig.Tick(); // past the pauses of the port commands sent on opening
        rig.output.SetViewTimer(&rig.hooks);
        if (mode == "levels" || mode == "suspended")
            rig.output.SetLevelsMonitor(&rig.hooks);
        if (mode == "preview")
            rig.output.SetPreviewEditor(&rig.hooks);
        rig.output.SetEngineSuspended(mode == "suspended");
        rig.output.SetStandAlone(mode == "standalone");
        rig.output.SetDeviceOutput(mode != "quiet");
        const int before = rig.Frames();
        const int elapsed = rig.scene->Elapsed();
        rig.doc.output().Set(0, 511, 99); // the mix copies the edit bank's 0 over it
        rig.Tick();
        QCOMPARE(rig.scene->Elapsed() != elapsed, engineRuns);
        QCOMPARE(rig.doc.output().At(0, 511) == 0, mixed);
        QCOMPARE(rig.hooks.calls, expected);
        QCOMPARE(rig.Frames() > before, framesSent);
    }

    void tickLengthIsMeasured()
    {
        COutputRig rig;
        const int start = rig.scene->Elapsed();
        rig.Tick(57);
        QCOMPARE(rig.scene->Elapsed(), start + 57);
        rig.Tick(23);
        QCOMPARE(rig.scene->Elapsed(), start + 80);
    }

    // The frames follow the scene: 40 during the first step, then up the fade to 240.
    void framesCarryTheShow()
    {
        COutputRig rig;
        rig.devices.driver->Interface(0).ClearRecords();
        QList<int> levels;
        for (int tick = 1; tick <= 25; ++tick) {
            rig.Tick();
            const QList<CSimRequest> frames = rig.devices.driver->Interface(0).FramesOnPort(1);
            QCOMPARE(frames.size(), tick);
            levels << quint8(frames.last().payload.at(0));
        }
        QCOMPARE(levels.first(), 40);
        QCOMPARE(levels.last(), 240);
        QVERIFY(std::is_sorted(levels.begin(), levels.end()));
    }

    void triggersArePolledEveryFifthTick_data()
    {
        QTest::addColumn<bool>("polling");
        QTest::addColumn<int>("polls");
        QTest::newRow("polling") << true << 2;
        QTest::newRow("not polling") << false << 0;
    }
    void triggersArePolledEveryFifthTick()
    {
        QFETCH(bool, polling);
        QFETCH(int, polls);
        COutputRig rig;
        rig.devices.driver->Interface(0).SetTriggerCodes({ 7, 8, 9 });
        rig.output.SetTriggerPolling(polling);
        int answered = 0;
        for (int i = 0; i < 10; ++i) {
            for (const CTriggerCodes& trigger : rig.Tick()) {
                QCOMPARE(trigger.codes, (std::array<quint8, 3> { 7, 8, 9 }));
                ++answered;
            }
        }
        QCOMPARE(answered, polls);
    }

    // While the interfaces play alone no frame goes out, but one pulled out and plugged back
    // is opened again, ready for the next memory write.
    void standAloneBringsALostInterfaceBack()
    {
        COutputRig rig;
        CSimulatedInterface& device = rig.devices.driver->Interface(0);
        rig.devices.driver->Unplug(device);
        for (int tick = 0; tick < 20 && rig.devices.manager->IsDeviceOpen(0); ++tick)
            rig.Tick();
        QVERIFY(!rig.devices.manager->IsDeviceOpen(0));
        rig.output.SetStandAlone(true);
        rig.devices.driver->Replug(device);
        device.ClearRecords();
        for (int tick = 0; tick < 200 && !rig.devices.manager->IsDeviceOpen(0); ++tick)
            rig.Tick();
        QVERIFY(rig.devices.manager->IsDeviceOpen(0));
        QCOMPARE(device.FrameCount(), 0);
        QVERIFY(!device.Requests().isEmpty());
    }
};

BV_TEST_MAIN(TestShowOutput)
#include "tst_showoutput.moc"
