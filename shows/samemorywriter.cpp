/*
 * Writes the show's memory scenes into the stand-alone interfaces, one after another. Write takes
 * the scene list and the step total first, then gives each interface up to two attempts and sorts
 * it into the outcome. An attempt opens the memory write, sends the configuration, the clock
 * family's tables and then each scene's header, trigger and steps, and closes the write. Each
 * record is first placed in the device manager's shared sources and then sent by index, so filling
 * and sending must stay in that order. Exchanges pass through Pumped, which runs the caller's
 * callback between them.
 */
#include "shows/samemorywriter.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/step.h"
#include "devices/devicemanager.h"
#include "shows/saimage.h"

#include <algorithm>

CSaMemoryWriter::CSaMemoryWriter(const CProjectDoc& doc, CDeviceManager& devices)
    : m_doc(doc)
    , m_devices(devices)
{
}

bool CSaMemoryWriter::IsSaDevice(const CDeviceManager& devices, int index)
{
    // The capability test comes first because it also proves that the record exists before it is
    // used.
    return IsSaCapable(devices, index) && devices.Device(index)->IsOpen();
}

bool CSaMemoryWriter::IsSaCapable(const CDeviceManager& devices, int index)
{
    const CDeviceRecord* record = devices.Device(index);
    return record && record->Kind() != 0 && record->saConfig;
}

bool CSaMemoryWriter::IsUnanswered(const CDeviceManager& devices, int index)
{
    const CDeviceRecord* record = devices.Device(index);
    return record && record->unresponsive && !record->identified;
}

QString CSaMemoryWriter::DeviceName(const CDeviceManager& devices, int index)
{
    const CDeviceRecord* record = devices.Device(index);
    const QString number = QStringLiteral("Device #%1").arg(index + 1);
    return record && !record->longName.isEmpty() ? number + " : " + record->longName : number;
}

bool CSaMemoryWriter::Pumped(bool result)
{
    // The exchange has already run when this is entered, as it is the argument; the callback
    // follows it and the result is handed on unchanged.
    if (m_pump)
        m_pump();
    return result;
}

bool CSaMemoryWriter::CheckMemorySize()
{
    for (int d = 0; d < m_devices.DeviceCount(); ++d) {
        if (!IsSaDevice(m_devices, d))
            continue;
        CDeviceRecord& record = *m_devices.Device(d);
        CSaDeviceConfig& config = *record.saConfig;
        // When the size cannot be read, the last one known stays and is used for the comparison
        // below.
        if (Pumped(m_devices.ReadMemorySize(d)))
            config.memorySize = m_devices.SaSources().memorySize;
        config.memoryUsed = SaImage::MemoryUsed(m_doc, record, config);
        // A show that fills the memory exactly still fits. The first interface that is too small
        // ends the check, so those after it are not read.
        if (config.memoryUsed > config.memorySize)
            return false;
    }
    return true;
}

void CSaMemoryWriter::ReopenLost()
{
    for (int d = 0; d < m_devices.DeviceCount(); ++d) {
        if (IsSaCapable(m_devices, d) && !m_devices.IsDeviceOpen(d))
            Pumped(m_devices.Reopen(d));
    }
}

