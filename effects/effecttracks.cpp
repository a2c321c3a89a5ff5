/*
 * Turns the current selection into the generator's tracks. Build picks one of four builders by
 * whether there is a matrix and whether beams count separately; each first sets the track count
 * and then names the fixture and beam of the tracks it can fill. The count has to come first,
 * since the targets are addressed by track index.
 */
#include "effects/effecttracks.h"

#include "core/matrix.h"
#include "effects/effectgenerator.h"
#include "effects/effectlevels.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <climits>

namespace EffectTracks {

namespace {

    // The selection list may be shorter than the beam count; a beam beyond its end reads as not
    // selected.
    bool BeamSelected(const CPatchFixture& fixture, int beam)
    {
        return beam >= 0 && beam < fixture.BeamSelection().size() && fixture.BeamSelection()[beam];
    }

    // A fixture without a profile counts as having one beam.
    int BeamCountOf(const CPatchFixture& fixture)
    {
        return fixture.Profile() ? fixture.Profile()->BeamCount() : 1;
    }

    // With beams 1 and 3 of a fixture selected this gives it one track, where PerBeam gives it
    // two.
    void PerFixture(CEffectGenerator& generator, const QList<CPatchFixture*>& selected)
    {
        QList<CPatchFixture*> lit;
        for (CPatchFixture* fixture : selected) {
            if (fixture && fixture->BeamSelection().contains(true))
                lit.append(fixture);
        }
        generator.SetTrackCount(int(lit.size()));
        for (int i = 0; i < lit.size(); ++i)
            generator.SetTrackTarget(i, lit[i], 0);
    }

    void PerBeam(CEffectGenerator& generator, const QList<CPatchFixture*>& selected)
    {
        QList<QPair<CPatchFixture*, int>> beams;
        for (CPatchFixture* fixture : selected) {
            if (!fixture)
                continue;
            for (int b = 0; b < BeamCountOf(*fixture); ++b) {
                if (BeamSelected(*fixture, b))
                    beams.append({ fixture, b });
            }
        }
        generator.SetTrackCount(int(beams.size()));
        for (int i = 0; i < beams.size(); ++i)
            generator.SetTrackTarget(i, beams[i].first, beams[i].second);
    }

    // A grid of rows x columns tracks, or none when the sides are not usable.
    int GridTracks(qint64 columns, qint64 rows)
    {
        // The sides are 64-bit so that the product of two int sides cannot overflow before it is
        // compared: 70000 x 70000 is 4900000000, over INT_MAX, and gives no tracks.
        if (columns <= 0 || rows <= 0 || columns * rows > INT_MAX)
            return 0;
        return int(columns * rows);
    }

    void MatrixCells(CEffectGenerator& generator, const CMatrix& matrix)
    {
        generator.SetTrackCount(GridTracks(matrix.Columns(), matrix.Rows()));
        for (int i = 0; i < matrix.Members().size(); ++i)
            generator.SetTrackTarget(matrix.GridIndexOf(i), matrix.Members()[i], 0);
    }

    void MatrixPixels(CEffectGenerator& generator, const CMatrix& matrix, bool dimmerMode)
    {
        generator.SetTrackCount(GridTracks(matrix.PixelWidth(), matrix.PixelHeight()));
        // Without a profile the grid keeps its size but no pixel gets a target.
        if (!matrix.Profile())
            return;
        const CProjectProfile& profile = *matrix.Profile();
        for (int i = 0; i < matrix.Members().size(); ++i) {
            for (int b = 0; b < profile.BeamCount(); ++b) {
                const CProfileChannel* channel
                    = EffectLevels::EffectChannelOfBeam(profile, b, dimmerMode);
                // A beam with no channel for this mode is passed over.
                if (channel)
                    generator.SetTrackTarget(matrix.PixelIndex(i, channel), matrix.Members()[i], b);
            }
        }
    }

}

void Build(CEffectGenerator& generator, const QList<CPatchFixture*>& selected,
    const CMatrix* matrix, bool perBeam, bool dimmerMode)
{
    if (matrix && perBeam)
        MatrixPixels(generator, *matrix, dimmerMode);
    else if (matrix)
        MatrixCells(generator, *matrix);
    else if (perBeam)
        PerBeam(generator, selected);
    else
        PerFixture(generator, selected);
}

}
