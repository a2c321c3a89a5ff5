#include "profiles/profilechannel.h"

namespace {
struct ChannelTypeEntry
{
    const char* name;
    const char* icon;
};

const ChannelTypeEntry ChannelTypes[] = {
    { "Undef", "Undef.png" },
    { "Pan", "Pan.png" },
    { "Tilt", "Tilt.png" },
    { "Roller X", "RollerX.png" },
    { "Roller Y", "RollerY.png" },
    { "Color wheel", "ColorWheel.png" },
    { "Color Wheel Rot", "ColorWheelRot.png" },
    { "Dimmer", "Dimmer.png" },
    { "Gobo wheel", "GoboWheel.png" },
    { "Gobo Rot", "GoboRot.png" },
    { "Gobo Index", "GoboIndex.png" },
    { "Gobo Shake", "GoboShake.png" },
    { "Gobo Wheel Rot", "GoboWheelRot.png" },
    { "Iris", "Iris.png" },
    { "Zoom", "Zoom.png" },
    { "Shutter", "Shutter.png" },
    { "Focus", "Focus.png" },
    { "Frost", "Frost.png" },
    { "Speed", "Speed.png" },
    { "Prism", "Prism.png" },
    { "Prism Rot", "PrismRot.png" },
    { "Prism Index", "PrismIndex.png" },
    { "Lamp", "Lamp.png" },
    { "Filter", "Filter.png" },
    { "Smoke", "Smoke.png" },
    { "Red", "Red.png" },
    { "Green", "Green.png" },
    { "Blue", "Blue.png" },
    { "Cyan", "Cyan.png" },
    { "Magenta", "Magenta.png" },
    { "Yellow", "Yellow.png" },
    { "White / Amber", "White.png" },
    { "Color Dimmer", "ColorDimmer.png" },
    { "Macro", "Macro.png" },
    { "Control", "Control.png" },
};
static_assert(sizeof(ChannelTypes) / sizeof(ChannelTypes[0]) == ChannelTypeLast + 1);

const ChannelTypeEntry& TypeEntry(int type)
{
    return ChannelTypes[type >= 1 && type <= ChannelTypeLast ? type : 0];
}
}

QString ChannelTypeName(int type)
{
    return QString::fromLatin1(TypeEntry(type).name);
}

QString ChannelTypeIconFile(int type, const QString& folder)
{
    return folder + QLatin1String(TypeEntry(type).icon);
}

CProfileChannel::CProfileChannel(const CProfileChannel& other)
    : type(other.type)
    , name(other.name)
    , index(other.index)
    , typeIndex(other.typeIndex)
    , coarse(other.coarse)
    , fine(other.fine)
    , grouped(other.grouped)
    , twoSets(other.twoSets)
    , isSelector(other.isSelector)
    , partnerIndex(other.partnerIndex)
    , selectorIndex(other.selectorIndex)
    , rangeCount(other.rangeCount)
    , colorMin(other.colorMin)
    , colorMax(other.colorMax)
    , beams(other.beams)
{
    if (rangeCount > 0) {
        rangeMin = other.rangeMin;
        rangeMax = other.rangeMax;
    }
    presets.reserve(other.presets.size());
    for (const auto& preset : other.presets)
        presets.push_back(std::make_unique<CProfilePreset>(*preset));
    if (twoSets && other.secondSet)
        secondSet = std::make_unique<CProfileChannel>(*other.secondSet);
}

CProfileChannel::~CProfileChannel() = default;

bool CProfileChannel::DrivesSeveralBeams(int beamCount) const
{
    return beams.size() > 1 || (beams.isEmpty() && beamCount > 1);
}

bool CProfileChannel::HasSamePresetRanges(const CProfileChannel& other) const
{
    if (presets.size() != other.presets.size())
        return false;
    for (size_t i = 0; i < presets.size(); ++i) {
        if (presets[i]->DmxStart() != other.presets[i]->DmxStart()
            || presets[i]->DmxEnd() != other.presets[i]->DmxEnd())
            return false;
    }
    return true;
}

CProfilePreset* CProfileChannel::PresetForLevel(int level) const
{
    for (const auto& preset : presets) {
        if (preset->Contains(level))
            return preset.get();
    }
    return nullptr;
}

CProfilePreset* CProfileChannel::AddDimmerPreset(quint8 start, quint8 end, bool isDefault)
{
    auto preset = std::make_unique<CProfilePreset>();
    preset->SetKind(PresetKindDimmer);
    preset->SetName(QStringLiteral("Dimmer"));
    preset->SetIcon(QStringLiteral("System/Presets/Dimmer/Dimmer.png"));
    preset->SetDmxStart(start);
    preset->SetDmxEnd(end);
    preset->SetDefault(isDefault);
    preset->SetDmxDefault(end);
    preset->SetEffectType(0);
    preset->SetTypeDefaults(16);
    presets.push_back(std::move(preset));
    return presets.back().get();
}

void CProfileChannel::RemoveBeamsFrom(int n)
{
    for (qsizetype i = beams.size() - 1; i >= 0; --i) {
        if (quint8(beams[i]) >= n)
            beams.remove(i, 1);
    }
}

bool CProfileChannel::BeamsContainedIn(int countA, const CProfileChannel& other, int countB) const
{
    if (countA < 1)
        return true;
    if (countB < 1)
        return false;
    const QByteArray otherBeams = other.beams.left(countB);
    for (const char beam : beams.left(countA)) {
        if (!otherBeams.contains(beam))
            return false;
    }
    return true;
}

void CProfileChannel::ClearLinks()
{
    partner = nullptr;
    selector = nullptr;
    isSelector = false;
    for (const auto& preset : presets)
        preset->SetLinks(nullptr, nullptr);
}
