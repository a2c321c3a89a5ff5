/*
 * Keeps a channel's presets in ascending order of their DMX ranges, which are inclusive and lie
 * within 0 to 255. Insert first plans where the room comes from, a gap or one neighbour, and
 * changes presets only when the plan succeeds. SetStart and SetEnd move one border and push the
 * neighbours aside, then record the resulting width, which the next Insert uses as its wish. A
 * negative width asks for a split in the middle instead.
 */
#include "profileeditor/presetranges.h"

#include "base/bvverify.h"

#include <algorithm>

namespace {

int Clamp(int value)
{
    return std::clamp(value, 0, 255);
}

// A range planned before anything is changed, so that a failed insertion leaves every preset
// as it was.
struct CPlan
{
    // Both ends belong to the range, so a width, being end minus start, covers one value more:
    // width 10 is 11 values.
    int start = 0;
    int end = 0;
    CProfilePreset* neighbour = nullptr; // the preset whose range gives up room, if any
    int neighbourStart = 0;
    int neighbourEnd = 0;
};

// Plans a place after the last preset. If that ends at 100, the new one starts at 101 and gets 101
// to 111 for width 10, or runs to 255 for a negative width. If it already reaches 255, it gives up
// its upper part.
bool PlanAbove(CProfilePreset& last, int width, CPlan& plan)
{
    int lastEnd = last.dmxEnd;
    if (lastEnd == 255) {
        if (last.dmxStart == 255)
            return false;
        // From 0 to 255 a negative width leaves 0 to 127 and width 10 leaves 0 to 244. The max
        // keeps at least one value for the last preset, so the new range can come out narrower
        // than asked.
        lastEnd = width < 0 ? (last.dmxStart + 255) / 2 : std::max<int>(last.dmxStart, 254 - width);
        plan.neighbour = &last;
        plan.neighbourStart = last.dmxStart;
        plan.neighbourEnd = lastEnd;
    }
    plan.start = lastEnd + 1;
    plan.end = width < 0 ? 255 : std::min(plan.start + width, 255);
    return true;
}

bool PlanBelow(CProfilePreset& next, int width, CPlan& plan)
{
    // Free room below the first preset is taken whole, whatever the width.
    if (next.dmxStart > 0) {
        plan.start = 0;
        plan.end = next.dmxStart - 1;
        return true;
    }
    // With next at 0 to 255, a negative width moves its start to 127, and width 10 moves it to 11,
    // leaving 0 to 10 for the new preset. The min leaves next its last value.
    const int newStart = width < 0 ? next.dmxEnd / 2 : std::min<int>(next.dmxEnd, width + 1);
    if (newStart == 0) // next covers a single value, or two when splitting in the middle
        return false;
    plan.start = 0;
    plan.end = newStart - 1;
    plan.neighbour = &next;
    plan.neighbourStart = newStart;
    plan.neighbourEnd = next.dmxEnd;
    return true;
}

// Tries three sources in turn: the gap between the two, the lower part of next, then the upper
// part of prev.
bool PlanBetween(CProfilePreset& prev, CProfilePreset& next, int width, CPlan& plan)
{
    // A gap is filled completely: between an end of 99 and a start of 120 the new preset gets 100
    // to 119.
    if (prev.dmxEnd + 1 < next.dmxStart) {
        plan.start = prev.dmxEnd + 1;
        plan.end = next.dmxStart - 1;
        return true;
    }
    if (next.dmxEnd > next.dmxStart) {
        // For next at 100 to 199, a negative width splits at 149 and gives 100 to 148; width 10
        // splits at 111 and gives 100 to 110.
        const int split = width < 0 ? (next.dmxStart + next.dmxEnd) / 2
                                    : std::min<int>(next.dmxEnd, next.dmxStart + width + 1);
        if (split == next.dmxStart) // a middle split of two values leaves nothing below
            return false;
        plan.start = next.dmxStart;
        plan.end = split - 1;
        plan.neighbour = &next;
        plan.neighbourStart = split;
        plan.neighbourEnd = next.dmxEnd;
        return true;
    }
    // Reached when next has a single value; if prev has no more than one either, there is no room.
    if (prev.dmxEnd <= prev.dmxStart)
        return false;
    // Here split is the last value prev keeps. For prev at 50 to 99, width 10 gives 88, so the new
    // preset gets 89 to 99.
    const int split = width < 0 ? (prev.dmxStart + prev.dmxEnd) / 2
                                : std::max<int>(prev.dmxStart, prev.dmxEnd - width - 1);
    plan.start = split + 1;
    plan.end = prev.dmxEnd;
    plan.neighbour = &prev;
    plan.neighbourStart = prev.dmxStart;
    plan.neighbourEnd = split;
    return true;
}

}

