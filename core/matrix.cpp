/*
 * Keeps the fixtures of a grid with their cells and turns a member into a pixel of the effect
 * picture. The grid and the profile's beams give the picture its size, which is worked out again
 * when either is replaced. Members and cells are two lists changed in step, so one index serves
 * both. With fewer than two beams, PixelIndex reads the number that SortMembers stores in the
 * fixture, so SortMembers has to run again after the grid, the members or their cells change.
 */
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
    // The limit is far inside qint64, so a cell's edge can be added to the result without
    // overflow.
    constexpr double limit = 1e15;
    if (std::isnan(value))
        return 0;
    return qint64(std::clamp(value, -limit, limit));
}

// trunc((extent + 1) * size), held inside what a rectangle can take: beam positions come from
// files.
int ScaledExtent(float extent, int size)
{
    // An extent of 1.5 with size 20 gives 50. The lower bound of 1 keeps the rectangle from being
    // empty.
    const double scaled = (double(extent) + 1.0) * size;
    return int(std::clamp(scaled, 1.0, double(std::numeric_limits<int>::max() / 2)));
}
}

QRect BeamExtent(const CProfile& profile, int w, int h)
{
    if (profile.Beams().empty())
        return QRect(QPoint(0, 0), QPoint(w - 1, h - 1));
    // A QRect made from two points includes both, hence the -1: an extent of 50 ends at 49 and is
    // 50 wide.
    return QRect(QPoint(0, 0),
        QPoint(ScaledExtent(profile.BeamExtentX(), w) - 1,
            ScaledExtent(profile.BeamExtentY(), h) - 1));
}

CMatrix::CMatrix(CProjectProfile* profile, int identifier, int columns, int rows)
    : m_identifier(identifier)
    , m_columns(columns)
    , m_rows(rows)
    , m_profile(profile)
{
    UpdateCellSize();
}

CMatrix::CMatrix(CProjectProfile* profile, int identifier, int columns, int rows, bool drawPicture,
    const QPoint& position)
    : m_identifier(identifier)
    , m_columns(columns)
    , m_rows(rows)
    , m_drawPicture(drawPicture)
    , m_x(position.x())
    , m_y(position.y())
    , m_profile(profile)
{
    UpdateCellSize();
}

void CMatrix::SetGrid(int columns, int rows)
{
    m_columns = columns;
    m_rows = rows;
    UpdateCellSize();
}

void CMatrix::SetPosition(const QPoint& topLeft)
{
    m_x = topLeft.x();
    m_y = topLeft.y();
}

void CMatrix::SetProfile(CProjectProfile* profile)
{
    m_profile = profile;
    UpdateCellSize();
}

void CMatrix::UpdateCellSize()
{
    if (m_profile && m_profile->Beams().size() >= 2) {
        // Measuring with 100 units per beam step keeps two decimals of the extent in integer
        // arithmetic: an X extent of 1 gives a width of 200, so 10 columns make 20 pixels. With
        // fewer than two beams each grid cell is one pixel.
        const QRect extent = BeamExtent(*m_profile, 100, 100);
        m_pixelWidth = int(std::min<qint64>(qint64(extent.width()) * m_columns / 100, INT_MAX));
        m_pixelHeight = int(std::min<qint64>(qint64(extent.height()) * m_rows / 100, INT_MAX));
    } else {
        m_pixelWidth = m_columns;
        m_pixelHeight = m_rows;
    }
}

void CMatrix::AddMember(CPatchFixture* fixture)
{
    QRect cell(0, 0, UnitsPerBeam, UnitsPerBeam);
    if (m_profile)
        cell = BeamExtent(*m_profile, UnitsPerBeam, UnitsPerBeam);
    // Moving the corner keeps the size just worked out; the fixture's position is taken as matrix
    // units unchanged.
    cell.moveTopLeft(QPoint(fixture->X(), fixture->Y()));
    AddMember(fixture, cell);
}

void CMatrix::AddMember(CPatchFixture* fixture, const QRect& cell)
{
    m_members.append(fixture);
    m_cells.append(cell);
}

bool CMatrix::RemoveMember(const CPatchFixture* fixture)
{
    // AddMember accepts a fixture twice, and one call here takes out only the first entry.
    const int index = m_members.indexOf(fixture);
    if (index < 0)
        return false;
    m_members.removeAt(index);
    if (index < m_cells.size())
        m_cells.removeAt(index);
    return true;
}

