#pragma once
// A channel of a profile mode: its type, 16-bit pairing, optional second preset set chosen by
// a selector channel, the beams it drives and its presets. It owns its presets and second set;
// its links point at other channels of the same mode and are set by CProfile::LinkChannels.

#include "profiles/profilepreset.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <memory>
#include <vector>

// Channel types 1 to 34; 0 and any other value are undefined.
enum BVChannelType {
    ChannelUndefined = 0,
    ChannelPan = 1,
    ChannelTilt = 2,
    ChannelRollerX = 3,
    ChannelRollerY = 4,
    ChannelDimmer = 7,
    ChannelIris = 13,
    ChannelZoom = 14,
    ChannelShutter = 15,
    ChannelLamp = 22,
    ChannelRed = 25,
    ChannelGreen = 26,
    ChannelBlue = 27,
    ChannelCyan = 28,
    ChannelMagenta = 29,
    ChannelYellow = 30,
    ChannelWhite = 31,
    ChannelColorDimmer = 32,
    ChannelTypeLast = 34,
};

// "Pan" ... "Control", "Undef" for any other type.
QString ChannelTypeName(int type);
// folder + "Pan.png" ... "Control.png", "Undef.png" for any other type.
QString ChannelTypeIconFile(int type, const QString& folder);

using CPresetList = std::vector<std::unique_ptr<CProfilePreset>>;

class CProfileChannel
{
public:
    CProfileChannel() = default;
    // A deep copy (presets, second set when the copy keeps two sets) without links: they
    // would point into the source.
    CProfileChannel(const CProfileChannel& other);
    CProfileChannel& operator=(const CProfileChannel&) = delete;
    ~CProfileChannel();

    bool IsColor() const { return type >= ChannelRed && type <= ChannelWhite; }
    bool IsMovement() const { return type >= ChannelPan && type <= ChannelRollerX; }
    bool DrivesSeveralBeams(int beamCount) const;
    bool HasSamePresetRanges(const CProfileChannel& other) const;
    // The first preset whose range holds level, else null.
    CProfilePreset* PresetForLevel(int level) const;
    CProfilePreset* AddDimmerPreset(quint8 start, quint8 end, bool isDefault);
    // Drops every beam index n or above.
    void RemoveBeamsFrom(int n);
    // True when each of this channel's first countA beams is among other's first countB.
    bool BeamsContainedIn(int countA, const CProfileChannel& other, int countB) const;
    void ClearLinks();

    int type = ChannelUndefined;
    QString name;
    int index = 0;
    int typeIndex = 0;
    bool coarse = false;
    bool fine = false;
    bool grouped = false; // in a function group of a project profile; never stored
    bool twoSets = false;
    bool isSelector = false; // set by LinkChannels; never stored
    int partnerIndex = -1;
    int selectorIndex = -1;
    int rangeCount = 0;
    QColor colorMin = Qt::black;
    QColor colorMax = Qt::white;
    QByteArray beams; // beam indices; empty means every beam
    QByteArray rangeMin;
    QByteArray rangeMax;
    std::unique_ptr<CProfileChannel> secondSet; // only its presets are used
    CProfileChannel* partner = nullptr; // not owned: the other half of the 16-bit pair
    CProfileChannel* selector = nullptr; // not owned: selector, or the two-set channel it selects
    CPresetList presets;
};
