// The project file's scenes and programs: their attributes, stand-alone triggers, driven
// channels and steps.

#include "core/projectdoc.h"

#include "base/shortcutkeys.h"
#include "core/projectxml.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"

#include <algorithm>

namespace {

const char* const DayNames[7] = { "BVTSunday", "BVTMonday", "BVTTuesday", "BVTWednesday",
    "BVTThursday", "BVTFriday", "BVTSaturday" };

void WriteTriggerXml(CProjectXml& xml, const CSaTrigger& trigger)
{
    xml.WriteTrigger();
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
    if (trigger.repeat)
        xml.WriteTime(QStringLiteral("BVTRepeat"), trigger.repeatTime);
    if (trigger.startSet) {
        xml.WriteTime(QStringLiteral("BVTStartTime"), trigger.startTime);
        xml.WriteDate(QStringLiteral("BVTStartDate"), trigger.startDate);
        if (trigger.endSet) {
            xml.WriteTime(QStringLiteral("BVTEndTime"), trigger.endTime);
            xml.WriteDate(QStringLiteral("BVTEndDate"), trigger.endDate);
        }
        // The days belong to the start: a trigger without one has none to write.
        for (int day = 0; day < 7; ++day)
            xml.SetAttributeBool(QLatin1String(DayNames[day]), trigger.days[day]);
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
    xml.SetCurrent(trigger);
    if (!whole || !QTime::isValid(hour, minute, 0))
        return false;
    time = QTime(hour, minute, 0);
    return true;
}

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
    xml.AttributeInt(QStringLiteral("BVTButton"), trigger.button);
    xml.AttributeInt(QStringLiteral("BVTContact"), trigger.contact);
    xml.AttributeByte(QStringLiteral("BVTRemote"), trigger.remote);
    xml.AttributeByte(QStringLiteral("BVTInChan"), trigger.dmxInChannel);
    xml.AttributeByte(QStringLiteral("BVTInLevel"), trigger.dmxInLevel);
    for (int day = 0; day < 7; ++day)
        xml.AttributeBool(QLatin1String(DayNames[day]), trigger.days[day]);
    if (ReadTime(xml, element, QStringLiteral("BVTRepeat"), trigger.repeatTime))
        trigger.repeat = true;
    trigger.startSet = ReadTime(xml, element, QStringLiteral("BVTStartTime"), trigger.startTime)
        && ReadDate(xml, element, QStringLiteral("BVTStartDate"), trigger.startDate);
    trigger.endSet = ReadTime(xml, element, QStringLiteral("BVTEndTime"), trigger.endTime)
        && ReadDate(xml, element, QStringLiteral("BVTEndDate"), trigger.endDate);
}

// Whether a program drives any channel of a universe.
bool DrivesUniverse(const CScene& program, int universe)
{
    const quint8* flags = program.activation.Data() + universe * CDmxBank::ChannelCount;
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
        if (!xml.AttributeInt(QStringLiteral("BVUniverse"), universe)
            || !xml.AttributeString(QStringLiteral("BVActivBuffer"), row)
            || !CDmxBank::IsUniverse(universe))
            continue;
        quint8 flags[FlagRowLength];
        program.activation.ReadRange(universe, 0, flags, FlagRowLength);
        StringToFlags(flags, row);
        program.activation.SetRange(universe, 0, flags, FlagRowLength);
    }
}

int NonNegative(int value)
{
    return std::max(value, 0);
}

} // namespace

void CProjectDoc::NumberScenes()
{
    for (int i = 0; i < m_scenes.size(); ++i) {
        CScene* scene = m_scenes[i];
        scene->spare = i;
        scene->jumpIndex = scene->jumpTarget ? int(m_scenes.indexOf(scene->jumpTarget)) : -1;
    }
}

void CProjectDoc::ResolveJumps()
{
    for (CScene* scene : m_scenes) {
        const int index = scene->jumpIndex;
        scene->jumpTarget = index >= 0 && index < m_scenes.size() ? m_scenes[index] : nullptr;
    }
}

