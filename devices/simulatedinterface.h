#pragma once
// The device side of one USB-DMX interface, in process: it deciphers and checks every request
// written to it, answers greeting, identification, port, timing and trigger requests with
// enciphered replies, keeps a stand-alone memory and clock (CSimulatedMemory), enters its boot
// loader on the token packet (CSimulatedLoader), and, when asked, records what it received.
// Faults are injected on demand, and a scripted reply can stand in for the next answer so that
// a test sees exact bytes both ways.

#include "devices/packetcipher.h"
#include "devices/simfaultplan.h"
#include "devices/simulatedloader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <memory>

enum class ESimFault {
    None,
    NoReply, // the request is taken, nothing comes back
    BadChecksum, // the last checksum byte is wrong
    StrayLeadingBytes, // 01 02 arrive before the reply
    SplitReply, // the reply arrives in three pieces, one per poll
    OversizedLength, // the length field announces more than any reply holds
    BadStartMark, // the fourth byte of the start mark is wrong
    ShortReply, // a well-formed reply with fewer data bytes than asked for
    WriteFailure, // the write itself fails
};

// One request as the interface understood it.
struct CSimRequest
{
    quint8 sequence = 0;
    quint8 portByte = 0;
    quint8 direction = 0;
    quint8 group = 0;
    quint8 code = 0; // the code byte of the request's group, 0 for DMX frames
    quint8 argument = 0; // header byte 16
    quint8 slot = 0; // header byte 21
    quint16 stepIndex = 0; // header bytes 22-23
    QByteArray payload;
};

class CSimulatedMemory;

class CSimulatedInterface
{
public:
    struct CSetup
    {
        QString model;
        QString serial; // 12 characters: the seventh is the prefix, the last five digits
        std::array<quint8, 4> version {};
        quint32 productId = 0;
    };

    CSimulatedInterface(const CSetup& setup, const QByteArray& key);
    ~CSimulatedInterface();

    // A write from the host; false when the write fails.
    bool Receive(const quint8* data, int count);
    // Reply bytes that have reached the host and not been read.
    int Waiting();
    int Take(quint8* data, int count);
    // Drops every reply byte on its way; Purge also resets the boot loader's reading.
    void Purge();
    void PurgeReceive();

    // Applies a fault to count replies (writes, for a write failure) after letting the given
    // number pass; count -1: to all, until cleared with ESimFault::None.
    void InjectFault(ESimFault fault, int count = 1, int after = 0);
    // Applies a fault to one reply (write) in every period, the period-th first.
    void InjectFaultEvery(ESimFault fault, int period);
    // The next request is answered with exactly these bytes, arriving in these pieces.
    void ScriptReply(const QList<QByteArray>& pieces);
    void SetTriggerCodes(const std::array<quint8, 3>& codes) { m_triggerCodes = codes; }
    void SetTiming(const std::array<quint8, 4>& timing) { m_timing = timing; }
    const std::array<quint8, 4>& Timing() const { return m_timing; }

    // The stand-alone memory and clock, and the boot loader.
    CSimulatedMemory& Memory() { return *m_memory; }
    CSimulatedLoader& Loader() { return m_loader; }

    const CSetup& Setup() const { return m_setup; }
    void SetSetup(const CSetup& setup) { m_setup = setup; }

    // Whether every request (and boot loader frame) accepted is kept for Requests() and
    // FramesOnPort(). Off unless a test turns it on: the program tried without hardware sends
    // frames all evening and reads none of them back.
    void SetRecording(bool on);
    // Every request accepted while recording, in order of arrival.
    const QList<CSimRequest>& Requests() const;
    // DMX frames received on a port (port byte 1 for A, 2 for B) while recording.
    QList<CSimRequest> FramesOnPort(int portByte) const;
    int FrameCount() const;
    // The port-direction code last set (0 before any).
    quint8 PortDirectionCode() const { return m_portDirectionCode; }
    // The last write exactly as it travelled, and how many were refused as malformed.
    const QByteArray& LastWrite() const { return m_lastWrite; }
    int RejectedCount() const { return m_rejected; }
    void ClearRecords();

private:
    bool TakeFault(ESimFault fault);
    QByteArray Answer(const CSimRequest& request, bool* replies) const;
    void SendReply(const quint8* requestHeader, QByteArray data);

    CSetup m_setup;
    CPacketCipher m_cipher;
    std::unique_ptr<CSimulatedMemory> m_memory;
    CSimulatedLoader m_loader;
    CSimFaultPlan<ESimFault> m_faults;
    QList<QByteArray> m_scripted;
    bool m_hasScripted = false;
    std::array<quint8, 3> m_triggerCodes {};
    std::array<quint8, 4> m_timing { 10, 90, 30, 40 };
    quint8 m_portDirectionCode = 0;

    QList<QByteArray> m_inFlight; // reply pieces not yet arrived
    QByteArray m_arrived;
    bool m_recording = false;
    QList<CSimRequest> m_requests;
    QByteArray m_lastWrite;
    int m_rejected = 0;
};
