#pragma once
// The memory and clock of a simulated stand-alone interface: it keeps every record written to
// it (configuration, bitmap, pair table, scene headers and triggers per slot, steps per port,
// slot and index), answers the read-backs, and keeps time from the moment its clock was set.
// A step whose size differs from what the stored configuration announces for its port is not
// stored but counted, as it would corrupt the interface's memory image.

#include "devices/sarecords.h"
#include "devices/simulatedinterface.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <map>
#include <tuple>

class CSimulatedMemory
{
public:
    // Kind 1 or 2: the channel-count table its configuration codes are read with.
    explicit CSimulatedMemory(int kind);

    // The reply data for a request of the memory group; replies is false when the request is
    // not answered.
    QByteArray Serve(const CSimRequest& request, bool* replies);

    // A fresh interface's memory reads as erased (all 0xFF).
    const QByteArray& ConfigRecord() const { return m_config; }
    void SetConfigRecord(const QByteArray& record) { m_config = record; }
    const QByteArray& Bitmap() const { return m_bitmap; }
    const QByteArray& PairTable() const { return m_pairs; }
    QByteArray SceneHeader(int slot) const { return m_headers.value(slot); }
    QByteArray SceneTrigger(int slot) const { return m_triggers.value(slot); }
    // Fade word, wait word and levels as received; empty when none was stored.
    QByteArray Step(int portByte, int slot, int index) const;
    int StepCount() const { return int(m_steps.size()); }
    int MismatchedSteps() const { return m_mismatched; }
    bool WriteOpen() const { return m_writeOpen; }
    int WritesEnded() const { return m_writesEnded; }
    void SetMemorySize(quint32 size) { m_memorySize = size; }
    // The five clock bytes it will read back from now on (not advancing).
    void SetClockBytes(const QByteArray& bytes);
    // The time the clock shows now, invalid when it was never set.
    QDateTime ClockNow() const;

private:
    int StepSize(int portByte) const;
    QByteArray ClockBytes() const;

    int m_kind;
    QByteArray m_config;
    QByteArray m_bitmap;
    QByteArray m_pairs;
    QMap<int, QByteArray> m_headers;
    QMap<int, QByteArray> m_triggers;
    std::map<std::tuple<int, int, int>, QByteArray> m_steps;
    int m_mismatched = 0;
    bool m_writeOpen = false;
    int m_writesEnded = 0;
    quint32 m_memorySize = 1 << 20;
    QDateTime m_clockSetTo; // invalid until set
    qint64 m_clockSetAt = 0;
    QByteArray m_rawClock;
};
