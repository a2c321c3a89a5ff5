/*
 * Sorts the channels of a profile's current mode into function groups and prepares the pictures
 * that go with them. AnalyseMode clears the previous result, walks the mode once in channel order,
 * collects pan/tilt pairs and colour triples, and passes what is left to AddPresetChannel. Only
 * then does it drop groups whose number differs from the beam count, attach the whites and mark
 * the dimmable channels, since those steps need the final groups. The results are parallel lists
 * of bare pointers into the profile's own channels, valid only while those channels live; the
 * lookup methods at the end just read them.
 */
#include "profiles/projectprofile.h"

#include "base/bvpaths.h"

#include <QHash>
#include <QPainter>

namespace {
const QString ProjectPicturesFolder = QStringLiteral(":/BVProject/Images/Fixtures/");
const QColor SwatchBorder(160, 160, 160);

// Pictures on disk, read once: many presets share an icon. A missing file gives a null image
// and is not remembered, so names read from files cannot grow the cache beyond what exists.
// The names come from profile and project files: only pictures inside the data folder are
// read, never a pipe or a device.
QImage DataPicture(const QString& relativePath)
{
    // Keyed by the resolved file, shared by every profile and kept until the program ends, so a
    // picture changed on disk after its first use is not picked up.
    static QHash<QString, QImage> cache;
    const QString file = BVPaths::DataFile(relativePath);
    if (file.isEmpty())
        return QImage();
    if (const auto found = cache.constFind(file); found != cache.constEnd())
        return *found;
    const QImage image(file);
    if (!image.isNull())
        cache.insert(file, image);
    return image;
}

// Goes through the same cache as the other pictures. If the file itself is missing the result is a
// null image, so callers can still receive one.
QImage UndefinedPicture()
{
    return DataPicture(QStringLiteral("System/Presets/Undef.png"));
}

QImage Swatch(const QColor& left, const QColor& right)
{
    const int size = CProjectProfile::PresetPictureSize;
    QImage image(size, size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size / 2, size, left);
    // The right half takes the remainder, so an odd size would leave no gap: 24 splits into 12 and
    // 12, 25 would split into 12 and 13.
    painter.fillRect(size / 2, 0, size - size / 2, size, right);
    painter.setPen(SwatchBorder);
    // A one-pixel outline reaches one pixel beyond the given width and height, so size - 1 keeps
    // the right and bottom edges inside the image.
    painter.drawRect(0, 0, size - 1, size - 1);
    return image;
}

// Colour presets are drawn from their colours and their icon is not consulted. For the other kinds
// an empty, refused or unreadable icon ends in the undefined picture.
QImage PresetPicture(const CProfilePreset& preset)
{
    if (preset.Kind() == PresetKindColor)
        return Swatch(preset.Color(), preset.Color());
    if (preset.Kind() == PresetKindTwoColors)
        return Swatch(preset.Color(), preset.Color2());
    const QImage icon = preset.Icon().isEmpty() ? QImage() : DataPicture(preset.Icon());
    return icon.isNull() ? UndefinedPicture() : icon;
}

int IndexOf(const CProfileChannel* channel)
{
    return channel ? channel->Index() : -1;
}

}

// Dereferences the pointers, so the channels in the list must still exist when a group is cleared.
void CProjectProfile::Ungroup(const QList<CProfileChannel*>& channels)
{
    for (CProfileChannel* channel : channels) {
        if (channel)
            channel->SetGrouped(false);
    }
}

CProjectProfile::CProjectProfile()
    : CProfile(ProjectPicturesFolder)
{
}

CProjectProfile::CProjectProfile(const CProfile& profile)
    : CProfile(profile)
{
}

// Copies the base part only. The groups of the other profile point into its own channels, so this
// copy starts without groups until Prepare or AnalyseMode runs on it.
CProjectProfile::CProjectProfile(const CProjectProfile& other)
    : CProfile(static_cast<const CProfile&>(other))
{
}

CProjectProfile::CProjectProfile(const QString& path)
    : CProfile(path, ProjectPicturesFolder, false)
{
}

CProjectProfile::~CProjectProfile() = default;

// Linking comes first because the analysis stores each channel's Partner() in the fine lists; a
// partner linked afterwards would not reach them.
void CProjectProfile::Prepare()
{
    LinkChannels();
    ComputeBeamExtent();
    AnalyseMode();
}

