#pragma once
// How a scene's crossfade covers the patch: every place of the detached and patched fixtures
// and of the patch cells blends from its start level to its target, and each 16-bit pair is
// blended again as one value. Where fixtures overlap, a place is written as the last of them
// (detached, cells, patched, each in list order) writes it. The places and the pairs are worked
// out once and kept while the patch stays the same, so a tick blends whole runs of places in
// one loop. Owned by the show player.

#include "base/dmxbank.h"
#include "profiles/profile.h"

#include <vector>

class CPatchFixture;
class CProfileChannel;
class CProjectDoc;

// How a crossfade takes channel `channel` of a fixture at `address` in `universe`: a 16-bit
// pair is blended through its coarse half (the fine place in *fine), so its linked fine half is
// skipped; a fine channel whose link is missing, or a pair whose fine half falls outside the
// universe, blends as an ordinary channel.
enum class EFadeRole { Skip, Plain, Pair };
EFadeRole FadeRoleOf(const CProfileChannel& channel, int universe, int address, int* fine);

class CSceneFade
{
public:
    // Works the places out anew when the document's patch is not the one they came from.
    void Update(const CProjectDoc& doc);
    // The next Update works the places out whatever the patch: a profile's channels may have
    // changed in place.
    void Reset() { m_valid = false; }
    // The crossfade at r (0 the start, 1 the target) into edit; a place that noFade flags takes
    // its target, and so does a pair whose coarse place it flags.
    void Apply(CDmxBank& edit, const CDmxBank& start, const CDmxBank& target,
        const CDmxBank& noFade, float r) const;

private:
    // What the places were worked out from, one entry per fixture or cell.
    struct CKey
    {
        const CPatchFixture* fixture; // not owned: the document's
        int universe;
        int address;
        const CProfileMode* mode; // not owned; none for a single channel
        size_t channels;
    };
    // Places from first to end of a universe that blend one by one.
    struct CRun
    {
        int universe;
        int first;
        int end;
    };
    // A 16-bit pair by its places in the bank (the coarse one may lie outside its universe),
    // and which of its bytes no later fixture writes over.
    struct CPair
    {
        int universe;
        int coarse;
        int fine;
        bool writeCoarse;
        bool writeFine;
        int coarseAt; // bank index, -1 outside
        int fineAt;
    };

    static CKey KeyOf(const CPatchFixture& fixture, bool single);
    bool Matches(const CProjectDoc& doc) const;
    void Build(const CProjectDoc& doc);

    bool m_valid = false;
    std::vector<CKey> m_keys;
    std::vector<CRun> m_runs;
    std::vector<CPair> m_pairs;
};
