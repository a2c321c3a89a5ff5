// The project file's scenes and programs: their attributes, stand-alone triggers, driven
// channels and steps.

#include "core/projectdoc.h"

#include "base/shortcutkeys.h"
#include "core/projectwriter.h"
#include "core/projectxml.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"

#include <algorithm>

namespace {

// The order is that of CSaTrigger's days, index 0 being Sunday. Writer and reader both index this
// table, so moving a name would shift the days of files already saved.
const char* const DayNames[7] = { "BVTSunday", "BVTMonday", "BVTTuesday", "BVTWednesday",
    "BVTThursday", "BVTFriday", "BVTSaturday" };

// What a scene's or a step's element is reckoned at in a save's progress, in characters
// (a record's levels take three each).
constexpr qint64 SceneWork = 300;
// These figures only scale the progress. The total made by ScenesWork and the amounts WriteScenes
// reports must use the same ones, or the progress would not end at its total.
constexpr qint64 StepWork = 80;
constexpr qint64 RecordWork = 50;

// A step with two records of 10 and 4 channels counts 80 + (50 + 30) + (50 + 12) = 222.
qint64 WorkOf(const CStep& step)
{
    qint64 work = StepWork;
    for (const CStepFixture* record : step.Records())
        work += RecordWork + 3 * qint64(record->Count());
    return work;
}

void WriteTriggerXml(CProjectWriter& xml, const CSaTrigger& trigger)
{
    xml.WriteTrigger();
    // For the button and the contact 0 is a real number and a negative value means none, so they
    // are tested with >= 0. The remote and the DMX input fields below are left out when they are
    // 0.
    if (trigger.button >= 0)
        xml.SetAttributeInt(QStringLiteral("BVTButton"), trigger.button);
    if (trigger.contact >= 0)
        xml.SetAttributeInt(QStringLiteral("BVTContact"), trigger.contact);
    if (trigger.remote)
        xml.SetAttributeInt(QStringLiteral("BVTRemote"), trigger.remote);
    if (trigger.dmxInChannel)
        xml.SetAttributeInt(QStringLiteral("BVTInChan"), trigger.dmxInChannel);
    if (trigger.dmxInLevel)
        xml.SetAttributeInt(QStringLiteral("BVTInLevel"), trigger.dmxInLevel);
    // The days belong to the start: a trigger without one has none to write.
    if (trigger.startSet) {
        for (int day = 0; day < 7; ++day)
            xml.SetAttributeBool(QLatin1String(DayNames[day]), trigger.days[day]);
    }
    if (trigger.repeat)
        xml.WriteTime(QStringLiteral("BVTRepeat"), trigger.repeatTime);
    if (trigger.startSet) {
        xml.WriteTime(QStringLiteral("BVTStartTime"), trigger.startTime);
        xml.WriteDate(QStringLiteral("BVTStartDate"), trigger.startDate);
        // The end is written only inside a start: a trigger with an end but no start loses the end
        // in the file.
        if (trigger.endSet) {
            xml.WriteTime(QStringLiteral("BVTEndTime"), trigger.endTime);
            xml.WriteDate(QStringLiteral("BVTEndDate"), trigger.endDate);
        }
    }
}

// A time child of the trigger with both its fields and a valid time; false otherwise.
bool ReadTime(CProjectXml& xml, const QDomElement& trigger, const QString& name, QTime& time)
{
    xml.SetCurrent(trigger);
    if (!xml.FirstChild(name))
        return false;
    int hour = 0;
    int minute = 0;
    const bool whole = xml.AttributeInt(QStringLiteral("BVTHour"), hour)
        && xml.AttributeInt(QStringLiteral("BVTMin"), minute);
    // The cursor returns to the trigger before the values are judged, so a refused time also
    // leaves it where the next read expects it.
    xml.SetCurrent(trigger);
    // An hour of 24 or a minute of 60 is refused, and the caller's time keeps its earlier value.
    if (!whole || !QTime::isValid(hour, minute, 0))
        return false;
    time = QTime(hour, minute, 0);
    return true;
}

// Works as ReadTime does, with three fields that must all be present and form a real date: 30
// February is refused and the caller's date stays as it was.
bool ReadDate(CProjectXml& xml, const QDomElement& trigger, const QString& name, QDate& date)
{
    xml.SetCurrent(trigger);
    if (!xml.FirstChild(name))
        return false;
    int year = 0;
    int month = 0;
    int day = 0;
    const bool whole = xml.AttributeInt(QStringLiteral("BVTYear"), year)
        && xml.AttributeInt(QStringLiteral("BVTMonth"), month)
        && xml.AttributeInt(QStringLiteral("BVTDay"), day);
    xml.SetCurrent(trigger);
    if (!whole || !QDate::isValid(year, month, day))
        return false;
    date = QDate(year, month, day);
    return true;
}

// Reads the scene's "BVTrigger"; without one nothing changes. The cursor is left on the
// trigger.
void ReadTriggerXml(CProjectXml& xml, CSaTrigger& trigger)
{
    if (!xml.FirstChild(QStringLiteral("BVTrigger")))
        return;
    const QDomElement element = xml.Current();
    trigger.startSet = true;
    trigger.endSet = true;
    // The attributes are read while the cursor is still on the trigger, before the time and date
    // readers move it to children. One that is absent keeps the value the caller passed in.
    xml.AttributeInt(QStringLiteral("BVTButton"), trigger.button);
    xml.AttributeInt(QStringLiteral("BVTContact"), trigger.contact);
    xml.AttributeByte(QStringLiteral("BVTRemote"), trigger.remote);
    xml.AttributeByte(QStringLiteral("BVTInChan"), trigger.dmxInChannel);
    xml.AttributeByte(QStringLiteral("BVTInLevel"), trigger.dmxInLevel);
    for (int day = 0; day < 7; ++day)
        xml.AttributeBool(QLatin1String(DayNames[day]), trigger.days[day]);
    // The flag is only ever raised here; without a valid repeat time it stays as the caller had
    // it.
    if (ReadTime(xml, element, QStringLiteral("BVTRepeat"), trigger.repeatTime))
        trigger.repeat = true;
    // A start needs both its time and its date. With a valid time and no date, startTime is filled
    // in but startSet is false, and WriteTriggerXml then writes neither the start nor the days.
    trigger.startSet = ReadTime(xml, element, QStringLiteral("BVTStartTime"), trigger.startTime)
        && ReadDate(xml, element, QStringLiteral("BVTStartDate"), trigger.startDate);
    trigger.endSet = ReadTime(xml, element, QStringLiteral("BVTEndTime"), trigger.endTime)
        && ReadDate(xml, element, QStringLiteral("BVTEndDate"), trigger.endDate);
}

// Whether a program drives any channel of a universe.
bool DrivesUniverse(const CScene& program, int universe)
{
    // The flags lie in one run, a row of ChannelCount per universe, so universe 2 begins after two
    // full rows. The universe is not checked here and must be in range.
    const quint8* flags = program.Activation().Data() + universe * CDmxBank::ChannelCount;
    return std::any_of(flags, flags + CDmxBank::ChannelCount, [](quint8 flag) { return flag; });
}

void ReadActivation(CProjectXml& xml, CScene& program)
{
    if (!xml.FirstChild(QStringLiteral("BVActivUniverses")))
        return;
    const QDomElement element = xml.Current();
    for (const QDomElement& child :
        CProjectXml::ChildElements(element, QStringLiteral("BVActivUniverse"))) {
        xml.SetCurrent(child);
        int universe = -1;
        QString row;
        // The universe comes from the file and is used as a place in the banks below, so a row
        // that lacks it, or names one out of range, is passed over and the others are still read.
        if (!xml.AttributeInt(QStringLiteral("BVUniverse"), universe)
            || !xml.AttributeString(QStringLiteral("BVActivBuffer"), row)
            || !CDmxBank::IsUniverse(universe))
            continue;
        // The row is laid over the flags the program already has, so a flag that StringToFlags
        // does not write goes back unchanged.
        quint8 flags[FlagRowLength];
        program.Activation().ReadRange(universe, 0, flags, FlagRowLength);
        StringToFlags(flags, row);
        program.SetDrivenRange(universe, 0, flags, FlagRowLength);
    }
}

int NonNegative(int value)
{
    return std::max(value, 0);
}

} // namespace

