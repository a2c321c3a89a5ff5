/*
 * Fills a document with a patch and then with scenes made from it. BuildShow is the entry: it runs
 * PatchFixtures first, because each scene is created while a slice of the patched fixtures is
 * selected. The parts hand nothing to each other but the document, with its patch, selection and
 * edit values, so their order matters.
 */
#pragma once
// A full show for the benchmarks: ten universes of 32 fixtures with 16 channels each (every
// channel of the banks patched), 200 scenes of 50 steps. Each step records the fixtures of one
// universe (recordsPerStep 32) or of the whole patch (320).

#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/step.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <memory>

namespace BenchShow {

constexpr int FixturesPerUniverse = 32;
constexpr int ChannelsPerFixture = 16;
constexpr int SceneCount = 200;
constexpr int StepsPerScene = 50;

inline CProjectProfile* AddSixteenChannelProfile(CProjectDoc& doc)
{
    auto owned = std::make_unique<CProjectProfile>();
    CProjectProfile* profile = owned.get();
    profile->SetLibraryPath(QStringLiteral("Wash16.vxp"));
    const int types[ChannelsPerFixture]
        = { 25, 26, 27, 31, 1, 1, 2, 2, 7, 10, 11, 12, 13, 14, 15, 16 };
    for (int i = 0; i < ChannelsPerFixture; ++i) {
        auto channel = std::make_unique<CProfileChannel>();
        channel->SetType(types[i]);
        channel->SetIndex(i);
        profile->EditMode(0).push_back(std::move(channel));
    }
    // Channels 4 and 5 (both type 1) and channels 6 and 7 (both type 2) become coarse and fine
    // pairs. The flags are set before LinkChannels and AnalyseMode are called.
    profile->Modes()[0][4]->SetCoarse(true);
    profile->Modes()[0][4]->SetPartnerIndex(5);
    profile->Modes()[0][5]->SetFine(true);
    profile->Modes()[0][6]->SetCoarse(true);
    profile->Modes()[0][6]->SetPartnerIndex(7);
    profile->Modes()[0][7]->SetFine(true);
    profile->LinkChannels();
    profile->AnalyseMode();
    return doc.AdoptProfile(std::move(owned));
}

// Every channel of the ten universes patched.
inline void PatchFixtures(CProjectDoc& doc)
{
    CProjectProfile* profile = AddSixteenChannelProfile(doc);
    int id = 1;
    for (int u = 0; u < CDmxBank::UniverseCount; ++u) {
        for (int f = 0; f < FixturesPerUniverse; ++f) {
            // The last fixture of a universe starts at 31 * 16 = 496 and ends at 511, so the
            // addresses follow each other without gaps.
            doc.AddPatchFixture(f * ChannelsPerFixture, u, id, -1, QStringLiteral("F%1").arg(id),
                profile, false, false);
            ++id;
        }
    }
    doc.ResetView(true);
}

inline void BuildShow(CProjectDoc& doc, int recordsPerStep)
{
    PatchFixtures(doc);
    for (int s = 0; s < SceneCount; ++s) {
        // With 32 records, s = 13 starts at (13 % 10) * 32 = 96; with 320 the slice starts at 0
        // and takes the whole patch.
        const int first = recordsPerStep >= int(doc.patched().size())
            ? 0
            : (s % CDmxBank::UniverseCount) * FixturesPerUniverse;
        doc.SetSelection(doc.patched().mid(first, recordsPerStep));
        CScene* scene = doc.CreateScene(s, QStringLiteral("Scene %1").arg(s + 1));
        for (int k = 0; k < StepsPerScene; ++k) {
            // The values are filled in before the step is inserted and differ from step to step.
            // The highest, 199 + 49 = 248, still fits a byte.
            doc.edit().Fill(quint8(s + k));
            scene->InsertStep(k, nullptr, doc);
        }
        scene->UpdateDuration();
    }
    doc.SetSelection({});
}

} // namespace BenchShow
