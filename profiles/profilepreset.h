#pragma once
// A preset of a profile channel: a named DMX range of the channel with the parameters of its
// kind (0 to 40). Which parameters a kind keeps in a file is the profile file's concern.

#include <QColor>
#include <QString>

class CProfileChannel;

// The preset kinds that the model and the files treat apart from the rest.
enum BVPresetKind {
    PresetKindNone = 0,
    PresetKindColor = 1,     // one colour
    PresetKindTwoColors = 2, // a split colour
    PresetKindDimmer = 4,
    PresetKindGobo = 7,
    PresetKindZoom = 15,
    PresetKindFocus = 16,
    PresetKindPrism = 31, // effect type holds the prism type
    PresetKindLast = 40,
};

class CProfilePreset
{
public:
    CProfilePreset() = default;
    // A copy keeps the default flag only for kinds that may be a default; its channel links
    // are cleared, the copy's profile links it again.
    CProfilePreset(const CProfilePreset& other);
    // Copies every field, links included.
    CProfilePreset& operator=(const CProfilePreset& other) = default;

    static bool CanBeDefault(int kind);
    bool CanBeDefault() const { return CanBeDefault(kind); }
    // Show dimmer and parameter range by kind; n is the top of the zoom and focus scales.
    void SetTypeDefaults(int n);
    // Sets and returns the DMX value sent when the preset is chosen.
    int DefaultLevel();
    bool Contains(int level) const { return dmxStart <= level && level <= dmxEnd; }

    int kind = PresetKindNone;
    QString name;
    QString icon; // relative to the data folder, such as "System/Presets/Dimmer/Dimmer.png"
    int index = 0;
    quint8 dmxStart = 0;
    quint8 dmxEnd = 0;
    quint8 dmxDefault = 0;
    bool isDefault = false;
    bool showDimmer = false;
    QColor color = Qt::white;
    QColor color2 = Qt::white;
    int target = -1; // index of a channel of the same mode
    int paramMin = 0;
    int paramMax = 0;
    quint8 levelMin = 0;
    quint8 levelMax = 255;
    int effectType = 0;
    bool priority = false;
    bool rotary = false;
    bool shake = false;
    bool indexFlag = false;
    bool selfRotary = false;
    CProfileChannel* partner = nullptr;       // not owned: the fine half of the channel's pair
    CProfileChannel* targetChannel = nullptr; // not owned: the channel named by target
};