// Turns jump targets into list positions for the file. It must run before WriteScenes, which
// writes JumpIndex as it finds it; after scenes are moved or removed the old indexes no longer
// fit. A jump to the third scene is stored as 2, and no target, or one that is not in the list, as
// -1.
void CProjectDoc::NumberScenes()
{
    for (int i = 0; i < m_scenes.size(); ++i) {
        CScene* scene = m_scenes[i];
        scene->SetSpare(i);
        scene->SetJump(scene->AutoJump(), scene->JumpTarget(),
            scene->JumpTarget() ? int(m_scenes.indexOf(scene->JumpTarget())) : -1);
    }
}

// The reverse of NumberScenes, run once the whole list is read because a scene may jump to one
// that comes after it. With four scenes a jump index of 6 gives a null target, yet the index
// itself is kept until NumberScenes next sets it to -1.
void CProjectDoc::ResolveJumps()
{
    for (CScene* scene : m_scenes) {
        const int index = scene->JumpIndex();
        scene->SetJump(scene->AutoJump(),
            index >= 0 && index < m_scenes.size() ? m_scenes[index] : nullptr, index);
    }
}

// Must add up to what WriteScenes reports through Done: a scene with two steps that have no
// records counts 300 + 80 + 80 = 460.
qint64 CProjectDoc::ScenesWork(const QList<CScene*>& list)
{
    qint64 work = 0;
    for (const CScene* scene : list) {
        work += SceneWork;
        for (const CStep* step : scene->Steps())
            work += WorkOf(*step);
    }
    return work;
}

