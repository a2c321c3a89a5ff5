#pragma once
// The USB driver operations the device manager needs, by role. Every call returns a driver
// status, 0 meaning success. Both interface product ids share one index space, so a caller
// never has to match per-product numbering with its own list, and each device carries an
// identity that survives unplugging and re-enumeration.

#include <QString>
#include <QtGlobal>

using FtdiHandle = quint32; // 0: no handle

namespace FtdiStatus {
constexpr int Ok = 0;
constexpr int InvalidHandle = 1;
constexpr int DeviceNotFound = 2;
constexpr int DeviceNotOpened = 3;
constexpr int IoError = 4;
constexpr int InvalidParameter = 6;
}

constexpr quint16 FtdiVendorId = 0x0403;
constexpr quint16 FtdiProductOneFamily = 0x9320;
constexpr quint16 FtdiProductTwoFamily = 0x9321;

class CFtdiDriver
{
public:
    virtual ~CFtdiDriver() = default;

    // Refreshes the list of attached interfaces. The product id is kept for the caller's
    // bookkeeping; the list always holds both families.
    virtual int SelectProduct(quint32 productId) = 0;
    // Number of attached interfaces in the last refreshed list.
    virtual int DeviceCount() = 0;
    // Product id and stable identity of the device at an index of the last list; 0 and an
    // empty text for an index out of range.
    virtual quint32 DeviceProductId(int index) = 0;
    virtual QString DeviceIdentity(int index) = 0;

    virtual int Open(int index, FtdiHandle* handle) = 0;
    virtual int SetTimeouts(FtdiHandle handle, int readMs, int writeMs) = 0;
    virtual int SetTransferSizes(FtdiHandle handle, int inBytes, int outBytes) = 0;
    // Empties both queues; PurgeReceive only what was received and not read.
    virtual int Purge(FtdiHandle handle) = 0;
    virtual int PurgeReceive(FtdiHandle handle) = 0;
    virtual int Write(FtdiHandle handle, const quint8* data, int count, int* written) = 0;
    // Bytes received and not yet read.
    virtual int QueueStatus(FtdiHandle handle, int* waiting) = 0;
    virtual int Read(FtdiHandle handle, quint8* data, int count, int* read) = 0;
    virtual int Close(FtdiHandle handle) = 0;

    // Whether an interface needs its settle pause after opening before it may be spoken to.
    virtual bool NeedsSettling() const { return true; }
};

#include <memory>

// The driver the program runs with: simulated interfaces when BRIVANE_SIMULATED_INTERFACES
// asks for them, else the USB interfaces through libftdi1.
std::unique_ptr<CFtdiDriver> CreateFtdiDriver();
