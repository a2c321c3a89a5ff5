#include "core/projectxml.h"

CProjectXml::CProjectXml()
    : CXmlFile(QStringLiteral("1.0"))
{
}

void CProjectXml::WriteParams()
{
    params = AddChildElement(Root(), QStringLiteral("BVParams"));
}

void CProjectXml::WritePatch(int count, bool detached)
{
    patch = AddChildElement(
        Root(), detached ? QStringLiteral("BVOldPatch") : QStringLiteral("BVPatch"));
    SetAttributeInt(QStringLiteral("BVNumber"), count);
}

void CProjectXml::WriteLibrary(const QString& name, int matrixId)
{
    fixtures = AddChildElement(patch, QStringLiteral("BVFixtures"));
    AddChildElement(fixtures, QStringLiteral("BVLibrary"));
    SetAttribute(QStringLiteral("BVName"), name);
    SetAttributeInt(QStringLiteral("BVMatrixId"), matrixId);
}

void CProjectXml::WriteFixture(const QString& name)
{
    AddChildElement(fixtures, QStringLiteral("BVFixture"));
    SetAttribute(QStringLiteral("BVName"), name);
}

void CProjectXml::WriteSceneList(bool programs, int count)
{
    QDomElement& list = programs ? this->programs : scenes;
    list = AddChildElement(
        Root(), programs ? QStringLiteral("BVPrograms") : QStringLiteral("BVScenes"));
    SetAttributeInt(QStringLiteral("BVNumber"), count);
}

void CProjectXml::WriteScene(bool programs, const QString& name)
{
    scene = AddChildElement(programs ? this->programs : scenes, QStringLiteral("BVScene"));
    SetAttribute(QStringLiteral("BVName"), name);
}

void CProjectXml::WriteActivUniverses(int count)
{
    activUniverses = AddChildElement(scene, QStringLiteral("BVActivUniverses"));
    SetAttributeInt(QStringLiteral("BVNumber"), count);
}

void CProjectXml::WriteActivUniverse(int universe, const QString& flags)
{
    AddChildElement(activUniverses, QStringLiteral("BVActivUniverse"));
    SetAttributeInt(QStringLiteral("BVUniverse"), universe);
    SetAttribute(QStringLiteral("BVActivBuffer"), flags);
}

void CProjectXml::WriteTrigger()
{
    trigger = AddChildElement(scene, QStringLiteral("BVTrigger"));
}

void CProjectXml::WriteTime(const QString& name, const QTime& time)
{
    AddChildElement(trigger, name);
    SetAttributeInt(QStringLiteral("BVTHour"), time.hour());
    SetAttributeInt(QStringLiteral("BVTMin"), time.minute());
    SetCurrent(trigger);
}

void CProjectXml::WriteDate(const QString& name, const QDate& date)
{
    AddChildElement(trigger, name);
    SetAttributeInt(QStringLiteral("BVTYear"), date.year());
    SetAttributeInt(QStringLiteral("BVTMonth"), date.month());
    SetAttributeInt(QStringLiteral("BVTDay"), date.day());
    SetCurrent(trigger);
}

void CProjectXml::WriteSteps(int count)
{
    steps = AddChildElement(scene, QStringLiteral("BVSteps"));
    SetAttributeInt(QStringLiteral("BVNumber"), count);
}

void CProjectXml::WriteStep(int fade, int wait)
{
    step = AddChildElement(steps, QStringLiteral("BVStep"));
    SetAttributeInt(QStringLiteral("BVFade"), fade);
    SetAttributeInt(QStringLiteral("BVWait"), wait);
}

void CProjectXml::WriteStepFixts(int count)
{
    stepFixtures = AddChildElement(step, QStringLiteral("BVStepFixts"));
    SetAttributeInt(QStringLiteral("BVNumber"), count);
}

void CProjectXml::WriteStepFixt(int id, const QString& levels)
{
    stepFixture = AddChildElement(stepFixtures, QStringLiteral("BVStepFixt"));
    SetAttributeInt(QStringLiteral("BVId"), id);
    SetAttribute(QStringLiteral("BVDmxBuffer"), levels);
}

QList<QDomElement> CProjectXml::ChildElements(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
        children.append(child);
    return children;
}

void CProjectXml::ReadSections()
{
    const QDomElement root = Root();
    params = root.firstChildElement(QStringLiteral("BVParams"));
    patch = root.firstChildElement(QStringLiteral("BVPatch"));
    oldPatch = root.firstChildElement(QStringLiteral("BVOldPatch"));
    scenes = root.firstChildElement(QStringLiteral("BVScenes"));
    programs = root.firstChildElement(QStringLiteral("BVPrograms"));
}

bool CProjectXml::HoldsProject() const
{
    return !params.isNull() || !patch.isNull() || !oldPatch.isNull() || !scenes.isNull()
        || !programs.isNull();
}

QString CProjectXml::NotAProjectText() const
{
    if (!Root().firstChildElement(QStringLiteral("BVProfile")).isNull())
        return QStringLiteral("The file is not a show but a fixture profile.");
    return QStringLiteral("The file is not a show: it holds none of a show's parts.");
}

bool CProjectXml::Enter(const QDomElement& element)
{
    if (element.isNull())
        return false;
    SetCurrent(element);
    return true;
}

bool CProjectXml::EnterParams()
{
    return Enter(params);
}

bool CProjectXml::EnterPatch(bool detached)
{
    return Enter(detached ? oldPatch : patch);
}

bool CProjectXml::EnterFixtures()
{
    return Enter(fixtures);
}

bool CProjectXml::EnterSceneList(bool programs)
{
    return Enter(programs ? this->programs : scenes);
}
