/*
 * Paints an LED matrix and edits its beam selection as one scene item, looping over the members
 * and cells that the matrix holds. The beam flags kept for the member fixtures are the selection
 * itself; the item's selected field only sums them up to decide whether the frame is drawn, so
 * each operation that changes flags sets it again afterwards. Clicks and rubber bands share one
 * loop, SelectMemberBeams, and differ in the geometric test they hand to it.
 */
#include "patch/matrixitem.h"

#include "core/matrix.h"
#include "patch/beamflags.h"
#include "profiles/patchfixture.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

const QColor CMatrixItem::FrameColor(229, 121, 72);

namespace {
// Cells read from a file may lie anywhere: the item's size stays inside what a scene can be.
constexpr int MaxItemSide = 100000;
}

CMatrixItem::CMatrixItem(const CProjectProfile* profile)
    : CFixtureItem(profile, KindMatrix)
{
}

CMatrixItem::CMatrixItem(CMatrix* matrix)
    : CFixtureItem(matrix ? matrix->Profile() : nullptr, KindMatrix)
{
    SetMatrix(matrix);
}

// A null matrix or one without cells leaves width and height at 0, so right becomes left - 1 and
// the rect is empty. Negative cell edges lose to that 0 and huge ones stop at MaxItemSide. With a
// largest cell right of 60 and left at 0, the rect runs from 0 to 59.
void CMatrixItem::SetMatrix(CMatrix* matrix)
{
    m_matrix = matrix;
    int width = 0;
    int height = 0;
    for (int member = 0; member < MemberCount(); ++member) {
        const QRect& cell = matrix->Cells()[member];
        width = std::max(width, std::min(cell.right(), MaxItemSide));
        height = std::max(height, std::min(cell.bottom(), MaxItemSide));
    }
    rect.setRight(rect.left() + width - 1);
    rect.setBottom(rect.top() + height - 1);
    selected = AnyMemberSelected();
}

// The shorter list sets the count, which keeps the indexed loops in range: 5 members with 4 cells
// give 4. Without a matrix it is 0, so those loops never reach the null pointer.
int CMatrixItem::MemberCount() const
{
    return m_matrix ? int(std::min(m_matrix->Members().size(), m_matrix->Cells().size())) : 0;
}

QRect CMatrixItem::MemberBeamRect(int member, int beam) const
{
    if (member < 0 || member >= MemberCount())
        return QRect();
    return BeamRect(beam).translated(m_matrix->Cells()[member].topLeft());
}

bool CMatrixItem::AnyMemberSelected() const
{
    for (int member = 0; member < MemberCount(); ++member) {
        if (AnyBeamFlag(*m_matrix->Members()[member]))
            return true;
    }
    return false;
}

// Visits all members, even those past the last cell, while AnyMemberSelected looks only at members
// that have one.
void CMatrixItem::ForEachMember(void (*operation)(CPatchFixture&))
{
    if (!m_matrix)
        return;
    for (CPatchFixture* member : m_matrix->Members())
        operation(*member);
}

void CMatrixItem::Deselect()
{
    ForEachMember(ClearBeamFlags);
    selected = false;
}

void CMatrixItem::SelectAll()
{
    ForEachMember(SetAllBeamFlags);
    // Recomputed rather than set to true: a matrix without members has no flag to raise and must
    // not get a frame.
    selected = AnyMemberSelected();
}

bool CMatrixItem::Invert()
{
    ForEachMember(InvertBeamFlags);
    selected = AnyMemberSelected();
    return selected;
}

// The phase returned for one member starts the next, so the alternation runs on through the matrix
// in member order. The final phase goes back to the caller; without a matrix it is the start value
// unchanged.
bool CMatrixItem::SelectAlternate(bool start)
{
    if (m_matrix) {
        for (CPatchFixture* member : m_matrix->Members())
            start = AlternateBeamFlags(*member, start);
    }
    selected = AnyMemberSelected();
    return start;
}

// Inside decides from a beam's rectangle whether it is touched. Only a click passes exclusive, so
// a band adds beams without clearing the others first.
template <typename Inside>
bool CMatrixItem::SelectMemberBeams(Inside inside, bool toggle, bool all, bool exclusive)
{
    bool hit = false;
    for (int member = 0; member < MemberCount(); ++member) {
        CPatchFixture& fixture = *m_matrix->Members()[member];
        for (int beam = 0; beam < picture.BeamCount(); ++beam) {
            if (!inside(MemberBeamRect(member, beam)))
                continue;
            if (all) {
                SelectAll();
                return true;
            }
            // A plain click picks one beam of the whole matrix.
            if (exclusive && !toggle && !BeamFlag(fixture, beam))
                ForEachMember(ClearBeamFlags);
            hit = true;
            SetBeamFlag(fixture, beam, toggle, exclusive);
        }
    }
    selected = AnyMemberSelected();
    return hit;
}

bool CMatrixItem::HitTestMembers(const QPoint& point, bool toggle, bool all)
{
    return SelectMemberBeams(
        [&point](const QRect& beam) { return beam.contains(point); }, toggle, all, true);
}

bool CMatrixItem::SelectMembersInRect(const QRect& band, bool toggle, bool all)
{
    return SelectMemberBeams(
        [&band](const QRect& beam) { return beam.intersects(band); }, toggle, all, false);
}

bool CMatrixItem::HitTest(const QPoint& point, bool toggle)
{
    return HitTestMembers(point, toggle, false);
}

bool CMatrixItem::SelectInRect(const QRect& band, bool toggle)
{
    return SelectMembersInRect(band, toggle, false);
}

void CMatrixItem::Draw(QPainter& painter, float zoom, const CDmxBank* live)
{
    for (int member = 0; member < MemberCount(); ++member) {
        const QPoint origin = rect.topLeft() + m_matrix->Cells()[member].topLeft();
        PaintFixture(
            painter, *m_matrix->Members()[member], origin, zoom, live, m_matrix->DrawPicture());
    }
    if (selected)
        PaintFrame(painter, zoom);
}

void CMatrixItem::DrawSelectedLevels(QPainter& painter, float zoom, const CDmxBank& levels)
{
    for (int member = 0; member < MemberCount(); ++member) {
        const QPoint origin = rect.topLeft() + m_matrix->Cells()[member].topLeft();
        PaintSelectedLevels(painter, *m_matrix->Members()[member], origin, zoom, levels);
    }
    if (selected)
        PaintFrame(painter, zoom);
}

void CMatrixItem::PaintFrame(QPainter& painter, float zoom) const
{
    painter.save();
    painter.scale(zoom, zoom);
    painter.setPen(QPen(FrameColor, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    // QRect's right and bottom are the last pixels inside, so 1 is added to put the frame on the
    // outer edge.
    painter.drawRect(QRectF(QPointF(rect.topLeft()), QPointF(rect.right() + 1, rect.bottom() + 1)));
    painter.restore();
}
