/*
 * Maps the driver interface onto libftdi, which has no call for the number of bytes waiting.
 * QueueStatus and Read therefore fetch from USB into a byte buffer kept with each open device, and
 * answer from that. SelectProduct fills the list of found devices; Open takes an index into it and
 * gives out a handle to a context of its own, which later calls look up until Close. Refreshing
 * the list leaves open handles as they are.
 */
#include "devices/libftdidriver.h"

#include <ftdi.h>
#include <libusb.h>

namespace {
// The chip holds back a part-filled packet until this timer runs out; its usual 16 ms would delay
// every short reply.
constexpr unsigned char LatencyMs = 2;
constexpr int ReceiveChunk = 576;

// Bus 1 with ports 2 and 4 gives "1-2.4". A negative depth, libusb's error result, skips the loop
// and leaves the bus number alone.
QString UsbPath(libusb_device* device)
{
    quint8 ports[8];
    const int depth = libusb_get_port_numbers(device, ports, sizeof ports);
    QString path = QString::number(libusb_get_bus_number(device));
    for (int i = 0; i < depth; ++i)
        path += (i == 0 ? QLatin1Char('-') : QLatin1Char('.')) + QString::number(ports[i]);
    return path;
}
}

CLibFtdiDriver::CLibFtdiDriver()
    : m_enumerator(ftdi_new())
{
}

CLibFtdiDriver::~CLibFtdiDriver()
{
    // Open devices and found references belong to the enumerator's libusb context, which its
    // ftdi_free ends, so the enumerator goes last.
    for (auto& [handle, open] : m_open) {
        ftdi_usb_close(open.context);
        ftdi_free(open.context);
    }
    ReleaseFound();
    if (m_enumerator)
        ftdi_free(m_enumerator);
}

void CLibFtdiDriver::ReleaseFound()
{
    for (const CFound& found : m_found)
        libusb_unref_device(found.device);
    m_found.clear();
}

// Both families are listed, so one index space covers every interface. The identity is the
// USB port path, which an open device keeps readable (its string descriptors may not be) and
// which an interface plugged back into the same socket finds again.
int CLibFtdiDriver::SelectProduct(quint32 /*productId*/)
{
    // ftdi_new may have failed in the constructor, which has no status to return.
    if (!m_enumerator)
        return FtdiStatus::IoError;
    ReleaseFound();
    for (const quint32 productId : { FtdiProductOneFamily, FtdiProductTwoFamily }) {
        ftdi_device_list* list = nullptr;
        if (ftdi_usb_find_all(m_enumerator, &list, FtdiVendorId, int(productId)) < 0)
            continue;
        // ftdi_list_free ends the list's hold on the device; the extra reference keeps it valid
        // for Open until ReleaseFound.
        for (ftdi_device_list* item = list; item; item = item->next)
            m_found.push_back({ libusb_ref_device(item->dev), productId, UsbPath(item->dev) });
        ftdi_list_free(&list);
    }
    return FtdiStatus::Ok;
}

int CLibFtdiDriver::DeviceCount()
{
    return static_cast<int>(m_found.size());
}

quint32 CLibFtdiDriver::DeviceProductId(int index)
{
    return index >= 0 && index < DeviceCount() ? m_found[index].productId : 0;
}

QString CLibFtdiDriver::DeviceIdentity(int index)
{
    return index >= 0 && index < DeviceCount() ? m_found[index].identity : QString();
}

CLibFtdiDriver::COpen* CLibFtdiDriver::Find(FtdiHandle handle)
{
    const auto it = m_open.find(handle);
    return it == m_open.end() ? nullptr : &it->second;
}

int CLibFtdiDriver::Open(int index, FtdiHandle* handle)
{
    *handle = 0;
    if (index < 0 || index >= DeviceCount())
        return FtdiStatus::DeviceNotFound;
    ftdi_context* context = ftdi_new();
    if (!context)
        return FtdiStatus::IoError;
    if (ftdi_usb_open_dev(context, m_found[index].device) < 0) {
        ftdi_free(context);
        return FtdiStatus::DeviceNotOpened;
    }
    ftdi_set_latency_timer(context, LatencyMs);
    *handle = m_nextHandle++;
    m_open[*handle] = { context, {} };
    return FtdiStatus::Ok;
}

