/*
 * Works out and applies the DMX ranges of a channel's presets as they are added, retyped, moved or
 * removed. An insertion first fills a CPlan from the neighbours and the remembered width, and only
 * then writes ranges. Typed starts and ends are limited so that the presets on that side can keep
 * one value each, and the push helpers then shift the neighbours that were crossed. SetStart and
 * SetEnd record the width that the next Insert uses. The list must hold no null entry, since its
 * presets are dereferenced unchecked.
 */
#include "profiles/presetranges.h"

#include "base/bvverify.h"

#include <algorithm>

namespace {

// Applied to typed values before the quint8 casts, which would otherwise wrap: 300 becomes 255
// here, not 44.
int Clamp(int value)
{
    return std::clamp(value, 0, 255);
}

// A range planned before anything is changed, so that a failed insertion leaves every preset
// as it was.
struct CPlan
{
    // Both ends are inclusive, so start equal to end is a range of one value.
    int start = 0;
    int end = 0;
    CProfilePreset* neighbour = nullptr; // the preset whose range gives up room, if any
    int neighbourStart = 0;
    int neighbourEnd = 0;
};

// Uses the free room above the last preset if there is any; only a last preset that already
// reaches 255 gives up its top values. Fills the plan and touches no preset.
bool PlanAbove(CProfilePreset& last, int width, CPlan& plan)
{
    int lastEnd = last.DmxEnd();
    if (lastEnd == 255) {
        if (last.DmxStart() == 255)
            return false;
        // The last value the old top preset keeps, never below its start. For a preset at 0..255 a
        // middle split gives 127 and a new range of 128..255; width 9 gives 245 and 246..255.
        lastEnd
            = width < 0 ? (last.DmxStart() + 255) / 2 : std::max<int>(last.DmxStart(), 254 - width);
        plan.neighbour = &last;
        plan.neighbourStart = last.DmxStart();
        plan.neighbourEnd = lastEnd;
    }
    plan.start = lastEnd + 1;
    plan.end = width < 0 ? 255 : std::min(plan.start + width, 255);
    return true;
}

// Free room below next is filled whole, whatever the width: with next at 40..99 the new preset
// gets 0..39. Only a next that starts at 0 is split.
bool PlanBelow(CProfilePreset& next, int width, CPlan& plan)
{
    if (next.DmxStart() > 0) {
        plan.start = 0;
        plan.end = next.DmxStart() - 1;
        return true;
    }
    // The first value next keeps. For next at 0..255 a middle split gives 127 and a new range of
    // 0..126; width 9 gives 10 and 0..9.
    const int newStart = width < 0 ? next.DmxEnd() / 2 : std::min<int>(next.DmxEnd(), width + 1);
    if (newStart == 0) // next covers a single value, or two when splitting in the middle
        return false;
    plan.start = 0;
    plan.end = newStart - 1;
    plan.neighbour = &next;
    plan.neighbourStart = newStart;
    plan.neighbourEnd = next.DmxEnd();
    return true;
}

// Tries three sources in turn: the gap between the presets, the lower part of next and, when next
// holds a single value, the upper part of prev.
bool PlanBetween(CProfilePreset& prev, CProfilePreset& next, int width, CPlan& plan)
{
    if (prev.DmxEnd() + 1 < next.DmxStart()) {
        plan.start = prev.DmxEnd() + 1;
        plan.end = next.DmxStart() - 1;
        return true;
    }
    if (next.DmxEnd() > next.DmxStart()) {
        // For next at 100..199 a middle split gives 149 and a new range of 100..148; width 9 gives
        // 110 and 100..109.
        const int split = width < 0 ? (next.DmxStart() + next.DmxEnd()) / 2
                                    : std::min<int>(next.DmxEnd(), next.DmxStart() + width + 1);
        if (split == next.DmxStart()) // a middle split of two values leaves nothing below
            return false;
        plan.start = next.DmxStart();
        plan.end = split - 1;
        plan.neighbour = &next;
        plan.neighbourStart = split;
        plan.neighbourEnd = next.DmxEnd();
        return true;
    }
    if (prev.DmxEnd() <= prev.DmxStart())
        return false;
    // The last value prev keeps. For prev at 0..99 a middle split gives 49 and a new range of
    // 50..99; width 9 gives 89 and 90..99. Rounding down lets even a prev of two values give one
    // up.
    const int split = width < 0 ? (prev.DmxStart() + prev.DmxEnd()) / 2
                                : std::max<int>(prev.DmxStart(), prev.DmxEnd() - width - 1);
    plan.start = split + 1;
    plan.end = prev.DmxEnd();
    plan.neighbour = &prev;
    plan.neighbourStart = prev.DmxStart();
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

// The preset gets no range here and is not added to the list; Insert does both. The default mark
// depends on the list at the time of the call, so insert one preset before making the next, or
// both may come out marked.
std::unique_ptr<CProfilePreset> CPresetRanges::MakePreset(
    int kind, const QString& name, const QString& icon, int variant, QRgb color, QRgb color2) const
{
    auto preset = std::make_unique<CProfilePreset>();
    preset->SetKind(kind);
    preset->SetName(name);
    preset->SetIcon(icon);
    if (kind == PresetKindColor || kind == PresetKindTwoColors)
        preset->SetColor(QColor::fromRgb(color));
    if (kind == PresetKindTwoColors)
        preset->SetColor2(QColor::fromRgb(color2));
    preset->SetDefault(IsDefaultByKind(kind) && !HasDefault());
    preset->SetEffectType(variant);
    preset->SetTypeDefaults(16);
    return preset;
}

// Puts index in range even when the insertion then fails; preset is moved from only on success.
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
        // The list is empty and start stays 0, so the width is itself the end.
        plan.end = m_lastWidth < 0 ? 255 : std::min(m_lastWidth, 255);
    }
    if (!ok)
        return false;

