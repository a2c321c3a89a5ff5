#pragma once
// A profile as a project uses it: its current mode analysed into function groups (colour
// groups, pan/tilt pairs, dimmers, colour dimmers, preset channels) with the fixture picture
// and the preset pictures that the palettes show. Every channel link points into this profile.

#include "profiles/profile.h"

#include <QImage>
#include <QList>

// The pictures of one preset channel's presets, in preset order.
struct CPresetPictureList
{
    int presetCount = 0;
    const CProfileChannel* channel = nullptr; // not owned
    QList<QImage> pictures;
};

class CProjectProfile : public CProfile
{
public:
    static constexpr int PresetPictureSize = 24;

    CProjectProfile();
    // A copy of the profile's channels with no groups yet.
    explicit CProjectProfile(const CProfile& profile);
    CProjectProfile(const CProjectProfile& other);
    // The whole profile file at path.
    explicit CProjectProfile(const QString& path);
    ~CProjectProfile() override;

    // Links, beam extent and the grouping: what a profile read from a project needs.
    void Prepare();
    // Groups the current mode afresh; running it again gives the same groups.
    void AnalyseMode();
    // The picture of a preset of a preset channel; the shared "undefined" picture otherwise.
    QImage PresetPixmap(const CProfileChannel* channel, int preset) const;
    // For a colour or white channel, the indexes of the other members of its colour group,
    // -1 where there is none.
    void ColorGroupPartners(const CProfileChannel* channel, int& a, int& b, int& c) const;
    bool DrivesSelectedBeam(const CProfileChannel* channel, const QList<bool>& beamSelection) const;
    // Whether pan/tilt pair `pair` has both fine channels. The profile-wide 16-bit flag comes
    // from the last pair only, so writers test each pair with this.
    bool PairIs16Bit(int pair) const;
    // Whether the live dimmer acts on the channel at an index of the current mode: the three
    // colours of its colour groups and its master and beam dimmers.
    bool IsDimmable(int index) const
    {
        return index >= 0 && index < int(m_dimmable.size()) && m_dimmable[index];
    }

    // The analysis of the current mode, as the last AnalyseMode left it. The channel count
    // is the mode's size then; CProfile::ChannelCount follows later edits of the modes.
    int AnalysedChannelCount() const { return m_channelCount; }
    int ColorGroupCount() const { return m_colorGroupCount; }
    int PanTiltCount() const { return m_panTiltCount; }
    int BeamDimmerCount() const { return m_beamDimmerCount; }
    int MasterDimmerCount() const { return m_masterDimmerCount; }
    int ColorDimmerCount() const { return m_colorDimmerCount; }
    int PresetChannelCount() const { return m_presetChannelCount; }
    bool HasColorGroups() const { return m_hasColorGroups; }
    bool HasPanTilt() const { return m_hasPanTilt; }
    bool HasPresetChannels() const { return m_hasPresetChannels; }
    bool HasBeamDimmers() const { return m_hasBeamDimmers; }
    bool HasMasterDimmers() const { return m_hasMasterDimmers; }
    bool HasColorDimmers() const { return m_hasColorDimmers; }
    bool ColorsAreCmy() const { return m_colorsAreCmy; }
    bool EveryGroupHasWhite() const { return m_everyGroupHasWhite; }
    bool PanTilt16Bit() const { return m_panTilt16Bit; }
    // Read from the picture path; null when there is none or it cannot be read.
    const QImage& Picture() const { return m_picture; }

    // Links into this profile's channels and presets, not owned; null stands for none.
    const QList<CProfileChannel*>& FirstColors() const { return m_firstColors; }
    const QList<CProfileChannel*>& SecondColors() const { return m_secondColors; }
    const QList<CProfileChannel*>& ThirdColors() const { return m_thirdColors; }
    const QList<CProfileChannel*>& Whites() const { return m_whites; }
    const QList<CProfileChannel*>& Pans() const { return m_pans; }
    const QList<CProfileChannel*>& PanFines() const { return m_panFines; }
    const QList<CProfileChannel*>& Tilts() const { return m_tilts; }
    const QList<CProfileChannel*>& TiltFines() const { return m_tiltFines; }
    const QList<CProfileChannel*>& PresetChannels() const { return m_presetChannels; }
    const QList<CProfileChannel*>& PresetChannelFines() const { return m_presetChannelFines; }
    const QList<CProfileChannel*>& BeamDimmers() const { return m_beamDimmers; }
    const QList<CProfilePreset*>& BeamDimmerPresets() const { return m_beamDimmerPresets; }
    const QList<CProfileChannel*>& MasterDimmers() const { return m_masterDimmers; }
    const QList<CProfilePreset*>& MasterDimmerPresets() const { return m_masterDimmerPresets; }
    const QList<CProfileChannel*>& ColorDimmers() const { return m_colorDimmers; }
    const std::vector<std::unique_ptr<CPresetPictureList>>& PresetPictures() const
    {
        return m_presetPictures;
    }

private:
    static void Ungroup(const QList<CProfileChannel*>& channels);
    void ClearAnalysis();
    void ClearColorGroups();
    void ClearPanTilt();
    void ClearBeamDimmers();
    void AddColorGroup(CProfileChannel* (&members)[3], bool cmy);
    void AddPresetChannel(CProfileChannel* channel, int beamCount);
    void AttachWhites(const QList<CProfileChannel*>& whiteChannels);
    void MarkDimmable();

    int m_channelCount = 0;
    int m_colorGroupCount = 0;
    int m_panTiltCount = 0;
    int m_beamDimmerCount = 0; // dimmers of a single beam
    int m_masterDimmerCount = 0; // dimmers of several beams
    int m_colorDimmerCount = 0;
    int m_presetChannelCount = 0;
    bool m_hasColorGroups = false;
    bool m_hasPanTilt = false;
    bool m_hasPresetChannels = false;
    bool m_hasBeamDimmers = false;
    bool m_hasMasterDimmers = false;
    bool m_hasColorDimmers = false;
    bool m_colorsAreCmy = false; // sent as 255 - value
    bool m_everyGroupHasWhite = false;
    bool m_panTilt16Bit = false; // from the last pair added
    QImage m_picture;
    QList<CProfileChannel*> m_firstColors;
    QList<CProfileChannel*> m_secondColors;
    QList<CProfileChannel*> m_thirdColors;
    QList<CProfileChannel*> m_whites;
    QList<CProfileChannel*> m_pans;
    QList<CProfileChannel*> m_panFines;
    QList<CProfileChannel*> m_tilts;
    QList<CProfileChannel*> m_tiltFines;
    QList<CProfileChannel*> m_presetChannels;
    QList<CProfileChannel*> m_presetChannelFines;
    QList<CProfileChannel*> m_beamDimmers;
    QList<CProfilePreset*> m_beamDimmerPresets;
    QList<CProfileChannel*> m_masterDimmers;
    QList<CProfilePreset*> m_masterDimmerPresets;
    QList<CProfileChannel*> m_colorDimmers;
    std::vector<std::unique_ptr<CPresetPictureList>> m_presetPictures;
    std::vector<bool> m_dimmable; // per channel of the current mode, kept by AnalyseMode
};