void CMatrix::ClearMembers()
{
    m_members.clear();
    m_cells.clear();
}

bool CMatrix::SetCell(int member, const QRect& cell)
{
    if (member < 0 || member >= m_cells.size())
        return false;
    m_cells[member] = cell;
    return true;
}

QPoint CMatrix::MemberCell(const CPatchFixture* fixture) const
{
    const int index = m_members.indexOf(fixture);
    // (0, 0) is also a valid cell position, so the result cannot tell whether the fixture is a
    // member.
    if (index < 0 || index >= m_cells.size())
        return QPoint(0, 0);
    return m_cells[index].topLeft();
}

int CMatrix::GridIndexOf(int member) const
{
    if (member < 0 || member >= m_cells.size())
        return -1;
    const QRect& cell = m_cells[member];
    const int w = cell.width();
    const int h = cell.height();
    if (w <= 0 || h <= 0)
        return -1;
    // Row-major: a 20 x 20 cell at (40, 20) in a grid of 10 columns gives 10 * 20 / 20 + 40 / 20 =
    // 12.
    const qint64 index = qint64(m_columns) * cell.top() / h + cell.left() / w;
    return int(std::clamp<qint64>(index, INT_MIN, INT_MAX));
}

void CMatrix::SortMembers()
{
    if (m_members.isEmpty() || m_members.size() != m_cells.size())
        return;
    // The index goes into the fixture, not into a local list, because PixelIndex reads it from
    // there later.
    for (int k = 0; k < m_members.size(); ++k)
        m_members[k]->SetSpareNumber(GridIndexOf(k));
    QList<CPatchFixture*> sortedMembers;
    QList<QRect> sortedCells;
    for (int k = 0; k < m_members.size(); ++k) {
        const int grid = m_members[k]->SpareNumber();
        int at = 0;
        // Passing over equal indexes keeps their former order: members at 3, 1, 3 become 1, 3, 3
        // with the two 3s as they were.
        while (at < sortedMembers.size() && sortedMembers[at]->SpareNumber() <= grid)
            ++at;
        sortedMembers.insert(at, m_members[k]);
        sortedCells.insert(at, m_cells[k]);
    }
    m_members = sortedMembers;
    m_cells = sortedCells;
}

int CMatrix::PixelIndex(int member, const CProfileChannel* channel) const
{
    if (member < 0 || member >= m_members.size() || member >= m_cells.size() || m_pixelWidth <= 0
        || m_pixelHeight <= 0)
        return -1;
    const qint64 pixelCount = qint64(m_pixelWidth) * m_pixelHeight;
    qint64 index = 0;
    if (!m_profile || m_profile->Beams().size() < 2) {
        // One pixel per cell here, so the stored grid index is already the pixel index.
        index = m_members[member]->SpareNumber();
    } else {
        // Beam indexes are stored as signed bytes; one naming no beam of the m_profile means beam
        // 0.
        int beam = channel && !channel->Beams().isEmpty() ? int(qint8(channel->Beams()[0])) : 0;
        if (beam < 0 || beam >= int(m_profile->Beams().size()))
            beam = 0;
        const CBeamPosition& position = m_profile->Beams()[size_t(beam)];
        const QRect& cell = m_cells[member];
        // A cell with its left edge at 40 and a beam at x = 1 gives (40 + 20) / 20 = column 3;
        // rows work the same way.
        const qint64 column
            = (cell.left() + TruncatedUnits(double(UnitsPerBeam) * position.x)) / UnitsPerBeam;
        const qint64 row
            = (cell.top() + TruncatedUnits(double(UnitsPerBeam) * position.y)) / UnitsPerBeam;
        // Row and column are held separately, so a beam past the right edge stays in its own row
        // and does not run into the next. Row 1, column 3 in a picture 20 wide is pixel 23.
        index = std::clamp<qint64>(row, 0, m_pixelHeight - 1) * m_pixelWidth
            + std::clamp<qint64>(column, 0, m_pixelWidth - 1);
    }
    // Grid indexes come from m_cells read from files: off the grid they still name a pixel.
    return int(std::clamp<qint64>(index, 0, std::min<qint64>(pixelCount - 1, INT_MAX)));
}
