#pragma once
// The clock schedules of the memory scenes laid out on the time scale: when each start of a
// schedule plays (its occurrences), the bands the time line fills for them in the scenes'
// colours, and the trimming of bands where another scene's start takes over.

#include "shows/timescale.h"

#include <QList>
#include <QRect>

class CScene;

namespace Schedule {

// What the time line shows: the moments at the scale's edges, the dates whose weekday starts
// are drawn, and the scale's resolution.
struct CShownRange
{
    qint64 first = 0; // moment at the left edge
    qint64 last = 0; // last moment of the right edge's pixel
    QDate firstDate;
    QDate lastDate;
    bool dateLimits = true; // weekday starts stay within the scene's start and end dates
    double secondsPerPixel = 0;
};
// The day level shows its date and the next, whatever a scene's dates.
CShownRange ShownRange(const CTimeScale& scale);

// One start of a scene, as moments (see TimeScale::MomentOf). An unlimited one plays on to
// the right edge: the scene loops for ever, or repeats faster than it plays or than a pixel.
struct COccurrence
{
    qint64 start = 0;
    qint64 end = 0; // cut at the schedule's end when it has one
    bool unlimited = false;
};
// The occurrences of a scene's clock schedule that reach into the shown range: one start, a
// start on each ticked weekday, or the repeats of either; none for a schedule that is not
// valid or whose dates are unset.
QList<COccurrence> ScheduleOccurrences(const CScene& scene, const CShownRange& shown);

// Pixels of the scale, both ends included; beyond its edges for occurrences off-scale.
struct CSpan
{
    qint64 left = 0;
    qint64 right = 0;
};
bool operator==(const CSpan& a, const CSpan& b);

struct CScheduleBand
{
    const CScene* scene = nullptr; // not owned: a scene of the document's list
    int colorIndex = -1; // the scene's position in the scene list (SceneColorByIndex)
    bool endSet = false; // the scene's schedule has an end
    CSpan span; // the first occurrence shown
    QList<CSpan> segments; // the further ones
};

// The bands of the scenes with a valid schedule, in list order, trimmed: the time line fills
// them in this order, so that later bands lie over earlier ones.
QList<CScheduleBand> ScheduleBands(const QList<CScene*>& scenes, const CTimeScale& scale);
// Cuts each band and its segments one pixel before another band's start that lies inside
// them; a band without an end also drops the further segments past such a start.
void TrimOverlaps(QList<CScheduleBand>& bands);

// The rectangle the time line fills for a span: its whole height, kept a pixel past the
// scale's edges.
QRect SpanRect(const CSpan& span, int scaleWidth, int height);

constexpr int NameMargin = 4;
constexpr int NamedBandWidth = 30; // a narrower band is left without its scene's name

// Where the time line writes a scene's name of nameWidth pixels for a band filled over
// bandRect, the name clipped to it: inside the band from its start, or, for a name the line's
// right edge would cut, ending just left of the start; empty for a band too narrow to be named.
QRect NameRect(const QRect& bandRect, int nameWidth, int lineWidth);

} // namespace Schedule
