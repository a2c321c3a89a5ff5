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
        return index >= 0 && index < int(dimmable.size()) && dimmable[index];
    }

    int channelCount = 0;
    int colorGroupCount = 0;
    int panTiltCount = 0;
    int beamDimmerCount = 0; // dimmers of a single beam
    int masterDimmerCount = 0; // dimmers of several beams
    int colorDimmerCount = 0;
    int presetChannelCount = 0;
    bool hasColorGroups = false;
    bool hasPanTilt = false;
    bool hasPresetChannels = false;
    bool hasBeamDimmers = false;
    bool hasMasterDimmers = false;
    bool hasColorDimmers = false;
    bool colorsAreCmy = false; // sent as 255 - value
    bool everyGroupHasWhite = false;
    bool panTilt16Bit = false; // from the last pair added
    QImage picture;

    // Links into this profile's channels and presets, not owned; null stands for none.
    QList<CProfileChannel*> firstColors;
    QList<CProfileChannel*> secondColors;
    QList<CProfileChannel*> thirdColors;
    QList<CProfileChannel*> whites;
    QList<CProfileChannel*> pans;
    QList<CProfileChannel*> panFines;
    QList<CProfileChannel*> tilts;
    QList<CProfileChannel*> tiltFines;
    QList<CProfileChannel*> presetChannels;
    QList<CProfileChannel*> presetChannelFines;
    QList<CProfileChannel*> beamDimmers;
    QList<CProfilePreset*> beamDimmerPresets;
    QList<CProfileChannel*> masterDimmers;
    QList<CProfilePreset*> masterDimmerPresets;
    QList<CProfileChannel*> colorDimmers;
    std::vector<std::unique_ptr<CPresetPictureList>> presetPictures;
    std::vector<bool> dimmable; // per channel of the current mode, kept by AnalyseMode

private:
    void ClearAnalysis();
    void ClearColorGroups();
    void ClearPanTilt();
    void ClearBeamDimmers();
    void AddColorGroup(CProfileChannel* (&members)[3], bool cmy);
    void AddPresetChannel(CProfileChannel* channel, int beamCount);
    void AttachWhites(const QList<CProfileChannel*>& whiteChannels);
    void MarkDimmable();
};
