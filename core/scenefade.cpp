/*
 * Turns the patch into a plan of runs and 16-bit pairs, then blends levels by that plan. Update
 * compares the patch with the keys kept from the last build and rebuilds only on a difference, so
 * it has to run before Apply whenever the patch may have changed. Apply blends the runs byte by
 * byte first and then writes the pairs over them, which makes the order of the two essential.
 */
#include "core/scenefade.h"

#include "core/projectdoc.h"
#include "profiles/patchfixture.h"
#include "profiles/profilechannel.h"
#include "profiles/projectprofile.h"

#include <algorithm>

namespace {

// The channels a crossfade blends at a fixture: its mode's, or a single one for a patch cell
// or a fixture without a mode.
const CProfileMode* ModeOf(const CPatchFixture& fixture, bool single)
{
    return single || !fixture.Profile() ? nullptr : fixture.Profile()->CurrentMode();
}

} // namespace

EFadeRole FadeRoleOf(const CProfileChannel& channel, int universe, int address, int* fine)
{
    // Fine is left untouched on this path, so the caller may read it only for the other roles.
    if (channel.Fine() && channel.Partner())
        return EFadeRole::Skip;
    *fine = channel.Partner() ? address + channel.Partner()->Index() : -1;
    return channel.Coarse() && CDmxBank::IsPlace(universe, *fine) ? EFadeRole::Pair
                                                                  : EFadeRole::Plain;
}

CSceneFade::CKey CSceneFade::KeyOf(const CPatchFixture& fixture, bool single)
{
    const CProfileMode* mode = ModeOf(fixture, single);
    return { &fixture, fixture.Universe(), fixture.Address(), mode, mode ? mode->size() : 1 };
}

bool CSceneFade::Matches(const CProjectDoc& doc) const
{
    // The equal count also guards the loop below, which advances through the keys without checking
    // for their end.
    if (!m_valid
        || m_keys.size()
            != size_t(doc.detached().size() + doc.patchCells().size() + doc.patched().size()))
        return false;
    // Checked on every tick: field by field, the mode looked up only for a fixture that
    // has a profile.
    auto key = m_keys.begin();
    // The keys are compared by position, so the lists must come in the same order as in Build.
    for (const QList<CPatchFixture*>* list :
        { &doc.detached(), &doc.patchCells(), &doc.patched() }) {
        const bool single = list == &doc.patchCells();
        for (const CPatchFixture* fixture : *list) {
            const CKey& kept = *key++;
            if (kept.fixture != fixture || kept.universe != fixture->Universe()
                || kept.address != fixture->Address())
                return false;
            const CProfileMode* mode = ModeOf(*fixture, single);
            // Without a mode the channel count is 1 by definition, so only a mode's size needs
            // comparing.
            if (kept.mode != mode || (mode && kept.channels != mode->size()))
                return false;
        }
    }
    return true;
}

void CSceneFade::Update(const CProjectDoc& doc)
{
    if (!Matches(doc))
        Build(doc);
}

