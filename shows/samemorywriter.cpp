#include "shows/samemorywriter.h"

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
    const CDeviceRecord* record = devices.Device(index);
    return record && record->IsOpen() && record->Kind() != 0 && record->saConfig;
}

QString CSaMemoryWriter::DeviceName(const CDeviceManager& devices, int index)
{
    const CDeviceRecord* record = devices.Device(index);
    return QStringLiteral("Device #%1 : %2").arg(index + 1).arg(record ? record->longName : "");
}

bool CSaMemoryWriter::Pumped(bool result)
{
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
        if (Pumped(m_devices.ReadMemorySize(d)))
            config.memorySize = m_devices.SaSources().memorySize;
        config.memoryUsed = SaImage::MemoryUsed(m_doc, record, config);
        if (config.memoryUsed > config.memorySize)
            return false;
    }
    return true;
}

CSaWriteOutcome CSaMemoryWriter::Write()
{
    CSaWriteOutcome outcome;
    m_slaveCounter = 1;
    m_scenes = SaImage::MemoryScenes(m_doc);
    for (int d = 0; d < m_devices.DeviceCount(); ++d) {
        if (!IsSaDevice(m_devices, d))
            continue;
        const CDeviceRecord& record = *m_devices.Device(d);
        if (!Pumped(m_devices.BeginMemoryWrite(d))) {
            outcome.skipped.append(d);
            continue;
        }
        if (!WriteDevice(d, record, *record.saConfig)) {
            outcome.failed = d;
            break;
        }
        Pumped(m_devices.EndMemoryWrite(d));
        outcome.written.append(d);
    }
    return outcome;
}

bool CSaMemoryWriter::WriteDevice(
    int index, const CDeviceRecord& record, const CSaDeviceConfig& config)
{
    if (!WriteDeviceConfig(index, record, config))
        return false;
    if (record.Kind() == SaKindClock
        && (!WriteChannelTypeMap(index, config) || !Write16BitPairs(index, config)))
        return false;
    const int count = std::min(int(m_scenes.size()), record.SceneCapacity());
    for (int i = 0; i < count; ++i) {
        const CScene& scene = *m_scenes[i];
        if (m_progress) {
            m_progress(
                QStringLiteral("Writting Scene '%1' in Device #%2")
                    .arg(SaImage::SplashSceneName(scene.Name()), QString::number(index + 1)));
        }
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
    const int second = SaImage::PortTwoOutputs(record, config) ? config.secondUniverse : -1;
    const int count = std::min(int(scene.steps.size()), SaImage::StepLimit(record.Kind()));
    for (int i = 0; i < count; ++i) {
        const CStep& step = *scene.steps[i];
        sources.step.index = quint16(i);
        sources.step.fade = SaImage::Ticks(step.fade);
        sources.step.wait = SaImage::Ticks(step.hold);
        SaImage::RenderStep(step, first, second, m_work);
        if (!Pumped(m_devices.WriteStep(index, 0, SaImage::Levels(m_work, first, firstCount))))
            return false;
        if (second >= 0
            && !Pumped(m_devices.WriteStep(index, 1, SaImage::Levels(m_work, second, secondCount))))
            return false;
    }
    return true;
}
