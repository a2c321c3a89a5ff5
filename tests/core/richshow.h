#pragma once
// Shows for the file tests: the rich show, which has every feature the model has, and a large
// show built on it whose file spans many pieces of the writer.

#include "core/matrix.h"
#include "docfixtures.h"

#include <QDate>
#include <QTime>

namespace DocFixtures {

// A profile of several modes in which the second one is used.
inline CProjectProfile* AddTwoModeProfile(CProjectDoc& doc)
{
    CProjectProfile* profile
        = AddProfile(doc, QStringLiteral("P p T t D R G B"), QStringLiteral("MH/Spot.vxp"));
    CProfileMode dimmerOnly;
    auto channel = std::make_unique<CProfileChannel>();
    channel->SetType(7);
    dimmerOnly.push_back(std::move(channel));
    profile->InsertMode(0, std::move(dimmerOnly));
    profile->SetCurrentModeIndex(1);
    profile->LinkChannels();
    profile->AnalyseMode();
    return profile;
}

inline CProjectProfile* AddBarProfile(CProjectDoc& doc)
{
    CProjectProfile* profile
        = AddProfile(doc, QStringLiteral("R G B R G B"), QStringLiteral("LED/Bar.vxp"));
    profile->SetBeams({ { 0.0f, 0.0f }, { 1.0f, 0.0f } });
    profile->ComputeBeamExtent();
    return profile;
}

// A matrix of columns x 1 bars, patched from address on.
inline CMatrix* AddBarMatrix(
    CProjectDoc& doc, CProjectProfile* bar, int id, int columns, int universe, int firstId)
{
    CMatrix* matrix = doc.AddMatrix(bar, id, columns, 1);
    matrix->SetPosition(QPoint(100 * id, 40));
    matrix->SetDrawPicture(id % 2 == 0);
    const int cellWidth = BeamExtent(*bar, CMatrix::UnitsPerBeam, CMatrix::UnitsPerBeam).width();
    for (int c = 0; c < columns; ++c) {
        CPatchFixture* fixture = doc.AddPatchFixture(6 * (firstId + c), universe, firstId + c, id,
            QStringLiteral("Bar %1").arg(firstId + c), bar, false, false);
        fixture->SetPosition(QPoint(c * cellWidth, fixture->Y()));
        matrix->AddMember(fixture);
    }
    matrix->SortMembers();
    return matrix;
}

// A show with every feature the model has.
inline void BuildRichShow(CProjectDoc& doc)
{
    CProjectProfile* par
        = AddProfile(doc, QStringLiteral("D R G B"), QStringLiteral("LED/Par.vxp"));
    // Same path and mode number as the par, other channels: a reloaded or forked profile.
    CProjectProfile* fork = AddProfile(doc, QStringLiteral("D X"), QStringLiteral("LED/Par.vxp"));
    CProjectProfile* spot = AddTwoModeProfile(doc);
    CProjectProfile* bar = AddBarProfile(doc);

    CPatchFixture* par1 = Patch(doc, par, 0, 0, 1);
    CPatchFixture* forked = Patch(doc, fork, 0, 4, 2);
    CPatchFixture* par2 = Patch(doc, par, 0, 6, 3);
    CPatchFixture* spot1 = Patch(doc, spot, 1, 0, 4, true);
    CPatchFixture* leaving = Patch(doc, par, 1, 20, 5);
    par2->SetPosition(QPoint(35, -12));
    par2->SetDrawPicture(true);
    spot1->SetInvertTilt(true);
    AddBarMatrix(doc, bar, 0, 2, 2, 10);
    AddBarMatrix(doc, bar, 1, 3, 2, 20);
    CPatchFixture* cell = doc.PatchCell(100, 3);

    CScene* opening = AddScene(doc, QStringLiteral("Opening"), false,
        { par1, forked, par2, spot1, leaving, doc.patched().last() }, { 10, 200 });
    opening->Steps()[0]->AdoptRecord(std::make_unique<CStepFixture>(cell, opening, nullptr));
    const quint8 cellLevel = 77;
    opening->Steps()[0]->Records().last()->CopyLevels(&cellLevel, 1);
    opening->Steps()[1]->SetFade(2500);
    opening->Steps()[1]->SetHold(0);
    opening->UpdateDuration();
    opening->SetFade(1200);
    opening->SetLoopCount(3);
    opening->SetShortcut(QStringLiteral("F5"));
    opening->SetMidiTrigger(QStringLiteral("1|0|60|0|127"));
    CSaTrigger sa = opening->SaTrigger();
    sa.button = 2;
    sa.contact = 0;
    sa.remote = 4;
    sa.dmxInChannel = 12;
    sa.dmxInLevel = 200;
    sa.repeat = true;
    sa.repeatTime = QTime(1, 30);
    sa.startSet = true;
    sa.startTime = QTime(20, 15);
    sa.startDate = QDate(2026, 12, 31);
    sa.endSet = true;
    sa.endTime = QTime(23, 59);
    sa.endDate = QDate(2027, 1, 2);
    sa.days[0] = sa.days[6] = true;
    opening->SetSaTrigger(sa);

    CScene* chase = AddScene(doc, QStringLiteral("Chase"), false, { par1, spot1 }, { 0, 128, 255 });
    chase->SetMidiTrigger(QStringLiteral("2|5|10|0|127"));
    chase->SetJump(true, nullptr, -1);
    chase->SetOnLiveBoard(false);
    chase->SetInMemory(true);
    CScene* finale = AddScene(doc, QStringLiteral("Finale"), false, { par2 }, { 255 });
    finale->SetMidiTrigger(QStringLiteral("3|1|4|0|127"));
    {
        CSaTrigger trigger = finale->SaTrigger();
        trigger.startSet = true;
        trigger.startTime = QTime(8, 0);
        trigger.startDate = QDate(2027, 3, 1);
        finale->SetSaTrigger(trigger);
    }
    opening->SetJump(false, finale, -1);

    CScene* program = AddScene(doc, QStringLiteral("Sweep"), true, { spot1 }, { 30, 60 });
    program->SetShortcut(QStringLiteral("A"));
    // Flags in a universe where nothing is patched at the moment.
    program->SetDriven(7, 3, 1);
    AddScene(doc, QStringLiteral("Empty program"), true, {}, {});

    // The fixture leaves the patch; the opening scene keeps it as a detached fixture.
    doc.RemovePatchFixture(leaving, true);
    doc.SetDefaultStartScene(chase);
    doc.SetDmxConfig(CDmxPortConfig::ParseList(QStringLiteral("2;1;0;1;0;-1|2;0;3;-1;-1;-1")));
    C2DViewSettings view = doc.viewSettings();
    view.sceneWidth = 1600;
    view.sceneHeight = 900;
    view.locked = view.showGrid = view.magneticGrid = true;
    view.background = QColor(10, 20, 30);
    view.showImage = true;
    view.imageFile = QStringLiteral("stage.png");
    view.imageMode = 2;
    doc.SetViewSettings(view);
    doc.ResetView(true);
}

// The rich show with many more scenes and programs of several steps, in names that the XML
// must escape or that lie outside the basic plane, with levels that differ from record to
// record: some megabytes of file.
inline void BuildLargeShow(CProjectDoc& doc, int sceneCount = 120)
{
    BuildRichShow(doc);
    const QList<CPatchFixture*> fixtures = doc.patched();
    const QStringList marks { QStringLiteral("<&>"), QStringLiteral("\"quoted\" 'single'"),
        QStringLiteral("\u00e9t\u00e9 \u821e\u53f0"), QStringLiteral("\U0001F3AD\U0001F4A1"),
        QStringLiteral("tab\tand\nline") };
    for (int s = 0; s < sceneCount; ++s) {
        const bool program = s % 5 == 4;
        QList<int> levels;
        for (int k = 0; k < 6 + s % 7; ++k)
            levels << (s * 37 + k * 11) % 256;
        const QString name = QStringLiteral("%1 %2").arg(s).arg(marks[s % marks.size()]);
        CScene* scene = AddScene(doc, name, program, fixtures.mid(s % 3), levels);
        for (CStep* step : scene->Steps()) {
            step->SetFade(s * 10);
            step->SetHold(s % 4 * 250);
            int n = 0;
            for (CStepFixture* record : step->Records()) {
                std::vector<quint8> values(record->Values().begin(), record->Values().end());
                for (quint8& value : values)
                    value = quint8(value + n++ * 3);
                record->CopyLevels(values.data(), int(values.size()));
            }
        }
        if (s % 3 == 0)
            scene->SetShortcut(QStringLiteral("F%1").arg(s % 12 + 1));
        scene->UpdateDuration();
    }
}

} // namespace DocFixtures