    // Nothing can refuse the insertion from here on, so ranges may now change.
    if (plan.neighbour) {
        plan.neighbour->SetDmxStart(quint8(plan.neighbourStart));
        plan.neighbour->SetDmxEnd(quint8(plan.neighbourEnd));
        plan.neighbour->DefaultLevel();
    }
    if (autoHalfColors) {
        if (prev && prev->Kind() == PresetKindColor)
            preset->SetColor(prev->Color());
        if (next && next->Kind() == PresetKindColor)
            preset->SetColor2(next->Color());
    }
    preset->SetDmxStart(quint8(plan.start));
    preset->SetDmxEnd(quint8(plan.end));
    preset->DefaultLevel();
    m_presets.insert(m_presets.begin() + index, std::move(preset));
    return true;
}

bool CPresetRanges::Update(
    int index, int kind, const QString& icon, int variant, QRgb color, QRgb color2)
{
    CProfilePreset* preset = At(index);
    if (!preset)
        return false;
    preset->SetKind(kind);
    preset->SetIcon(icon);
    if (kind == PresetKindColor)
        preset->SetColor(QColor::fromRgb(color));
    if (kind == PresetKindTwoColors) {
        // At gives null beyond either end of the list, so the first and last presets fall back to
        // the given colours.
        const CProfilePreset* prev = At(index - 1);
        const CProfilePreset* next = At(index + 1);
        const bool automatic = variant == 1;
        preset->SetColor(automatic && prev && prev->Kind() == PresetKindColor
                ? prev->Color()
                : QColor::fromRgb(color));
        preset->SetColor2(automatic && next && next->Kind() == PresetKindColor
                ? next->Color()
                : QColor::fromRgb(color2));
    }
    // The new kind may not allow the default mark that the old kind carried.
    if (!preset->CanBeDefault())
        preset->SetDefault(false);
    preset->SetEffectType(variant);
    preset->SetTypeDefaults(16);
    return true;
}

bool CPresetRanges::Remove(int index)
{
    if (!IsValid(index))
        return false;
    m_presets.erase(m_presets.begin() + index);
    return true;
}

std::unique_ptr<CProfilePreset> CPresetRanges::Take(int index)
{
    if (!IsValid(index))
        return nullptr;
    auto preset = std::move(m_presets[index]);
    // The emptied slot has to go at once, because HasDefault and the range edits dereference the
    // entries.
    m_presets.erase(m_presets.begin() + index);
    return preset;
}

