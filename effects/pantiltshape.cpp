#include "effects/pantiltshape.h"

#include "base/bvverify.h"
#include "effects/framespread.h"
#include "effects/pantilteffect.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Centre = 32767.5;
// A circle wider than this is taken for a straight line: nearly collinear points would
// otherwise give centres and radii far outside any integer.
constexpr double MaxRadius = 10.0 * CPanTiltShape::MaxValue;
// Geometry results are held within this bound before they become integers.
constexpr double GeometryLimit = 1.0e8;
// More steps than any editor can ask for (10 per point); a larger product is a broken effect.
constexpr qint64 MaxSteps = 1 << 20;

int TruncBounded(double v)
{
    if (std::isnan(v))
        return 0;
    return int(std::clamp(v, -GeometryLimit, GeometryLimit));
}

int ClampValue(qint64 v)
{
    return int(std::clamp<qint64>(v, 0, CPanTiltShape::MaxValue));
}

int ClampValue(double v)
{
    return ClampValue(qint64(TruncBounded(v)));
}

// The intersection of y = m1 x + c1 and y = m2 x + c2, truncated to integers.
QPoint Intersection(double m1, double c1, double m2, double c2)
{
    const int x = TruncBounded((c2 - c1) / (m1 - m2));
    return QPoint(x, TruncBounded(m1 * x + c1));
}

} // namespace

void CPanTiltShape::Attach(CPanTiltEffect* effect)
{
    m_effect = effect;
    if (!m_effect)
        return;
    if (!m_effect->controlPan.isEmpty() && !m_effect->controlTilt.isEmpty()) {
        Rebuild();
        return;
    }
    MakeShape();
    // No figure could be made: no steps either.
    if (m_effect->controlPan.isEmpty())
        ResizeSteps();
}

void CPanTiltShape::MakeShape()
{
    if (!m_effect)
        return;
    if (m_effect->shapeKind == CPanTiltEffect::Lines)
        MakeLines();
    else if (m_effect->shapeKind == CPanTiltEffect::Curves)
        MakeCurves();
    else
        MakeRandom();
}

void CPanTiltShape::MakeLines()
{
    MakeDefault(CPanTiltEffect::Lines);
}

void CPanTiltShape::MakeCurves()
{
    MakeDefault(CPanTiltEffect::Curves);
}

// The corners of a regular polygon around the centre, the first one to the right.
void CPanTiltShape::MakeDefault(int kind)
{
    if (!m_effect || !EnoughPoints())
        return;
    const int n = m_effect->pointCount;
    m_effect->controlPan.clear();
    m_effect->controlTilt.clear();
    for (int i = 0; i < n; ++i) {
        const double a = i * 2.0 * Pi / n;
        m_effect->controlPan.append(int(std::cos(a) * Radius + Centre));
        m_effect->controlTilt.append(int(std::sin(a) * Radius + Centre));
    }
    m_effect->shapeKind = kind;
    Rebuild();
}

// A figure needs two points; a smaller count asked for keeps the points there are.
bool CPanTiltShape::EnoughPoints()
{
    if (m_effect->pointCount >= 2)
        return true;
    m_effect->pointCount = int(std::min(m_effect->controlPan.size(), m_effect->controlTilt.size()));
    return false;
}

// Points drawn at random in the square of side 2 x Radius around the centre.
void CPanTiltShape::MakeRandom()
{
    if (!m_effect || !EnoughPoints())
        return;
    m_effect->controlPan.clear();
    m_effect->controlTilt.clear();
    m_random.SeedFromClock();
    const auto randomValue = [this] {
        return int(m_random.Next() / double(CRandom15::Max) * (2 * Radius)) + 32767 - Radius;
    };
    for (int i = 0; i < m_effect->pointCount; ++i) {
        m_effect->controlPan.append(randomValue());
        m_effect->controlTilt.append(randomValue());
    }
    m_effect->shapeKind = CPanTiltEffect::Random;
    Rebuild();
}

void CPanTiltShape::Rebuild()
{
    if (!m_effect)
        return;
    ResizeSteps();
    if (m_effect->shapeKind == CPanTiltEffect::Curves)
        ComputeCurves();
    else
        ComputeLines();
}

