/*
 * Turns a show's scenes, steps and patch into the values that the device manager's records carry.
 * MemoryScenes fixes which scenes are stored and in what order, and the headers, triggers and step
 * levels are then built scene by scene. Numbers are clamped or replaced by 0 before they are
 * narrowed to their field. The functions hold no state; RenderStep works in a bank owned by the
 * caller, from which Levels then copies each port's channels.
 */
#include "shows/saimage.h"

#include "base/clock.h"
#include "base/dmxbank.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "devices/devicemanager.h"
#include "devices/devicerecord.h"
#include "devices/sawords.h"
#include "profiles/patchfixture.h"
#include "profiles/profilechannel.h"

#include <algorithm>

namespace {
// The interface counts a stored step's times in ticks of the show.
static_assert(TickMs == 40, "stored step times are counted in 40 ms ticks");
constexpr int ClockStepLimit = 4096;
constexpr int SmallStepLimit = 256;
constexpr int ButtonCount = 10;
constexpr int ContactCount = 15;
constexpr int RemoteCount = 10;

bool IsIntensity(int type)
{
    switch (type) {
    case ChannelDimmer:
    case ChannelRed:
    case ChannelGreen:
    case ChannelBlue:
    case ChannelWhite:
    case ChannelColorDimmer:
        return true;
    default:
        return false;
    }
}

// A trigger number from a file may lie anywhere: outside its range it is no trigger.
quint8 NumberOrNone(int index, int count)
{
    // The stored number is 1-based so that 0 can mean none: with a count of 10, index 9 gives 10,
    // while 10 and -1 both give 0.
    return index >= 0 && index < count ? quint8(index + 1) : 0;
}
}

