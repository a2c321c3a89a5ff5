#pragma once
// A main window over simulated interfaces under a manual clock, with a recorder standing
// behind the windows that other parts of the program provide, and small shows saved through the
// project writer, for the main window's tests.

#include "app/bvproject.h"
#include "base/clock.h"
#include "common/scripteddialogs.h"
#include "core/docfixtures.h"
#include "core/projectdoc.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"
#include "effects/effect.h"
#include "effects/effectswnd.h"
#include "effects/trichroeffectwnd.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringList>
#include <memory>
#include <utility>

// Stands behind every interface of the main window and writes down what it is asked.
class CRecorder : public CEffectPreview,
                  public CViewTimer,
                  public CLevelsMonitor,
                  public CMidiLearner
{
public:
    void PreviewTick(int ms) override { calls << QStringLiteral("preview %1").arg(ms); }
    void OnTimer() override { calls << "view"; }
    QWidget* Window() override { return &widget; }
    void Refresh() override { calls << "levels"; }
    void SetMidiTrigger(int kind, int channel, int number, int value) override
    {
        calls << QStringLiteral("learn %1 %2 %3 %4").arg(kind).arg(channel).arg(number).arg(value);
    }

    QStringList calls;
    QWidget widget;
};

// The live board, forwarding to the recorder; the window owns it.
class CLiveProxy : public CLiveBoard
{
public:
    CLiveProxy(QStringList& calls, BVProject& window)
        : m_calls(calls)
        , m_window(window)
    {
    }
    QWidget* Window() override { return &m_widget; }
    void ShowBoard(bool refreshPanels) override
    {
        m_calls << QStringLiteral("show %1").arg(refreshPanels);
    }
    void StartBoard() override { m_calls << "start"; }
    bool CloseBoard(bool) override
    {
        m_calls << "close";
        m_window.OnLiveClosed();
        return true;
    }
    void OnRemoteButton(int, quint8 a, quint8 b, quint8 c) override
    {
        m_calls << QStringLiteral("remote %1 %2 %3").arg(a).arg(b).arg(c);
    }
    void OnMidiTrigger(int kind, int channel, int number, int value) override
    {
        m_calls << QStringLiteral("live %1 %2 %3 %4").arg(kind).arg(channel).arg(number).arg(value);
    }
    void Retranslate() override { }

private:
    QStringList& m_calls;
    BVProject& m_window;
    QWidget m_widget;
};

// A main window over simulated interfaces under a manual clock, with the recorder plugged in;
// the interfaces record what they receive.
struct CRig
{
    explicit CRig(
        const QList<CSimulatedInterface::CSetup>& interfaces = {}, const QString& file = QString())
        : CRig(Attached(interfaces), file)
    {
    }
    // The window asks dialogs, when given (one whose boxes stay up, say), from its start on;
    // else the rig's own.
    CRig(std::unique_ptr<CSimulatedDriver> owned, const QString& file,
        BVProject::StartShow start = BVProject::StartShow::Open,
        CDialogService* dialogsAtStart = nullptr)
    {
        if (dialogsAtStart)
            SetDialogService(dialogsAtStart);
        SetClock(&clock);
        driver = owned.get();
        driver->SetRecording(true);
        auto devices = std::make_unique<CDeviceManager>(
            std::move(owned), SimulatedProtocolSecret(EProtocolSecret::PacketKey));
        window = std::make_unique<BVProject>(file, std::move(devices), nullptr, start);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->SetLevelsMaker([this] { return &recorder; });
        window->SetLiveBoardMaker(
            [this] { return std::make_unique<CLiveProxy>(recorder.calls, *window); });
    }
    ~CRig()
    {
        window.reset();
        SetClock(nullptr);
    }
    void Tick()
    {
        clock.Advance(TickMs);
        window->OnTimer();
    }
    int Frames(int device) { return driver->Interface(device).FrameCount(); }
    static std::unique_ptr<CSimulatedDriver> Attached(
        const QList<CSimulatedInterface::CSetup>& interfaces)
    {
        auto owned = std::make_unique<CSimulatedDriver>();
        for (const auto& setup : interfaces)
            owned->Attach(setup);
        return owned;
    }

    CManualClock clock;
    CScriptedDialogs dialogs;
    CRecorder recorder;
    CSimulatedDriver* driver = nullptr; // owned by the device manager
    std::unique_ptr<BVProject> window;
};

// While it lives, every show opens on the reading thread, as a large one does.
struct CEveryShowInTheBackground
{
    qint64 kept = std::exchange(BVProject::s_backgroundOpenBytes, 0);
    ~CEveryShowInTheBackground() { BVProject::s_backgroundOpenBytes = kept; }
};

