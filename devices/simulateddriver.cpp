/*
 * Plays the FTDI driver in process for a set of simulated interfaces. SelectProduct() takes a
 * snapshot of the bus, Open() picks a plug by its index in that snapshot, and the handle it gives
 * out serves the later calls. Transfers resolve the handle through Live() each time, so an unplug
 * cuts them off at once, and the bytes themselves go to and from the CSimulatedInterface.
 * Interfaces and plugs are not removed while the driver exists, which lets the bus, the snapshot
 * and the handles keep raw pointers to them.
 */
#include "devices/simulateddriver.h"

#include "base/clock.h"

#include <algorithm>

CSimulatedDriver::CSimulatedDriver(const QByteArray& key)
    : m_key(key)
{
}

std::unique_ptr<CSimulatedDriver> CSimulatedDriver::WithDefaultInterfaces(
    int count, bool clockFamilyOnly)
{
    struct CModel
    {
        const char* name;
        quint32 productId;
        std::array<quint8, 4> version;
    };
    static const CModel lineUp[] = {
        { "Brivane 1024", FtdiProductOneFamily, { 2, 0, 1, 4 } },
        { "VX02-B", FtdiProductTwoFamily, { 1, 1, 2, 5 } },
        { "Brivane 512", FtdiProductOneFamily, { 1, 0, 0, 6 } },
        { "BV 512 SA", FtdiProductTwoFamily, { 1, 1, 2, 5 } },
    };
    static const CModel clockLineUp[] = {
        { "VX02-B", FtdiProductTwoFamily, { 1, 1, 2, 5 } },
        { "BV 512 SA", FtdiProductTwoFamily, { 1, 1, 2, 5 } },
    };
    auto driver = std::make_unique<CSimulatedDriver>();
    for (int i = 0; i < count; ++i) {
        // The index wraps round the chosen line-up, so a count above its size repeats the models;
        // the serials still differ.
        const CModel& model = clockFamilyOnly ? clockLineUp[i % std::size(clockLineUp)]
                                              : lineUp[i % std::size(lineUp)];
        // i = 0 gives BVSIM0S10001: seven characters, then the five digits that CSetup::serial
        // expects.
        driver->Attach({ QString::fromLatin1(model.name),
            QStringLiteral("BVSIM0S%1").arg(10001 + i, 5, 10, QLatin1Char('0')), model.version,
            model.productId });
    }
    return driver;
}

CSimulatedInterface& CSimulatedDriver::Attach(const CSimulatedInterface::CSetup& setup)
{
    // Held by pointer, so the reference returned here stays valid when the vector grows.
    m_interfaces.push_back(std::make_unique<CSimulatedInterface>(setup, m_key));
    m_interfaces.back()->SetRecording(m_recording);
    auto plug = std::make_unique<CPlug>();
    plug->device = m_interfaces.back().get();
    // Numbered after the push, so the first interface is sim:1. The identity stays with the plug
    // through unplugging and replugging.
    plug->identity = QStringLiteral("sim:%1").arg(m_interfaces.size());
    m_bus.push_back(plug.get());
    m_plugs.push_back(std::move(plug));
    return *m_interfaces.back();
}

void CSimulatedDriver::SetRecording(bool on)
{
    m_recording = on;
    for (const auto& device : m_interfaces)
        device->SetRecording(on);
}

CSimulatedDriver::CPlug* CSimulatedDriver::PlugOf(const CSimulatedInterface& device)
{
    for (const auto& plug : m_plugs) {
        if (plug->device == &device)
            return plug.get();
    }
    return nullptr;
}

void CSimulatedDriver::Unplug(CSimulatedInterface& device)
{
    CPlug* plug = PlugOf(device);
    if (!plug || !plug->plugged)
        return;
    plug->plugged = false;
    // Only the bus loses the plug. A snapshot taken earlier still lists it, and Open() then
    // refuses it by its plugged flag.
    m_bus.erase(std::remove(m_bus.begin(), m_bus.end(), plug), m_bus.end());
    // Replies still on their way are dropped, so they cannot turn up after a replug.
    device.Purge();
}

void CSimulatedDriver::Replug(CSimulatedInterface& device)
{
    CPlug* plug = PlugOf(device);
    if (!plug || plug->plugged)
        return;
    plug->plugged = true;
    // A handle opened at generation 0 no longer matches once this is 1, although the same plug is
    // plugged in again.
    ++plug->generation;
    m_bus.push_back(plug);
}

bool CSimulatedDriver::TakeFailure(ESimDriverCall call)
{
    // Reads and clears the flag in one step, so one FailNext() spoils one call.
    return std::exchange(m_failNext[int(call)], false);
}

CSimulatedInterface* CSimulatedDriver::Live(FtdiHandle handle)
{
    const auto it = m_handles.find(handle);
    if (it == m_handles.end())
        return nullptr;
    const COpenHandle& open = it->second;
    return open.plug->plugged && open.plug->generation == open.generation ? open.plug->device
                                                                          : nullptr;
}

