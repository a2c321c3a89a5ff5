/*
 * Packs stand-alone settings into the fixed byte records of an interface's memory, and takes the
 * configuration record apart again. Channel counts travel as four-bit codes, looked up in a table
 * chosen by kind. Packing the configuration also changes its source, which afterwards holds the
 * rounded counts that the record stands for; the scene, trigger and clock packers only read
 * theirs.
 */
#include "devices/sarecords.h"

#include "devices/sawords.h"

#include <algorithm>

namespace {
// Each row must ascend, since SaChannelCode takes the first entry that is large enough. The
// repeated 512 gives codes 14 and 15 a count when read, though packing always picks 13.
constexpr int ChannelCounts[2][SaChannelCodeCount] = {
    { 0, 16, 32, 64, 96, 128, 150, 192, 224, 256, 320, 384, 448, 512, 512, 512 },
    { 0, 4, 8, 12, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 124, 132 },
};

const int* TableOf(int kind)
{
    return ChannelCounts[kind == SaKindClock ? 0 : 1];
}

// Written byte by byte, so the order does not depend on the host and a word may start at an odd
// offset.
void PutWord(quint8* at, quint16 word)
{
    at[0] = quint8(word >> 8);
    at[1] = quint8(word & 0xFF);
}

quint16 WordAt(const quint8* at)
{
    return quint16(at[0] << 8 | at[1]);
}

// From here each year takes four bytes, the start word before the end word; 16 years fill bytes 5
// to 68.
constexpr int SummerWordsOffset = 5;
constexpr int SlaveBit = 4;
constexpr int SummerBit = 5;
constexpr int IoShift = 6;
}

int SaChannelCount(int kind, int code)
{
    return code >= 0 && code < SaChannelCodeCount ? TableOf(kind)[code] : 0;
}

int SaChannelCode(int kind, int count)
{
    const int* table = TableOf(kind);
    // The clamp makes sure the search finds an entry; without it a larger count would give 16,
    // which does not fit four bits. For kind 1, 100 channels give code 5 (128), and 600 are cut to
    // 512 and give 13.
    const int wanted = std::min(count, table[SaChannelCodeCount - 1]);
    return int(std::find_if(table, table + SaChannelCodeCount, [&](int c) { return c >= wanted; })
        - table);
}

CSaConfigRecord PackSaConfig(CSaConfigSource& source, int kind, const CSummerDates& summer)
{
    // The count is read back from the code just found, so 20 channels of kind 2 become code 5 and
    // a count of 24.
    source.firstCode = SaChannelCode(kind, source.firstCount);
    source.firstCount = SaChannelCount(kind, source.firstCode);
    source.secondCode = SaChannelCode(kind, source.secondCount);
    source.secondCount = SaChannelCount(kind, source.secondCode);

    CSaConfigRecord record {};
    record[0] = quint8(source.firstCode << 4 | source.secondCode);
    record[1] = source.sceneCount;
    record[2] = source.defaultStartScene;
    // Slave 1, summer 0 and ioConfig 1 give 0x10 + 0x40 = 0x50. The masks keep a larger value out
    // of its neighbours' bits.
    record[3] = quint8((source.slave & 1) << SlaveBit | (source.summer & 1) << SummerBit
        | (source.ioConfig & 3) << IoShift);
    record[4] = source.slaveNumber;
    // For the other kind the words already in the source are sent unchanged.
    if (kind == SaKindClock) {
        for (int year = 0; year < CSummerDates::YearCount; ++year) {
            source.summerStartWords[year] = PackDate(summer.starts[year]);
            source.summerEndWords[year] = PackDate(summer.ends[year]);
        }
    }
    for (int year = 0; year < CSummerDates::YearCount; ++year) {
        PutWord(&record[SummerWordsOffset + 4 * year], source.summerStartWords[year]);
        PutWord(&record[SummerWordsOffset + 4 * year + 2], source.summerEndWords[year]);
    }
    return record;
}

void UnpackSaConfig(
    const CSaConfigRecord& record, bool kindClock, CSaConfigSource& source, CSummerDates& summer)
{
    const int kind = kindClock ? SaKindClock : SaKindSmall;
    source.firstCode = record[0] >> 4;
    source.secondCode = record[0] & 0x0F;
    source.firstCount = SaChannelCount(kind, source.firstCode);
    source.secondCount = SaChannelCount(kind, source.secondCode);
    source.sceneCount = record[1];
    source.defaultStartScene = record[2];
    source.ioConfig = quint8(record[3] >> IoShift);
    source.slave = (record[3] >> SlaveBit) & 1;
    source.summer = (record[3] >> SummerBit) & 1;
    source.slaveNumber = record[4];
    for (int year = 0; year < CSummerDates::YearCount; ++year) {
        source.summerStartWords[year] = WordAt(&record[SummerWordsOffset + 4 * year]);
        source.summerEndWords[year] = WordAt(&record[SummerWordsOffset + 4 * year + 2]);
    }
    if (!kindClock || !source.summer)
        return;
    // Gathered in a local first, so that a bad year halfway through leaves the caller's tables
    // whole. The source's words have been replaced by then in either case.
    CSummerDates read;
    for (int year = 0; year < CSummerDates::YearCount; ++year) {
        read.starts[year] = UnpackDate(source.summerStartWords[year]);
        read.ends[year] = UnpackDate(source.summerEndWords[year]);
        // Each pair belongs to its year: a blank or damaged memory keeps the tables we have.
        const int expected = CSummerDates::FirstYear + year;
        if (read.starts[year].year() != expected || read.ends[year].year() != expected)
            return;
    }
    summer.starts = read.starts;
    summer.ends = read.ends;
}

std::array<quint8, SaSceneHeaderSize> PackSceneHeader(quint8 slot, const CSceneHeaderSource& scene)
{
    std::array<quint8, SaSceneHeaderSize> record {};
    record[0] = slot;
    PutWord(&record[1], scene.fade);
    record[3] = scene.loops;
    record[4] = scene.jump;
    record[5] = scene.next;
    PutWord(&record[6], scene.stepCount);
    PutWord(&record[8], scene.repeatTime);
    record[10] = scene.dayMask;
    return record;
}

std::array<quint8, SaTriggerSize> PackSceneTrigger(const CTriggerSource& trigger)
{
    std::array<quint8, SaTriggerSize> record {};
    // Button 3 and contact 10 give 0x3A.
    record[0] = quint8((trigger.button & 0x0F) << 4 | (trigger.contact & 0x0F));
    PutWord(&record[1], trigger.dmxIn);
    record[3] = trigger.remote;
    PutWord(&record[4], trigger.startDate);
    PutWord(&record[6], trigger.startTime);
    PutWord(&record[8], trigger.endDate);
    PutWord(&record[10], trigger.endTime);
    return record;
}

std::array<quint8, SaClockSize> PackClock(const CClockSource& clock)
{
    std::array<quint8, SaClockSize> record {};
    PutWord(&record[0], clock.date);
    record[2] = clock.dayBit;
    // The day bit sits between the two words, so the time starts at byte 3.
    PutWord(&record[3], clock.time);
    return record;
}
