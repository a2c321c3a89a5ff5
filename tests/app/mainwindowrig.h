#pragma once
// A main window over simulated interfaces under a manual clock, with a recorder standing
// behind every interface the window reaches, for the main window's tests.

#include "app/bvproject.h"
#include "common/scripteddialogs.h"
#include "core/clock.h"
#include "core/projectdoc.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringList>
#include <memory>

// Stands behind every interface of the main window and writes down what it is asked.
class CRecorder : public CShowEngine,
                  public CEffectPreview,
                  public CViewTimer,
                  public CLevelsMonitor,
                  public CMidiLearner,
                  public CProjectFileIO
{
public:
    void Tick(int ms) override { calls << QStringLiteral("tick %1").arg(ms); }
    void MixOutput() override { calls << "mix"; }
    bool IsPlaying() const override { return playing; }
    void QueueStopAll() override { calls << "stop"; }
    void PreviewTick(int ms) override { calls << QStringLiteral("preview %1").arg(ms); }
    void OnTimer() override { calls << "view"; }
    QWidget* Window() override { return &widget; }
    void Refresh() override { calls << "levels"; }
    void SetMidiTrigger(int kind, int channel, int number, int value) override
    {
        calls << QStringLiteral("learn %1 %2 %3 %4").arg(kind).arg(channel).arg(number).arg(value);
    }
    bool Read(CProjectDoc& document, QIODevice& file, const QString&, QString* error) override
    {
        if (!readOk) {
            *error = "damaged";
            return false;
        }
        document.dmxConfig = QString::fromUtf8(file.readAll()).split('|', Qt::SkipEmptyParts);
        return true;
    }
    bool Write(CProjectDoc& document, QIODevice& file, const QString&, QString* error) override
    {
        if (!writeOk) {
            *error = "disk full";
            return false;
        }
        file.write(document.dmxConfig.join('|').toUtf8() + "|saved");
        return true;
    }

    QStringList calls;
    QWidget widget;
    bool playing = false;
    bool readOk = true;
    bool writeOk = true;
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
    void ShowBoard(bool fullScreen) override
    {
        m_calls << QStringLiteral("show %1").arg(fullScreen);
    }
    void StartBoard() override { m_calls << "start"; }
    void CloseBoard(int) override
    {
        m_calls << "close";
        m_window.OnLiveClosed();
    }
    void OnRemoteButton(quint8 a, quint8 b, quint8 c) override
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

// A main window over simulated interfaces under a manual clock, with the recorder plugged in.
struct CRig
{
    explicit CRig(
        const QList<CSimulatedInterface::CSetup>& interfaces = {}, const QString& file = QString())
    {
        SetClock(&clock);
        auto owned = std::make_unique<CSimulatedDriver>();
        driver = owned.get();
        for (const auto& setup : interfaces)
            driver->Attach(setup);
        auto devices = std::make_unique<CDeviceManager>(
            std::move(owned), SimulatedProtocolSecret(EProtocolSecret::PacketKey));
        window = std::make_unique<BVProject>(file, std::move(devices), &recorder);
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
        clock.Advance(BVProject::TickMs);
        window->OnTimer();
    }
    int Frames(int device) { return driver->Interface(device).FrameCount(); }

    CManualClock clock;
    CScriptedDialogs dialogs;
    CRecorder recorder;
    CSimulatedDriver* driver = nullptr; // owned by the device manager
    std::unique_ptr<BVProject> window;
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