// Also runs in the middle of an analysis, when the groups do not match the beams. The count must
// return to 0 there because the whites are compared with it next. Whites need no ungrouping, as
// AttachWhites does not mark them.
void CProjectProfile::ClearColorGroups()
{
    Ungroup(m_firstColors);
    Ungroup(m_secondColors);
    Ungroup(m_thirdColors);
    m_firstColors.clear();
    m_secondColors.clear();
    m_thirdColors.clear();
    m_whites.clear();
    m_colorGroupCount = 0;
    m_hasColorGroups = false;
    m_colorsAreCmy = false;
    m_everyGroupHasWhite = false;
}

// Pan and tilt channels are not marked as grouped when they are paired, so emptying the lists is
// enough.
void CProjectProfile::ClearPanTilt()
{
    m_pans.clear();
    m_panFines.clear();
    m_tilts.clear();
    m_tiltFines.clear();
    m_panTiltCount = 0;
    m_hasPanTilt = false;
    m_panTilt16Bit = false;
}

// The channels lose their grouped mark but stay in the preset channel lists, so they remain usable
// as plain preset channels.
void CProjectProfile::ClearBeamDimmers()
{
    Ungroup(m_beamDimmers);
    m_beamDimmers.clear();
    m_beamDimmerPresets.clear();
    m_beamDimmerCount = 0;
    m_hasBeamDimmers = false;
}

void CProjectProfile::ClearAnalysis()
{
    // Every mode is reset, not just the current one, because the previous analysis may have marked
    // channels of a mode that is no longer current.
    for (const CProfileMode& mode : Modes()) {
        for (const auto& channel : mode)
            channel->SetGrouped(false);
    }
    ClearColorGroups();
    ClearPanTilt();
    ClearBeamDimmers();
    m_masterDimmers.clear();
    m_masterDimmerPresets.clear();
    m_masterDimmerCount = 0;
    m_hasMasterDimmers = false;
    m_colorDimmers.clear();
    m_colorDimmerCount = 0;
    m_hasColorDimmers = false;
    m_presetChannels.clear();
    m_presetChannelFines.clear();
    m_presetChannelCount = 0;
    m_hasPresetChannels = false;
    m_presetPictures.clear();
    m_dimmable.clear();
    m_channelCount = 0;
    m_picture = QImage();
}

void CProjectProfile::AnalyseMode()
{
    ClearAnalysis();
    CProfileMode* mode = CurrentMode();
    // Without a current mode the count is 0, the loop below does not run and all groups stay
    // empty.
    m_channelCount = mode ? int(mode->size()) : 0;
    const int beamCount = BeamCount();
    CProfileChannel* pan = nullptr;
    CProfileChannel* tilt = nullptr;
    CProfileChannel* rgb[3] = {};
    CProfileChannel* cmy[3] = {};
    QList<CProfileChannel*> whiteChannels;
    for (int i = 0; i < m_channelCount; ++i) {
        CProfileChannel* channel = (*mode)[i].get();
        // The index must equal the position in the mode: ColorGroupPartners returns it and
        // MarkDimmable uses it as a subscript. Fine channels get theirs too, before they are
        // skipped.
        channel->SetIndex(i);
        // Has to precede the grouping, which looks at the beams of dimmers and whites.
        channel->RemoveBeamsFrom(beamCount);
        // A fine channel forms no group of its own; it enters the lists as the partner of its
        // coarse channel.
        if (channel->Fine())
            continue;
        switch (channel->Type()) {
        case ChannelPan:
        case ChannelTilt:
            (channel->Type() == ChannelPan ? pan : tilt) = channel;
            // A pair closes as soon as both halves have been seen, in either order. Pan, tilt,
            // pan, tilt gives two pairs, but pan, pan, tilt, tilt gives one: the second pan
            // replaces the first and the last tilt stays unpaired. With two beams that single pair
            // is dropped after the loop.
            if (pan && tilt) {
                m_pans.append(pan);
                m_panFines.append(pan->Partner());
                m_tilts.append(tilt);
                m_tiltFines.append(tilt->Partner());
                ++m_panTiltCount;
                m_hasPanTilt = true;
                m_panTilt16Bit = pan->Partner() && tilt->Partner();
                pan = tilt = nullptr;
            }
            break;
        case ChannelRed:
        case ChannelGreen:
        case ChannelBlue:
            // The subtraction yields 0, 1 or 2 only while the red, green and blue constants are
            // consecutive and in this order; the same holds for cyan, magenta and yellow below.
            rgb[channel->Type() - ChannelRed] = channel;
            // The family that completes a triple first decides for the whole mode. Once an RGB
            // group exists, a CMY triple is not added, and the other way round, so one flag can
            // describe all groups.
            if (rgb[0] && rgb[1] && rgb[2] && !(m_colorGroupCount > 0 && m_colorsAreCmy))
                AddColorGroup(rgb, false);
            break;
        case ChannelCyan:
        case ChannelMagenta:
        case ChannelYellow:
            cmy[channel->Type() - ChannelCyan] = channel;
            if (cmy[0] && cmy[1] && cmy[2] && !(m_colorGroupCount > 0 && !m_colorsAreCmy))
                AddColorGroup(cmy, true);
            break;
        case ChannelWhite:
            // Whites wait until the colour groups are final, since each is matched against the
            // beams of a group.
            whiteChannels.append(channel);
            break;
        default:
            AddPresetChannel(channel, beamCount);
            break;
        }
    }
    // Groups that do not cover every beam cannot be driven per beam.
    if (m_hasColorGroups && m_colorGroupCount != beamCount)
        ClearColorGroups();
    if (m_hasPanTilt && m_panTiltCount != beamCount)
        ClearPanTilt();
    if (m_hasBeamDimmers && m_beamDimmerCount != beamCount)
        ClearBeamDimmers();
    // All or nothing by number: one white beside three groups is not attached at all. After the
    // groups were dropped the count is 0, so any whites are left out as well.
    if (whiteChannels.size() == m_colorGroupCount)
        AttachWhites(whiteChannels);
    // Comes after the unsuitable groups are gone, so their channels are not marked.
    MarkDimmable();
    if (!PicturePath().isEmpty())
        m_picture = QImage(PicturePath());
}

