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
    painter.fillRect(size / 2, 0, size - size / 2, size, right);
    painter.setPen(SwatchBorder);
    painter.drawRect(0, 0, size - 1, size - 1);
    return image;
}

QImage PresetPicture(const CProfilePreset& preset)
{
    if (preset.kind == PresetKindColor)
        return Swatch(preset.color, preset.color);
    if (preset.kind == PresetKindTwoColors)
        return Swatch(preset.color, preset.color2);
    const QImage icon = preset.icon.isEmpty() ? QImage() : DataPicture(preset.icon);
    return icon.isNull() ? UndefinedPicture() : icon;
}

int IndexOf(const CProfileChannel* channel)
{
    return channel ? channel->index : -1;
}

void Ungroup(const QList<CProfileChannel*>& channels)
{
    for (CProfileChannel* channel : channels) {
        if (channel)
            channel->grouped = false;
    }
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

CProjectProfile::CProjectProfile(const CProjectProfile& other)
    : CProfile(static_cast<const CProfile&>(other))
{
}

CProjectProfile::CProjectProfile(const QString& path)
    : CProfile(path, ProjectPicturesFolder, false)
{
}

CProjectProfile::~CProjectProfile() = default;

void CProjectProfile::Prepare()
{
    LinkChannels();
    ComputeBeamExtent();
    AnalyseMode();
}

void CProjectProfile::ClearColorGroups()
{
    Ungroup(firstColors);
    Ungroup(secondColors);
    Ungroup(thirdColors);
    firstColors.clear();
    secondColors.clear();
    thirdColors.clear();
    whites.clear();
    colorGroupCount = 0;
    hasColorGroups = false;
    colorsAreCmy = false;
    everyGroupHasWhite = false;
}

void CProjectProfile::ClearPanTilt()
{
    pans.clear();
    panFines.clear();
    tilts.clear();
    tiltFines.clear();
    panTiltCount = 0;
    hasPanTilt = false;
    panTilt16Bit = false;
}

void CProjectProfile::ClearBeamDimmers()
{
    Ungroup(beamDimmers);
    beamDimmers.clear();
    beamDimmerPresets.clear();
    beamDimmerCount = 0;
    hasBeamDimmers = false;
}

void CProjectProfile::ClearAnalysis()
{
    for (CProfileMode& mode : modes) {
        for (const auto& channel : mode)
            channel->grouped = false;
    }
    ClearColorGroups();
    ClearPanTilt();
    ClearBeamDimmers();
    masterDimmers.clear();
    masterDimmerPresets.clear();
    masterDimmerCount = 0;
    hasMasterDimmers = false;
    colorDimmers.clear();
    colorDimmerCount = 0;
    hasColorDimmers = false;
    presetChannels.clear();
    presetChannelFines.clear();
    presetChannelCount = 0;
    hasPresetChannels = false;
    presetPictures.clear();
    dimmable.clear();
    channelCount = 0;
    picture = QImage();
}

void CProjectProfile::AnalyseMode()
{
    ClearAnalysis();
    CProfileMode* mode = CurrentMode();
    channelCount = mode ? int(mode->size()) : 0;
    const int beamCount = BeamCount();
    CProfileChannel* pan = nullptr;
    CProfileChannel* tilt = nullptr;
    CProfileChannel* rgb[3] = {};
    CProfileChannel* cmy[3] = {};
    QList<CProfileChannel*> whiteChannels;
    for (int i = 0; i < channelCount; ++i) {
        CProfileChannel* channel = (*mode)[i].get();
        channel->index = i;
        channel->RemoveBeamsFrom(beamCount);
        if (channel->fine)
            continue;
        switch (channel->type) {
        case ChannelPan:
        case ChannelTilt:
            (channel->type == ChannelPan ? pan : tilt) = channel;
            if (pan && tilt) {
                pans.append(pan);
                panFines.append(pan->partner);
                tilts.append(tilt);
                tiltFines.append(tilt->partner);
                ++panTiltCount;
                hasPanTilt = true;
                panTilt16Bit = pan->partner && tilt->partner;
                pan = tilt = nullptr;
            }
            break;
        case ChannelRed:
        case ChannelGreen:
        case ChannelBlue:
            rgb[channel->type - ChannelRed] = channel;
            if (rgb[0] && rgb[1] && rgb[2] && !(colorGroupCount > 0 && colorsAreCmy))
                AddColorGroup(rgb, false);
            break;
        case ChannelCyan:
        case ChannelMagenta:
        case ChannelYellow:
            cmy[channel->type - ChannelCyan] = channel;
            if (cmy[0] && cmy[1] && cmy[2] && !(colorGroupCount > 0 && !colorsAreCmy))
                AddColorGroup(cmy, true);
            break;
        case ChannelWhite:
            whiteChannels.append(channel);
            break;
        default:
            AddPresetChannel(channel, beamCount);
            break;
        }
    }
    // Groups that do not cover every beam cannot be driven per beam.
    if (hasColorGroups && colorGroupCount != beamCount)
        ClearColorGroups();
    if (hasPanTilt && panTiltCount != beamCount)
        ClearPanTilt();
    if (hasBeamDimmers && beamDimmerCount != beamCount)
        ClearBeamDimmers();
    if (whiteChannels.size() == colorGroupCount)
        AttachWhites(whiteChannels);
    MarkDimmable();
    if (!picturePath.isEmpty())
        picture = QImage(picturePath);
}

void CProjectProfile::AddColorGroup(CProfileChannel* (&members)[3], bool cmy)
{
    for (CProfileChannel* channel : members)
        channel->grouped = true;
    firstColors.append(members[0]);
    secondColors.append(members[1]);
    thirdColors.append(members[2]);
    whites.append(nullptr);
    ++colorGroupCount;
    hasColorGroups = true;
    if (cmy)
        colorsAreCmy = true;
    members[0] = members[1] = members[2] = nullptr;
}

void CProjectProfile::AddPresetChannel(CProfileChannel* channel, int beamCount)
{
    presetChannels.append(channel);
    presetChannelFines.append(channel->partner);
    auto pictures = std::make_unique<CPresetPictureList>();
    pictures->presetCount = int(channel->presets.size());
    pictures->channel = channel;
    for (const auto& preset : channel->presets)
        pictures->pictures.append(PresetPicture(*preset));
    presetPictures.push_back(std::move(pictures));
    ++presetChannelCount;
    hasPresetChannels = true;
    for (size_t i = 0; i < channel->presets.size(); ++i)
        channel->presets[i]->index = int(i);

    if (channel->type == ChannelDimmer) {
        CProfilePreset* dimmer = nullptr;
        for (const auto& preset : channel->presets) {
            if (preset->kind == PresetKindDimmer) {
                dimmer = preset.get();
                break;
            }
        }
        if (!dimmer)
            return;
        channel->grouped = true;
        if (!channel->DrivesSeveralBeams(beamCount)) {
            beamDimmers.append(channel);
            beamDimmerPresets.append(dimmer);
            ++beamDimmerCount;
            hasBeamDimmers = true;
        } else {
            masterDimmers.append(channel);
            masterDimmerPresets.append(dimmer);
            ++masterDimmerCount;
            hasMasterDimmers = true;
        }
    } else if (channel->type == ChannelColorDimmer) {
        colorDimmers.append(channel);
        ++colorDimmerCount;
        hasColorDimmers = true;
    }
}

void CProjectProfile::AttachWhites(const QList<CProfileChannel*>& whiteChannels)
{
    bool attached = false;
    for (CProfileChannel* white : whiteChannels) {
        const int count = int(white->beams.size());
        for (int g = 0; g < colorGroupCount; ++g) {
            const CProfileChannel* first = firstColors[g];
            if (whites[g] || first->beams.size() != count
                || (count > 0 && !first->BeamsContainedIn(count, *white, count)))
                continue;
            whites[g] = white;
            attached = true;
            break;
        }
    }
    everyGroupHasWhite = attached && !whites.contains(nullptr);
}

QImage CProjectProfile::PresetPixmap(const CProfileChannel* channel, int preset) const
{
    for (const auto& list : presetPictures) {
        if (list->channel == channel) {
            if (preset >= 0 && preset < list->pictures.size())
                return list->pictures[preset];
            break;
        }
    }
    return UndefinedPicture();
}

void CProjectProfile::ColorGroupPartners(
    const CProfileChannel* channel, int& a, int& b, int& c) const
{
    a = b = c = -1;
    if (!channel)
        return;
    CProfileChannel* const key = const_cast<CProfileChannel*>(channel);
    const auto white
        = [this](int group) { return everyGroupHasWhite ? IndexOf(whites[group]) : -1; };
    switch (channel->type) {
    case ChannelRed:
    case ChannelCyan:
        if (const int g = int(firstColors.indexOf(key)); g >= 0) {
            a = IndexOf(secondColors[g]);
            b = IndexOf(thirdColors[g]);
            c = white(g);
        }
        break;
    case ChannelGreen:
    case ChannelMagenta:
        if (const int g = int(secondColors.indexOf(key)); g >= 0) {
            a = IndexOf(firstColors[g]);
            b = IndexOf(thirdColors[g]);
            c = white(g);
        }
        break;
    case ChannelBlue:
    case ChannelYellow:
        if (const int g = int(thirdColors.indexOf(key)); g >= 0) {
            a = IndexOf(firstColors[g]);
            b = IndexOf(secondColors[g]);
            c = white(g);
        }
        break;
    case ChannelWhite:
        if (const int g = int(whites.indexOf(key)); everyGroupHasWhite && g >= 0) {
            a = IndexOf(firstColors[g]);
            b = IndexOf(secondColors[g]);
            c = IndexOf(thirdColors[g]);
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
    if (channel->beams.isEmpty())
        return beamSelection.contains(true);
    for (const char beam : channel->beams) {
        const int index = quint8(beam);
        if (index < beamSelection.size() && beamSelection[index])
            return true;
    }
    return false;
}

bool CProjectProfile::PairIs16Bit(int pair) const
{
    return pair >= 0 && pair < panTiltCount && panFines[pair] && tiltFines[pair];
}

void CProjectProfile::MarkDimmable()
{
    dimmable.assign(channelCount, false);
    for (const auto* list :
        { &firstColors, &secondColors, &thirdColors, &masterDimmers, &beamDimmers }) {
        for (const CProfileChannel* channel : *list) {
            if (channel && channel->index >= 0 && channel->index < channelCount)
                dimmable[channel->index] = true;
        }
    }
}
