/*
 * Streams a project out as nested elements, each with a fixed depth. Every write method goes
 * through Start, which first ends whatever is open at that depth or deeper, so callers must go
 * from the top down, each parent before its children. Meanwhile the hook set in the constructor
 * turns the work counted by Done into progress, and its answer decides whether the writing goes
 * on.
 */
#include "core/projectwriter.h"

#include "core/projectxml.h"

#include <QDomElement>
#include <algorithm>

namespace {
// Where each element stands below the root.
enum Depth {
    DepthSection = 1, // parameters, patches, scene lists
    DepthGroup = 2, // fixtures of one library, a scene
    DepthPart = 3, // library, fixture, a scene's parts
    DepthStep = 4, // step, driven universe, trigger time
    DepthRecords = 5,
    DepthRecord = 6,
};
}

CProjectWriter::CProjectWriter(
    QIODevice* device, int coding, qint64 work, std::function<bool(int perMille)> progress)
    : CXmlWriter(device, coding)
    , m_work(work)
    , m_progress(std::move(progress))
{
    // Set before the root starts, so that no piece goes unreported. The hook keeps this, so the
    // writer must stay at its address.
    SetPieceHook([this](bool last) { return Tell(last); });
    StartRoot(QLatin1String(CProjectXml::FileVersion));
}

bool CProjectWriter::Tell(bool last)
{
    if (!m_progress)
        return true;
    // The reckoning is near, not exact: the bar stays below its top until the end.
    const qint64 part = m_work > 0 ? m_done * 1000 / m_work : 0;
    // With 450 of 900 done this tells 500, while 1200 of 1000 is held at 999. Without a reckoning
    // of the work it tells 0 until the last piece.
    return m_progress(last ? 1000 : int(std::clamp<qint64>(part, 0, 999)));
}

void CProjectWriter::Start(int depth, const QString& name)
{
    // Depth counts the root: a new scene after a step record finds seven elements open and ends
    // five, leaving the root and the scene list. A parent that was not started is not supplied
    // here.
    while (Depth() > depth)
        EndElement();
    StartElement(name);
}

void CProjectWriter::WriteParams()
{
    Start(DepthSection, QStringLiteral("BVParams"));
}

void CProjectWriter::WritePatch(int count, bool detached)
{
    Start(DepthSection, detached ? QStringLiteral("BVOldPatch") : QStringLiteral("BVPatch"));
    SetAttributeInt(QStringLiteral("BVNumber"), count);
}

void CProjectWriter::WriteLibrary(const QDomElement& library)
{
    Start(DepthGroup, QStringLiteral("BVFixtures"));
    // The group stays open afterwards, so the fixtures written next stand beside the library until
    // another group or section starts.
    WriteNode(library);
}

void CProjectWriter::WriteFixture(const QString& name)
{
    Start(DepthPart, QStringLiteral("BVFixture"));
    SetAttribute(QStringLiteral("BVName"), name);
}

void CProjectWriter::WriteSceneList(bool programs, int count)
{
    Start(DepthSection, programs ? QStringLiteral("BVPrograms") : QStringLiteral("BVScenes"));
    SetAttributeInt(QStringLiteral("BVNumber"), count);
}

void CProjectWriter::WriteScene(const QString& name)
{
    Start(DepthGroup, QStringLiteral("BVScene"));
    SetAttribute(QStringLiteral("BVName"), name);
}

void CProjectWriter::WriteActivUniverses(int count)
{
    Start(DepthPart, QStringLiteral("BVActivUniverses"));
    SetAttributeInt(QStringLiteral("BVNumber"), count);
}

void CProjectWriter::WriteActivUniverse(int universe, const QString& flags)
{
    Start(DepthStep, QStringLiteral("BVActivUniverse"));
    SetAttributeInt(QStringLiteral("BVUniverse"), universe);
    SetAttribute(QStringLiteral("BVActivBuffer"), flags);
}

void CProjectWriter::WriteTrigger()
{
    Start(DepthPart, QStringLiteral("BVTrigger"));
}

// Seconds are dropped: 20:30:45 is written as 20 and 30. An invalid QTime gives -1 for both.
void CProjectWriter::WriteTime(const QString& name, const QTime& time)
{
    Start(DepthStep, name);
    SetAttributeInt(QStringLiteral("BVTHour"), time.hour());
    SetAttributeInt(QStringLiteral("BVTMin"), time.minute());
}

void CProjectWriter::WriteDate(const QString& name, const QDate& date)
{
    Start(DepthStep, name);
    SetAttributeInt(QStringLiteral("BVTYear"), date.year());
    SetAttributeInt(QStringLiteral("BVTMonth"), date.month());
    SetAttributeInt(QStringLiteral("BVTDay"), date.day());
}

void CProjectWriter::WriteSteps(int count)
{
    Start(DepthPart, QStringLiteral("BVSteps"));
    SetAttributeInt(QStringLiteral("BVNumber"), count);
}

void CProjectWriter::WriteStep(int fade, int wait)
{
    Start(DepthStep, QStringLiteral("BVStep"));
    SetAttributeInt(QStringLiteral("BVFade"), fade);
    SetAttributeInt(QStringLiteral("BVWait"), wait);
}

void CProjectWriter::WriteStepFixts(int count)
{
    Start(DepthRecords, QStringLiteral("BVStepFixts"));
    SetAttributeInt(QStringLiteral("BVNumber"), count);
}

void CProjectWriter::WriteStepFixt(int id, const QString& levels)
{
    Start(DepthRecord, QStringLiteral("BVStepFixt"));
    SetAttributeInt(QStringLiteral("BVId"), id);
    SetAttribute(QStringLiteral("BVDmxBuffer"), levels);
}