CSaWriteOutcome CSaMemoryWriter::Write()
{
    CSaWriteOutcome outcome;
    // Slave numbers start again from 1 at each write, so they follow the order of the interfaces
    // in the list.
    m_slaveCounter = 1;
    m_scenes = SaImage::MemoryScenes(m_doc);
    m_stepsTotal = 0;
    m_stepsDone = 0;
    m_percent = -1;
    for (int d = 0; d < m_devices.DeviceCount(); ++d) {
        // Closed interfaces are counted too, as the loop below tries to reopen them.
        if (IsSaCapable(m_devices, d))
            m_stepsTotal += StepRecords(d);
    }
    for (int d = 0; d < m_devices.DeviceCount(); ++d) {
        // This comes before the capability test, so an interface that did not answer is listed
        // even if it cannot be written.
        if (IsUnanswered(m_devices, d))
            outcome.unanswered.append(d);
        if (!IsSaCapable(m_devices, d))
            continue;
        // After one failure the remaining interfaces are only listed; nothing is sent to them.
        if (outcome.failed >= 0) {
            outcome.notWritten.append(d);
            continue;
        }
        if (!m_devices.IsDeviceOpen(d) && !Pumped(m_devices.Reopen(d))) {
            outcome.unreached.append(d);
            continue;
        }
        // An attempt moves both counters, so they are kept for the second one. If a slave took
        // number 2 at the first try, the counter stands at 3; without going back, the retry would
        // send 3 and number 2 would be missing.
        const int slaveCounter = m_slaveCounter;
        const int stepsDone = m_stepsDone;
        EAttempt attempt = WriteOnce(d);
        // A first try that went past its begin, or whose begin went unanswered, may have left
        // the memory part-written: a refusal at the second try does not undo that.
        const bool begun = attempt != BeginRefused;
        if (attempt != Done) {
            // A lost packet or a loose plug: the interface is found again and written again
            // from its beginning, so that it ends holding the whole show, not a part of it.
            m_slaveCounter = slaveCounter;
            m_stepsDone = stepsDone;
            Report(UiText(Txt::WritingDeviceAgain).arg(d + 1));
            // If reopening fails after a begun write, the attempt keeps its broken result and the
            // interface ends as failed below, not as unreached.
            if (Pumped(m_devices.Reopen(d))) {
                attempt = WriteOnce(d);
                if (attempt == Done)
                    outcome.retried.append(d);
            } else if (!begun) {
                outcome.unreached.append(d); // pulled out before anything was written
                continue;
            }
        }
        // Two refusals with nothing begun count as skipped and the loop goes on to the next
        // interface. Any other end without success is a failure, including a refusal after a
        // broken first try.
        if (attempt == Done)
            outcome.written.append(d);
        else if (attempt == BeginRefused && !begun)
            outcome.skipped.append(d);
        else
            outcome.failed = d;
    }
    return outcome;
}

CSaMemoryWriter::EAttempt CSaMemoryWriter::WriteOnce(int index)
{
    const CDeviceRecord& record = *m_devices.Device(index);
    const bool taken = m_devices.BeginMemoryWrite(index);
    // Read before the events run, which may exchange with the interfaces.
    const bool unanswered = !taken && m_devices.LastReplyMissed();
    if (!Pumped(taken))
        return unanswered ? Broken : BeginRefused;
    if (!WriteDevice(index, record, *record.saConfig)) {
        // The interface leaves its writing state when it still hears us.
        Pumped(m_devices.EndMemoryWrite(index));
        return Broken;
    }
    Pumped(m_devices.EndMemoryWrite(index));
    return Done;
}

bool CSaMemoryWriter::WriteDevice(
    int index, const CDeviceRecord& record, const CSaDeviceConfig& config)
{
    // The configuration goes first: it also sets the channel counts that WriteSteps later uses to
    // cut the levels.
    if (!WriteDeviceConfig(index, record, config))
        return false;
    if (record.Kind() == SaKindClock
        && (!WriteChannelTypeMap(index, config) || !Write16BitPairs(index, config)))
        return false;
    // The same limit gives the scene count in the configuration record. With 25 scenes and room
    // for 20, the first 20 are written, in slots 1 to 20.
    const int count = std::min(int(m_scenes.size()), record.SceneCapacity());
    for (int i = 0; i < count; ++i) {
        const CScene& scene = *m_scenes[i];
        Report(QStringLiteral("Writting Scene '%1' in Device #%2")
                   .arg(SaImage::SplashSceneName(scene.Name()), QString::number(index + 1)));
        if (!WriteScene(index, record, config, scene, i + 1))
            return false;
    }
    return true;
}

bool CSaMemoryWriter::WriteDeviceConfig(
    int index, const CDeviceRecord& record, const CSaDeviceConfig& config)
{
    CSaConfigSource& source = m_devices.SaSources().config;
    const int scenes = std::min(int(SaImage::MemoryScenes(m_doc).size()), record.SceneCapacity());
    source.firstCount = config.firstChannelCount;
    source.secondCount = config.secondChannelCount;
    source.sceneCount = quint8(scenes);
    source.ioConfig = record.hasPortB ? quint8(std::clamp(config.ioConfig, 0, 2)) : 0;
    source.slave = config.mode == 1 ? 1 : 0;
    // Only a slave uses up a number; a master sends 0 and leaves the counter for the next slave.
    source.slaveNumber = source.slave ? quint8(m_slaveCounter++) : 0;
    source.summer = config.summerTime ? 1 : 0;
    // The start scene the page keeps; a scene past those written is none.
    if (source.defaultStartScene > scenes)
        source.defaultStartScene = 0;
    return Pumped(m_devices.WriteSaConfig(index));
}