int CLibFtdiDriver::SetTimeouts(FtdiHandle handle, int readMs, int writeMs)
{
    COpen* open = Find(handle);
    if (!open)
        return FtdiStatus::InvalidHandle;
    // Only stored here; libftdi applies them to its later USB transfers.
    open->context->usb_read_timeout = readMs;
    open->context->usb_write_timeout = writeMs;
    return FtdiStatus::Ok;
}

int CLibFtdiDriver::SetTransferSizes(FtdiHandle handle, int inBytes, int outBytes)
{
    COpen* open = Find(handle);
    if (!open)
        return FtdiStatus::InvalidHandle;
    if (ftdi_read_data_set_chunksize(open->context, unsigned(inBytes)) < 0
        || ftdi_write_data_set_chunksize(open->context, unsigned(outBytes)) < 0)
        return FtdiStatus::IoError;
    return FtdiStatus::Ok;
}

int CLibFtdiDriver::Purge(FtdiHandle handle)
{
    COpen* open = Find(handle);
    if (!open)
        return FtdiStatus::InvalidHandle;
    // QueueStatus may already have moved bytes out of the chip; flushing the chip alone would
    // leave them to be read as a new reply.
    open->received.clear();
    return ftdi_tcioflush(open->context) < 0 ? FtdiStatus::IoError : FtdiStatus::Ok;
}

int CLibFtdiDriver::PurgeReceive(FtdiHandle handle)
{
    COpen* open = Find(handle);
    if (!open)
        return FtdiStatus::InvalidHandle;
    open->received.clear();
    return ftdi_tciflush(open->context) < 0 ? FtdiStatus::IoError : FtdiStatus::Ok;
}

int CLibFtdiDriver::Write(FtdiHandle handle, const quint8* data, int count, int* written)
{
    *written = 0;
    COpen* open = Find(handle);
    if (!open)
        return FtdiStatus::InvalidHandle;
    const int result = ftdi_write_data(open->context, data, count);
    if (result < 0)
        return FtdiStatus::IoError;
    *written = result;
    return FtdiStatus::Ok;
}

int CLibFtdiDriver::Receive(COpen& open)
{
    quint8 chunk[ReceiveChunk];
    // A result of 0 means that nothing has arrived and is no error; the append then adds nothing.
    const int result = ftdi_read_data(open.context, chunk, ReceiveChunk);
    if (result < 0)
        return FtdiStatus::IoError;
    open.received.append(reinterpret_cast<const char*>(chunk), result);
    return FtdiStatus::Ok;
}

int CLibFtdiDriver::QueueStatus(FtdiHandle handle, int* waiting)
{
    *waiting = 0;
    COpen* open = Find(handle);
    if (!open)
        return FtdiStatus::InvalidHandle;
    // Each query fetches too: with 3 bytes held and 5 arriving, waiting is 8, and a Read of 4 is
    // then served without USB, leaving 4.
    if (const int status = Receive(*open); status != FtdiStatus::Ok)
        return status;
    *waiting = static_cast<int>(open->received.size());
    return FtdiStatus::Ok;
}

int CLibFtdiDriver::Read(FtdiHandle handle, quint8* data, int count, int* read)
{
    *read = 0;
    COpen* open = Find(handle);
    if (!open)
        return FtdiStatus::InvalidHandle;
    // One attempt only: asked for 10 with 3 held and 4 arriving, it hands out 7 and still returns
    // Ok, so callers must look at the read count.
    if (open->received.size() < count) {
        if (const int status = Receive(*open); status != FtdiStatus::Ok)
            return status;
    }
    const int taken = std::min(count, static_cast<int>(open->received.size()));
    std::copy(open->received.constBegin(), open->received.constBegin() + taken, data);
    open->received.remove(0, taken);
    *read = taken;
    return FtdiStatus::Ok;
}

int CLibFtdiDriver::Close(FtdiHandle handle)
{
    COpen* open = Find(handle);
    if (!open)
        return FtdiStatus::InvalidHandle;
    const int result = ftdi_usb_close(open->context);
    ftdi_free(open->context);
    // Done whatever the close returned: the context is freed, so the handle must no longer be
    // found. It also ends the use of open, which points into the entry.
    m_open.erase(handle);
    return result < 0 ? FtdiStatus::IoError : FtdiStatus::Ok;
}
