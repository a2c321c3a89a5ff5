#pragma once
// An LED matrix: a grid of patched fixtures of one profile that effects treat as one picture.
// Cells are inclusive rectangles in matrix units, 20 per beam, one per member in member order.
// The document owns the record; members and profile belong to the document too.

#include <QList>
#include <QPoint>
#include <QRect>

class CPatchFixture;
class CProfile;
class CProfileChannel;
class CProjectProfile;

// The rectangle that a fixture of this profile covers with cells of w x h per beam step:
// (0, 0) to (trunc((bx + 1) * w) - 1, trunc((by + 1) * h) - 1) with the profile's beam
// extent when it has beams, else (0, 0) to (w - 1, h - 1).
QRect BeamExtent(const CProfile& profile, int w, int h);

class CMatrix
{
public:
    static constexpr int UnitsPerBeam = 20;

    // The form the patch tab uses: no picture, at (0, 0), no members yet.
    CMatrix(CProjectProfile* profile, int identifier, int columns, int rows);
    // The form the project reader uses.
    CMatrix(CProjectProfile* profile, int identifier, int columns, int rows, bool drawPicture,
        const QPoint& position);

    // Recomputes the pixel size of the effect picture from the grid and the profile's beams.
    void UpdateCellSize();
    // Appends a member with its cell at the fixture's position, sized by the profile's beams.
    void AddMember(CPatchFixture* fixture);
    // Takes a fixture and its cell out; false when it is not a member.
    bool RemoveMember(const CPatchFixture* fixture);
    // The top-left of a member's cell; (0, 0) for a fixture that is not a member.
    QPoint MemberCell(const CPatchFixture* fixture) const;
    int GridIndexOf(int member) const;
    // Stores each member's grid index in the fixture and puts members and cells in grid order.
    void SortMembers();
    // The pixel of the effect picture that member `member` shows through `channel` (its first
    // beam, beam 0 when it names none of the profile's), row-major and always inside the
    // picture even for cells off the grid; -1 only when there is no such member or no picture.
    int PixelIndex(int member, const CProfileChannel* channel) const;

    int identifier = 0;
    int columns = 0;
    int rows = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    bool drawPicture = false;
    int x = 0;
    int y = 0;
    CProjectProfile* profile = nullptr; // not owned: the document's project profile
    QList<CPatchFixture*> members; // not owned: fixtures of the document's patch
    QList<QRect> cells; // parallel to members
};
