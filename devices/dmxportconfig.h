#pragma once
// The port configuration of one interface as a project keeps it (one "BVDmxConfig" entry per
// interface, in device order), written "a;b;c;d;e;f": port A and port B directions, port A and
// port B universes, and the universes the interface plays alone on its two ports.

#include <QList>
#include <QString>
#include <optional>

class CDeviceManager;
class CDeviceRecord;

struct CDmxPortConfig
{
    int portADirection = 0; // 0 leaves the interface's own direction
    int portBDirection = 0;
    int portAUniverse = 0;
    int portBUniverse = -1;
    int saFirstUniverse = -1;
    int saSecondUniverse = -1;

    // An entry of exactly six fields, each read as a number (text that is no number reads as
    // 0); nothing for any other entry.
    static std::optional<CDmxPortConfig> Parse(const QString& text);
    QString Text() const;
    // The whole "BVDmxConfig" value: entries separated by '|'; entries that do not read are
    // left out.
    static QList<CDmxPortConfig> ParseList(const QString& text);
    static QString ListText(const QList<CDmxPortConfig>& configs);

    // What an interface's record holds now.
    static CDmxPortConfig FromRecord(const CDeviceRecord& record);
    // Sets the record's ports from this entry: a direction of 0 leaves the port's direction,
    // and what belongs to port B or to stand-alone play is set only on an interface that has
    // it.
    void ApplyTo(CDeviceRecord& record) const;
    // Interface index takes its entry of the project's list (when the list has one) and is
    // sent its port directions; true when the interface took them.
    static bool Apply(CDeviceManager& devices, int index, const QList<CDmxPortConfig>& configs);

    bool operator==(const CDmxPortConfig& other) const;
    bool operator!=(const CDmxPortConfig& other) const { return !(*this == other); }
};
