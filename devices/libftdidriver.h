#pragma once
// The real interfaces, through libftdi1. libftdi1 has no receive-queue status, so each open
// device keeps what arrived in a buffer of its own and reports its size. The chip's latency
// timer is set low, as its 16 ms default would delay every reply within the 40 ms tick.
// On Linux the user needs read/write access to USB devices 0403:9320 and 0403:9321 (a udev
// rule); no kernel serial driver claims these product ids.

#include "devices/ftdidriver.h"

#include <QByteArray>
#include <map>
#include <vector>

struct ftdi_context;
struct libusb_device;

class CLibFtdiDriver : public CFtdiDriver
{
public:
    CLibFtdiDriver();
    ~CLibFtdiDriver() override;
    CLibFtdiDriver(const CLibFtdiDriver&) = delete;
    CLibFtdiDriver& operator=(const CLibFtdiDriver&) = delete;

    int SelectProduct(quint32 productId) override;
    int DeviceCount() override;
    quint32 DeviceProductId(int index) override;
    QString DeviceIdentity(int index) override;
    int Open(int index, FtdiHandle* handle) override;
    int SetTimeouts(FtdiHandle handle, int readMs, int writeMs) override;
    int SetTransferSizes(FtdiHandle handle, int inBytes, int outBytes) override;
    int Purge(FtdiHandle handle) override;
    int PurgeReceive(FtdiHandle handle) override;
    int Write(FtdiHandle handle, const quint8* data, int count, int* written) override;
    int QueueStatus(FtdiHandle handle, int* waiting) override;
    int Read(FtdiHandle handle, quint8* data, int count, int* read) override;
    int Close(FtdiHandle handle) override;

private:
    struct CFound
    {
        libusb_device* device; // one reference held until the list is refreshed
        quint32 productId;
        QString identity;
    };
    struct COpen
    {
        ftdi_context* context; // owned: freed by Close
        QByteArray received;
    };

    void ReleaseFound();
    COpen* Find(FtdiHandle handle);
    // Moves what the chip holds into the handle's buffer.
    int Receive(COpen& open);

    ftdi_context* m_enumerator = nullptr; // owned
    std::vector<CFound> m_found;
    std::map<FtdiHandle, COpen> m_open;
    FtdiHandle m_nextHandle = 1;
};