// The point count names the control points; a caller that wrote the vectors apart from it
// leaves them out of step, which would index past their ends.
bool CPanTiltShape::SyncPointCount()
{
    const int points = int(std::min(m_effect->controlPan.size(), m_effect->controlTilt.size()));
    BV_VERIFY(m_effect->pointCount == points && m_effect->controlPan.size() == points
        && m_effect->controlTilt.size() == points)
    {
        m_effect->pointCount = points;
        m_effect->controlPan.resize(points);
        m_effect->controlTilt.resize(points);
        return false;
    }
    return true;
}

void CPanTiltShape::ResizeSteps()
{
    if (!m_effect)
        return;
    SyncPointCount();
    qint64 count = qint64(std::max(0, m_effect->precision)) * m_effect->pointCount;
    BV_VERIFY(count <= MaxSteps)
    {
        count = 0;
    }
    m_effect->stepCount = int(count);
    m_effect->stepPan.fill(0, m_effect->stepCount);
    m_effect->stepTilt.fill(0, m_effect->stepCount);
    // A start step chosen at a higher precision or on a removed point stays on the figure.
    m_effect->startStep = PositiveMod(m_effect->startStep, m_effect->stepCount);
}

QPoint CPanTiltShape::Point(int index) const
{
    const int i = PositiveMod(index, m_effect->pointCount);
    return QPoint(m_effect->controlPan[i], m_effect->controlTilt[i]);
}

void CPanTiltShape::SetStep(int index, qint64 pan, qint64 tilt)
{
    if (index < 0 || index >= m_effect->stepCount)
        return;
    m_effect->stepPan[index] = ClampValue(pan);
    m_effect->stepTilt[index] = ClampValue(tilt);
}

// Steps p x s .. p x s + p - 1 on the straight line from point s to the next one; the point
// itself is the first step of its segment.
void CPanTiltShape::FillStraight(int segment)
{
    const int p = m_effect->precision;
    const QPoint from = Point(segment);
    const QPoint to = Point(segment + 1);
    for (int j = 0; j < p; ++j) {
        SetStep(p * segment + j, from.x() + qint64(j) * (to.x() - from.x()) / p,
            from.y() + qint64(j) * (to.y() - from.y()) / p);
    }
}

void CPanTiltShape::ComputeLines()
{
    if (!m_effect || m_effect->stepCount < 1)
        return;
    for (int i = 0; i < m_effect->pointCount; ++i)
        FillStraight(i);
}

void CPanTiltShape::ComputeCurves()
{
    if (!m_effect || m_effect->stepCount < 1)
        return;
    const int n = m_effect->pointCount;
    const int p = m_effect->precision;
    m_effect->stepPan.fill(0);
    m_effect->stepTilt.fill(0);
    if (n == 2) {
        // A full circle through both points, starting at the first.
        const QPoint c = Midpoint(Point(0), Point(1));
        const double r = Distance(Point(0), c);
        const double a0 = Angle(c, Point(0), r);
        for (int j = 0; j < 2 * p; ++j) {
            const double angle = 2.0 * Pi * j / (2 * p) + a0;
            SetStep(j, TruncBounded(std::cos(angle) * r + c.x()),
                TruncBounded(std::sin(angle) * r + c.y()));
        }
    } else {
        // The segment that closes the figure first, so that a mirrored half arc of the last
        // segment is overwritten by the start of the first one.
        ArcSegment(n - 1);
        for (int s = 0; s < n - 1; ++s)
            ArcSegment(s);
    }
    FillHoles();
}

