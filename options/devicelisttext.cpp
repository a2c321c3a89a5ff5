/*
 * Puts together the line shown for an interface. DeviceItemText takes the directions of an open
 * one from its record and gives the others a state text; OpenDeviceText joins the name, directions
 * and universes.
 */
#include "options/devicelisttext.h"

#include "base/uitext.h"
#include "devices/devicerecord.h"
#include "options/optionstexts.h"

QString PortDirectionsText(bool hasPortB, bool aIn, bool bIn)
{
    if (!hasPortB)
        return aIn ? QStringLiteral("A In") : QStringLiteral("A Out");
    if (aIn == bIn)
        return aIn ? QStringLiteral("AB In") : QStringLiteral("AB Out");
    return aIn ? QStringLiteral("A In B Out") : QStringLiteral("A Out B In");
}

QString PortUniversesText(const CDeviceRecord& record)
{
    const QString universe = UiText(OptionsText::DmxUniverse);
    // Universes are stored from 0 and shown from 1, so a stored 0 reads as 1.
    const QString portA = QStringLiteral("# %1 %2").arg(universe).arg(record.portAUniverse + 1);
    if (!record.hasPortB)
        return portA;
    return QStringLiteral("%1 | # %2 %3").arg(portA, universe).arg(record.portBUniverse + 1);
}

QString OpenDeviceText(int position, const CDeviceRecord& record, bool aIn, bool bIn)
{
    // The arg() with three texts replaces its markers in one pass, so a % sign in the device name
    // is not taken for one.
    return QStringLiteral("Device #%1 : %2 | %3 | %4")
        .arg(position + 1)
        .arg(record.longName, PortDirectionsText(record.hasPortB, aIn, bIn),
            PortUniversesText(record));
}

QString DeviceItemText(int position, const CDeviceRecord& record)
{
    if (record.IsOpen()) {
        return OpenDeviceText(position, record,
            record.portADirection == CDeviceRecord::DirectionInput,
            record.portBDirection == CDeviceRecord::DirectionInput);
    }
    const int state = record.unresponsive ? OptionsText::NotResponding : OptionsText::Disconnected;
    return QStringLiteral("Device #%1 : %2").arg(position + 1).arg(UiText(state));
}
