#pragma once
// The records a stand-alone interface keeps in its memory, and the fields the memory writer
// fills before each record is sent. Two families of stand-alone interfaces: kind 1 (up to 255
// scenes of 4096 steps, with a clock) and kind 2 (64 scenes of 256 steps, no clock); their
// channel counts per port are coded in four bits through a table of each kind.

#include "devices/summerdates.h"

#include <QList>
#include <array>

constexpr int SaKindClock = 1;
constexpr int SaKindSmall = 2;
constexpr int SaChannelCodeCount = 16;
constexpr int SaConfigSize = 69;
constexpr int SaSceneHeaderSize = 11;
constexpr int SaTriggerSize = 12;
constexpr int SaStepHead = 4; // fade and wait words before the channel levels
constexpr int SaBitmapSize = 64;
constexpr int SaPairCount = 256;
constexpr int SaClockSize = 5;

using CSaConfigRecord = std::array<quint8, SaConfigSize>;

struct CSaConfigSource
{
    int firstCode = 13;
    int secondCode = 13;
    int firstCount = 0;
    int secondCount = 0;
    quint8 sceneCount = 0;
    quint8 defaultStartScene = 1;
    quint8 ioConfig = 1;
    quint8 slave = 1;
    quint8 slaveNumber = 0;
    quint8 summer = 0;
    std::array<quint16, CSummerDates::YearCount> summerStartWords {};
    std::array<quint16, CSummerDates::YearCount> summerEndWords {};
};

struct CSceneHeaderSource
{
    quint16 fade = 0;
    quint8 loops = 0;
    quint8 jump = 0;
    quint8 next = 0;
    quint16 stepCount = 0;
    quint16 repeatTime = 0; // a time word
    quint8 dayMask = 0;
};

struct CTriggerSource
{
    quint8 button = 0; // 4 bits
    quint8 contact = 0; // 4 bits
    quint16 dmxIn = 0; // pair word: channel high, level low
    quint8 remote = 0;
    quint16 startDate = 0;
    quint16 startTime = 0;
    quint16 endDate = 0;
    quint16 endTime = 0;
};

struct CStepSource
{
    quint16 index = 0;
    quint16 fade = 0;
    quint16 wait = 0;
};

struct CClockSource
{
    quint16 date = 0;
    quint8 dayBit = 0;
    quint16 time = 0;
};

// Everything the memory commands send or last read, shared by all interfaces.
struct CSaSources
{
    CSaConfigSource config;
    quint8 slot = 0;
    CSceneHeaderSource scene;
    CTriggerSource trigger;
    CStepSource step;
    CClockSource clock;
    std::array<quint8, SaBitmapSize> intensityBitmap {};
    std::array<quint16, SaPairCount> pairs {};
    CSaConfigRecord configRecord {}; // as last packed or read
    quint32 memorySize = 0; // as last read
};

// The channels a code stands for in a kind's table (kind 1, else kind 2); 0 for a code
// outside 0..15.
int SaChannelCount(int kind, int code);
// The smallest code whose count holds the given number of channels; a count above the
// table's largest takes the code of the largest, so that the steps sent never outgrow what
// the interface was told.
int SaChannelCode(int kind, int count);

// Rounds both channel counts of the source up to their table entries, writes their codes and,
// for kind 1, the date words of the summer tables; returns the record.
CSaConfigRecord PackSaConfig(CSaConfigSource& source, int kind, const CSummerDates& summer);
// Takes the fields back from a record; kind 1 with the summer flag set replaces the summer
// tables, but only when every one of the 32 words is a real date of its own year.
void UnpackSaConfig(
    const CSaConfigRecord& record, bool kindClock, CSaConfigSource& source, CSummerDates& summer);

std::array<quint8, SaSceneHeaderSize> PackSceneHeader(quint8 slot, const CSceneHeaderSource& scene);
std::array<quint8, SaTriggerSize> PackSceneTrigger(const CTriggerSource& trigger);
std::array<quint8, SaClockSize> PackClock(const CClockSource& clock);