void CProjectDoc::WriteScenes(CProjectWriter& xml, bool programList)
{
    const QList<CScene*>& list = programList ? m_programs : m_scenes;
    // An empty list leaves no element in the file at all.
    if (list.isEmpty())
        return;
    xml.WriteSceneList(programList, int(list.size()));
    for (const CScene* scene : list) {
        // A save that failed or was given up goes no further.
        if (!xml.Writing())
            return;
        xml.WriteScene(scene->Name());
        xml.SetAttributeInt(QStringLiteral("BVFade"), scene->Fade());
        xml.SetAttributeInt(QStringLiteral("BVLoop"), scene->LoopCount());
        xml.SetAttributeBool(QStringLiteral("BVLive"), scene->OnLiveBoard());
        xml.SetAttributeBool(QStringLiteral("BVMemory"), scene->InMemory());
        if (!scene->ShortcutText().isEmpty())
            xml.SetAttribute(QStringLiteral("BVShortCut"), scene->ShortcutText());
        if (scene->MidiKind() > MidiNone)
            xml.SetAttribute(QStringLiteral("BVMidiTrigger"), scene->MidiTriggerString());
        if (programList) {
            // Every universe the program drives is kept, whether or not something is patched
            // there right now.
            QList<int> universes;
            // A universe marked active is written even when this program drives nothing in it,
            // which keeps a row of cleared flags for it.
            for (int u = 0; u < CDmxBank::UniverseCount; ++u) {
                if (m_active[u] || DrivesUniverse(*scene, u))
                    universes.append(u);
            }
            // The number given is that of all the universes, while rows follow only for those
            // chosen. ReadActivation does not depend on it, since each row names its own universe.
            xml.WriteActivUniverses(CDmxBank::UniverseCount);
            for (int u : universes) {
                quint8 flags[FlagRowLength];
                scene->Activation().ReadRange(u, 0, flags, FlagRowLength);
                xml.WriteActivUniverse(u, FlagsToString(flags));
            }
        } else {
            xml.SetAttributeInt(QStringLiteral("BVJump"), scene->JumpIndex());
            xml.SetAttributeBool(QStringLiteral("BVAutoJump"), scene->AutoJump());
            WriteTriggerXml(xml, scene->SaTrigger());
        }
        xml.WriteSteps(int(scene->Steps().size()));
        for (const CStep* step : scene->Steps()) {
            xml.WriteStep(step->Fade(), step->Hold());
            xml.WriteStepFixts(int(step->Records().size()));
            for (const CStepFixture* record : step->Records()) {
                const QByteArray levels(
                    reinterpret_cast<const char*>(record->Values().data()), record->Count());
                const int id = record->Fixture()->Identifier();
                xml.WriteStepFixt(id, BytesToString(levels));
                // Patch cells share the identifier -1, so it cannot tell them apart; the universe
                // and address are written as well, and ReadRecord finds the cell again by them.
                if (id == -1) {
                    xml.SetAttributeInt(
                        QStringLiteral("BVUniverse"), record->Fixture()->Universe());
                    xml.SetAttributeInt(QStringLiteral("BVAddress"), record->Fixture()->Address());
                }
            }
            // Reported step by step, so that the progress also moves within a long scene; the
            // scene's own share follows after its last step.
            xml.Done(WorkOf(*step));
        }
        xml.Done(SceneWork);
    }
}

