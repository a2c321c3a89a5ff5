#pragma once
// Small documents for the document tests: profiles written as channel codes, fixtures
// patched from them, and a host that records what the document asks of the windows.

#include "base/xmlfile.h"
#include "core/dochost.h"
#include "core/patchfixturewriters.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QBuffer>
#include <QHash>
#include <QStringList>
#include <memory>

namespace DocFixtures {

// The bytes the project writer gives for the document, in the hex coding or the one given.
inline QByteArray Saved(CProjectDoc& doc, int coding = CXmlFile::CodingHex)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.Save(&buffer, coding);
    return buffer.data();
}

// A project profile whose one mode is written as codes separated by spaces: R G B C M Y W
// colours, P T pan and tilt (p t their fine halves, which follow them), D a dimmer with a
// dimmer preset, X a gobo wheel. The document owns it.
inline CProjectProfile* AddProfile(
    CProjectDoc& doc, const QString& codes, const QString& path = QStringLiteral("Test.vxp"))
{
    auto owned = std::make_unique<CProjectProfile>();
    CProjectProfile* profile = owned.get();
    profile->SetLibraryPath(path);
    CProfileMode& mode = profile->EditMode(0);
    const QHash<QChar, int> types { { 'R', 25 }, { 'G', 26 }, { 'B', 27 }, { 'C', 28 }, { 'M', 29 },
        { 'Y', 30 }, { 'W', 31 }, { 'P', 1 }, { 'T', 2 }, { 'p', 1 }, { 't', 2 }, { 'D', 7 },
        { 'X', 10 } };
    for (const QString& code : codes.split(' ', Qt::SkipEmptyParts)) {
        auto channel = std::make_unique<CProfileChannel>();
        const QChar kind = code[0];
        channel->SetType(types.value(kind));
        channel->SetIndex(int(mode.size()));
        if (kind == 'p' || kind == 't') {
            channel->SetFine(true);
            channel->SetPartnerIndex(channel->Index() - 1);
            mode.back()->SetCoarse(true);
            mode.back()->SetPartnerIndex(channel->Index());
        }
        if (kind == 'D') {
            auto preset = std::make_unique<CProfilePreset>();
            preset->SetKind(PresetKindDimmer);
            channel->AddPreset(std::move(preset));
        }
        mode.push_back(std::move(channel));
    }
    profile->LinkChannels();
    profile->AnalyseMode();
    return doc.AdoptProfile(std::move(owned));
}

inline CPatchFixture* Patch(CProjectDoc& doc, CProjectProfile* profile, int universe, int address,
    int id, bool invertPan = false)
{
    return doc.AddPatchFixture(
        address, universe, id, -1, QStringLiteral("F%1").arg(id), profile, invertPan, false);
}

// A scene (or program) of the document with one step per list entry, each holding a record
// of the given fixtures with every level set to the entry's value.
inline CScene* AddScene(CProjectDoc& doc, const QString& name, bool program,
    const QList<CPatchFixture*>& fixtures, const QList<int>& levels)
{
    CScene* scene = program ? doc.CreateProgram(int(doc.programs().size()), name)
                            : doc.CreateScene(int(doc.scenes().size()), name);
    for (int level : levels) {
        auto* step = new CStep();
        for (CPatchFixture* fixture : fixtures) {
            auto* record = new CStepFixture(fixture, scene, nullptr);
            const std::vector<quint8> same(size_t(record->Count()), quint8(level));
            record->CopyLevels(same.data(), int(same.size()));
            record->ActivateUsed();
            step->AdoptRecord(std::unique_ptr<CStepFixture>(record));
        }
        scene->AppendStep(std::unique_ptr<CStep>(step));
    }
    scene->UpdateDuration();
    return scene;
}

// True when every step record of every scene, program and clipboard refers to a fixture
// that the document still lists.
inline bool RecordsAreSound(const CProjectDoc& doc)
{
    auto known = [&doc](const CPatchFixture* f) {
        return doc.patched().contains(f) || doc.detached().contains(f)
            || doc.patchCells().contains(f);
    };
    auto stepSound = [&known](const CStep* step) {
        for (const CStepFixture* record : step->Records()) {
            if (!known(record->Fixture()))
                return false;
        }
        return true;
    };
    QList<const CScene*> all;
    for (const CScene* s : doc.scenes())
        all.append(s);
    for (const CScene* s : doc.programs())
        all.append(s);
    if (doc.sceneClipboard())
        all.append(doc.sceneClipboard());
    for (const CScene* scene : all) {
        for (const CStep* step : scene->Steps()) {
            if (!stepSound(step))
                return false;
        }
    }
    for (const CStep* step : doc.stepClipboard()) {
        if (!stepSound(step))
            return false;
    }
    return true;
}

class CRecordingHost : public CDocHost
{
public:
    void SetModified() override { calls << QStringLiteral("modified"); }
    void RefreshView() override { calls << QStringLiteral("view"); }
    void RefreshPresetsOrChannels() override { calls << QStringLiteral("presets"); }
    void RefreshAll() override { calls << QStringLiteral("all"); }
    void SetViewEditing(bool enabled) override
    {
        calls << (enabled ? QStringLiteral("editing on") : QStringLiteral("editing off"));
    }
    bool ReadViewSettings(C2DViewSettings& settings) override
    {
        calls << QStringLiteral("settings");
        settings = viewSettings;
        return true;
    }

    QStringList calls;
    C2DViewSettings viewSettings;
};

} // namespace DocFixtures