namespace SaImage {

int StepLimit(int kind)
{
    return kind == SaKindClock ? ClockStepLimit : SmallStepLimit;
}

quint16 Ticks(int ms)
{
    // The clamp comes before the narrowing, so a long time stays at 64500 instead of wrapping.
    // 1000 ms gives 25 ticks, 39 ms gives 0.
    return quint16(std::clamp(ms / TickMs, 0, MaxTicks));
}

quint8 LoopByte(int loopCount)
{
    // Without the clamp a count of 256 would narrow to 0 and loop for ever; here it gives 255, and
    // a negative count gives 1.
    return loopCount == 0 ? 0 : quint8(std::clamp(loopCount, 1, 255));
}

QString SplashSceneName(const QString& name)
{
    return name.size() > SplashNameLength ? name.left(SplashNameLength) + "..." : name;
}

QList<CScene*> MemoryScenes(const CProjectDoc& doc)
{
    QList<CScene*> memory;
    for (CScene* scene : doc.scenes()) {
        // A scene without steps is left out and takes no slot; the writer numbers its slots by
        // position in this list.
        if (scene->InMemory() && !scene->Steps().isEmpty())
            memory.append(scene);
    }
    return memory;
}

bool PortTwoOutputs(const CDeviceRecord& record, const CSaDeviceConfig& config)
{
    return record.hasPortB && config.ioConfig == 1 && CDmxBank::IsUniverse(config.secondUniverse);
}

int StoredChannelCount(int kind, int count)
{
    return SaChannelCount(kind, SaChannelCode(kind, count));
}

qint64 MemoryUsed(
    const CProjectDoc& doc, const CDeviceRecord& record, const CSaDeviceConfig& config)
{
    const int kind = record.Kind();
    const int first = StoredChannelCount(kind, config.firstChannelCount);
    // -1 marks a port 2 that plays nothing, as distinct from a port with a stored count.
    const int second
        = PortTwoOutputs(record, config) ? StoredChannelCount(kind, config.secondChannelCount) : -1;
    QList<int> stepCounts;
    for (const CScene* scene : MemoryScenes(doc))
        stepCounts.append(int(scene->Steps().size()));
    return CDeviceManager::MemoryNeeded(record, first, second, stepCounts);
}

std::array<quint8, SaBitmapSize> IntensityBitmap(const CProjectDoc& doc, int firstUniverse)
{
    std::array<quint8, SaBitmapSize> bitmap {};
    if (firstUniverse != 0)
        return bitmap;
    for (const CPatchFixture* fixture : doc.patched()) {
        if (fixture->Universe() != 0)
            continue;
        const int count = FixtureChannelCount(fixture);
        for (int i = 0; i < count; ++i) {
            const CProfileChannel* channel = FixtureChannel(fixture, i);
            const int address = fixture->Address() + i;
            // The place test also guards the write below: a fixture patched near the end of the
            // universe may have channels that run past it.
            if (!channel || channel->Fine() || !IsIntensity(channel->Type())
                || !CDmxBank::IsPlace(0, address))
                continue;
            // Addresses are 0-based here: address 10 sets bit 2 of byte 1.
            bitmap[address / 8] |= quint8(1 << (address % 8));
        }
    }
    return bitmap;
}

std::array<quint16, SaPairCount> PairTable(
    const CProjectDoc& doc, int firstUniverse, bool sixteenBit)
{
    std::array<quint16, SaPairCount> pairs {};
    if (firstUniverse != 0 || !sixteenBit)
        return pairs;
    int filled = 0;
    for (const CPatchFixture* fixture : doc.patched()) {
        if (fixture->Universe() != 0)
            continue;
        const int count = FixtureChannelCount(fixture);
        // The fill level counts table entries, not pairs, and grows by two for each pair.
        for (int i = 0; i < count && filled < SaPairCount; ++i) {
            const CProfileChannel* channel = FixtureChannel(fixture, i);
            if (!channel || !channel->Coarse() || !channel->Partner())
                continue;
            const int coarse = fixture->Address() + channel->Index();
            const int fine = fixture->Address() + channel->Partner()->Index();
            if (!CDmxBank::IsPlace(0, coarse) || !CDmxBank::IsPlace(0, fine))
                continue;
            // Addresses are stored 1-based, which leaves 0 for unused entries: a fixture at
            // address 20 with its coarse channel at index 0 and fine at 1 gives 21 and 22.
            pairs[filled++] = quint16(coarse + 1);
            pairs[filled++] = quint16(fine + 1);
        }
        if (filled >= SaPairCount)
            break;
    }
    return pairs;
}

CSceneHeaderSource SceneHeader(
    const CProjectDoc& doc, const CScene& scene, int kind, int scenesWritten)
{
    CSceneHeaderSource header;
    header.fade = Ticks(scene.Fade());
    header.loops = LoopByte(scene.LoopCount());
    const int jump = doc.MemorySceneNumber(scene.JumpTarget());
    // When the interface holds 20 scenes, a jump to scene 21 becomes 0, since that slot is never
    // filled.
    header.jump = jump <= scenesWritten ? quint8(jump) : 0;
    header.next = scene.AutoJump() ? 1 : 0;
    // WriteSteps stops at the same limit, so the header announces as many steps as are sent.
    header.stepCount = quint16(std::min<qsizetype>(scene.Steps().size(), StepLimit(kind)));
    const CSaTrigger& trigger = scene.SaTrigger();
    header.repeatTime = trigger.repeat ? PackTime(trigger.repeatTime) : 0;
    // The scene keeps its days from Sunday, the interface from Monday.
    const bool* days = trigger.days;
    header.dayMask = PackDayMask({ days[1], days[2], days[3], days[4], days[5], days[6], days[0] });
    return header;
}

CTriggerSource SceneTrigger(const CScene& scene)
{
    const CSaTrigger& saTrigger = scene.SaTrigger();
    CTriggerSource trigger;
    trigger.button = NumberOrNone(saTrigger.button, ButtonCount);
    trigger.contact = NumberOrNone(saTrigger.contact, ContactCount);
    trigger.dmxIn = PackPair(saTrigger.dmxInChannel, saTrigger.dmxInLevel);
    // The remote number is already 1-based, so 1 to 10 pass unchanged, unlike the button and
    // contact indexes above.
    trigger.remote = saTrigger.remote <= RemoteCount ? saTrigger.remote : 0;
    // The date and time of an unset start or end are not copied, so whatever the scene still holds
    // there does not reach the record.
    if (saTrigger.startSet) {
        trigger.startDate = PackDate(saTrigger.startDate);
        trigger.startTime = PackTime(saTrigger.startTime);
    }
    if (saTrigger.endSet) {
        trigger.endDate = PackDate(saTrigger.endDate);
        trigger.endTime = PackTime(saTrigger.endTime);
    }
    return trigger;
}

void RenderStep(const CStep& step, int firstUniverse, int secondUniverse, CDmxBank& work)
{
    // The bank is reused from step to step, so the ports' universes are cleared first to keep the
    // previous step's levels out of this one. A universe of -1 is skipped.
    for (int universe : { firstUniverse, secondUniverse }) {
        if (CDmxBank::IsUniverse(universe))
            work.FillUniverse(universe, 0);
    }
    step.Render(work, CLiveRender());
}

QByteArray Levels(const CDmxBank& bank, int universe, int count)
{
    // The array is sized to the clamped count and that size is what is read, so the copy cannot
    // run past the array.
    QByteArray levels(std::clamp(count, 0, CDmxBank::ChannelCount), '\0');
    bank.ReadRange(universe, 0, reinterpret_cast<quint8*>(levels.data()), int(levels.size()));
    return levels;
}

} // namespace SaImage