// While it lives, every show is saved behind the progress bar, as a large one is.
struct CEverySaveWithProgress
{
    qint64 kept = std::exchange(BVProject::s_progressSaveWork, 0);
    ~CEverySaveWithProgress() { BVProject::s_progressSaveWork = kept; }
};

inline CSimulatedInterface::CSetup Interface(
    const QString& model, int serial, quint32 productId = FtdiProductOneFamily)
{
    return { model, QStringLiteral("BVTEST%1").arg(serial, 6, 10, QLatin1Char('0')), { 2, 0, 1, 4 },
        productId };
}

inline QString WriteFile(const QString& name, const QByteArray& content)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(name));
    file.write(content);
    return QFileInfo(name).canonicalFilePath();
}

// A show with a dimmer in universes 0 and 1 (ids 1 and 2, address 0) and the scene "Fade": step
// 1 puts both at 40 and holds 120 ms, step 2 fades them to 240 in 400 ms and holds 2 s.
inline void BuildFadeShow(CProjectDoc& doc)
{
    using namespace DocFixtures;
    CProjectProfile* dimmer = AddProfile(doc, QStringLiteral("D"), QStringLiteral("Dim.vxp"));
    const QList<CPatchFixture*> fixtures
        = { Patch(doc, dimmer, 0, 0, 1), Patch(doc, dimmer, 1, 0, 2) };
    CScene* scene = AddScene(doc, QStringLiteral("Fade"), false, fixtures, { 40, 240 });
    scene->Steps()[0]->SetFade(0);
    scene->Steps()[0]->SetHold(120);
    scene->Steps()[1]->SetFade(400);
    scene->Steps()[1]->SetHold(2000);
    scene->UpdateDuration();
    doc.ResetView(true);
}

// Writes the fade show with that interface configuration through the project writer, in the
// coding the name's suffix calls for.
inline QString SaveShow(const QString& name, const QStringList& dmxConfig = {})
{
    CProjectDoc doc;
    BuildFadeShow(doc);
    doc.SetDmxConfig(CDmxPortConfig::ParseList(dmxConfig.join(QLatin1Char('|'))));
    return WriteFile(name, DocFixtures::Saved(doc, CXmlFile::CodingForPath(name)));
}

// Eight RGB fixtures, four in universe 0 and four in universe 1, and the scene "Chase".
inline QString SaveChaseShow(const QString& name, const QStringList& dmxConfig)
{
    using namespace DocFixtures;
    CProjectDoc doc;
    CProjectProfile* rgb = AddProfile(doc, QStringLiteral("R G B"), QStringLiteral("Rgb.vxp"));
    for (int i = 0; i < 8; ++i)
        Patch(doc, rgb, i / 4, 3 * (i % 4), i + 1);
    doc.CreateScene(0, QStringLiteral("Chase"));
    doc.ResetView(true);
    doc.SetDmxConfig(CDmxPortConfig::ParseList(dmxConfig.join(QLatin1Char('|'))));
    return WriteFile(name, DocFixtures::Saved(doc, CXmlFile::CodingForPath(name)));
}

// The 2D view's selection: every beam of the fixtures.
inline void SelectAll(CProjectDoc& doc, const QList<CPatchFixture*>& fixtures)
{
    for (CPatchFixture* fixture : fixtures)
        fixture->SetAllBeams(true);
    doc.SetSelection(fixtures);
}

// Opens the chase show with the scene current and every fixture selected.
inline CProjectDoc& OpenChaseShow(BVProject& window, const QStringList& dmxConfig = {})
{
    if (!window.openFile(SaveChaseShow("chase.vx1", dmxConfig)))
        qFatal("the chase show does not open");
    CProjectDoc& doc = *window.Document();
    doc.SetCurrentItem(doc.scenes().first());
    window.UpdateAvailableEffects();
    SelectAll(doc, doc.patched());
    return doc;
}

// Opens the sequencer editor in the effects pane.
inline CTrichroEffectWnd* OpenSequencer(BVProject& window)
{
    CEffectsWnd& pane = *window.EffectsWindow();
    pane.OnSelChanged(pane.Item(CEffect::Sequencer));
    return qobject_cast<CTrichroEffectWnd*>(pane.Editor());
}

// Whether `wanted` occur in `seen` in their order.
inline bool InOrder(const QList<QByteArray>& seen, const QList<QByteArray>& wanted)
{
    int next = 0;
    for (const QByteArray& bytes : seen) {
        if (next < wanted.size() && bytes == wanted[next])
            ++next;
    }
    return next == wanted.size();
}