// The array is emptied through the reference so that the next triple starts afresh: red, green,
// blue, red, green, blue gives two groups. The null put into the whites keeps that list parallel
// to the three colour lists until AttachWhites fills it.
void CProjectProfile::AddColorGroup(CProfileChannel* (&members)[3], bool cmy)
{
    for (CProfileChannel* channel : members)
        channel->SetGrouped(true);
    m_firstColors.append(members[0]);
    m_secondColors.append(members[1]);
    m_thirdColors.append(members[2]);
    m_whites.append(nullptr);
    ++m_colorGroupCount;
    m_hasColorGroups = true;
    if (cmy)
        m_colorsAreCmy = true;
    members[0] = members[1] = members[2] = nullptr;
}

void CProjectProfile::AddPresetChannel(CProfileChannel* channel, int beamCount)
{
    m_presetChannels.append(channel);
    m_presetChannelFines.append(channel->Partner());
    auto pictures = std::make_unique<CPresetPictureList>();
    pictures->presetCount = int(channel->Presets().size());
    pictures->channel = channel;
    for (const auto& preset : channel->Presets())
        pictures->pictures.append(PresetPicture(*preset));
    m_presetPictures.push_back(std::move(pictures));
    ++m_presetChannelCount;
    m_hasPresetChannels = true;
    // Presets are renumbered by position, which is also the order of the pictures, so a preset's
    // index finds its picture in PresetPixmap.
    for (size_t i = 0; i < channel->Presets().size(); ++i)
        channel->Presets()[i]->SetIndex(int(i));

    // A dimmer channel counts as a dimmer only with a preset of dimmer kind, and the first such
    // preset is used. Without one it stays a plain, ungrouped preset channel.
    if (channel->Type() == ChannelDimmer) {
        CProfilePreset* dimmer = nullptr;
        for (const auto& preset : channel->Presets()) {
            if (preset->Kind() == PresetKindDimmer) {
                dimmer = preset.get();
                break;
            }
        }
        if (!dimmer)
            return;
        channel->SetGrouped(true);
        // Beam dimmers must later match the beam count or they are dropped; master dimmers are
        // kept whatever their number.
        if (!channel->DrivesSeveralBeams(beamCount)) {
            m_beamDimmers.append(channel);
            m_beamDimmerPresets.append(dimmer);
            ++m_beamDimmerCount;
            m_hasBeamDimmers = true;
        } else {
            m_masterDimmers.append(channel);
            m_masterDimmerPresets.append(dimmer);
            ++m_masterDimmerCount;
            m_hasMasterDimmers = true;
        }
    } else if (channel->Type() == ChannelColorDimmer) {
        m_colorDimmers.append(channel);
        ++m_colorDimmerCount;
        m_hasColorDimmers = true;
    }
}

