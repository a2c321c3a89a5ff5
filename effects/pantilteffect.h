#pragma once
// A figure that moving heads follow in pan/tilt space: 2 to 10 control points joined by
// straight lines or arcs, sampled into precision steps per point; every step is a 16-bit pan
// and tilt (0..65535), played one per frame for the time per step.

#include "effects/effect.h"

#include <QVector>

class CPanTiltEffect : public CEffect
{
public:
    enum Shape { Random = 0, Lines = 1, Curves = 2 };

    CPanTiltEffect(int count, bool sixteenBit);

    // The step that track `track` shows at frame `frame` (0..stepCount-1): the first frame of
    // the first track shows the start step, the direction flag runs the figure backwards, and
    // the phase lags every track behind the previous one by phase percent of the figure.
    // -1 when the figure has no steps.
    int StepOfFrame(int frame, int track = 0) const;

    int shapeKind = Lines;
    int startStep = 0; // kept within 0..stepCount-1 by the shape engine
    int pointCount = 4;
    int stepCount = 8; // precision x point count
    int precision = 2; // steps per control point
    int timePerStep = 1000; // ms each frame lasts
    quint8 direction = 0; // set: the figure runs backwards
    QVector<int> controlPan;
    QVector<int> controlTilt;
    QVector<int> stepPan;
    QVector<int> stepTilt;
};
