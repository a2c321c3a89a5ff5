#pragma once
// The boot loader of a simulated interface. The token packet makes the interface enter it;
// from then on every write is read as loader frames [count + 2][8-bit sum][data]: an erase
// prepares the flash, data frames fill it in order, a status request is answered with a status
// frame, a reset leaves the loader. Each frame taken is answered with the two bytes 00 CC, a
// refused one with 00 33. Faults are injected on demand.

#include "devices/loaderformat.h"
#include "devices/simfaultplan.h"

#include <QByteArray>
#include <QList>

enum class ELoaderFault {
    None,
    RefuseFrame, // the frame is answered 00 33
    NoAnswer, // the frame is lost: no answer at all
    ZeroStream, // the answer never comes, only zero bytes do
    StatusCode, // the status frame carries another code than 0x40
    BadStatusSum, // the status frame's sum is wrong
    ShortStatusFrame, // the status frame announces a length of 2 (no data)
    NoStatusFrame, // the status request is taken but no status frame follows
};

class CSimulatedLoader
{
public:
    explicit CSimulatedLoader(const QByteArray& token);

    bool Active() const { return m_active; }
    // Enters the loader when the request is the loader entry with the right token.
    bool TryEnter(quint8 group, quint8 code, const QByteArray& payload);
    // Bytes written by the host while the loader runs; answers are appended to out.
    void Receive(const quint8* data, int count, QList<QByteArray>& out);
    void Purge();
    // While true the link carries nothing but zero bytes.
    bool ZeroStreaming() const { return m_zeroStream; }

    // Applies a fault to count frames (status requests, for the status faults) after letting
    // the given number pass; count -1: to all.
    void InjectFault(ELoaderFault fault, int count = 1, int after = 0, quint8 statusCode = 0x41);

    int Entries() const { return m_entries; }
    quint32 EraseStart() const { return m_eraseStart; }
    // The bytes erased and then written, from the erase start on.
    const QByteArray& Flash() const { return m_flash; }
    int FlashWritten() const { return m_written; }
    // Whether Frames() keeps what arrives (off by default, as the interface's records).
    void SetRecording(bool on) { m_recording = on; }
    // Every frame received while recording, as it travelled.
    const QList<QByteArray>& Frames() const
    {
        Q_ASSERT_X(m_recording, "CSimulatedLoader", "frames read without recording");
        return m_frames;
    }
    int Resets() const { return m_resets; }
    int StatusFramesRefusedByHost() const { return m_hostRefusals; }

private:
    bool TakeFault(ELoaderFault fault);
    void Handle(const QByteArray& frame, QList<QByteArray>& out);
    void SendStatus(QList<QByteArray>& out);

    QByteArray m_token;
    bool m_active = false;
    bool m_zeroStream = false;
    bool m_awaitingHostAnswer = false;
    QByteArray m_pending;
    CSimFaultPlan<ELoaderFault> m_faults;
    quint8 m_faultStatus = 0x41;
    quint8 m_status = Loader::StatusAllWell;

    int m_entries = 0;
    quint32 m_eraseStart = 0;
    QByteArray m_flash;
    int m_written = 0;
    bool m_recording = false;
    QList<QByteArray> m_frames;
    int m_resets = 0;
    int m_hostRefusals = 0;
};