bool CSaMemoryWriter::WriteChannelTypeMap(int index, const CSaDeviceConfig& config)
{
    m_devices.SaSources().intensityBitmap = SaImage::IntensityBitmap(m_doc, config.firstUniverse);
    return Pumped(m_devices.WriteIntensityBitmap(index));
}

bool CSaMemoryWriter::Write16BitPairs(int index, const CSaDeviceConfig& config)
{
    m_devices.SaSources().pairs
        = SaImage::PairTable(m_doc, config.firstUniverse, config.sixteenBit);
    return Pumped(m_devices.WritePairTable(index));
}

bool CSaMemoryWriter::WriteScene(int index, const CDeviceRecord& record,
    const CSaDeviceConfig& config, const CScene& scene, int slot)
{
    const int scenes = std::min(int(SaImage::MemoryScenes(m_doc).size()), record.SceneCapacity());
    // The scene sources are shared by all scenes and interfaces, so they are reset before this
    // scene's values go in, not after.
    m_devices.ResetSceneRecord();
    CSaSources& sources = m_devices.SaSources();
    sources.slot = quint8(slot);
    sources.scene = SaImage::SceneHeader(m_doc, scene, record.Kind(), scenes);
    if (!Pumped(m_devices.WriteSceneHeader(index)))
        return false;
    sources.trigger = SaImage::SceneTrigger(scene);
    if (!Pumped(m_devices.WriteSceneTrigger(index)))
        return false;
    return WriteSteps(index, record, config, scene);
}

bool CSaMemoryWriter::WriteSteps(
    int index, const CDeviceRecord& record, const CSaDeviceConfig& config, const CScene& scene)
{
    CSaSources& sources = m_devices.SaSources();
    // The counts as the configuration record told the interface.
    const int firstCount = sources.config.firstCount;
    const int secondCount = sources.config.secondCount;
    const int first = config.firstUniverse;
    // With -1, RenderStep leaves the second universe alone and the loop below sends no record for
    // port 2.
    const int second = SaImage::PortTwoOutputs(record, config) ? config.secondUniverse : -1;
    const int count = std::min(int(scene.Steps().size()), SaImage::StepLimit(record.Kind()));
    for (int i = 0; i < count; ++i) {
        const CStep& step = *scene.Steps()[i];
        sources.step.index = quint16(i);
        sources.step.fade = SaImage::Ticks(step.Fade());
        sources.step.wait = SaImage::Ticks(step.Hold());
        // One rendering serves both ports; the index, fade and wait set above also hold for both
        // records.
        SaImage::RenderStep(step, first, second, m_work);
        if (!Pumped(m_devices.WriteStep(index, 0, SaImage::Levels(m_work, first, firstCount))))
            return false;
        // Progress counts one record per port, in line with the total from StepRecords.
        StepWritten();
        if (second >= 0
            && !Pumped(m_devices.WriteStep(index, 1, SaImage::Levels(m_work, second, secondCount))))
            return false;
        if (second >= 0)
            StepWritten();
    }
    return true;
}

int CSaMemoryWriter::StepRecords(int index) const
{
    const CDeviceRecord& record = *m_devices.Device(index);
    const int ports = SaImage::PortTwoOutputs(record, *record.saConfig) ? 2 : 1;
    const int count = std::min(int(m_scenes.size()), record.SceneCapacity());
    int records = 0;
    // Scenes and steps are cut at the limits used for writing, so the total matches what is sent.
    // Scenes of 10, 20 and 300 steps in a small interface with two ports give 2 * (10 + 20 + 256)
    // = 572.
    for (int i = 0; i < count; ++i)
        records += ports
            * std::min(int(m_scenes[i]->Steps().size()), SaImage::StepLimit(record.Kind()));
    return records;
}

void CSaMemoryWriter::Report(const QString& text)
{
    m_progressText = text;
    // No real percentage is -1, so the new text is shown at once even though no step has been
    // added.
    m_percent = -1;
    StepWritten(0);
}

// The line of what is being written, and below it how far the whole write has come.
void CSaMemoryWriter::StepWritten(int count)
{
    m_stepsDone += count;
    // The product is taken in 64 bits, since a 32-bit one would overflow from about 21 million
    // records. A show without steps stays at 0.
    const int percent = m_stepsTotal > 0 ? int(qint64(m_stepsDone) * 100 / m_stepsTotal) : 0;
    // The callback runs only when the whole percentage changes: with 1000 records that is at every
    // tenth one, not at each.
    if (percent == m_percent || !m_progress)
        return;
    m_percent = percent;
    m_progress(m_progressText + '\n' + UiText(Txt::PercentWritten).arg(percent));
}