bool CPresetRanges::IsDefaultByKind(int kind)
{
    // Dimmer, Iris, Zoom and Shutter open; Lamp On and Focus would be defaults too, but the
    // profile file does not keep their mark, so they are left unmarked.
    return (kind == 4 || kind == 12 || kind == 15 || kind == 19)
        && CProfilePreset::CanBeDefault(kind);
}

// The preset is not yet in the list and has no range chosen for it; Insert sets that.
std::unique_ptr<CProfilePreset> CPresetRanges::MakePreset(
    int kind, const QString& name, const QString& icon, int variant, QRgb color, QRgb color2) const
{
    auto preset = std::make_unique<CProfilePreset>();
    preset->kind = kind;
    preset->name = name;
    preset->icon = icon;
    if (kind == PresetKindColor || kind == PresetKindTwoColors)
        preset->color = QColor::fromRgb(color);
    if (kind == PresetKindTwoColors)
        preset->color2 = QColor::fromRgb(color2);
    // Only the first preset of a suitable kind is marked, so that a second dimmer does not bring a
    // second default.
    preset->isDefault = IsDefaultByKind(kind) && !HasDefault();
    preset->effectType = variant;
    preset->SetTypeDefaults(16);
    return preset;
}

// An index out of range means the end, and the place used is written back to index. On success the
// preset is moved from the caller; on failure the caller still owns it.
bool CPresetRanges::Insert(int& index, std::unique_ptr<CProfilePreset>& preset, bool autoHalfColors)
{
    BV_VERIFY(preset)
    {
        return false;
    }
    const int n = Count();
    if (index < 0 || index > n)
        index = n;
    CProfilePreset* prev = index > 0 ? m_presets[index - 1].get() : nullptr;
    CProfilePreset* next = index < n ? m_presets[index].get() : nullptr;

    CPlan plan;
    bool ok = true;
    if (prev && next) {
        ok = PlanBetween(*prev, *next, m_lastWidth, plan);
    } else if (prev) {
        ok = PlanAbove(*prev, m_lastWidth, plan);
    } else if (next) {
        ok = PlanBelow(*next, m_lastWidth, plan);
    } else {
        // In an empty channel the range starts at 0: width 10 gives 0 to 10, a negative width
        // everything.
        plan.end = m_lastWidth < 0 ? 255 : std::min(m_lastWidth, 255);
    }
    if (!ok)
        return false;

    if (plan.neighbour) {
        plan.neighbour->dmxStart = quint8(plan.neighbourStart);
        plan.neighbour->dmxEnd = quint8(plan.neighbourEnd);
        plan.neighbour->DefaultLevel();
    }
    // The half colour takes its first colour from the preset below and its second from the one
    // above. A neighbour that is missing or not a plain colour leaves the preset's own value.
    if (autoHalfColors) {
        if (prev && prev->kind == PresetKindColor)
            preset->color = prev->color;
        if (next && next->kind == PresetKindColor)
            preset->color2 = next->color;
    }
    preset->dmxStart = quint8(plan.start);
    preset->dmxEnd = quint8(plan.end);
    preset->DefaultLevel();
    m_presets.insert(m_presets.begin() + index, std::move(preset));
    return true;
}

// Changes what the preset is but keeps its range and name.
bool CPresetRanges::Update(
    int index, int kind, const QString& icon, int variant, QRgb color, QRgb color2)
{
    CProfilePreset* preset = At(index);
    if (!preset)
        return false;
    preset->kind = kind;
    preset->icon = icon;
    if (kind == PresetKindColor)
        preset->color = QColor::fromRgb(color);
    if (kind == PresetKindTwoColors) {
        const CProfilePreset* prev = At(index - 1);
        const CProfilePreset* next = At(index + 1);
        // For two colours, variant 1 takes the neighbours' colours, and the colours passed in
        // serve where a neighbour does not fit.
        const bool automatic = variant == 1;
        preset->color = automatic && prev && prev->kind == PresetKindColor ? prev->color
                                                                           : QColor::fromRgb(color);
        preset->color2 = automatic && next && next->kind == PresetKindColor
            ? next->color
            : QColor::fromRgb(color2);
    }
    // The new kind may not allow the default mark that the old one had.
    if (!preset->CanBeDefault())
        preset->isDefault = false;
    preset->effectType = variant;
    preset->SetTypeDefaults(16);
    return true;
}

bool CPresetRanges::Remove(int index)
{
    if (!IsValid(index))
        return false;
    // The neighbours keep their ranges, so a gap stays until an Insert at this place fills it or a
    // border is moved.
    m_presets.erase(m_presets.begin() + index);
    return true;
}

// Hands the preset over with its range unchanged, which is what PutBack relies on.
std::unique_ptr<CProfilePreset> CPresetRanges::Take(int index)
{
    if (!IsValid(index))
        return nullptr;
    auto preset = std::move(m_presets[index]);
    m_presets.erase(m_presets.begin() + index);
    return preset;
}

