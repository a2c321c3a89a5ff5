#include "core/step.h"

#include "core/matrix.h"
#include "core/patchfixturewriters.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"

#include <QTime>

int TimeFieldMs(const QTime& time)
{
    if (!time.isValid())
        return 0;
    return (time.minute() * 60 + time.second()) * 1000 + time.msec();
}

CStep::CStep(CScene* scene, const CProjectDoc& doc)
{
    CaptureSelection(scene, doc);
}

CStep::CStep(CScene* scene, int fade, int hold, const CMatrix* matrix, const CProjectDoc& doc)
    : m_fade(fade)
    , m_hold(hold)
{
    if (!matrix) {
        CaptureSelection(scene, doc);
        return;
    }
    for (CPatchFixture* member : matrix->Members()) {
        if (CProjectDoc::AnySelected(member->BeamSelection()))
            m_records.append(new CStepFixture(member, scene, &doc.edit()));
    }
}

CStep::CStep(const CStep& source, CScene* scene)
    : m_fade(source.m_fade)
    , m_hold(source.m_hold)
{
    for (const CStepFixture* record : source.m_records)
        m_records.append(new CStepFixture(*record, scene));
}

CStep::~CStep()
{
    Clear();
}

void CStep::CaptureSelection(CScene* scene, const CProjectDoc& doc)
{
    for (CPatchFixture* fixture : doc.selectedFixtures())
        m_records.append(new CStepFixture(fixture, scene, &doc.edit()));
}

void CStep::Clear()
{
    qDeleteAll(m_records);
    m_records.clear();
}

CStepFixture* CStep::FindRecord(const CPatchFixture* fixture) const
{
    for (CStepFixture* record : m_records) {
        if (record->fixture == fixture)
            return record;
    }
    return nullptr;
}

CStepFixture* CStep::AdoptRecord(std::unique_ptr<CStepFixture> record)
{
    m_records.append(record.get());
    return record.release();
}

bool CStep::RemoveFixture(const CPatchFixture* fixture)
{
    CStepFixture* record = FindRecord(fixture);
    if (!record)
        return false;
    m_records.removeOne(record);
    delete record;
    return true;
}

CStepFixture* CStep::AddRecord(CPatchFixture* fixture, CScene* scene, const CDmxBank& edit)
{
    auto* record = new CStepFixture(fixture, scene, nullptr);
    record->Capture(edit);
    m_records.append(record);
    if (record->ActivateUsed())
        scene->AddFixtureToAllSteps(fixture);
    return record;
}

void CStep::RecordFixture(CScene* scene, CPatchFixture* fixture, const CDmxBank& edit)
{
    if (CStepFixture* record = FindRecord(fixture)) {
        record->Capture(edit);
        record->ActivateUsed();
        return;
    }
    AddRecord(fixture, scene, edit);
}

void CStep::RecordSelection(CScene* scene, const CProjectDoc& doc)
{
    for (CPatchFixture* fixture : doc.selectedFixtures())
        RecordFixture(scene, fixture, doc.edit());
}

void CStep::WriteToSelection(CScene* scene, const CProjectDoc& doc, const CRecordWriter& write)
{
    for (CPatchFixture* fixture : doc.selectedFixtures()) {
        if (CStepFixture* record = FindRecord(fixture))
            write(*fixture, *record);
        else
            AddRecord(fixture, scene, doc.edit());
    }
}

void CStep::WritePresetToSelection(CScene* scene, const CProjectDoc& doc, int channel, quint8 value)
{
    WriteToSelection(scene, doc, [channel, value](const CPatchFixture& f, CStepFixture& record) {
        SetChannelInStep(f, record, channel, value);
    });
}

void CStep::WriteDimmerToSelection(
    CScene* scene, const CProjectDoc& doc, quint8 level, bool beamDimmers)
{
    WriteToSelection(
        scene, doc, [level, beamDimmers](const CPatchFixture& f, CStepFixture& record) {
            SetDimmerLevelInStep(f, record, level, !beamDimmers);
        });
}

void CStep::WriteColorToSelection(
    CScene* scene, const CProjectDoc& doc, quint8 red, quint8 green, quint8 blue, quint8 white)
{
    WriteToSelection(scene, doc, [=](const CPatchFixture& f, CStepFixture& record) {
        SetColorInStep(f, record, red, green, blue, white);
    });
}

void CStep::WritePanTiltToSelection(
    CScene* scene, const CProjectDoc& doc, quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine)
{
    WriteToSelection(scene, doc, [=](const CPatchFixture& f, CStepFixture& record) {
        SetPanTiltInStep(f, record, pan, tilt, panFine, tiltFine);
    });
}

void CStep::BindTo(CScene* scene)
{
    for (CStepFixture* record : m_records)
        record->scene = scene;
}

void CStep::Render(CDmxBank& bank, const CLiveRender& live) const
{
    for (const CStepFixture* record : m_records)
        record->Render(bank, live);
}

void CStep::SetFadeTime(const QTime& time)
{
    m_fade = TimeFieldMs(time);
}

void CStep::SetHoldTime(const QTime& time)
{
    m_hold = TimeFieldMs(time);
}
