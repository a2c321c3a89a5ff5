/*
 * Implements a profile channel: the names and icons of its type, deep copying, questions about its
 * beams and preset ranges, and the upkeep of its links. The channel owns its presets and second
 * set, while partner and selector are plain pointers that ClearLinks empties and CProfile sets
 * again from the stored indexes. Before a channel is destroyed, those that may point at it need
 * ForgetChannel, which also drops the matching index so that later linking does not bring the link
 * back.
 */
#include "profiles/profilechannel.h"

namespace {
struct ChannelTypeEntry
{
    const char* name;
    const char* icon;
};

// The position is the type number, so order matters: entry 7 is Dimmer, as in ChannelDimmer. Entry
// 0 serves undefined types.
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
// Catches a missing or extra entry, but not two that are swapped.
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
    : m_type(other.m_type)
    , m_name(other.m_name)
    , m_index(other.m_index)
    , m_typeIndex(other.m_typeIndex)
    , m_coarse(other.m_coarse)
    , m_fine(other.m_fine)
    , m_grouped(other.m_grouped)
    , m_twoSets(other.m_twoSets)
    , m_isSelector(other.m_isSelector)
    , m_partnerIndex(other.m_partnerIndex)
    , m_selectorIndex(other.m_selectorIndex)
    , m_colorMin(other.m_colorMin)
    , m_colorMax(other.m_colorMax)
    , m_beams(other.m_beams)
{
    // RangeCount is the shorter of the two lists, so a source with minimums but no maximums passes
    // on neither.
    if (other.RangeCount() > 0) {
        m_rangeMin = other.m_rangeMin;
        m_rangeMax = other.m_rangeMax;
    }
    m_presets.reserve(other.m_presets.size());
    for (const auto& preset : other.m_presets)
        m_presets.push_back(std::make_unique<CProfilePreset>(*preset));
    // The second set is a channel itself, so this constructor runs again for it and copies its
    // presets too.
    if (m_twoSets && other.m_secondSet)
        m_secondSet = std::make_unique<CProfileChannel>(*other.m_secondSet);
}

CProfileChannel::~CProfileChannel() = default;

bool CProfileChannel::DrivesSeveralBeams(int beamCount) const
{
    // An empty beam list stands for every beam, so the answer then depends on the fixture; one
    // listed beam is never several.
    return m_beams.size() > 1 || (m_beams.isEmpty() && beamCount > 1);
}

// Compares starts and ends position by position and ignores kinds, names and colours. Two channels
// without presets count as the same.
bool CProfileChannel::HasSamePresetRanges(const CProfileChannel& other) const
{
    if (m_presets.size() != other.m_presets.size())
        return false;
    for (size_t i = 0; i < m_presets.size(); ++i) {
        if (m_presets[i]->DmxStart() != other.m_presets[i]->DmxStart()
            || m_presets[i]->DmxEnd() != other.m_presets[i]->DmxEnd())
            return false;
    }
    return true;
}

CProfilePreset* CProfileChannel::PresetForLevel(int level) const
{
    // List order decides if ranges overlap; a level in a gap between ranges gives null.
    for (const auto& preset : m_presets) {
        if (preset->Contains(level))
            return preset.get();
    }
    return nullptr;
}

// The default level is the top of the range. isDefault is taken as given, with no look at the
// other presets, so the caller must keep the channel to one default.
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
    return AddPreset(std::move(preset));
}

void CProfileChannel::RemoveBeamsFrom(int n)
{
    // Runs backwards so that a removal does not shift bytes still to be checked.
    for (qsizetype i = m_beams.size() - 1; i >= 0; --i) {
        // char may be signed: beam 200 would read as -56 and escape the comparison without the
        // cast.
        if (quint8(m_beams[i]) >= n)
            m_beams.remove(i, 1);
    }
}

// Compares listed indexes only, so an empty list is not expanded to every beam. With beams 0, 1, 2
// and countA 2, another channel listing 1, 0 contains them. The countA test comes first, so
// nothing is contained even in nothing.
bool CProfileChannel::BeamsContainedIn(int countA, const CProfileChannel& other, int countB) const
{
    if (countA < 1)
        return true;
    if (countB < 1)
        return false;
    // left returns the whole list when the count exceeds its size.
    const QByteArray otherBeams = other.m_beams.left(countB);
    for (const char beam : m_beams.left(countA)) {
        if (!otherBeams.contains(beam))
            return false;
    }
    return true;
}

// Leaves the indexes and the coarse, fine and two-set flags alone, because LinkMode rebuilds the
// links from them.
void CProfileChannel::ClearLinks()
{
    m_partner = nullptr;
    m_selector = nullptr;
    m_isSelector = false;
    for (const auto& preset : m_presets)
        preset->SetLinks(nullptr, nullptr);
}

void CProfileChannel::ForgetChannel(const CProfileChannel* channel)
{
    // Null would match an empty partner link and strip the 16-bit flags from a channel whose
    // partner is merely not linked.
    if (!channel)
        return;
    if (m_partner == channel) {
        m_partner = nullptr;
        m_coarse = false;
        m_fine = false;
        m_partnerIndex = -1;
    }
    if (m_selector == channel) {
        m_selector = nullptr;
        // The two-set flag and the second set stay. Indexes that name other channels are not
        // renumbered here.
        m_selectorIndex = -1;
    }
    for (const auto& preset : m_presets)
        preset->ForgetChannel(channel);
}

// The lists are paired by position and should be equally long; RangeCount ignores the surplus of
// the longer one.
void CProfileChannel::SetRanges(const QByteArray& minimum, const QByteArray& maximum)
{
    m_rangeMin = minimum;
    m_rangeMax = maximum;
}

// Appends without checking the range against the others. The returned pointer stays valid as the
// list grows, because the list moves only the owning pointers.
CProfilePreset* CProfileChannel::AddPreset(std::unique_ptr<CProfilePreset> preset)
{
    m_presets.push_back(std::move(preset));
    return m_presets.back().get();
}