// Ranges are neither checked nor adjusted, so the list should be as Take left it.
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
    int start = std::min<int>(Clamp(value), preset->DmxEnd());
    // The presets below need the values 0 to index - 1, so the preset at index 3 cannot start
    // below 3.
    if (index > 0 && start < index) {
        // Every lower preset keeps at least one value of its own.
        start = index;
        if (start > preset->DmxEnd())
            preset->SetDmxEnd(quint8(start));
    }
    preset->SetDmxStart(quint8(start));
    if (index > 0 && start < m_presets[index - 1]->DmxEnd())
        PushLowerNeighbours(index);
    preset->DefaultLevel();
    // The next inserted preset copies this width: an edit ending in 100..109 records 9.
    m_lastWidth = preset->DmxEnd() - preset->DmxStart();
}

void CPresetRanges::SetEnd(int index, int value)
{
    CProfilePreset* preset = At(index);
    if (!preset)
        return;
    const int n = Count();
    int end = std::max<int>(Clamp(value), preset->DmxStart());
    // Leaves one value for each preset above: with four presets, index 1 can end at 253 at most.
    const int top = 255 - (n - 1 - index);
    if (end > top) {
        // Every higher preset keeps at least one value of its own.
        end = top;
        if (preset->DmxStart() > end)
            preset->SetDmxStart(quint8(end));
    }
    preset->SetDmxEnd(quint8(end));
    if (index < n - 1 && end > m_presets[index + 1]->DmxStart())
        PushUpperNeighbours(index);
    preset->DefaultLevel();
    m_lastWidth = preset->DmxEnd() - preset->DmxStart();
}

// Walks down until a preset still has room. With 0..9, 10..19 and 20..29, moving the last start to
// 5 squeezes the middle one to 4..4 and cuts the first to 0..3. The lower limit in SetStart keeps
// the ends from going below 0.
void CPresetRanges::PushLowerNeighbours(int index)
{
    for (int j = index - 1; j >= 0; --j) {
        CProfilePreset& lower = *m_presets[j];
        const int end = m_presets[j + 1]->DmxStart() - 1;
        if (end != lower.DmxEnd()) {
            lower.SetDmxEnd(quint8(end));
            lower.DefaultLevel();
        }
        if (lower.DmxStart() <= lower.DmxEnd())
            break;
        // Start has passed end, so the preset shrinks to one value and the next one down must move
        // too.
        lower.SetDmxStart(lower.DmxEnd());
        lower.SetDmxDefault(lower.DmxEnd());
    }
}

// With 0..9, 10..19 and 20..29, moving the first end to 25 squeezes the middle one to 26..26 and
// cuts the last to 27..29. The limit in SetEnd keeps the starts within 255.
void CPresetRanges::PushUpperNeighbours(int index)
{
    for (int j = index + 1; j < Count(); ++j) {
        CProfilePreset& upper = *m_presets[j];
        const int start = m_presets[j - 1]->DmxEnd() + 1;
        if (start != upper.DmxStart()) {
            upper.SetDmxStart(quint8(start));
            upper.DefaultLevel();
        }
        if (upper.DmxEnd() >= upper.DmxStart())
            break;
        upper.SetDmxEnd(upper.DmxStart());
        upper.SetDmxDefault(upper.DmxStart());
    }
}

// For a range of 100..149 a typed 300 is stored and returned as 149. An invalid index returns 0,
// which can also be a real level.
int CPresetRanges::SetDefault(int index, int value)
{
    CProfilePreset* preset = At(index);
    if (!preset)
        return 0;
    preset->SetDmxDefault(
        quint8(std::clamp<int>(Clamp(value), preset->DmxStart(), preset->DmxEnd())));
    return preset->DmxDefault();
}

bool CPresetRanges::SetDefaultFlag(int index, bool on)
{
    // Unmarking is allowed for any kind; a refusal leaves the existing marks alone.
    CProfilePreset* preset = At(index);
    if (!preset || (on && !preset->CanBeDefault()))
        return false;
    if (on) {
        for (auto& other : m_presets)
            other->SetDefault(false);
    }
    preset->SetDefault(on);
    return true;
}

bool CPresetRanges::HasDefault() const
{
    return std::any_of(
        m_presets.begin(), m_presets.end(), [](const auto& preset) { return preset->IsDefault(); });
}
