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

    int Identifier() const { return m_identifier; }
    void SetIdentifier(int identifier) { m_identifier = identifier; }
    // -1: in no LED matrix.
    int MatrixId() const { return m_matrixId; }
    void SetMatrixId(int matrixId) { m_matrixId = matrixId; }
    // The first channel, 0..511, in universe 0..9; the two change together.
    int Address() const { return m_address; }
    int Universe() const { return m_universe; }
    void SetPlace(int address, int universe);
    // The grid index of a matrix member, kept by the matrix; -1 otherwise.
    int SpareNumber() const { return m_spareNumber; }
    bool InvertPan() const { return m_invertPan; }
    bool InvertTilt() const { return m_invertTilt; }
    void SetInvertPan(bool on) { m_invertPan = on; }
    void SetInvertTilt(bool on) { m_invertTilt = on; }
    bool DrawPicture() const { return m_drawPicture; }
    void SetDrawPicture(bool on) { m_drawPicture = on; }
    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    // The top-left corner on the 2D view.
    int X() const { return m_x; }
    int Y() const { return m_y; }
    QPoint Position() const { return QPoint(m_x, m_y); }
    void SetPosition(const QPoint& topLeft);
    // Not owned: the document's project profile.
    CProjectProfile* Profile() const { return m_profile; }
    // One flag per beam of the profile.
    const QList<bool>& BeamSelection() const { return m_beamSelection; }
    void SetBeamSelection(const QList<bool>& selection) { m_beamSelection = selection; }
    // A beam the profile does not have is left alone.
    void SetBeamSelected(int beam, bool on);
    void SetAllBeams(bool on) { m_beamSelection.fill(on); }

private:
    friend class CMatrix; // keeps the grid index of its members
    void SetSpareNumber(int spareNumber) { m_spareNumber = spareNumber; }
    void ClearBeamSelection();

    int m_identifier = -1;
    int m_matrixId = -1;
    int m_address = 0;
    int m_universe = 0;
    int m_spareNumber = -1;
    bool m_invertPan = false;
    bool m_invertTilt = false;
    bool m_drawPicture = false;
    QString m_name;
    int m_x = 0;
    int m_y = 0;
    CProjectProfile* m_profile = nullptr;
    QList<bool> m_beamSelection;
};
