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

    int Identifier() const { return m_identifier; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    // A new grid; the picture's pixel size follows.
    void SetGrid(int columns, int rows);
    // The effect picture's size in pixels, from the grid and the profile's beams.
    int PixelWidth() const { return m_pixelWidth; }
    int PixelHeight() const { return m_pixelHeight; }
    bool DrawPicture() const { return m_drawPicture; }
    void SetDrawPicture(bool on) { m_drawPicture = on; }
    // The top-left corner on the 2D scene.
    int X() const { return m_x; }
    int Y() const { return m_y; }
    QPoint Position() const { return QPoint(m_x, m_y); }
    void SetPosition(const QPoint& topLeft);
    CProjectProfile* Profile() const { return m_profile; }
    // Takes another profile; the picture's pixel size follows its beams.
    void SetProfile(CProjectProfile* profile);

    // The members and their cells, one cell per member in the same order.
    const QList<CPatchFixture*>& Members() const { return m_members; }
    const QList<QRect>& Cells() const { return m_cells; }

    // Appends a member with its cell at the fixture's position, sized by the profile's beams.
    void AddMember(CPatchFixture* fixture);
    // Appends a member with the cell given.
    void AddMember(CPatchFixture* fixture, const QRect& cell);
    // Takes a fixture and its cell out; false when it is not a member.
    bool RemoveMember(const CPatchFixture* fixture);
    void ClearMembers();
    // A member's cell moves or changes size; false when there is no such member.
    bool SetCell(int member, const QRect& cell);
    // The top-left of a member's cell; (0, 0) for a fixture that is not a member.
    QPoint MemberCell(const CPatchFixture* fixture) const;
    int GridIndexOf(int member) const;
    // Stores each member's grid index in the fixture and puts members and cells in grid order.
    void SortMembers();
    // The pixel of the effect picture that member `member` shows through `channel` (its first
    // beam, beam 0 when it names none of the profile's), row-major and always inside the
    // picture even for cells off the grid; -1 only when there is no such member or no picture.
    int PixelIndex(int member, const CProfileChannel* channel) const;

private:
    // Recomputes the pixel size of the effect picture from the grid and the profile's beams.
    void UpdateCellSize();

    int m_identifier = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    bool m_drawPicture = false;
    int m_x = 0;
    int m_y = 0;
    CProjectProfile* m_profile = nullptr; // not owned: the document's project profile
    QList<CPatchFixture*> m_members; // not owned: fixtures of the document's patch
    QList<QRect> m_cells; // parallel to m_members
};