void CProjectProfile::AttachWhites(const QList<CProfileChannel*>& whiteChannels)
{
    bool attached = false;
    for (CProfileChannel* white : whiteChannels) {
        const int count = int(white->Beams().size());
        for (int g = 0; g < m_colorGroupCount; ++g) {
            const CProfileChannel* first = m_firstColors[g];
            // First fit: the group must be free and have the same beams as the white. With groups
            // on beams 0 and 1, a white on beam 1 passes over group 0 and lands in group 1. A
            // white without beams takes the first free group that has none either.
            if (m_whites[g] || first->Beams().size() != count
                || (count > 0 && !first->BeamsContainedIn(count, *white, count)))
                continue;
            m_whites[g] = white;
            attached = true;
            break;
        }
    }
    // Without groups the list is empty and contains no null, so the attached flag is what keeps
    // the result false then.
    m_everyGroupHasWhite = attached && !m_whites.contains(nullptr);
}

QImage CProjectProfile::PresetPixmap(const CProfileChannel* channel, int preset) const
{
    for (const auto& list : m_presetPictures) {
        if (list->channel == channel) {
            if (preset >= 0 && preset < list->pictures.size())
                return list->pictures[preset];
            break;
        }
    }
    return UndefinedPicture();
}

// The colours are returned in list order without the channel itself, the white last. For red,
// green, blue and white at 0 to 3, green gives 0, 2, 3 and white gives 0, 1, 2.
void CProjectProfile::ColorGroupPartners(
    const CProfileChannel* channel, int& a, int& b, int& c) const
{
    a = b = c = -1;
    if (!channel)
        return;
    // The cast only lets indexOf compare with lists of non-const pointers; the channel is not
    // changed.
    CProfileChannel* const key = const_cast<CProfileChannel*>(channel);
    // A white is reported only when every group has one, even if this group's white was attached.
    const auto white
        = [this](int group) { return m_everyGroupHasWhite ? IndexOf(m_whites[group]) : -1; };
    switch (channel->Type()) {
    case ChannelRed:
    case ChannelCyan:
        if (const int g = int(m_firstColors.indexOf(key)); g >= 0) {
            a = IndexOf(m_secondColors[g]);
            b = IndexOf(m_thirdColors[g]);
            c = white(g);
        }
        break;
    case ChannelGreen:
    case ChannelMagenta:
        if (const int g = int(m_secondColors.indexOf(key)); g >= 0) {
            a = IndexOf(m_firstColors[g]);
            b = IndexOf(m_thirdColors[g]);
            c = white(g);
        }
        break;
    case ChannelBlue:
    case ChannelYellow:
        if (const int g = int(m_thirdColors.indexOf(key)); g >= 0) {
            a = IndexOf(m_firstColors[g]);
            b = IndexOf(m_secondColors[g]);
            c = white(g);
        }
        break;
    case ChannelWhite:
        if (const int g = int(m_whites.indexOf(key)); m_everyGroupHasWhite && g >= 0) {
            a = IndexOf(m_firstColors[g]);
            b = IndexOf(m_secondColors[g]);
            c = IndexOf(m_thirdColors[g]);
        }
        break;
    default:
        break;
    }
}

bool CProjectProfile::DrivesSelectedBeam(
    const CProfileChannel* channel, const QList<bool>& beamSelection) const
{
    if (!channel)
        return false;
    // A channel without beams acts on the whole fixture, so any selected beam is enough.
    if (channel->Beams().isEmpty())
        return beamSelection.contains(true);
    for (const char beam : channel->Beams()) {
        // Where char is signed, beam 200 reads as -56; the cast restores the byte before it is
        // used as a subscript.
        const int index = quint8(beam);
        if (index < beamSelection.size() && beamSelection[index])
            return true;
    }
    return false;
}

bool CProjectProfile::PairIs16Bit(int pair) const
{
    return pair >= 0 && pair < m_panTiltCount && m_panFines[pair] && m_tiltFines[pair];
}

// Rebuilt from nothing for the current mode. A plain red, green, blue, white mode on one beam
// marks 0, 1 and 2 but not the white.
void CProjectProfile::MarkDimmable()
{
    m_dimmable.assign(m_channelCount, false);
    for (const auto* list :
        { &m_firstColors, &m_secondColors, &m_thirdColors, &m_masterDimmers, &m_beamDimmers }) {
        for (const CProfileChannel* channel : *list) {
            if (channel && channel->Index() >= 0 && channel->Index() < m_channelCount)
                m_dimmable[channel->Index()] = true;
        }
    }
}
