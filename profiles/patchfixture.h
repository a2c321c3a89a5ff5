#pragma once
// A fixture placed in the patch: where it sits in the DMX universes and in the 2D view, the
// project profile it uses and which of its beams the palettes have chosen.

#include <QList>
#include <QPoint>
#include <QString>

class C2DItem;
class CDmxBank;
class CProfileChannel;
class CProfilePreset;
class CProjectProfile;
class CStepFixture;

class CPatchFixture
{
public:
    CPatchFixture(int address, int universe);
    // The form used when the document adds a fixture.
    CPatchFixture(int address, int universe, int identifier, int matrixId, const QString& name,
        CProjectProfile* profile, bool invertPan, bool invertTilt, C2DItem* item);
    // The form used by the project reader.
    CPatchFixture(int address, int universe, int identifier, int matrixId, const QString& name,
        CProjectProfile* profile, bool invertPan, bool invertTilt, bool drawPicture,
        const QPoint& position);

    void SetItem(C2DItem* item) { this->item = item; }
    // Takes another profile; the beam flags start again, all clear, one per beam of it.
    void SetProfile(CProjectProfile* profile);

    // Writers that turn a colour, a pan/tilt pair, a dimmer level or a preset value into
    // channel values of this fixture, in the document's edit bank or in the fixture's record
    // of a step. A group or channel is written when it is bound to no beam or to a selected
    // one. They work on the show's banks and steps, so they are built with the document
    // (core/patchfixturewriters.cpp).
    bool Applies(const CProfileChannel* channel) const;
    void SetChannelLevel(CDmxBank& edit, int channel, quint8 value) const;
    void SetColorLevels(CDmxBank& edit, quint8 red, quint8 green, quint8 blue, quint8 white) const;
    void SetPanTiltLevels(
        CDmxBank& edit, quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine) const;
    void SetChannelInStep(CStepFixture& record, int channel, quint8 value) const;
    void SetColorInStep(
        CStepFixture& record, quint8 red, quint8 green, quint8 blue, quint8 white) const;
    bool SetGroupColorInStep(
        CStepFixture& record, int group, quint8 red, quint8 green, quint8 blue, quint8 white) const;
    void SetPanTiltInStep(
        CStepFixture& record, quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine) const;
    bool SetPairPanTiltInStep(CStepFixture& record, int pair, quint8 pan, quint8 tilt,
        quint8 panFine, quint8 tiltFine) const;
    void SetDimmerDmxInStep(CStepFixture& record, quint8 value) const;
    bool SetBeamDimmerDmxInStep(CStepFixture& record, int dimmer, quint8 value) const;
    void SetDimmerLevelInStep(CStepFixture& record, quint8 level, bool master) const;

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
    C2DItem* item = nullptr; // not owned: the 2D view's item of this fixture
    CProjectProfile* profile = nullptr; // not owned: the document's project profile
    QList<bool> beamSelection; // one flag per beam of the profile

private:
    void ClearBeamSelection();
};