// Inserts without planning a range, so the caller must choose an index where the preset's range
// fits the order.
void CPresetRanges::PutBack(int index, std::unique_ptr<CProfilePreset> preset)
{
    BV_VERIFY(preset)
    {
        return;
    }
    index = std::clamp(index, 0, Count());
    m_presets.insert(m_presets.begin() + index, std::move(preset));
}

void CPresetRanges::SetStart(int index, int value)
{
    CProfilePreset* preset = At(index);
    if (!preset)
        return;
    // The start stops at the preset's own end; it does not push that end upwards.
    int start = std::min<int>(Clamp(value), preset->dmxEnd);
    if (index > 0 && start < index) {
        // Every lower preset keeps at least one value of its own.
        start = index;
        if (start > preset->dmxEnd)
            preset->dmxEnd = quint8(start);
    }
    preset->dmxStart = quint8(start);
    if (index > 0 && start < m_presets[index - 1]->dmxEnd)
        PushLowerNeighbours(index);
    preset->DefaultLevel();
    // Remembered for the next Insert: moving the start of 100 to 199 down to 80 records 119.
    m_lastWidth = preset->dmxEnd - preset->dmxStart;
}

void CPresetRanges::SetEnd(int index, int value)
{
    CProfilePreset* preset = At(index);
    if (!preset)
        return;
    const int n = Count();
    int end = std::max<int>(Clamp(value), preset->dmxStart);
    // With four presets, index 1 can end at 253 at most, which leaves 254 and 255 for the two
    // above.
    const int top = 255 - (n - 1 - index);
    if (end > top) {
        // Every higher preset keeps at least one value of its own.
        end = top;
        if (preset->dmxStart > end)
            preset->dmxStart = quint8(end);
    }
    preset->dmxEnd = quint8(end);
    if (index < n - 1 && end > m_presets[index + 1]->dmxStart)
        PushUpperNeighbours(index);
    preset->DefaultLevel();
    m_lastWidth = preset->dmxEnd - preset->dmxStart;
}

// Walks down until a preset still has a value left. With 0 to 49, 50 to 59 and a third preset now
// starting at 40, the second shrinks to 39 alone and the first ends at 38. SetStart keeps start at
// or above index, so the end cannot fall below 0 and wrap in quint8.
void CPresetRanges::PushLowerNeighbours(int index)
{
    for (int j = index - 1; j >= 0; --j) {
        CProfilePreset& lower = *m_presets[j];
        const int end = m_presets[j + 1]->dmxStart - 1;
        // The end can also grow: below a preset squeezed to one value, an existing gap is closed.
        if (end != lower.dmxEnd) {
            lower.dmxEnd = quint8(end);
            lower.DefaultLevel();
        }
        if (lower.dmxStart <= lower.dmxEnd)
            break;
        // The range was turned round when DefaultLevel ran, so the default is set by hand to the
        // one value left.
        lower.dmxStart = lower.dmxEnd;
        lower.dmxDefault = lower.dmxEnd;
    }
}

// The mirror image, upwards: with 100 to 109 and 110 to 255 above a preset now ending at 120, the
// first becomes 121 alone and the second starts at 122. The limit in SetEnd keeps the starts
// within 255.
void CPresetRanges::PushUpperNeighbours(int index)
{
    for (int j = index + 1; j < Count(); ++j) {
        CProfilePreset& upper = *m_presets[j];
        const int start = m_presets[j - 1]->dmxEnd + 1;
        if (start != upper.dmxStart) {
            upper.dmxStart = quint8(start);
            upper.DefaultLevel();
        }
        if (upper.dmxEnd >= upper.dmxStart)
            break;
        upper.dmxEnd = upper.dmxStart;
        upper.dmxDefault = upper.dmxStart;
    }
}

// Returns the level really stored, so a caller can show it: 200 in a range of 100 to 149 gives
// 149. An invalid index gives 0.
int CPresetRanges::SetDefault(int index, int value)
{
    CProfilePreset* preset = At(index);
    if (!preset)
        return 0;
    preset->dmxDefault = quint8(std::clamp<int>(Clamp(value), preset->dmxStart, preset->dmxEnd));
    return preset->dmxDefault;
}

bool CPresetRanges::SetDefaultFlag(int index, bool on)
{
    CProfilePreset* preset = At(index);
    if (!preset || (on && !preset->CanBeDefault()))
        return false;
    // Setting the mark clears it everywhere first, which keeps at most one default; clearing it
    // touches this preset alone.
    if (on) {
        for (auto& other : m_presets)
            other->isDefault = false;
    }
    preset->isDefault = on;
    return true;
}

bool CPresetRanges::HasDefault() const
{
    return std::any_of(
        m_presets.begin(), m_presets.end(), [](const auto& preset) { return preset->isDefault; });
}