void CProjectDoc::ReadScenes(CProjectReader& xml, bool programList)
{
    QList<CScene*>& list = programList ? m_programs : m_scenes;
    // The patch is read before the scenes, and a large show's records name their fixtures
    // hundreds of thousands of times.
    const QHash<int, CPatchFixture*> fixtures = FixturesById();
    while (xml.NextChild()) {
        if (!xml.IsNamed(QLatin1String("BVScene"))) {
            xml.Skip();
            continue;
        }
        QString name;
        xml.AttributeString(QLatin1String("BVName"), name);
        auto* scene = new CScene(name, programList);
        // The scene joins the list before its content is read, so a read that breaks off inside it
        // still leaves it with an owner.
        list.append(scene);
        int fade = 0;
        if (xml.AttributeInt(QLatin1String("BVFade"), fade))
            scene->SetFade(NonNegative(fade));
        int loops = 0;
        // Clamped before the narrowing to 16 bits: 40000 becomes 32767, where a bare cast would
        // make it negative, and -1 becomes 0.
        if (xml.AttributeInt(QLatin1String("BVLoop"), loops))
            scene->SetLoopCount(qint16(std::clamp(loops, 0, int(SHRT_MAX))));
        // Each flag starts from the new scene's own value, so a file without the attribute keeps
        // that default.
        bool flag = scene->OnLiveBoard();
        xml.AttributeBool(QLatin1String("BVLive"), flag);
        scene->SetOnLiveBoard(flag);
        flag = scene->InMemory();
        xml.AttributeBool(QLatin1String("BVMemory"), flag);
        scene->SetInMemory(flag);
        QString text;
        if (xml.AttributeString(QLatin1String("BVShortCut"), text))
            scene->SetShortcut(text);
        if (xml.AttributeString(QLatin1String("BVMidiTrigger"), text))
            scene->SetMidiTrigger(text);
        if (!programList) {
            int jump = scene->JumpIndex();
            xml.AttributeInt(QLatin1String("BVJump"), jump);
            bool autoJump = scene->AutoJump();
            // The automatic jump is read only when no scene is named: with a jump of 3 the
            // attribute is ignored and the scene keeps its initial setting.
            if (jump < 0)
                xml.AttributeBool(QLatin1String("BVAutoJump"), autoJump);
            // The target stays null for now, as its scene may not have been read yet; ResolveJumps
            // fills it in from the index.
            scene->SetJump(autoJump, nullptr, jump);
        }
        // The first of each part counts; the trigger and the driven channels are small and
        // read as trees, the steps as they come.
        bool partRead[3] = {};
        while (xml.NextChild()) {
            // A trigger inside a program, or driven channels inside a scene, counts as part 2 and
            // is skipped like an unknown element.
            const int part = xml.IsNamed(QLatin1String("BVSteps"))                           ? 0
                : xml.IsNamed(QLatin1String(programList ? "BVActivUniverses" : "BVTrigger")) ? 1
                                                                                             : 2;
            // The exchange tests and marks the part in one go. Part 2 is caught before it, so
            // several unknown elements never touch the marks.
            if (part == 2 || std::exchange(partRead[part], true)) {
                xml.Skip();
            } else if (part == 0) {
                while (xml.NextChild()) {
                    // ReadStep goes through the step's children to their end, so no Skip follows
                    // it; the scene takes over the step it returns.
                    if (xml.IsNamed(QLatin1String("BVStep")))
                        scene->AppendStep(std::unique_ptr<CStep>(ReadStep(xml, scene, fixtures)));
                    else
                        xml.Skip();
                }
            } else {
                // Its reader starts from the scene.
                QDomDocument document;
                // ReadActivation and ReadTriggerXml both look for their element as a child of the
                // current one, so the element taken is hung under a made-up scene element.
                QDomElement sceneElement = document.createElement(QStringLiteral("BVScene"));
                sceneElement.appendChild(xml.TakeElement(document));
                CProjectXml tree;
                tree.SetCurrent(sceneElement);
                if (programList)
                    ReadActivation(tree, *scene);
                else {
                    // The trigger is changed in a copy that starts from the scene's own, so fields
                    // the file does not give survive when it is set back.
                    CSaTrigger trigger = scene->SaTrigger();
                    ReadTriggerXml(tree, trigger);
                    scene->SetSaTrigger(trigger);
                }
            }
        }
        // Waits until the steps and the loop count are in place, whichever order the parts had in
        // the file.
        scene->UpdateDuration();
    }
    if (!programList)
        ResolveJumps();
}

