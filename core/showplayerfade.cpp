// How playback turns steps into levels: direct renders, crossfades from the start levels of
// a play state (16-bit pairs blended as one value), beam-on, and the output mix with pan and
// tilt inversion.

#include "core/showplayer.h"

#include "base/clock.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/step.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <algorithm>
#include <cmath>

// Computes the levels of a play state and carries them to the output bank. StepFade either renders
// a step straight into the edit bank or has Crossfade render it into m_fadeTarget and blend
// towards it from the play state's start levels. Scenes are blended through m_sceneFade, programs
// fixture by fixture. Beam-on writes over the edit bank, and MixOutput copies that bank out and
// inverts pan and tilt in the output only, so later fades start from uninverted levels.
// AdjustBySetting scales times by the live speed.
int CShowPlayer::AdjustBySetting(int ms) const
{
    const int s = m_live.liveOn ? m_speed : 50;
    if (s == 50)
        return ms;
    // Slower speeds keep a share of the time, from 5% at 0 to 98% at 49; 25 gives 5 + 47 = 52%.
    // Above 50, a speed of 60 adds 72 ms and 100 adds 360.
    if (s < 50)
        return ms * (5 + s * 95 / 50) / 100;
    // Faster than normal adds a constant, whatever the length of the tick.
    return ms + (s - 50) * 360 / 50;
}

void CShowPlayer::StepFade(CPlayState& play, const CStep& step)
{
    const int s = play.scene->m_stepElapsed;
    const int liveSpeed = m_live.liveOn ? m_speed : 50;
    // The hold, a zero fade and, at normal speed or faster, a one-tick fade need no blend.
    if (s >= step.Fade() || (step.Fade() == TickMs && liveSpeed >= 50)) {
        step.Render(m_edit, LiveControls());
        return;
    }
    // Looking one tick ahead lets the first call of a fade move the levels. A zero fade has
    // already returned above, so the division is never by zero.
    const float r = std::min(float(AdjustBySetting(TickMs) + s) / float(step.Fade()), 1.0f);
    Crossfade(play, step, r);
}

void CShowPlayer::Crossfade(CPlayState& play, const CStep& step, float r)
{
    // Cleared first, or levels left from the previous crossfade could stay behind as targets on
    // channels this step does not write.
    m_fadeTarget.Fill(0);
    step.Render(m_fadeTarget, LiveControls());
    if (play.scene->IsProgram())
        CrossfadeProgram(play, step, r);
    else
        CrossfadeScene(play, r);
}

void CShowPlayer::CrossfadeScene(const CPlayState& play, float r)
{
    m_sceneFade.Update(m_doc);
    m_sceneFade.Apply(m_edit, play.start, m_fadeTarget, play.scene->m_noFade, r);
}

void CShowPlayer::CrossfadeProgram(const CPlayState& play, const CStep& step, float r)
{
    const CMix16 mix(r);
    for (const CStepFixture* record : step.Records()) {
        if (record->Fixture()->Profile())
            BlendFixture(*record->Fixture(), play, r, mix);
        else
            FadeChannel(record->Fixture()->Universe(), record->Fixture()->Address(), play, r);
    }
}

void CShowPlayer::FadeChannel(int universe, int address, const CPlayState& play, float r)
{
    const CScene& scene = *play.scene;
    // A no-fade channel takes its target at once, and a channel the program does not drive keeps
    // what the edit bank holds, so levels of other scenes survive. The rest is blended: from 200
    // to 100 at r 0.25 gives 175, with fractions cut off.
    if (scene.m_noFade.At(universe, address)) {
        m_edit.Set(universe, address, m_fadeTarget.At(universe, address));
        return;
    }
    if (!scene.Activation().At(universe, address))
        return;
    const double start = play.start.At(universe, address);
    const double target = m_fadeTarget.At(universe, address);
    m_edit.Set(universe, address, quint8(int(start * (1.0 - r) + r * target)));
}

