#include "core/matrix.h"

#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

QRect BeamExtent(const CProfile& profile, int w, int h)
{
    if (profile.beams.empty())
        return QRect(QPoint(0, 0), QPoint(w - 1, h - 1));
    return QRect(QPoint(0, 0),
        QPoint(
            int((profile.beamExtentX + 1.0f) * w) - 1, int((profile.beamExtentY + 1.0f) * h) - 1));
}

CMatrix::CMatrix(CProjectProfile* profile, int identifier, int columns, int rows, C2DItem* item)
    : identifier(identifier)
    , columns(columns)
    , rows(rows)
    , item(item)
    , profile(profile)
{
    UpdateCellSize();
}

CMatrix::CMatrix(CProjectProfile* profile, int identifier, int columns, int rows, bool drawPicture,
    const QPoint& position)
    : identifier(identifier)
    , columns(columns)
    , rows(rows)
    , drawPicture(drawPicture)
    , x(position.x())
    , y(position.y())
    , profile(profile)
{
    UpdateCellSize();
}

void CMatrix::UpdateCellSize()
{
    if (profile && profile->beams.size() >= 2) {
        const QRect extent = BeamExtent(*profile, 100, 100);
        pixelWidth = extent.width() * columns / 100;
        pixelHeight = extent.height() * rows / 100;
    } else {
        pixelWidth = columns;
        pixelHeight = rows;
    }
}

void CMatrix::AddMember(CPatchFixture* fixture)
{
    QRect cell(0, 0, UnitsPerBeam, UnitsPerBeam);
    if (profile)
        cell = BeamExtent(*profile, UnitsPerBeam, UnitsPerBeam);
    cell.moveTopLeft(QPoint(fixture->x, fixture->y));
    members.append(fixture);
    cells.append(cell);
}

bool CMatrix::RemoveMember(const CPatchFixture* fixture)
{
    const int index = members.indexOf(fixture);
    if (index < 0)
        return false;
    members.removeAt(index);
    if (index < cells.size())
        cells.removeAt(index);
    return true;
}

QPoint CMatrix::MemberCell(const CPatchFixture* fixture) const
{
    const int index = members.indexOf(fixture);
    if (index < 0 || index >= cells.size())
        return QPoint(0, 0);
    return cells[index].topLeft();
}

int CMatrix::GridIndexOf(int member) const
{
    if (member < 0 || member >= cells.size())
        return -1;
    const QRect& cell = cells[member];
    const int w = cell.width();
    const int h = cell.height();
    if (w <= 0 || h <= 0)
        return -1;
    return columns * cell.top() / h + cell.left() / w;
}

void CMatrix::SortMembers()
{
    if (members.isEmpty() || members.size() != cells.size())
        return;
    for (int k = 0; k < members.size(); ++k)
        members[k]->spareNumber = GridIndexOf(k);
    QList<CPatchFixture*> sortedMembers;
    QList<QRect> sortedCells;
    for (int k = 0; k < members.size(); ++k) {
        const int grid = members[k]->spareNumber;
        int at = 0;
        while (at < sortedMembers.size() && sortedMembers[at]->spareNumber <= grid)
            ++at;
        sortedMembers.insert(at, members[k]);
        sortedCells.insert(at, cells[k]);
    }
    members = sortedMembers;
    cells = sortedCells;
}
