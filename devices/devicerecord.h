#pragma once
// One connected USB-DMX interface as the device manager keeps it (owned by the manager's
// list): its driver handle, link state, identity, ports and stand-alone configuration.

#include "base/dmxbank.h"
#include "devices/ftdidriver.h"
#include "devices/sadeviceconfig.h"

#include <QString>
#include <memory>

class CDeviceRecord
{
public:
    static constexpr int DirectionInput = 1;
    static constexpr int DirectionOutput = 2;
    // A closed record's state counts down once per tick; at this value it is reopened.
    static constexpr int ReopenState = -125;

    CDeviceRecord(FtdiHandle handle, int driverIndex, quint32 productId);

    // 1 for the 0x9321 family, 2 for a stand-alone 0x9320 interface, else 0.
    int Kind() const;
    int SceneCapacity() const;
    // Lets the user name the family of an interface that only its firmware loader answers
    // for: 1 plain, 2 stand-alone (0x9320), 3 the 0x9321 family. Only on an unresponsive
    // record; false and no change otherwise.
    bool SetTypeByChoice(int choice);
    bool IsOpen() const { return state >= 0; }
    // The code that sets the interface's port directions from the record's.
    quint8 PortDirectionCode() const;

    FtdiHandle handle = 0; // open driver handle, 0 when none
    quint32 productId = 0;
    int type = 0; // 0 none, 1 the 0x9320 family, 2 the 0x9321 family
    bool hasPortB = false;
    bool standAlone = false;
    bool triggerReply = false;
    bool unresponsive = false;
    int driverIndex = 0;
    // -1 closed, below -1 counting ticks towards a reopen, 0 open, 1..9 open with that many
    // consecutive failed writes.
    int state = 0;
    int serialNumber = -1;
    int channelCount = CDmxBank::ChannelCount;
    int portAUniverse = 0;
    int portBUniverse = -1;
    QString serialPrefix;
    QString shortName;
    QString longName;
    int portADirection = 0;
    int portBDirection = 0;
    std::unique_ptr<CSaDeviceConfig> saConfig;

    // The driver's identity of the device, to find it again after it was unplugged.
    QString identity;
    // Set by the first successful identification; a later one (after a reopen) must find the
    // same serial and keeps the port settings.
    bool identified = false;
    // While the interface starts up after being opened: the clock time from which it may be
    // greeted; -1 otherwise.
    qint64 readyAt = -1;
    // While the tick brings a lost interface back: the request it has reached (the device
    // manager's numbering); 0 otherwise.
    int reopenStep = 0;
};