// Walks the fixtures in writing order and notes the last writer of each place; a pair byte
// survives only if its pair is still noted there at the end.
void CSceneFade::Build(const CProjectDoc& doc)
{
    m_keys.clear();
    for (const QList<CPatchFixture*>* list :
        { &doc.detached(), &doc.patchCells(), &doc.patched() }) {
        for (const CPatchFixture* fixture : *list)
            m_keys.push_back(KeyOf(*fixture, list == &doc.patchCells()));
    }
    // Who writes each place last: none, a plain blend, or a byte of pair p (2p coarse,
    // 2p + 1 fine).
    constexpr int Nobody = -2;
    constexpr int Plain = -1;
    // Pair 3 is noted as 6 at its coarse place and 7 at its fine one. Pair 0 uses 0 and 1, so the
    // two other marks have to be negative.
    std::vector<int> writer(CDmxBank::Size, Nobody);
    auto at = [](int universe, int address) { return universe * CDmxBank::ChannelCount + address; };
    m_pairs.clear();
    for (const CKey& key : m_keys) {
        const int u = key.universe;
        const int a = key.address;
        // The fixture's places are all marked plain first, which displaces earlier fixtures; its
        // own pairs then replace the marks where they apply.
        for (int i = 0; i < int(key.channels); ++i) {
            if (CDmxBank::IsPlace(u, a + i))
                writer[size_t(at(u, a + i))] = Plain;
        }
        if (!key.mode)
            continue;
        for (int i = 0; i < int(key.mode->size()); ++i) {
            int fine = -1;
            if (FadeRoleOf(*(*key.mode)[size_t(i)], u, a, &fine) != EFadeRole::Pair)
                continue;
            const int pair = int(m_pairs.size());
            const int coarseAt = CDmxBank::IsPlace(u, a + i) ? at(u, a + i) : -1;
            m_pairs.push_back({ u, a + i, fine, false, false, coarseAt, at(u, fine) });
            if (CDmxBank::IsPlace(u, a + i))
                writer[size_t(at(u, a + i))] = 2 * pair;
            writer[size_t(at(u, fine))] = 2 * pair + 1;
        }
    }
    for (size_t p = 0; p < m_pairs.size(); ++p) {
        CPair& pair = m_pairs[p];
        // A pair can lose one byte: with a pair at 10 and 11 and a later single channel at 11,
        // only the coarse byte is still written.
        pair.writeCoarse = CDmxBank::IsPlace(pair.universe, pair.coarse)
            && writer[size_t(at(pair.universe, pair.coarse))] == int(2 * p);
        pair.writeFine = writer[size_t(at(pair.universe, pair.fine))] == int(2 * p + 1);
    }
    // Pairs go only now, because the writer marks hold indexes into this list and removing one
    // earlier would shift them.
    m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(),
                      [](const CPair& pair) { return !pair.writeCoarse && !pair.writeFine; }),
        m_pairs.end());
    // Every place written at all blends first; the pairs then overwrite their bytes.
    m_runs.clear();
    // Marked places 3, 4, 5 and 9 give the runs 3 to 6 and 9 to 10, the end not included. Each
    // universe is walked by itself, so no run crosses into the next.
    for (int u = 0; u < CDmxBank::UniverseCount; ++u) {
        int a = 0;
        while (a < CDmxBank::ChannelCount) {
            if (writer[size_t(at(u, a))] == Nobody) {
                ++a;
                continue;
            }
            const int first = a;
            while (a < CDmxBank::ChannelCount && writer[size_t(at(u, a))] != Nobody)
                ++a;
            m_runs.push_back({ u, first, a });
        }
    }
    m_valid = true;
}

void CSceneFade::Apply(CDmxBank& edit, const CDmxBank& start, const CDmxBank& target,
    const CDmxBank& noFade, float r) const
{
    for (const CRun& run : m_runs)
        edit.Crossfade(start, target, noFade, run.universe, run.first, run.end - run.first, r);
    const quint8* from = start.Data();
    const quint8* to = target.Data();
    const quint8* direct = noFade.Data();
    const CMix16 mix(r);
    // A coarse place outside the bank reads as 0, as the bank's reads give it.
    auto read = [](const quint8* bank, int at) { return at >= 0 ? bank[at] : quint8(0); };
    for (const CPair& pair : m_pairs) {
        // Both halves start at the target and stay there when the coarse place is flagged as
        // direct; a flag on the fine place alone has no effect on the pair.
        quint8 high = read(to, pair.coarseAt);
        quint8 low = to[pair.fineAt];
        // Mixed as one value, because separate bytes go astray at a carry: from 0 and 255 (255) to
        // 1 and 0 (256), the low byte alone would pass through about 127 halfway.
        if (!read(direct, pair.coarseAt))
            mix.Mix(high, low, read(from, pair.coarseAt), from[pair.fineAt], &high, &low);
        // The mix needs both halves even when only one is written, since the other place may
        // belong to a later fixture.
        if (pair.writeCoarse)
            edit.Set(pair.universe, pair.coarse, high);
        if (pair.writeFine)
            edit.Set(pair.universe, pair.fine, low);
    }
}