void CProjectDoc::WriteScenes(CProjectXml& xml, bool programList)
{
    const QList<CScene*>& list = programList ? m_programs : m_scenes;
    if (list.isEmpty())
        return;
    xml.WriteSceneList(programList, int(list.size()));
    for (const CScene* scene : list) {
        xml.WriteScene(programList, scene->name);
        xml.SetAttributeInt(QStringLiteral("BVFade"), scene->fade);
        xml.SetAttributeInt(QStringLiteral("BVLoop"), scene->loopCount);
        xml.SetAttributeBool(QStringLiteral("BVLive"), scene->onLiveBoard);
        xml.SetAttributeBool(QStringLiteral("BVMemory"), scene->inMemory);
        if (!scene->shortcutText.isEmpty())
            xml.SetAttribute(QStringLiteral("BVShortCut"), scene->shortcutText);
        if (scene->midiKind > MidiNone)
            xml.SetAttribute(QStringLiteral("BVMidiTrigger"), scene->MidiTriggerString());
        if (programList) {
            // Every universe the program drives is kept, whether or not something is patched
            // there right now.
            QList<int> universes;
            for (int u = 0; u < CDmxBank::UniverseCount; ++u) {
                if (m_active[u] || DrivesUniverse(*scene, u))
                    universes.append(u);
            }
            xml.WriteActivUniverses(CDmxBank::UniverseCount);
            for (int u : universes) {
                quint8 flags[FlagRowLength];
                scene->activation.ReadRange(u, 0, flags, FlagRowLength);
                xml.WriteActivUniverse(u, FlagsToString(flags));
            }
        } else {
            xml.SetAttributeInt(QStringLiteral("BVJump"), scene->jumpIndex);
            xml.SetAttributeBool(QStringLiteral("BVAutoJump"), scene->autoJump);
            WriteTriggerXml(xml, scene->saTrigger);
        }
        xml.WriteSteps(int(scene->steps.size()));
        for (const CStep* step : scene->steps) {
            xml.WriteStep(step->fade, step->hold);
            xml.WriteStepFixts(int(step->records.size()));
            for (const CStepFixture* record : step->records) {
                const QByteArray levels(
                    reinterpret_cast<const char*>(record->values.data()), record->count);
                const int id = record->fixture->identifier;
                xml.WriteStepFixt(id, BytesToString(levels));
                if (id == -1) {
                    xml.SetAttributeInt(QStringLiteral("BVUniverse"), record->fixture->universe);
                    xml.SetAttributeInt(QStringLiteral("BVAddress"), record->fixture->address);
                }
            }
        }
    }
}

void CProjectDoc::ReadScenes(CProjectXml& xml, bool programList)
{
    if (!xml.EnterSceneList(programList))
        return;
    const QDomElement listElement = xml.Current();
    QList<CScene*>& list = programList ? m_programs : m_scenes;
    for (const QDomElement& sceneElement :
        CProjectXml::ChildElements(listElement, QStringLiteral("BVScene"))) {
        xml.SetCurrent(sceneElement);
        QString name;
        xml.AttributeString(QStringLiteral("BVName"), name);
        auto* scene = new CScene(name, programList);
        if (xml.AttributeInt(QStringLiteral("BVFade"), scene->fade))
            scene->fade = NonNegative(scene->fade);
        int loops = 0;
        if (xml.AttributeInt(QStringLiteral("BVLoop"), loops))
            scene->loopCount = qint16(std::clamp(loops, 0, int(SHRT_MAX)));
        xml.AttributeBool(QStringLiteral("BVLive"), scene->onLiveBoard);
        xml.AttributeBool(QStringLiteral("BVMemory"), scene->inMemory);
        QString text;
        if (xml.AttributeString(QStringLiteral("BVShortCut"), text))
            scene->SetShortcut(text);
        if (xml.AttributeString(QStringLiteral("BVMidiTrigger"), text))
            scene->SetMidiTrigger(text);
        if (programList) {
            ReadActivation(xml, *scene);
        } else {
            xml.AttributeInt(QStringLiteral("BVJump"), scene->jumpIndex);
            if (scene->jumpIndex < 0)
                xml.AttributeBool(QStringLiteral("BVAutoJump"), scene->autoJump);
            ReadTriggerXml(xml, scene->saTrigger);
        }
        xml.SetCurrent(sceneElement);
        if (xml.FirstChild(QStringLiteral("BVSteps"))) {
            const QDomElement stepsElement = xml.Current();
            for (const QDomElement& stepElement :
                CProjectXml::ChildElements(stepsElement, QStringLiteral("BVStep"))) {
                xml.SetCurrent(stepElement);
                scene->steps.append(ReadStep(xml, scene));
            }
        }
        scene->UpdateDuration();
        list.append(scene);
    }
    if (!programList)
        ResolveJumps();
}

CStep* CProjectDoc::ReadStep(CProjectXml& xml, CScene* scene)
{
    auto* step = new CStep();
    if (xml.AttributeInt(QStringLiteral("BVFade"), step->fade))
        step->fade = NonNegative(step->fade);
    if (xml.AttributeInt(QStringLiteral("BVWait"), step->hold))
        step->hold = NonNegative(step->hold);
    if (!xml.FirstChild(QStringLiteral("BVStepFixts")))
        return step;
    const QDomElement recordsElement = xml.Current();
    for (const QDomElement& child :
        CProjectXml::ChildElements(recordsElement, QStringLiteral("BVStepFixt"))) {
        xml.SetCurrent(child);
        int id = 0;
        QString buffer;
        if (!xml.AttributeInt(QStringLiteral("BVId"), id)
            || !xml.AttributeString(QStringLiteral("BVDmxBuffer"), buffer))
            continue;
        CPatchFixture* fixture = nullptr;
        if (id != -1) {
            fixture = FindFixtureById(id);
        } else {
            int universe = 0;
            int address = 0;
            if (xml.AttributeInt(QStringLiteral("BVUniverse"), universe)
                && xml.AttributeInt(QStringLiteral("BVAddress"), address))
                fixture = PatchCell(address, universe);
        }
        // One record per fixture and step: a second one would shadow the first.
        if (!fixture || step->FindRecord(fixture))
            continue;
        // The record is as long as the fixture's channels, whatever the buffer holds.
        auto* record = new CStepFixture(fixture, scene, nullptr);
        const QByteArray levels = StringToBytes(buffer);
        const int count = std::min<int>(record->count, int(levels.size()));
        std::copy_n(levels.constData(), count, record->values.begin());
        step->records.append(record);
    }
    return step;
}
