#pragma once
// Writes a show into the memory of every stand-alone interface: after a check that it fits in
// each, per interface in list order the begin command, the configuration, for the clock
// family the intensity bitmap and the 16-bit pairs, each memory scene (header, trigger and its
// steps, port 1 then port 2) and the end command. The caller's events run after every request,
// so the window stays alive through a write of minutes; the caller keeps the show and the
// interfaces unchanged meanwhile.

#include "base/dmxbank.h"

#include <QList>
#include <QString>
#include <functional>

class CDeviceManager;
class CDeviceRecord;
class CProjectDoc;
class CSaDeviceConfig;
class CScene;

// How a write went, interface by interface (indexes into the device manager's list). Every
// stand-alone interface listed ends in exactly one of the lists or as the failed one, and so
// does every listed interface that has never answered (it may be one).
struct CSaWriteOutcome
{
    QList<int> unanswered; // has not answered since it was connected: nothing written
    QList<int> written; // written whole
    QList<int> retried; // of those written, the ones written whole at the second try
    QList<int> skipped; // refused the begin command twice: nothing written
    QList<int> unreached; // lost and not found again, no begin command taken: nothing written
    int failed = -1; // a write broke off (a record refused or unanswered, or the begin command
                     // unanswered) and was not done whole at the second try: its memory may be
                     // incomplete, and no interface after it was written
    QList<int> notWritten; // after the failed one: not tried

    bool AllWritten() const
    {
        return unanswered.isEmpty() && skipped.isEmpty() && unreached.isEmpty() && failed < 0
            && notWritten.isEmpty();
    }
};

class CSaMemoryWriter
{
public:
    CSaMemoryWriter(const CProjectDoc& doc, CDeviceManager& devices);

    // Runs after every request (the window's events).
    void SetEventPump(std::function<void()> pump) { m_pump = std::move(pump); }
    // Hears what the write is doing ("Writting Scene 'x' in Device #n") and, on a second
    // line, how much of the whole write is done.
    void SetProgress(std::function<void(const QString&)> progress)
    {
        m_progress = std::move(progress);
    }

    // Open, playing stand-alone and configured.
    static bool IsSaDevice(const CDeviceManager& devices, int index);
    // Playing stand-alone and configured, open or lost.
    static bool IsSaCapable(const CDeviceManager& devices, int index);
    // Listed, but has not answered since it was connected: whether it plays stand-alone is not
    // known until it does.
    static bool IsUnanswered(const CDeviceManager& devices, int index);
    // The number under which the page and the write name an interface: its place in the
    // device list, from 1, and its model and serial once it has told them.
    static QString DeviceName(const CDeviceManager& devices, int index);

    // Brings back every stand-alone interface that was lost (a missed reply, an unplug), so
    // that it is checked and written with the others; those still away are left to Write,
    // which names them.
    void ReopenLost();
    // Reads every stand-alone interface's memory size (a failed read keeps the last one) and
    // works out what the show takes in it; false when it does not fit in one of them.
    bool CheckMemorySize();
    // The whole write; the memory check is the caller's. An interface that fails is opened
    // again and written again from its begin command, once.
    CSaWriteOutcome Write();

    // The parts of a write, each true when the interface took it.
    bool WriteDeviceConfig(int index, const CDeviceRecord& record, const CSaDeviceConfig& config);
    bool WriteChannelTypeMap(int index, const CSaDeviceConfig& config);
    bool Write16BitPairs(int index, const CSaDeviceConfig& config);
    bool WriteScene(int index, const CDeviceRecord& record, const CSaDeviceConfig& config,
        const CScene& scene, int slot);

private:
    // Broken also when the begin went out unanswered: the interface may have opened its
    // memory for writing. BeginRefused: refused by an answer, or not sent.
    enum EAttempt { Done, BeginRefused, Broken };
    // Begin, everything after it, and end (not after a begin that went unanswered).
    EAttempt WriteOnce(int index);
    // Writes everything after the begin command; false at the first refusal.
    bool WriteDevice(int index, const CDeviceRecord& record, const CSaDeviceConfig& config);
    bool WriteSteps(
        int index, const CDeviceRecord& record, const CSaDeviceConfig& config, const CScene& scene);
    // A request's result, after the caller's events had their turn.
    bool Pumped(bool result);
    // The step records a whole write sends to an interface.
    int StepRecords(int index) const;
    // Progress: what is being written, then each step record sent.
    void Report(const QString& text);
    void StepWritten(int count = 1);

    const CProjectDoc& m_doc;
    CDeviceManager& m_devices;
    QList<CScene*> m_scenes; // not owned: the memory scenes, taken when the write starts
    int m_slaveCounter = 1;
    CDmxBank m_work; // the step being written, rendered
    std::function<void()> m_pump;
    std::function<void(const QString&)> m_progress;
    QString m_progressText;
    int m_stepsTotal = 0;
    int m_stepsDone = 0;
    int m_percent = -1; // last shown
};