void CShowPlayer::BlendFixture(
    const CPatchFixture& fixture, const CPlayState& play, float r, const CMix16& mix)
{
    const int u = fixture.Universe();
    const int a = fixture.Address();
    const CProfileMode* mode = fixture.Profile() ? fixture.Profile()->CurrentMode() : nullptr;
    if (!mode) {
        FadeChannel(u, a, play, r);
        return;
    }
    const CScene& scene = *play.scene;
    // Held in a register: every byte written could otherwise be the document's reference.
    CDmxBank& edit = m_edit;
    for (int i = 0; i < int(mode->size()); ++i) {
        int fine = -1;
        const EFadeRole role = FadeRoleOf(*(*mode)[i], u, a, &fine);
        if (role == EFadeRole::Skip)
            continue;
        if (role == EFadeRole::Plain) {
            FadeChannel(u, a + i, play, r);
            continue;
        }
        // The flags of the coarse channel decide for both bytes, so the pair moves together. As
        // one value, 10/255 to 11/0 goes from 2815 to 2816; blended byte by byte, the middle would
        // be 10/127, a jump back.
        const int coarse = a + i;
        if (scene.m_noFade.At(u, coarse)) {
            edit.Set(u, coarse, m_fadeTarget.At(u, coarse));
            edit.Set(u, fine, m_fadeTarget.At(u, fine));
            continue;
        }
        if (!scene.Activation().At(u, coarse))
            continue;
        quint8 high = 0;
        quint8 low = 0;
        mix.Mix(m_fadeTarget.At(u, coarse), m_fadeTarget.At(u, fine), play.start.At(u, coarse),
            play.start.At(u, fine), &high, &low);
        edit.Set(u, coarse, high);
        edit.Set(u, fine, low);
    }
}

namespace {

// What beam-on sends on a channel: the light-making types at their default, colours full
// and cyan, magenta and yellow open; -1 for the types it leaves alone.
int BeamOnLevel(const CProfileChannel& channel)
{
    switch (channel.Type()) {
    case ChannelDimmer:
    case ChannelIris:
    case ChannelZoom:
    case ChannelShutter:
    case ChannelLamp:
        // The first preset marked as default decides; with none, the channel goes full.
        for (const auto& preset : channel.Presets()) {
            if (preset->IsDefault())
                return preset->DmxDefault();
        }
        return 255;
    case ChannelRed:
    case ChannelGreen:
    case ChannelBlue:
    case ChannelWhite:
    case ChannelColorDimmer:
        return 255;
    case ChannelCyan:
    case ChannelMagenta:
    case ChannelYellow:
        return 0;
    default:
        return -1;
    }
}

} // namespace

// Runs after the play states of a tick, so its levels replace theirs. They stay in the edit bank,
// where a later CopyUniverses takes them as start levels.
void CShowPlayer::ApplyBeamOn()
{
    for (const CPatchFixture* fixture : m_doc.patched()) {
        const CProfileMode* mode = fixture->Profile() ? fixture->Profile()->CurrentMode() : nullptr;
        if (!mode)
            continue;
        for (int i = 0; i < int(mode->size()); ++i) {
            const int level = BeamOnLevel(*(*mode)[i]);
            // The -1 has to be filtered out before the cast, which would turn it into 255.
            if (level >= 0)
                m_edit.Set(fixture->Universe(), fixture->Address() + i, quint8(level));
        }
    }
}

void CShowPlayer::MixOutput()
{
    CDmxBank& output = m_doc.output();
    const CProjectDoc::CUniverseFlags& active = m_doc.active();
    for (int u = 0; u < CDmxBank::UniverseCount; ++u) {
        // A universe that is not marked active keeps its previous output levels.
        if (active[u])
            output.CopyUniverse(m_edit, u);
    }
    if (!m_doc.inversionPresent())
        return;
    for (const CPatchFixture* fixture : m_doc.inversions()) {
        const CProjectProfile* profile = fixture->Profile();
        if (!profile)
            continue;
        const int u = fixture->Universe();
        auto invert = [this, &output, u, fixture](const CProfileChannel* channel) {
            if (!channel)
                return;
            const int address = fixture->Address() + channel->Index();
            // Read from the edit bank, not the output: a universe not copied in this call still
            // holds inverted levels, which would flip back. Inverting both bytes of a 16-bit pair
            // mirrors the whole value: 40/10 (10250) becomes 215/245 (55285).
            output.Set(u, address, quint8(255 - m_edit.At(u, address)));
        };
        // Pans and tilts are paired by index; one without a partner is left uninverted.
        const int pairs = int(std::min(profile->Pans().size(), profile->Tilts().size()));
        for (int p = 0; p < pairs; ++p) {
            // Only a pair that really has both fine channels has them inverted.
            const bool fine = profile->PairIs16Bit(p);
            if (fixture->InvertPan()) {
                invert(profile->Pans()[p]);
                if (fine)
                    invert(profile->PanFines()[p]);
            }
            if (fixture->InvertTilt()) {
                invert(profile->Tilts()[p]);
                if (fine)
                    invert(profile->TiltFines()[p]);
            }
        }
    }
}
