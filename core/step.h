#pragma once
// One step of a scene: a fade time and a hold time in milliseconds and one record of channel
// levels per fixture. Owned by its scene's step list or by the document's step clipboard.

#include "core/stepfixture.h"

#include <QList>
#include <cstddef>
#include <functional>
#include <memory>
#include <memory_resource>

class CDmxBank;
class CMatrix;
class CPatchFixture;
class CProjectDoc;
class CScene;
class CStepArena;
class CStepFixture;
class QTime;

class CStep
{
public:
    static constexpr int DefaultHold = 1000;

    // A step without records: fade 0, hold 1000 ms.
    CStep() = default;
    // Fade 0, hold 1000 ms and one record per selected fixture of the document, captured
    // from its edit bank.
    CStep(CScene* scene, const CProjectDoc& doc);
    // The given times; without a matrix one captured record per selected fixture, with a
    // matrix one per member fixture that has a selected beam.
    CStep(CScene* scene, int fade, int hold, const CMatrix* matrix, const CProjectDoc& doc);
    // A copy of source whose records belong to scene; its block is taken from the arena when
    // one is given and has room.
    CStep(const CStep& source, CScene* scene,
        const std::shared_ptr<CStepArena>& arena = std::shared_ptr<CStepArena>());
    CStep(const CStep&) = delete;
    CStep& operator=(const CStep&) = delete;
    ~CStep();

    void Clear();
    CStepFixture* FindRecord(const CPatchFixture* fixture) const;
    // True when the fixture had a record here; the record is deleted.
    bool RemoveFixture(const CPatchFixture* fixture);
    // A new record captured from the bank; in a program a record that drives new channels
    // is spread to every step.
    CStepFixture* AddRecord(CPatchFixture* fixture, CScene* scene, const CDmxBank& edit);
    // The fixture's record takes its current levels (added when missing).
    void RecordFixture(CScene* scene, CPatchFixture* fixture, const CDmxBank& edit);
    void RecordSelection(CScene* scene, const CProjectDoc& doc);
    // The records of the document's selected fixtures take a value through a fixture writer;
    // a selected fixture without a record gets one captured from the edit bank, which
    // already holds the value.
    using CRecordWriter = std::function<void(const CPatchFixture&, CStepFixture&)>;
    void WriteToSelection(CScene* scene, const CProjectDoc& doc, const CRecordWriter& write);
    void WritePresetToSelection(CScene* scene, const CProjectDoc& doc, int channel, quint8 value);
    void WriteDimmerToSelection(
        CScene* scene, const CProjectDoc& doc, quint8 level, bool beamDimmers);
    void WriteColorToSelection(
        CScene* scene, const CProjectDoc& doc, quint8 red, quint8 green, quint8 blue, quint8 white);
    void WritePanTiltToSelection(CScene* scene, const CProjectDoc& doc, quint8 pan, quint8 tilt,
        quint8 panFine, quint8 tiltFine);
    // Binds every record to another scene (none for a step in the clipboard).
    void BindTo(CScene* scene);
    void Render(CDmxBank& bank, const CLiveRender& live = CLiveRender()) const;

    // The editors' time fields: minutes, seconds and milliseconds of the time.
    void SetFadeTime(const QTime& time);
    void SetHoldTime(const QTime& time);

    int Fade() const { return m_fade; }
    int Hold() const { return m_hold; }
    void SetFade(int fade) { m_fade = fade; }
    void SetHold(int hold) { m_hold = hold; }
    // One record per fixture, owned.
    const QList<CStepFixture*>& Records() const { return m_records; }
    // Takes a record over, for a fixture that has none here yet.
    CStepFixture* AdoptRecord(std::unique_ptr<CStepFixture> record);
    // The block a copy of this step takes.
    size_t CopyBytes() const;

private:
    // Fade and hold with a block of that many bytes for the records to come: from the arena
    // when it has room, else the step's own.
    CStep(size_t blockBytes, int fade, int hold, const std::shared_ptr<CStepArena>& arena);
    // The block of the step's records: a part of its arena, else its own; m_arena and m_block
    // are made before m_memory, which takes it.
    std::byte* TakeBlock(size_t bytes);
    // One record per fixture, captured from the bank.
    CStep(const QList<CPatchFixture*>& fixtures, CScene* scene, int fade, int hold,
        const CDmxBank& capture);
    // A record made in the step's memory and appended.
    template <typename... Args> CStepFixture* NewRecord(Args&&... args);
    void DeleteRecord(CStepFixture* record);

    int m_fade = 0;
    int m_hold = DefaultHold;
    // The records the step makes and their values live here: a capture or a copy takes one
    // block for all of them, where a record of its own each would cost two allocations. The
    // block is the step's own heap memory, so that a large step's block is not mapped and
    // unmapped on its own as the resource's rounded-up chunks would be; or a part of an arena
    // the step holds. An adopted record stays on the heap.
    std::shared_ptr<CStepArena> m_arena;
    std::unique_ptr<std::byte[]> m_block; // none in an arena
    std::pmr::monotonic_buffer_resource m_memory;
    QList<CStepFixture*> m_records; // owned
};

// (minutes * 60 + seconds) * 1000 + milliseconds of a time; hours are not used.
int TimeFieldMs(const QTime& time);
