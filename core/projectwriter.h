#pragma once
// Writing a project file as a stream: each Write operation ends what is still open below its
// parent, starts its element there and lets the attribute writers fill it. Only the library
// element, with its profile, is built as a small tree and written whole.

#include "base/xmlwriter.h"

#include <QDate>
#include <QTime>
#include <functional>

class QDomElement;

class CProjectWriter : public CXmlWriter
{
public:
    // Starts the root "BVFile". work is what the whole show is reckoned at, which Done counts
    // off; progress is told how far the writing has come, per mille, after every piece, and
    // gives the writing up by returning false.
    CProjectWriter(QIODevice* device, int coding, qint64 work = 0,
        std::function<bool(int perMille)> progress = {});

    void Done(qint64 work) { m_done += work; }

    // Each under the element named in its comment.
    void WriteParams(); // "BVParams" under the root
    // "BVPatch", or "BVOldPatch" for the detached fixtures, under the root.
    void WritePatch(int count, bool detached);
    // A "BVFixtures" under the patch with the "BVLibrary" element built aside, whole.
    void WriteLibrary(const QDomElement& library);
    void WriteFixture(const QString& name); // "BVFixture" under the fixtures
    void WriteSceneList(bool programs, int count); // "BVScenes" or "BVPrograms" under the root
    void WriteScene(const QString& name); // "BVScene" under its list
    void WriteActivUniverses(int count); // under the scene
    void WriteActivUniverse(int universe, const QString& flags); // under the above
    // "BVTrigger" under the scene. Its attributes are set before its children are written.
    void WriteTrigger();
    void WriteTime(const QString& name, const QTime& time); // children of the trigger
    void WriteDate(const QString& name, const QDate& date);
    void WriteSteps(int count); // under the scene
    void WriteStep(int fade, int wait); // under the steps
    void WriteStepFixts(int count); // under the step
    void WriteStepFixt(int id, const QString& levels); // under the step records

private:
    // Ends the elements open at depth and below, and starts name there.
    void Start(int depth, const QString& name);
    bool Tell(bool last);

    qint64 m_work;
    qint64 m_done = 0;
    std::function<bool(int)> m_progress;
};
