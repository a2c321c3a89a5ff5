// The main window's side of the USB-DMX interfaces: opening them at start, the frames of every
// tick and the per-device port configuration kept with the project.

#include "app/bvproject.h"
#include "app/splashscreen.h"
#include "base/bvverify.h"
#include "base/clock.h"
#include "base/uitext.h"
#include "core/projectdoc.h"
#include "devices/devicemanager.h"

#include <QAction>

namespace {

constexpr int NoDeviceSplashMs = 2000;
constexpr int ReportSplashMs = 4000;

// One stored entry: A direction, B direction, A universe, B universe, stand-alone A and B
// universes.
struct CDmxConfigEntry
{
    int values[6] = { 0, 0, 0, -1, -1, -1 };
};

bool ParseEntry(const QString& text, CDmxConfigEntry& entry)
{
    const QStringList parts = text.split(';');
    if (parts.size() != 6)
        return false;
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        entry.values[i] = parts[i].toInt(&ok);
        if (!ok)
            return false;
    }
    return true;
}

QString EntryText(const CDmxConfigEntry& entry)
{
    QStringList parts;
    for (const int value : entry.values)
        parts << QString::number(value);
    return parts.join(';');
}

}

void BVProject::OpenInterfaces()
{
    const bool splashShown = m_splash != nullptr;
    QString report = "Device(s) open :";
    ShowSplashMessage("Opening Device(s)...");
    bool opened = false;
    for (const quint32 productId : ProductIds)
        opened = ScanDevices(productId, report) || opened;
    if (!opened) {
        ShowSplashMessage("No connected Device.");
        Clock().Sleep(NoDeviceSplashMs);
    } else {
        m_devices->SortDevices();
        m_devices->AssignUniverses();
        ShowSplashMessage(report);
        Clock().Sleep(ReportSplashMs);
    }
    if (!splashShown)
        CloseSplash();
}

bool BVProject::ScanDevices(quint32 productId, QString& report)
{
    // The driver lists the interfaces of both product ids in one enumeration, so the
    // positions already taken in the device list are the driver indexes already opened.
    m_devices->FtdiSelectProduct(productId);
    const int count = m_devices->FtdiDeviceCount();
    bool opened = false;
    for (int i = m_devices->DeviceCount(); i < count; ++i) {
        const bool ok = OpenDevice(i, productId, report);
        ShowSplashMessage(report);
        if (!ok)
            return opened;
        opened = true;
    }
    return opened;
}

bool BVProject::OpenDevice(int index, quint32 productId, QString& report)
{
    if (!m_devices->OpenDevice(index, productId)) {
        const CDeviceRecord* record = m_devices->Device(index);
        if (record && record->unresponsive) {
            report = QStringLiteral("Device #%1 : %2.").arg(index + 1).arg(UiText(276));
            return true;
        }
        return false;
    }
    QString model;
    QString version;
    if (!m_devices->Identify(index, &model, &version)) {
        report = QStringLiteral("Device #%1 : %2.").arg(index + 1).arg(UiText(275));
        return false;
    }
    const CDeviceRecord* record = m_devices->Device(index);
    m_smallestChannelCount = qMin(m_smallestChannelCount, record->channelCount);
    if (model == "VO 100") {
        m_standAloneAvailable = false;
        m_standAloneAct->setVisible(false);
    }
    report += QStringLiteral("\n- %1 (%2)").arg(model, version);
    return true;
}

void BVProject::DeviceTick()
{
    bool pollDue = false;
    if (m_liveUp && m_settings.saTriggers && ++m_triggerTicks >= TriggerPollTicks) {
        pollDue = true;
        m_triggerTicks = 0;
    }
    std::array<const quint8*, CDeviceManager::UniverseCount> universes {};
    for (int u = 0; u < CDeviceManager::UniverseCount; ++u)
        universes[u] = m_document->output.Data() + u * CDmxBank::ChannelCount;
    const QList<CTriggerCodes> triggers = m_devices->OutputTick(universes, pollDue);
    if (!m_liveBoard)
        return;
    for (const CTriggerCodes& trigger : triggers)
        m_liveBoard->OnRemoteButton(trigger.codes[0], trigger.codes[1], trigger.codes[2]);
}

int BVProject::ApplyDmxConfig(int index)
{
    CDeviceRecord* record = m_devices->Device(index);
    BV_VERIFY(record)
    {
        return CDeviceManager::StatusNotOpen;
    }
    CDmxConfigEntry entry;
    if (index < m_document->dmxConfig.size() && ParseEntry(m_document->dmxConfig[index], entry)) {
        const int* v = entry.values;
        if (v[0] != 0)
            record->portADirection = v[0];
        if (record->hasPortB && v[1] != 0)
            record->portBDirection = v[1];
        record->portAUniverse = v[2];
        if (record->hasPortB)
            record->portBUniverse = v[3];
        if (record->standAlone && record->saConfig) {
            record->saConfig->firstUniverse = v[4];
            if (record->hasPortB)
                record->saConfig->secondUniverse = v[5];
        }
    }
    m_devices->SetPortDirectionCode(record->PortDirectionCode());
    return m_devices->SendDmxConfig(index) ? CDeviceManager::StatusDone
                                           : CDeviceManager::StatusBadReply;
}

void BVProject::ApplyDmxConfigToAll()
{
    for (int i = 0; i < m_devices->DeviceCount(); ++i)
        ApplyDmxConfig(i);
    m_deviceOutput = m_devices->DeviceCount() > 0;
}

void BVProject::CollectDmxConfig()
{
    QStringList& stored = m_document->dmxConfig;
    for (int i = 0; i < m_devices->DeviceCount(); ++i) {
        const CDeviceRecord* record = m_devices->Device(i);
        CDmxConfigEntry entry;
        entry.values[0] = record->portADirection;
        entry.values[1] = record->portBDirection;
        entry.values[2] = record->portAUniverse;
        entry.values[3] = record->portBUniverse;
        if (record->saConfig) {
            entry.values[4] = record->saConfig->firstUniverse;
            entry.values[5] = record->saConfig->secondUniverse;
        }
        if (i < stored.size())
            stored[i] = EntryText(entry);
        else
            stored << EntryText(entry);
    }
}

void BVProject::OnOpenInterfaces()
{
    OpenInterfaces();
    m_deviceOutput = m_devices->DeviceCount() > 0;
}

void BVProject::OnCloseInterfaces()
{
    if (m_devices->DeviceCount() == 0)
        return;
    m_deviceOutput = false;
    m_devices->CloseAll();
}