// Segment s from point s to point s + 1 along an arc whose radius is the mean of the circles
// through its neighbours; where the figure turns the other way the arc runs to the middle of
// the segment and its mirror image completes it.
void CPanTiltShape::ArcSegment(int s)
{
    const int p = m_effect->precision;
    QPoint unused;
    double r1 = Circumcircle(Point(s - 1), Point(s), Point(s + 1), unused);
    double r2 = Circumcircle(Point(s), Point(s + 1), Point(s + 2), unused);
    if (r2 == 0)
        r2 = r1;
    if (r1 == 0)
        r1 = r2;
    double radius = (std::abs(r1) + std::abs(r2)) / 2;
    if (r1 < 0)
        radius = -radius;
    const bool half = (r1 > 0 && r2 < 0) || (r1 < 0 && r2 > 0);
    const QPoint start = Point(s);
    const QPoint middle = Midpoint(Point(s), Point(s + 1));
    const QPoint end = half ? middle : Point(s + 1);
    const double samples = half ? p / 2.0 : p;
    if (half)
        radius /= 2;
    QPoint c;
    if (!ArcCentre(start, end, radius, c)) {
        FillStraight(s);
        return;
    }
    const double a = std::abs(radius);
    const double a0 = Angle(c, start, a);
    double d = Angle(c, end, a) - a0;
    if (radius > 0 && d < 0)
        d += 2 * Pi;
    if (radius < 0 && d > 0)
        d -= 2 * Pi;
    const int stepCount = m_effect->stepCount;
    for (int j = 0; j < samples; ++j) {
        const double angle = d * j / samples + a0;
        const qint64 qx = TruncBounded(std::cos(angle) * a + c.x());
        const qint64 qy = TruncBounded(std::sin(angle) * a + c.y());
        SetStep(PositiveMod(qint64(p) * s + j, stepCount), qx, qy);
        if (!half)
            continue;
        int mirror = p * (s + 1) - j;
        if (mirror < 0)
            mirror += stepCount;
        else if (mirror >= stepCount)
            mirror -= stepCount;
        SetStep(mirror, 2 * qint64(middle.x()) - qx, 2 * qint64(middle.y()) - qy);
    }
}

// A step that no sample reached (still at 0, 0) takes the mean of its neighbours.
void CPanTiltShape::FillHoles()
{
    QVector<int>& pan = m_effect->stepPan;
    QVector<int>& tilt = m_effect->stepTilt;
    const int count = m_effect->stepCount;
    for (int k = 0; k < count; ++k) {
        if (pan[k] != 0 || tilt[k] != 0)
            continue;
        const int before = PositiveMod(k - 1, count);
        const int after = PositiveMod(k + 1, count);
        pan[k] = (pan[before] + pan[after]) / 2;
        tilt[k] = (tilt[before] + tilt[after]) / 2;
    }
}

int CPanTiltShape::AddPoint(int pan, int tilt)
{
    if (!m_effect)
        return -1;
    SyncPointCount();
    pan = ClampValue(qint64(pan));
    tilt = ClampValue(qint64(tilt));
    int nearest = -1;
    int best = MaxValue;
    for (int i = 0; i < m_effect->pointCount; ++i) {
        const int dx = std::abs(pan - m_effect->controlPan[i]) / 512;
        const int dy = std::abs(tilt - m_effect->controlTilt[i]) / 512;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = i;
        }
    }
    const int index = nearest + 1;
    m_effect->controlPan.insert(index, pan);
    m_effect->controlTilt.insert(index, tilt);
    ++m_effect->pointCount;
    Rebuild();
    return index;
}

int CPanTiltShape::RemovePoint(int index)
{
    if (!m_effect)
        return -1;
    SyncPointCount();
    if (index < 0 || index >= m_effect->pointCount)
        return -1;
    m_effect->controlPan.remove(index);
    m_effect->controlTilt.remove(index);
    --m_effect->pointCount;
    Rebuild();
    return 0;
}

bool CPanTiltShape::MovePoint(int index, int pan, int tilt)
{
    if (!m_effect)
        return false;
    SyncPointCount();
    if (index < 0 || index >= m_effect->pointCount)
        return false;
    m_effect->controlPan[index] = ClampValue(qint64(pan));
    m_effect->controlTilt[index] = ClampValue(qint64(tilt));
    Rebuild();
    return true;
}

bool CPanTiltShape::Stretch(Edge edge, int value)
{
    if (!m_effect)
        return false;
    SyncPointCount();
    QVector<int>& values
        = (edge == PanMin || edge == PanMax) ? m_effect->controlPan : m_effect->controlTilt;
    if (values.isEmpty())
        return false;
    const bool towardMax = edge == PanMax || edge == TiltMax;
    // The fixed point is an extreme on the opposite edge; points level with it stay too.
    const auto [low, high] = std::minmax_element(values.cbegin(), values.cend());
    const auto anchorAt = towardMax ? low : high;
    const int anchorIndex = int(anchorAt - values.cbegin());
    const int anchor = *anchorAt;
    const int moved = towardMax ? *high : *low;
    value = ClampValue(qint64(value));
    if (moved == anchor || (towardMax ? value <= anchor : value >= anchor))
        return false;
    // The product first, so that the moved extreme lands exactly on the new value.
    for (int i = 0; i < values.size(); ++i) {
        if (i != anchorIndex)
            values[i] = ClampValue(
                anchor + double(values[i] - anchor) * (value - anchor) / (moved - anchor));
    }
    Rebuild();
    return true;
}

