#pragma once
// The 2D item of an LED matrix: every member fixture drawn in its cell through one pictogram
// of the matrix's profile, framed while any member has a selected beam. The item reads the
// members from the matrix each time, so it holds no member of its own: a member that leaves
// the matrix leaves nothing behind here. Cells out of step with the members (a damaged file)
// are drawn and hit only as far as both lists go.

#include "patch/fixtureitem.h"

class CMatrix;

class CMatrixItem : public CFixtureItem
{
public:
    static const QColor FrameColor;

    // A pictogram of the profile at (0, 0), bound to a matrix later.
    explicit CMatrixItem(const CProjectProfile* profile);
    // The matrix at (0, 0), sized by its cells; a matrix without members gives an empty item.
    explicit CMatrixItem(CMatrix* matrix);

    // Binds the matrix and takes its size from the cells: right = left + the largest cell
    // right - 1, bottom likewise.
    void SetMatrix(CMatrix* matrix);
    CMatrix* Matrix() const { return m_matrix; }

    void Deselect() override;
    void SelectAll() override;
    bool Invert() override;
    bool SelectAlternate(bool start) override;
    void Draw(QPainter& painter, float zoom, const CDmxBank* live) override;
    void DrawSelectedLevels(QPainter& painter, float zoom, const CDmxBank& levels) override;
    // The matrix's members stand in for the fixture.
    bool HitTest(const QPoint& point, bool toggle) override;
    bool SelectInRect(const QRect& band, bool toggle) override;

    // A click on a member's beam. With all, every beam of every member is selected. Otherwise
    // a click without toggle on a clear beam leaves that beam the only one selected in the
    // whole matrix; with toggle the beam flips.
    bool HitTestMembers(const QPoint& point, bool toggle, bool all);
    // A rubber band over members' beams adds them (flips them with toggle); with all, every
    // beam of every member is selected when the band touches any.
    bool SelectMembersInRect(const QRect& band, bool toggle, bool all);

    // A member's beam on the scene.
    QRect MemberBeamRect(int member, int beam) const;
    int MemberCount() const;

private:
    bool AnyMemberSelected() const;
    void ForEachMember(void (*operation)(CPatchFixture&));
    template <typename Inside>
    bool SelectMemberBeams(Inside inside, bool toggle, bool all, bool exclusive);
    void PaintFrame(QPainter& painter, float zoom) const;

    CMatrix* m_matrix = nullptr; // not owned: the document's
};