CStep* CProjectDoc::ReadStep(
    CProjectReader& xml, CScene* scene, const QHash<int, CPatchFixture*>& fixtures)
{
    // The step is returned as a bare pointer that the caller must own; ReadScenes wraps it at
    // once. Times missing from the file keep the step's defaults, and negative ones become 0.
    auto* step = new CStep();
    int time = 0;
    if (xml.AttributeInt(QLatin1String("BVFade"), time))
        step->SetFade(NonNegative(time));
    time = step->Hold();
    if (xml.AttributeInt(QLatin1String("BVWait"), time))
        step->SetHold(NonNegative(time));
    bool recordsRead = false;
    while (xml.NextChild()) {
        // Only the first list of records is read; a further one is skipped whole.
        if (recordsRead || !xml.IsNamed(QLatin1String("BVStepFixts"))) {
            xml.Skip();
            continue;
        }
        recordsRead = true;
        while (xml.NextChild()) {
            // ReadRecord looks only at attributes and does not move the reader, so the Skip below
            // is needed for records and unknown elements alike.
            if (xml.IsNamed(QLatin1String("BVStepFixt")))
                ReadRecord(xml, scene, step, fixtures);
            xml.Skip();
        }
    }
    return step;
}

void CProjectDoc::ReadRecord(const CProjectReader& xml, CScene* scene, CStep* step,
    const QHash<int, CPatchFixture*>& fixtures)
{
    int id = 0;
    QString buffer;
    if (!xml.AttributeInt(QLatin1String("BVId"), id)
        || !xml.AttributeString(QLatin1String("BVDmxBuffer"), buffer))
        return;
    CPatchFixture* fixture = nullptr;
    // An identifier that no fixture has gives null, and the record is then dropped while the rest
    // of the step is kept.
    if (id != -1) {
        fixture = fixtures.value(id);
    } else {
        int universe = 0;
        int address = 0;
        // A cell's record needs both parts of its place; with either one missing the fixture stays
        // null and the record is dropped.
        if (xml.AttributeInt(QLatin1String("BVUniverse"), universe)
            && xml.AttributeInt(QLatin1String("BVAddress"), address))
            fixture = PatchCell(address, universe);
    }
    // One record per fixture and step: a second one would shadow the first.
    if (!fixture || step->FindRecord(fixture))
        return;
    // The record is as long as the fixture's channels, whatever the buffer holds.
    auto* record = new CStepFixture(fixture, scene, nullptr);
    const QByteArray levels = StringToBytes(buffer);
    record->CopyLevels(reinterpret_cast<const quint8*>(levels.constData()), int(levels.size()));
    // The record is created after the last check that can return early, and from here the step
    // owns it.
    step->AdoptRecord(std::unique_ptr<CStepFixture>(record));
}
