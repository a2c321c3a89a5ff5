/*
 * Converts port settings between text, a config value and a device record. Text holds six numbers
 * separated by semicolons, and a list separates its entries with bars. Apply picks the list entry
 * at the device's index, writes it into the record and then has the manager send the resulting
 * directions to the interface.
 */
#include "devices/dmxportconfig.h"

#include "base/bvverify.h"
#include "devices/devicemanager.h"
#include "devices/devicerecord.h"

#include <QStringList>

namespace {

constexpr int FieldCount = 6;

} // namespace

std::optional<CDmxPortConfig> CDmxPortConfig::Parse(const QString& text)
{
    // Empty fields are kept by the split and count towards the six. "2;1;0;1;0;1" makes port A an
    // output on universe 0 and port B an input on universe 1.
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.size() != FieldCount)
        return std::nullopt;
    int values[FieldCount];
    for (int i = 0; i < FieldCount; ++i)
        values[i] = fields[i].trimmed().toInt();
    CDmxPortConfig config;
    config.portADirection = values[0];
    config.portBDirection = values[1];
    config.portAUniverse = values[2];
    config.portBUniverse = values[3];
    config.saFirstUniverse = values[4];
    config.saSecondUniverse = values[5];
    return config;
}

QString CDmxPortConfig::Text() const
{
    QStringList fields;
    // This order must match the indexes Parse reads.
    for (const int value : { portADirection, portBDirection, portAUniverse, portBUniverse,
             saFirstUniverse, saSecondUniverse })
        fields << QString::number(value);
    return fields.join(QLatin1Char(';'));
}

QList<CDmxPortConfig> CDmxPortConfig::ParseList(const QString& text)
{
    QList<CDmxPortConfig> configs;
    // Empty text splits into one empty entry, which Parse rejects, so the result is an empty list.
    for (const QString& entry : text.split(QLatin1Char('|'))) {
        if (const std::optional<CDmxPortConfig> config = Parse(entry))
            configs.append(*config);
    }
    return configs;
}

QString CDmxPortConfig::ListText(const QList<CDmxPortConfig>& configs)
{
    QStringList entries;
    for (const CDmxPortConfig& config : configs)
        entries << config.Text();
    return entries.join(QLatin1Char('|'));
}

CDmxPortConfig CDmxPortConfig::FromRecord(const CDeviceRecord& record)
{
    CDmxPortConfig config;
    config.portADirection = record.portADirection;
    config.portBDirection = record.portBDirection;
    config.portAUniverse = record.portAUniverse;
    config.portBUniverse = record.portBUniverse;
    // Without a stand-alone configuration, both of these fields keep the values of a new config.
    if (record.saConfig) {
        config.saFirstUniverse = record.saConfig->firstUniverse;
        config.saSecondUniverse = record.saConfig->secondUniverse;
    }
    return config;
}

void CDmxPortConfig::ApplyTo(CDeviceRecord& record) const
{
    // Direction 0 means not set and leaves the record's direction alone; universes are copied
    // whatever their value.
    if (portADirection != 0)
        record.portADirection = portADirection;
    if (record.hasPortB && portBDirection != 0)
        record.portBDirection = portBDirection;
    record.portAUniverse = portAUniverse;
    if (record.hasPortB)
        record.portBUniverse = portBUniverse;
    if (record.standAlone && record.saConfig) {
        record.saConfig->firstUniverse = saFirstUniverse;
        if (record.hasPortB)
            record.saConfig->secondUniverse = saSecondUniverse;
    }
}

bool CDmxPortConfig::Apply(CDeviceManager& devices, int index, const QList<CDmxPortConfig>& configs)
{
    CDeviceRecord* record = devices.Device(index);
    BV_VERIFY(record)
    {
        return false;
    }
    // A device beyond the end of the list keeps its record's settings, which are still sent.
    if (index < configs.size())
        configs[index].ApplyTo(*record);
    // The code must reach the manager first, because SendDmxConfig is given only the index.
    devices.SetPortDirectionCode(record->PortDirectionCode());
    return devices.SendDmxConfig(index);
}

bool CDmxPortConfig::operator==(const CDmxPortConfig& other) const
{
    // Covers the same six fields as Text, so a field added there belongs here too.
    return portADirection == other.portADirection && portBDirection == other.portBDirection
        && portAUniverse == other.portAUniverse && portBUniverse == other.portBUniverse
        && saFirstUniverse == other.saFirstUniverse && saSecondUniverse == other.saSecondUniverse;
}
