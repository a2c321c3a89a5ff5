/*
 * Builds, edits and renders the fixture records of one step. The constructors size one memory
 * block with BlockBytes and fill it through NewRecord, while AdoptRecord takes over a record from
 * the heap; DeleteRecord tells the two kinds apart. Edits look a fixture up with FindRecord and
 * change its record, or capture a new one when there is none. Render hands the bank to the records
 * in list order, so a later record can overwrite an earlier one where their channels overlap.
 */
#include "core/step.h"

#include "core/matrix.h"
#include "core/patchfixturewriters.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/steparena.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"

#include <QTime>

#include <algorithm>

namespace {

// An upper bound of the memory of a step's block holding one record per item, count(item)
// values each: the records, their values and the padding before each next record.
template <typename Items, typename Count> size_t BlockBytes(const Items& items, Count count)
{
    // Starting at 1 keeps the size above zero for an empty list. Fixtures of 10 and 20 channels
    // give 1 + 2 * (sizeof + alignof) + 30 bytes.
    size_t bytes = 1;
    // Values are single bytes and need no padding of their own. A negative count is taken as 0,
    // since as a size_t it would wrap to a huge number.
    for (const auto* item : items)
        bytes += sizeof(CStepFixture) + alignof(CStepFixture) + size_t(std::max(count(item), 0));
    return bytes;
}

// The fixtures CStep's capture makes records for: the selection, or a matrix's members with
// a selected beam.
QList<CPatchFixture*> CapturedFixtures(const CMatrix* matrix, const CProjectDoc& doc)
{
    if (!matrix)
        return doc.selectedFixtures();
    QList<CPatchFixture*> members;
    for (CPatchFixture* member : matrix->Members()) {
        if (CProjectDoc::AnySelected(member->BeamSelection()))
            members.append(member);
    }
    return members;
}

}

int TimeFieldMs(const QTime& time)
{
    // An invalid QTime answers -1 for each part, which would come out as (-60 - 1) * 1000 - 1 =
    // -61001 ms.
    if (!time.isValid())
        return 0;
    // 01:02:03.500 gives (2 * 60 + 3) * 1000 + 500 = 123500.
    return (time.minute() * 60 + time.second()) * 1000 + time.msec();
}

template <typename... Args> CStepFixture* CStep::NewRecord(Args&&... args)
{
    void* place = m_memory.allocate(sizeof(CStepFixture), alignof(CStepFixture));
    // The resource goes in as the last argument, so the values share the record's memory;
    // DeleteRecord relies on that.
    auto* record = new (place) CStepFixture(std::forward<Args>(args)..., &m_memory);
    m_records.append(record);
    return record;
}

void CStep::DeleteRecord(CStepFixture* record)
{
    // A record placed in the block must not reach delete, which would hand the heap an address it
    // never gave out.
    if (record->Values().get_allocator().resource() == &m_memory)
        record->~CStepFixture(); // its memory goes with the step's
    else
        delete record;
}

// blockBytes is no limit: once the block is full, m_memory goes on with chunks from the default
// resource, so records can still be added later.
CStep::CStep(size_t blockBytes, int fade, int hold, const std::shared_ptr<CStepArena>& arena)
    : m_fade(fade)
    , m_hold(hold)
    , m_arena(arena)
    , m_memory(TakeBlock(blockBytes), blockBytes)
{
}

std::byte* CStep::TakeBlock(size_t bytes)
{
    if (std::byte* part = m_arena ? m_arena->Take(bytes) : nullptr)
        return part;
    // Without a part of the arena the step lets go of it, so as not to keep it alive for nothing.
    m_arena.reset();
    m_block.reset(new std::byte[bytes]);
    return m_block.get();
}

// Given the bank, each record captures its levels and drives its used channels while it is
// constructed. Unlike AddRecord, this does not add the fixture to the scene's other steps.
CStep::CStep(const QList<CPatchFixture*>& fixtures, CScene* scene, int fade, int hold,
    const CDmxBank& capture)
    : CStep(BlockBytes(fixtures, FixtureChannelCount), fade, hold, nullptr)
{
    m_records.reserve(fixtures.size());
    for (CPatchFixture* fixture : fixtures)
        NewRecord(fixture, scene, &capture);
}

CStep::CStep(CScene* scene, const CProjectDoc& doc)
    : CStep(doc.selectedFixtures(), scene, 0, DefaultHold, doc.edit())
{
}

CStep::CStep(CScene* scene, int fade, int hold, const CMatrix* matrix, const CProjectDoc& doc)
    : CStep(CapturedFixtures(matrix, doc), scene, fade, hold, doc.edit())
{
}

// Records that source adopted from the heap are copied into the new block like the rest.
CStep::CStep(const CStep& source, CScene* scene, const std::shared_ptr<CStepArena>& arena)
    : CStep(source.CopyBytes(), source.m_fade, source.m_hold, arena)
{
    m_records.reserve(source.m_records.size());
    for (const CStepFixture* record : source.m_records)
        NewRecord(*record, scene);
}

CStep::~CStep()
{
    Clear();
}

void CStep::Clear()
{
    // The destructors must run before release, which frees or reuses the memory the records stand
    // in. Fade and hold keep their values.
    for (CStepFixture* record : m_records)
        DeleteRecord(record);
    m_records.clear();
    m_memory.release();
}

CStepFixture* CStep::FindRecord(const CPatchFixture* fixture) const
{
    for (CStepFixture* record : m_records) {
        if (record->Fixture() == fixture)
            return record;
    }
    return nullptr;
}

size_t CStep::CopyBytes() const
{
    return BlockBytes(m_records, std::mem_fn(&CStepFixture::Count));
}

CStepFixture* CStep::AdoptRecord(std::unique_ptr<CStepFixture> record)
{
    // Appended while the pointer still owns the record, so that it is freed if the list fails to
    // grow.
    m_records.append(record.get());
    return record.release();
}

bool CStep::RemoveFixture(const CPatchFixture* fixture)
{
    CStepFixture* record = FindRecord(fixture);
    if (!record)
        return false;
    // A record in the block gives no memory back here; its bytes stay taken until Clear.
    m_records.removeOne(record);
    DeleteRecord(record);
    return true;
}

CStepFixture* CStep::AddRecord(CPatchFixture* fixture, CScene* scene, const CDmxBank& edit)
{
    // No bank is passed, because the constructor would then activate the channels itself and
    // ActivateUsed below would find nothing new to report.
    CStepFixture* record = NewRecord(fixture, scene, nullptr);
    record->Capture(edit);
    // True only for a record whose scene is a program, so scene is not null here.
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

// Changes the pointer only. Unlike a copy, it does not call ActivateUsed, so a program scene's
// driven channels stay as they were.
void CStep::BindTo(CScene* scene)
{
    for (CStepFixture* record : m_records)
        record->m_scene = scene;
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
