#pragma once
// The figure engine of the pan/tilt effect: makes the control points of a figure (a regular
// polygon, or random points) and computes the steps between them, straight or along arcs. The
// effect generator holds one and binds it to its pan/tilt effect; the pan/tilt pad edits the
// points through it (pick, add, remove, drag, stretch or move the whole figure).
//
// Values are pan/tilt positions 0..65535; a point is (pan, tilt) as (x, y).

#include "effects/random15.h"

#include <QPoint>

class CPanTiltEffect;

class CPanTiltShape
{
public:
    static constexpr int MaxValue = 65535;
    // Radius of the default figures and half side of the random square, around the centre.
    static constexpr int Radius = 21845;

    // Binds an effect (not owned: the generator owns it), or none. An effect without control
    // points gets the figure of its shape kind; otherwise its steps are recomputed.
    void Attach(CPanTiltEffect* effect);
    CPanTiltEffect* Effect() const { return m_effect; }

    // The figure of the effect's shape kind (Lines, Curves, else Random) with the effect's
    // point count, replacing the control points; nothing happens with fewer than 2 points.
    void MakeShape();
    void MakeLines();
    void MakeCurves();
    void MakeRandom();

    // Recomputes the step count and the steps from the control points: arcs for Curves,
    // straight lines otherwise.
    void Rebuild();
    // Step count = precision x point count, both step vectors zeroed to that length.
    void ResizeSteps();
    void ComputeLines();
    void ComputeCurves();

    // Inserts a point after the nearest control point and recomputes the steps; returns the
    // new point's index, -1 without an effect.
    int AddPoint(int pan, int tilt);
    // Removes a control point and recomputes the steps; 0, or -1 for a bad index or no effect.
    int RemovePoint(int index);
    // Moves a control point (values clamped) and recomputes the steps.
    bool MovePoint(int index, int pan, int tilt);

    // Stretches the figure on one axis so that its extreme on the given edge reaches `value`,
    // keeping the opposite extreme point fixed. Refused (false, nothing changes) when the
    // figure is flat on that axis or `value` does not lie beyond the fixed point.
    enum Edge { PanMin, PanMax, TiltMin, TiltMax };
    bool Stretch(Edge edge, int value);
    // Moves every control point by the same amount, held so that the figure stays in range.
    void MovePath(int deltaPan, int deltaTilt);

    // The source of random figures; seeded from the clock's millisecond on every MakeRandom.
    CRandom15& Random() { return m_random; }

    // Geometry on integer points, computed in double precision.
    static QPoint Midpoint(QPoint a, QPoint b);
    static double Distance(QPoint a, QPoint b);
    // The angle of p seen from centre, 0..2 pi; 0 when r is 0.
    static double Angle(QPoint centre, QPoint p, double r);
    // The perpendicular bisector of ab as y = slope x + intercept; false when a.y = b.y.
    static bool Bisector(QPoint a, QPoint b, double& slope, double& intercept);
    // The radius of the circle through three points, signed by their turn; 0 when two points
    // coincide, the points are (nearly) collinear or no centre is found.
    static double Circumcircle(QPoint p1, QPoint p2, QPoint p3, QPoint& centre);
    // The centre of an arc of the signed radius from start to end; false when there is none.
    static bool ArcCentre(QPoint start, QPoint end, double radius, QPoint& centre);

private:
    void MakeDefault(int kind);
    bool EnoughPoints();
    bool SyncPointCount();
    void FillStraight(int segment);
    void ArcSegment(int segment);
    void FillHoles();
    void SetStep(int index, qint64 pan, qint64 tilt);
    QPoint Point(int index) const;

    CPanTiltEffect* m_effect = nullptr; // not owned
    CRandom15 m_random;
};
