#pragma once
// The 2D view's benchmark show: 500 fixtures of four RGBW beams (16 channels; 320 of them fill
// the ten universes, the rest share their channels) in rows of 20 on a scene of 1720 x 770.

#include "core/projectdoc.h"
#include "profiles/patchfixture.h"
#include "tools/stageshow/stageshow.h"

namespace QuadShow {

constexpr int FixtureCount = 500;
constexpr int Beams = 4;
constexpr int ChannelsPerFixture = 4 * Beams;
constexpr int PerRow = 20;
constexpr int SceneWidth = 1720;
constexpr int SceneHeight = 770;

// Patches the fixtures; with spread each on its own channels (as far as the banks go), else all
// on the first ones. The scene of the show's 2D settings takes them.
inline void Patch(CProjectDoc& doc, bool spread)
{
    CProjectProfile* quad = StageShow::AddProfile(doc, "Quad.vxp", 0, Beams, true);
    for (int i = 0; i < FixtureCount; ++i) {
        const int channel = spread ? (i * ChannelsPerFixture) % CDmxBank::Size : 0;
        CPatchFixture* fixture = doc.AddPatchFixture(channel % CDmxBank::ChannelCount,
            channel / CDmxBank::ChannelCount, i + 1, -1, QStringLiteral("Quad.%1").arg(i + 1), quad,
            false, false);
        fixture->SetPosition(QPoint(10 + (i % PerRow) * 85, 10 + (i / PerRow) * 30));
    }
    C2DViewSettings view = doc.viewSettings();
    view.sceneWidth = SceneWidth;
    view.sceneHeight = SceneHeight;
    doc.SetViewSettings(view);
}

}
