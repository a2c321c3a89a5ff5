#pragma once
// A fixture placed in the patch: where it sits in the DMX universes and in the 2D view, the
// project profile it uses and which of its beams the palettes have chosen.

#include <QList>
#include <QPoint>
#include <QString>

class CProfileChannel;
class CProfilePreset;
class CProjectProfile;

class CPatchFixture
{
public:
    CPatchFixture(int address, int universe);
    // The form used when the document adds a fixture.
    CPatchFixture(int address, int universe, int identifier, int matrixId, const QString& name,
        CProjectProfile* profile, bool invertPan, bool invertTilt);
    // The form used by the project reader.
    CPatchFixture(int address, int universe, int identifier, int matrixId, const QString& name,
        CProjectProfile* profile, bool invertPan, bool invertTilt, bool drawPicture,
        const QPoint& position);

    // Takes another profile; the beam flags start again, all clear, one per beam of it.
    void SetProfile(CProjectProfile* profile);

    // Whether a group or channel is written for this fixture: it is bound to no beam, or to a
    // beam the palettes have selected. The writers that turn levels into channel values of a
    // fixture live with the document (core/patchfixturewriters.h).
    bool Applies(const CProfileChannel* channel) const;

    int identifier = -1;
    int matrixId = -1; // -1: in no LED matrix
    int address = 0; // 0..511
    int universe = 0; // 0..9
    int spareNumber = -1;
    bool invertPan = false;
    bool invertTilt = false;
    bool drawPicture = false;
    QString name;
    int x = 0;
    int y = 0;
    CProjectProfile* profile = nullptr; // not owned: the document's project profile
    QList<bool> beamSelection; // one flag per beam of the profile

private:
    void ClearBeamSelection();
};