void CPanTiltShape::MovePath(int deltaPan, int deltaTilt)
{
    if (!m_effect)
        return;
    SyncPointCount();
    if (m_effect->pointCount < 1)
        return;
    const auto move = [](QVector<int>& values, int delta) {
        const auto [low, high] = std::minmax_element(values.cbegin(), values.cend());
        delta = int(std::clamp<qint64>(delta, -qint64(*low), qint64(MaxValue) - *high));
        for (int& v : values)
            v = ClampValue(qint64(v) + delta);
    };
    move(m_effect->controlPan, deltaPan);
    move(m_effect->controlTilt, deltaTilt);
    Rebuild();
}

QPoint CPanTiltShape::Midpoint(QPoint a, QPoint b)
{
    return QPoint(TruncBounded((double(a.x()) - b.x()) * 0.5 + b.x()),
        TruncBounded((double(a.y()) - b.y()) * 0.5 + b.y()));
}

double CPanTiltShape::Distance(QPoint a, QPoint b)
{
    return std::hypot(double(a.x()) - b.x(), double(a.y()) - b.y());
}

double CPanTiltShape::Angle(QPoint centre, QPoint p, double r)
{
    if (r == 0)
        return 0;
    const double c = std::clamp((double(p.x()) - centre.x()) / r, -1.0, 1.0);
    const double a = std::acos(c);
    return p.y() < centre.y() ? 2 * Pi - a : a;
}

bool CPanTiltShape::Bisector(QPoint a, QPoint b, double& slope, double& intercept)
{
    if (a.y() == b.y())
        return false;
    const QPoint m = Midpoint(a, b);
    slope = (double(b.x()) - a.x()) / (double(a.y()) - b.y());
    intercept = m.y() - m.x() * slope;
    return true;
}

double CPanTiltShape::Circumcircle(QPoint p1, QPoint p2, QPoint p3, QPoint& centre)
{
    if (p1 == p2)
        return 0;
    const qint64 turn
        = qint64(p2.x() - p1.x()) * (p3.y() - p1.y()) - qint64(p2.y() - p1.y()) * (p3.x() - p1.x());
    if (turn == 0)
        return 0;
    struct Line
    {
        bool exists;
        double m = 0;
        double c = 0;
    };
    Line b12 {}, b23 {}, b13 {};
    b12.exists = Bisector(p1, p2, b12.m, b12.c);
    b23.exists = Bisector(p2, p3, b23.m, b23.c);
    b13.exists = Bisector(p1, p3, b13.m, b13.c);
    bool found = false;
    // Each later pair that meets replaces the centre found before.
    for (const auto& [first, second] :
        { std::pair { &b12, &b23 }, std::pair { &b12, &b13 }, std::pair { &b23, &b13 } }) {
        if (first->exists && second->exists && first->m != second->m) {
            centre = Intersection(first->m, first->c, second->m, second->c);
            found = true;
        }
    }
    if (!found)
        return 0;
    const double r = Distance(centre, p1);
    if (r > MaxRadius)
        return 0;
    return turn > 0 ? r : -r;
}

bool CPanTiltShape::ArcCentre(QPoint start, QPoint end, double radius, QPoint& centre)
{
    if (radius == 0 || std::isnan(radius))
        return false;
    const QPoint m = Midpoint(start, end);
    const double d = Distance(start, end);
    const double hsq = radius * radius - d * d / 4;
    if (hsq <= 0)
        return false;
    const double h = std::sqrt(hsq);
    if (start.y() == end.y()) {
        const bool below
            = (radius > 0 && start.x() > end.x()) || (radius < 0 && start.x() < end.x());
        centre = QPoint(m.x(), TruncBounded(below ? m.y() - h : m.y() + h));
        return true;
    }
    double slope = 0;
    double intercept = 0;
    Bisector(start, end, slope, intercept);
    double o = std::cos(std::atan(slope)) * h;
    if (start.y() < slope * start.x() + intercept)
        o = -o;
    if (radius < 0)
        o = -o;
    const int x = TruncBounded(m.x() + o);
    centre = QPoint(x, TruncBounded(x * slope + intercept));
    return true;
}
