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

    bool IsColor() const { return m_type >= ChannelRed && m_type <= ChannelWhite; }
    bool IsMovement() const { return m_type >= ChannelPan && m_type <= ChannelRollerX; }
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
    // Drops every link to channel, which is about to go: a partner lost takes the 16-bit
    // flags with it, a selector lost its index; the presets forget it too.
    void ForgetChannel(const CProfileChannel* channel);

    int Type() const { return m_type; }
    void SetType(int type) { m_type = type; }
    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // The position in the mode.
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    int TypeIndex() const { return m_typeIndex; }
    void SetTypeIndex(int index) { m_typeIndex = index; }
    // The halves of a 16-bit pair; PartnerIndex names the other half.
    bool Coarse() const { return m_coarse; }
    void SetCoarse(bool on) { m_coarse = on; }
    bool Fine() const { return m_fine; }
    void SetFine(bool on) { m_fine = on; }
    int PartnerIndex() const { return m_partnerIndex; }
    void SetPartnerIndex(int index) { m_partnerIndex = index; }
    // In a function group of a project profile: kept by its analysis, never stored.
    bool Grouped() const { return m_grouped; }
    // A second preset set chosen by the channel at SelectorIndex.
    bool TwoSets() const { return m_twoSets; }
    void SetTwoSets(bool on) { m_twoSets = on; }
    int SelectorIndex() const { return m_selectorIndex; }
    void SetSelectorIndex(int index) { m_selectorIndex = index; }
    // The selector's DMX ranges: the lowest and highest value of each.
    int RangeCount() const { return int(qMin(m_rangeMin.size(), m_rangeMax.size())); }
    const QByteArray& RangeMin() const { return m_rangeMin; }
    const QByteArray& RangeMax() const { return m_rangeMax; }
    void SetRanges(const QByteArray& minimum, const QByteArray& maximum);
    const QColor& ColorMin() const { return m_colorMin; }
    void SetColorMin(const QColor& color) { m_colorMin = color; }
    const QColor& ColorMax() const { return m_colorMax; }
    void SetColorMax(const QColor& color) { m_colorMax = color; }
    // Beam indices; empty means every beam.
    const QByteArray& Beams() const { return m_beams; }
    void SetBeams(const QByteArray& beams) { m_beams = beams; }
    void AddBeam(int beam) { m_beams.append(char(beam)); }

    const CPresetList& Presets() const { return m_presets; }
    CProfilePreset* AddPreset(std::unique_ptr<CProfilePreset> preset);
    // Replaces the whole list, as the file reader and the profile editor build it.
    void SetPresets(CPresetList presets) { m_presets = std::move(presets); }
    // Only its presets are used; null without a second set.
    CProfileChannel* SecondSet() const { return m_secondSet.get(); }
    void SetSecondSet(std::unique_ptr<CProfileChannel> set) { m_secondSet = std::move(set); }

    // Set by CProfile::LinkChannels. Not owned: the other half of the 16-bit pair.
    CProfileChannel* Partner() const { return m_partner; }
    // Not owned: the selector of a two-set channel, or the two-set channel a selector selects.
    CProfileChannel* Selector() const { return m_selector; }
    bool IsSelector() const { return m_isSelector; }

private:
    friend class CProfile; // links the channels of its modes
    friend class CProjectProfile; // marks the channels its analysis groups
    friend class CPresetRanges; // keeps the presets' ranges in order, in place
    void SetGrouped(bool on) { m_grouped = on; }

    int m_type = ChannelUndefined;
    QString m_name;
    int m_index = 0;
    int m_typeIndex = 0;
    bool m_coarse = false;
    bool m_fine = false;
    bool m_grouped = false;
    bool m_twoSets = false;
    bool m_isSelector = false;
    int m_partnerIndex = -1;
    int m_selectorIndex = -1;
    QColor m_colorMin = Qt::black;
    QColor m_colorMax = Qt::white;
    QByteArray m_beams;
    QByteArray m_rangeMin;
    QByteArray m_rangeMax;
    std::unique_ptr<CProfileChannel> m_secondSet;
    CProfileChannel* m_partner = nullptr;
    CProfileChannel* m_selector = nullptr;
    CPresetList m_presets;
};