// Like the real back-end, the list holds both families whatever the product asked for.
int CSimulatedDriver::SelectProduct(quint32 /*productId*/)
{
    // A copy, so indexes keep their meaning while interfaces come and go; changes on the bus show
    // only after the next call. Before the first call the list is empty.
    m_listed = m_bus;
    return FtdiStatus::Ok;
}

int CSimulatedDriver::DeviceCount()
{
    return static_cast<int>(m_listed.size());
}

quint32 CSimulatedDriver::DeviceProductId(int index)
{
    return index >= 0 && index < DeviceCount() ? m_listed[index]->device->Setup().productId : 0;
}

QString CSimulatedDriver::DeviceIdentity(int index)
{
    return index >= 0 && index < DeviceCount() ? m_listed[index]->identity : QString();
}

int CSimulatedDriver::Open(int index, FtdiHandle* handle)
{
    *handle = 0;
    if (index < 0 || index >= DeviceCount() || !m_listed[index]->plugged)
        return FtdiStatus::DeviceNotFound;
    CPlug* plug = m_listed[index];
    for (const auto& [held, open] : m_handles) {
        // Only a handle of the current generation blocks the open. One left over from before a
        // replug stays in m_handles until it is closed, but does not stand in the way.
        if (open.plug == plug && open.generation == plug->generation)
            return FtdiStatus::DeviceNotOpened; // already open
    }
    // Tested after the other checks, so a prepared failure is spent on an open that would
    // otherwise have succeeded.
    if (TakeFailure(ESimDriverCall::Open))
        return FtdiStatus::DeviceNotOpened;
    *handle = m_nextHandle++;
    // The ready time is fixed here, so a later SetStartUpMs() does not affect handles already
    // open. With 0 ms the first write is already taken in.
    m_handles[*handle] = { plug, plug->generation, Clock().ElapsedMs() + m_startUpMs };
    return FtdiStatus::Ok;
}

int CSimulatedDriver::SetTimeouts(FtdiHandle handle, int, int)
{
    if (!Live(handle))
        return FtdiStatus::InvalidHandle;
    // A dead handle returns above and leaves the prepared failure for the next live call.
    return TakeFailure(ESimDriverCall::SetTimeouts) ? FtdiStatus::IoError : FtdiStatus::Ok;
}

int CSimulatedDriver::SetTransferSizes(FtdiHandle handle, int, int)
{
    if (!Live(handle))
        return FtdiStatus::InvalidHandle;
    return TakeFailure(ESimDriverCall::SetTransferSizes) ? FtdiStatus::IoError : FtdiStatus::Ok;
}

int CSimulatedDriver::Purge(FtdiHandle handle)
{
    CSimulatedInterface* device = Live(handle);
    if (!device)
        return FtdiStatus::InvalidHandle;
    device->Purge();
    return FtdiStatus::Ok;
}

int CSimulatedDriver::PurgeReceive(FtdiHandle handle)
{
    CSimulatedInterface* device = Live(handle);
    if (!device)
        return FtdiStatus::InvalidHandle;
    device->PurgeReceive();
    return FtdiStatus::Ok;
}

int CSimulatedDriver::Write(FtdiHandle handle, const quint8* data, int count, int* written)
{
    *written = 0;
    CSimulatedInterface* device = Live(handle);
    if (!device)
        return FtdiStatus::IoError;
    // Still starting up: the bytes go nowhere.
    const bool starting = Clock().ElapsedMs() < m_handles.at(handle).readyAt;
    // During start-up Receive() is not called at all: nothing is recorded and no fault chance is
    // counted, yet the caller is told that every byte was written.
    if (!starting && !device->Receive(data, count))
        return FtdiStatus::IoError;
    *written = count;
    return FtdiStatus::Ok;
}

// Asking also moves the replies along, since Waiting() brings in the next piece when the previous
// one has been read.
int CSimulatedDriver::QueueStatus(FtdiHandle handle, int* waiting)
{
    *waiting = 0;
    CSimulatedInterface* device = Live(handle);
    if (!device)
        return FtdiStatus::IoError;
    *waiting = device->Waiting();
    return FtdiStatus::Ok;
}

int CSimulatedDriver::Read(FtdiHandle handle, quint8* data, int count, int* read)
{
    *read = 0;
    CSimulatedInterface* device = Live(handle);
    if (!device)
        return FtdiStatus::IoError;
    *read = device->Take(data, count);
    return FtdiStatus::Ok;
}

int CSimulatedDriver::Close(FtdiHandle handle)
{
    // Does not go through Live(), so the handle of an unplugged interface can still be closed.
    // Closing it a second time gives InvalidHandle.
    return m_handles.erase(handle) ? FtdiStatus::Ok : FtdiStatus::InvalidHandle;
}
