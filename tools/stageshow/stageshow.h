#pragma once
// A small show with something on every part of the stage view: a row of RGB pars, two bars of
// four RGBW beams and an LED matrix of 6 x 4 RGB pixels, on a dark scene, with the scene
// "Rainbow" that fades them through three steps of colours and loops. Built in a document and
// saved through the project writer, for the stage view's tests and screenshots.

#include "core/matrix.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QColor>
#include <QString>
#include <memory>

namespace StageShow {

constexpr int ParCount = 6;
constexpr int BarCount = 2;
constexpr int BarBeams = 4;
constexpr int MatrixColumns = 6;
constexpr int MatrixRows = 4;
constexpr int MatrixId = 0;
constexpr int StepCount = 3;
constexpr int StepFadeMs = 1200;
constexpr int StepHoldMs = 800;
// Where things stand on the scene (scene units, 20 per beam).
constexpr int ParsX = 40;
constexpr int ParsY = 40;
constexpr int ParSpacing = 60;
constexpr int BarsX = 40;
constexpr int BarsY = 120;
constexpr int BarSpacing = 60;
constexpr int MatrixX = 260;
constexpr int MatrixY = 120;

// A project profile of `beams` beams in a row (none listed for one beam), each with red, green,
// blue and, with white, a white channel of its own. The document owns it.
inline CProjectProfile* AddProfile(
    CProjectDoc& doc, const QString& path, int shape, int beams, bool white)
{
    auto profile = std::make_unique<CProjectProfile>();
    profile->SetLibraryPath(path);
    profile->SetShape(shape);
    if (beams > 1) {
        for (int beam = 0; beam < beams; ++beam)
            profile->AddBeam({ float(beam), 0.0f });
    }
    QList<int> types { ChannelRed, ChannelGreen, ChannelBlue };
    if (white)
        types << ChannelWhite;
    CProfileMode& mode = profile->EditMode(0);
    for (int beam = 0; beam < beams; ++beam) {
        for (int type : types) {
            auto channel = std::make_unique<CProfileChannel>();
            channel->SetType(type);
            channel->SetIndex(int(mode.size()));
            if (beams > 1)
                channel->SetBeams(QByteArray(1, char(beam)));
            mode.push_back(std::move(channel));
        }
    }
    profile->Prepare();
    return doc.AdoptProfile(std::move(profile));
}

// The colour a fixture (or one of its beams) shows in a step: hues that walk along the stage.
inline QColor StepColor(int step, int place)
{
    return QColor::fromHsv((place * 37 + step * 120) % 360, 255, 255);
}

// A record of the fixture with colour group g in StepColor(step, place + g) and, where the group
// has one, a little white on every other group.
inline void AddStepRecord(
    CStep& step, CScene& scene, CPatchFixture* fixture, int stepIndex, int place)
{
    auto* record = new CStepFixture(fixture, &scene, nullptr);
    const CProjectProfile& profile = *fixture->Profile();
    const auto set = [record](const CProfileChannel* channel, int value) {
        if (channel)
            record->SetValue(channel->Index(), quint8(value));
    };
    for (int group = 0; group < profile.FirstColors().size(); ++group) {
        const QColor color = StepColor(stepIndex, place + group);
        set(profile.FirstColors()[group], color.red());
        set(profile.SecondColors().value(group), color.green());
        set(profile.ThirdColors().value(group), color.blue());
        set(profile.Whites().value(group), group % 2 ? 60 : 0);
    }
    step.AdoptRecord(std::unique_ptr<CStepFixture>(record));
}

inline void Build(CProjectDoc& doc)
{
    CProjectProfile* par = AddProfile(doc, QStringLiteral("Stage/Par RGB.vxp"), 1, 1, false);
    CProjectProfile* bar = AddProfile(doc, QStringLiteral("Stage/Bar RGBW.vxp"), 0, BarBeams, true);
    CProjectProfile* pixel = AddProfile(doc, QStringLiteral("Stage/Pixel RGB.vxp"), 0, 1, false);
    QList<CPatchFixture*> fixtures;
    QList<int> places;
    int id = 1;
    for (int i = 0; i < ParCount; ++i) {
        CPatchFixture* fixture = doc.AddPatchFixture(
            i * 3, 0, id, -1, QStringLiteral("Par.%1").arg(id), par, false, false);
        ++id;
        fixture->SetPosition(QPoint(ParsX + i * ParSpacing, ParsY));
        fixtures << fixture;
        places << i;
    }
    for (int i = 0; i < BarCount; ++i) {
        CPatchFixture* fixture = doc.AddPatchFixture(
            100 + i * 16, 0, id, -1, QStringLiteral("Bar.%1").arg(id), bar, false, false);
        ++id;
        fixture->SetPosition(QPoint(BarsX, BarsY + i * BarSpacing));
        fixtures << fixture;
        places << i * 2;
    }
    CMatrix* matrix = doc.AddMatrix(pixel, MatrixId, MatrixColumns, MatrixRows);
    matrix->SetPosition(QPoint(MatrixX, MatrixY));
    for (int row = 0; row < MatrixRows; ++row) {
        for (int column = 0; column < MatrixColumns; ++column) {
            const int k = row * MatrixColumns + column;
            CPatchFixture* member = doc.AddPatchFixture(
                k * 3, 1, id, MatrixId, QStringLiteral("Pixel.%1").arg(id), pixel, false, false);
            ++id;
            member->SetPosition(
                QPoint(column * CMatrix::UnitsPerBeam, row * CMatrix::UnitsPerBeam));
            matrix->AddMember(member);
            fixtures << member;
            places << column + row;
        }
    }
    matrix->SortMembers();

    CScene* scene = doc.CreateScene(0, QStringLiteral("Rainbow"));
    for (int s = 0; s < StepCount; ++s) {
        auto* step = new CStep();
        step->SetFade(StepFadeMs);
        step->SetHold(StepHoldMs);
        for (int i = 0; i < fixtures.size(); ++i)
            AddStepRecord(*step, *scene, fixtures[i], s, places[i]);
        scene->AppendStep(std::unique_ptr<CStep>(step));
    }
    scene->UpdateDuration();
    C2DViewSettings view;
    view.background = QColor(36, 36, 44);
    view.sceneWidth = 600;
    view.sceneHeight = 300;
    doc.SetViewSettings(view);
    doc.ResetView(false);
}

// Builds the show and saves it at path through the project writer; false when it could not
// be written.
inline bool Save(const QString& path)
{
    CProjectDoc doc;
    Build(doc);
    return doc.Save(path);
}

}
