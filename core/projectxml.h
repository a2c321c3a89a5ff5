#pragma once
// The project file's element cursor: the container plus the elements of the project tree that
// its writer and reader return to. Every Write operation makes a new child element under its
// parent handle, makes it current and records it; the attribute writers then fill it.

#include "base/xmlfile.h"

#include <QDate>
#include <QTime>

class CProjectXml : public CXmlFile
{
public:
    CProjectXml();

    // Writing, each under the handle named in its comment.
    void WriteParams(); // "BVParams" under the root
    // "BVPatch", or "BVOldPatch" for the detached fixtures, under the root.
    void WritePatch(int count, bool detached);
    // "BVFixtures" under the patch, then "BVLibrary" under it, which stays current.
    void WriteLibrary(const QString& name, int matrixId);
    void WriteFixture(const QString& name); // "BVFixture" under the fixtures
    void WriteSceneList(bool programs, int count); // "BVScenes" or "BVPrograms" under the root
    void WriteScene(bool programs, const QString& name); // "BVScene" under its list
    void WriteActivUniverses(int count); // under the scene
    void WriteActivUniverse(int universe, const QString& flags); // under the above
    void WriteTrigger(); // "BVTrigger" under the scene
    // A child of the trigger; the trigger is current again afterwards.
    void WriteTime(const QString& name, const QTime& time);
    void WriteDate(const QString& name, const QDate& date);
    void WriteSteps(int count); // under the scene
    void WriteStep(int fade, int wait); // under the steps
    void WriteStepFixts(int count); // under the step
    void WriteStepFixt(int id, const QString& levels); // under the step records

    // The child elements of that name, in order.
    static QList<QDomElement> ChildElements(const QDomElement& parent, const QString& name);

    // Reading: records the first of each section among the root's children.
    void ReadSections();
    // Whether the sections read hold a show: every show written has its parameters, and a
    // container of something else (a fixture profile, an empty tree) has none of the five.
    bool HoldsProject() const;
    // Why the container holds no show.
    QString NotAProjectText() const;
    // Each makes its section current; false, and nothing changed, when the file has none.
    bool EnterParams();
    bool EnterPatch(bool detached);
    bool EnterFixtures();
    bool EnterSceneList(bool programs);

    QDomElement params;
    QDomElement patch; // "BVPatch", or "BVOldPatch" while the detached fixtures are written
    QDomElement oldPatch;
    QDomElement fixtures;
    QDomElement scenes;
    QDomElement programs;
    QDomElement scene;
    QDomElement activUniverses;
    QDomElement trigger;
    QDomElement steps;
    QDomElement step;
    QDomElement stepFixtures;
    QDomElement stepFixture;

private:
    bool Enter(const QDomElement& element);
};
