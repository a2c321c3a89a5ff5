#include "core/matrix.h"

#include "profiles/patchfixture.h"
#include "profiles/profilechannel.h"
#include "profiles/projectprofile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {
// trunc(value), held where integer arithmetic on it cannot overflow; NaN counts as 0.
qint64 TruncatedUnits(double value)
{
    constexpr double limit = 1e15;
    if (std::isnan(value))
        return 0;
    return qint64(std::clamp(value, -limit, limit));
}

// trunc((extent + 1) * size), held inside what a rectangle can take: beam positions come from
// files.
int ScaledExtent(float extent, int size)
{
    const double scaled = (double(extent) + 1.0) * size;
    return int(std::clamp(scaled, 1.0, double(std::numeric_limits<int>::max() / 2)));
}
}

QRect BeamExtent(const CProfile& profile, int w, int h)
{
    if (profile.beams.empty())
        return QRect(QPoint(0, 0), QPoint(w - 1, h - 1));
    return QRect(QPoint(0, 0),
        QPoint(ScaledExtent(profile.beamExtentX, w) - 1, ScaledExtent(profile.beamExtentY, h) - 1));
}

CMatrix::CMatrix(CProjectProfile* profile, int identifier, int columns, int rows)
    : identifier(identifier)
    , columns(columns)
    , rows(rows)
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
        pixelWidth = int(std::min<qint64>(qint64(extent.width()) * columns / 100, INT_MAX));
        pixelHeight = int(std::min<qint64>(qint64(extent.height()) * rows / 100, INT_MAX));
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
    const qint64 index = qint64(columns) * cell.top() / h + cell.left() / w;
    return int(std::clamp<qint64>(index, INT_MIN, INT_MAX));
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

int CMatrix::PixelIndex(int member, const CProfileChannel* channel) const
{
    if (member < 0 || member >= members.size() || member >= cells.size() || pixelWidth <= 0
        || pixelHeight <= 0)
        return -1;
    const qint64 pixelCount = qint64(pixelWidth) * pixelHeight;
    qint64 index = 0;
    if (!profile || profile->beams.size() < 2) {
        index = members[member]->spareNumber;
    } else {
        // Beam indexes are stored as signed bytes; one naming no beam of the profile means beam 0.
        int beam = channel && !channel->beams.isEmpty() ? int(qint8(channel->beams[0])) : 0;
        if (beam < 0 || beam >= int(profile->beams.size()))
            beam = 0;
        const CBeamPosition& position = profile->beams[size_t(beam)];
        const QRect& cell = cells[member];
        const qint64 column
            = (cell.left() + TruncatedUnits(double(UnitsPerBeam) * position.x)) / UnitsPerBeam;
        const qint64 row
            = (cell.top() + TruncatedUnits(double(UnitsPerBeam) * position.y)) / UnitsPerBeam;
        index = std::clamp<qint64>(row, 0, pixelHeight - 1) * pixelWidth
            + std::clamp<qint64>(column, 0, pixelWidth - 1);
    }
    // Grid indexes come from cells read from files: off the grid they still name a pixel.
    return int(std::clamp<qint64>(index, 0, std::min<qint64>(pixelCount - 1, INT_MAX)));
}
