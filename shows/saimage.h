#pragma once
// The stand-alone memory image of a show, record by record, as the memory writer fills the
// device manager's fields with it: the intensity bitmap, the 16-bit pair table, and per
// memory scene its header, trigger record and step levels. Every value taken from a scene is
// kept inside what its field can carry, so that a show read from a file never writes a wrapped
// time, a loop count that turned into "for ever", a jump to a slot that was not written or a
// trigger spilling into its neighbour's bits.

#include "devices/sarecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

class CDeviceRecord;
class CDmxBank;
class CProjectDoc;
class CSaDeviceConfig;
class CScene;
class CStep;

namespace SaImage {

constexpr int MaxTicks = 64500;
constexpr int SplashNameLength = 10;

// The steps a scene may hold in an interface of that kind (4096, else 256).
int StepLimit(int kind);
// A time in milliseconds as 40 ms ticks, truncated and kept within 0..64500.
quint16 Ticks(int ms);
// 0 stays "for ever"; any other count is kept within 1..255.
quint8 LoopByte(int loopCount);
// A scene name as the splash shows it: its first ten characters and "..." when longer.
QString SplashSceneName(const QString& name);

// The memory scenes of the project, in scene-list order (the in-memory scenes with steps).
QList<CScene*> MemoryScenes(const CProjectDoc& doc);

// Port 2 carries steps, and takes memory, only while it is set to output a universe.
bool PortTwoOutputs(const CDeviceRecord& record, const CSaDeviceConfig& config);
// A port's channel count as the interface stores it: rounded up to its kind's table.
int StoredChannelCount(int kind, int count);
// The bytes the show takes in the interface's memory.
qint64 MemoryUsed(
    const CProjectDoc& doc, const CDeviceRecord& record, const CSaDeviceConfig& config);

// One bit per address of universe 1 (port 1 must play universe 1): set for the intensity
// channels (dimmer, red, green, blue, white, colour dimmer) that are not the fine half of a
// pair. Addresses past the universe are left out.
std::array<quint8, SaBitmapSize> IntensityBitmap(const CProjectDoc& doc, int firstUniverse);
// The 1-based addresses of each coarse channel and its fine partner on universe 1, in patch
// order, up to 128 pairs; all 0 when port 1 plays another universe or 16 bits are off.
std::array<quint16, SaPairCount> PairTable(
    const CProjectDoc& doc, int firstUniverse, bool sixteenBit);

// The header of a scene written in an interface of that kind, with scenesWritten scenes in
// all (a jump to a scene past them is no jump).
CSceneHeaderSource SceneHeader(
    const CProjectDoc& doc, const CScene& scene, int kind, int scenesWritten);
CTriggerSource SceneTrigger(const CScene& scene);

// Renders a step as stored (no live control applies) into the caller's bank, after clearing
// the universes the ports play (-1: none).
void RenderStep(const CStep& step, int firstUniverse, int secondUniverse, CDmxBank& work);
// The first count levels of a universe of the bank.
QByteArray Levels(const CDmxBank& bank, int universe, int count);

} // namespace SaImage
