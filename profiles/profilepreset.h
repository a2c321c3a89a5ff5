#pragma once
// A preset of a profile channel: a named DMX range of the channel with the parameters of its
// kind (0 to 40). Which parameters a kind keeps in a file is the profile file's concern.

#include <QColor>
#include <QString>

class CProfileChannel;

// The preset kinds that the model and the files treat apart from the rest.
enum BVPresetKind {
    PresetKindNone = 0,
    PresetKindColor = 1, // one colour
    PresetKindTwoColors = 2, // a split colour
    PresetKindDimmer = 4,
    PresetKindGobo = 7,
    PresetKindZoom = 15,
    PresetKindFocus = 16,
    PresetKindPrism = 31, // effect type holds the prism type
    PresetKindLast = 40,
};

// What a preset's kind keeps besides its range: the profile file reads and writes these
// together, the kind deciding which of them it stores.
struct CPresetParameters
{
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
    bool CanBeDefault() const { return CanBeDefault(m_kind); }
    // Show dimmer and parameter range by kind; n is the top of the zoom and focus scales.
    void SetTypeDefaults(int n);
    // Sets and returns the DMX value sent when the preset is chosen.
    int DefaultLevel();
    bool Contains(int level) const { return m_dmxStart <= level && level <= m_dmxEnd; }

    int Kind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // Relative to the data folder, such as "System/Presets/Dimmer/Dimmer.png".
    const QString& Icon() const { return m_icon; }
    void SetIcon(const QString& icon) { m_icon = icon; }
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    quint8 DmxStart() const { return m_dmxStart; }
    quint8 DmxEnd() const { return m_dmxEnd; }
    void SetDmxStart(quint8 start) { m_dmxStart = start; }
    void SetDmxEnd(quint8 end) { m_dmxEnd = end; }
    quint8 DmxDefault() const { return m_dmxDefault; }
    void SetDmxDefault(quint8 level) { m_dmxDefault = level; }
    // Kept as given: a copy and the file writer drop it for a kind that cannot be a default.
    bool IsDefault() const { return m_isDefault; }
    void SetDefault(bool on) { m_isDefault = on; }
    bool ShowDimmer() const { return m_showDimmer; }
    void SetShowDimmer(bool on) { m_showDimmer = on; }

    const CPresetParameters& Parameters() const { return m_parameters; }
    // Replaces every parameter at once, as a file read or a test sets them.
    void SetParameters(const CPresetParameters& parameters) { m_parameters = parameters; }
    const QColor& Color() const { return m_parameters.color; }
    void SetColor(const QColor& color) { m_parameters.color = color; }
    const QColor& Color2() const { return m_parameters.color2; }
    void SetColor2(const QColor& color) { m_parameters.color2 = color; }
    // The index of a channel of the same mode; LinkChannels turns it into TargetChannel.
    int Target() const { return m_parameters.target; }
    void SetTarget(int target) { m_parameters.target = target; }
    int ParamMin() const { return m_parameters.paramMin; }
    int ParamMax() const { return m_parameters.paramMax; }
    quint8 LevelMin() const { return m_parameters.levelMin; }
    quint8 LevelMax() const { return m_parameters.levelMax; }
    int EffectType() const { return m_parameters.effectType; }
    void SetEffectType(int type) { m_parameters.effectType = type; }
    bool Priority() const { return m_parameters.priority; }
    bool Rotary() const { return m_parameters.rotary; }
    bool Shake() const { return m_parameters.shake; }
    bool IndexFlag() const { return m_parameters.indexFlag; }
    bool SelfRotary() const { return m_parameters.selfRotary; }

    // Not owned: the fine half of the channel's pair, set by the profile's linking.
    CProfileChannel* Partner() const { return m_partner; }
    // Not owned: the channel named by Target, set by the profile's linking.
    CProfileChannel* TargetChannel() const { return m_targetChannel; }
    // Drops the links that point at channel, which is about to go; a lost target forgets its
    // index too.
    void ForgetChannel(const CProfileChannel* channel);

private:
    friend class CProfile; // links the presets of its modes
    friend class CProfileChannel; // clears the links of its presets
    void SetLinks(CProfileChannel* partner, CProfileChannel* targetChannel)
    {
        m_partner = partner;
        m_targetChannel = targetChannel;
    }

    int m_kind = PresetKindNone;
    QString m_name;
    QString m_icon;
    int m_index = 0;
    quint8 m_dmxStart = 0;
    quint8 m_dmxEnd = 0;
    quint8 m_dmxDefault = 0;
    bool m_isDefault = false;
    bool m_showDimmer = false;
    CPresetParameters m_parameters;
    CProfileChannel* m_partner = nullptr;
    CProfileChannel* m_targetChannel = nullptr;
};
