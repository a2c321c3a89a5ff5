#include "shows/schedule.h"

#include "core/scene.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace Schedule;
using namespace TimeScale;

namespace {

// The starts of one schedule, laid out against the shown range.
class COccurrenceList
{
public:
    COccurrenceList(const CScene& scene, const CShownRange& shown)
        : m_shown(shown)
    {
        const CSaTrigger& trigger = scene.SaTrigger();
        // A scene that loops for ever plays until another one takes over.
        if (scene.LoopCount() != 0)
            m_playTime = scene.PlayTimeWithFade();
        if (trigger.repeat && trigger.repeatTime.isValid())
            m_repeat = (trigger.repeatTime.hour() * 3600 + trigger.repeatTime.minute() * 60) * 1000;
        if (trigger.endSet)
            m_end = MomentOf(trigger.endDate, trigger.endTime);
    }

    // The occurrences of a schedule starting at start: once, or every repeat interval until
    // the last moment shown or the schedule's end.
    void AddRun(qint64 start)
    {
        if (m_repeat <= 0) {
            Add(start, !m_playTime);
            return;
        }
        if (!RepeatsOneByOne()) {
            Add(start, true);
            return;
        }
        // Starts whose play ends before the shown range draw nothing: skip them at once.
        qint64 next = start;
        if (start + *m_playTime < m_shown.first)
            next += (m_shown.first - *m_playTime - start) / m_repeat * m_repeat;
        for (; next <= m_shown.last && (!m_end || next < *m_end); next += m_repeat)
            Add(next, false);
    }

    // A run for a ticked weekday. When the interval divides a day, the repeats of a later
    // weekday fall on those of the first run, which already go on to the last date shown:
    // they are laid out once.
    void AddWeekdayRun(qint64 start)
    {
        if (m_alignedRunAdded)
            return;
        AddRun(start);
        m_alignedRunAdded = RepeatsOneByOne() && MsPerDay % m_repeat == 0;
    }

    QList<COccurrence> Take() { return std::move(m_occurrences); }

private:
    // Repeats are drawn one by one unless the scene plays past the next repeat (or for
    // ever), or the repeats fall within one pixel: then it is one unlimited band.
    bool RepeatsOneByOne() const
    {
        return m_repeat > 0 && m_playTime && *m_playTime < m_repeat
            && m_repeat > m_shown.secondsPerPixel * 1000;
    }

    void Add(qint64 start, bool unlimited)
    {
        COccurrence occurrence { start, 0, unlimited };
        if (!unlimited)
            occurrence.end = start + m_playTime.value_or(0);
        if (m_end) {
            occurrence.end = unlimited ? *m_end : std::min(occurrence.end, *m_end);
            occurrence.unlimited = false;
        }
        if (occurrence.start > m_shown.last)
            return;
        if (!occurrence.unlimited && occurrence.end < m_shown.first)
            return;
        m_occurrences.append(occurrence);
    }

    const CShownRange& m_shown;
    std::optional<qint64> m_playTime; // none: the scene loops for ever
    qint64 m_repeat = 0; // ms, 0 without repeat
    std::optional<qint64> m_end;
    bool m_alignedRunAdded = false;
    QList<COccurrence> m_occurrences;
};

bool AnyDay(const CSaTrigger& trigger)
{
    return std::any_of(
        std::begin(trigger.days), std::end(trigger.days), [](bool on) { return on; });
}

CSpan SpanOf(const COccurrence& occurrence, const CTimeScale& scale, CValueMapping& mapping)
{
    qint64 startValue = mapping.Value(occurrence.start);
    // The day level draws what started on an earlier date from its own midnight.
    if (scale.Level() == DayLevel)
        startValue = std::max<qint64>(startValue, 0);
    CSpan span;
    span.left = scale.PixelOfValue(startValue);
    span.right = occurrence.unlimited ? scale.Right()
                                      : scale.PixelOfValue(mapping.Value(occurrence.end)) - 1;
    span.right = std::max(span.right, span.left);
    return span;
}

bool StrictlyInside(const CSpan& span, qint64 x)
{
    return span.left < x && x <= span.right;
}

bool StartsBefore(const CSpan& span, qint64 x)
{
    return span.left < x;
}

// Cuts the last segment that holds x. Only segments starting before x can hold it; when the
// list is in order of start (one run, or a start per date) the search begins at the last of
// those.
void CutLastHolding(QList<CSpan>& segments, qint64 x, bool inOrder)
{
    qsizetype i = segments.size() - 1;
    if (inOrder) {
        const auto end = std::lower_bound(segments.cbegin(), segments.cend(), x, StartsBefore);
        i = (end - segments.cbegin()) - 1;
    }
    // Read through at() so that a list nothing is cut from is never copied or allocated.
    for (; i >= 0; --i) {
        if (StrictlyInside(segments.at(i), x)) {
            segments[i].right = x - 1;
            return;
        }
    }
}

// A band without an end keeps its first further segment; the later ones that begin past
// another band's start and past that first segment are dropped: in a list in order of start,
// all of its tail from the first such segment.
void DropSegmentsAfter(QList<CSpan>& segments, qint64 x, bool inOrder)
{
    if (segments.size() < 2)
        return;
    const qint64 limit = std::max(x, segments.constFirst().right);
    if (inOrder) {
        const auto from = std::upper_bound(segments.cbegin() + 1, segments.cend(), limit,
            [](qint64 value, const CSpan& span) { return value < span.left; });
        if (from != segments.cend())
            segments.erase(from, segments.cend());
        return;
    }
    for (qsizetype i = segments.size() - 1; i >= 1; --i) {
        if (segments.at(i).left > limit)
            segments.removeAt(i);
    }
}

} // namespace

bool Schedule::operator==(const CSpan& a, const CSpan& b)
{
    return a.left == b.left && a.right == b.right;
}

CShownRange Schedule::ShownRange(const CTimeScale& scale)
{
    CShownRange shown;
    shown.first = scale.MomentAtPixel(0);
    shown.last = scale.MomentAtPixel(scale.Right() + 1) - 1;
    if (scale.Level() == DayLevel) {
        shown.firstDate = scale.Date();
        shown.lastDate = scale.Date().addDays(1);
        shown.dateLimits = false;
    } else {
        shown.firstDate = DateOfMoment(shown.first);
        shown.lastDate = DateOfMoment(shown.last);
    }
    shown.secondsPerPixel = scale.SecondsPerPixel();
    return shown;
}

QList<COccurrence> Schedule::ScheduleOccurrences(const CScene& scene, const CShownRange& shown)
{
    const CSaTrigger& trigger = scene.SaTrigger();
    // Dates from a file may be missing: such a schedule is not drawn.
    if (!scene.HasValidSchedule() || !trigger.startDate.isValid()
        || (trigger.endSet && !trigger.endDate.isValid()))
        return {};
    COccurrenceList list(scene, shown);
    if (!AnyDay(trigger)) {
        list.AddRun(MomentOf(trigger.startDate, trigger.startTime));
        return list.Take();
    }
    QDate from = shown.firstDate;
    QDate to = shown.lastDate;
    if (shown.dateLimits) {
        from = std::max(from, trigger.startDate);
        if (trigger.endSet)
            to = std::min(to, trigger.endDate);
    }
    if (!from.isValid() || !to.isValid())
        return {};
    for (QDate date = from; date <= to; date = date.addDays(1)) {
        if (trigger.days[date.dayOfWeek() % 7])
            list.AddWeekdayRun(MomentOf(date, trigger.startTime));
    }
    return list.Take();
}

QList<CScheduleBand> Schedule::ScheduleBands(const QList<CScene*>& scenes, const CTimeScale& scale)
{
    const CShownRange shown = ShownRange(scale);
    CValueMapping mapping(scale.Level(), scale.Date());
    QList<CScheduleBand> bands;
    for (qsizetype i = 0; i < scenes.size(); ++i) {
        if (!scenes[i])
            continue;
        const QList<COccurrence> occurrences = ScheduleOccurrences(*scenes[i], shown);
        if (occurrences.isEmpty())
            continue;
        CScheduleBand band;
        band.scene = scenes[i];
        band.colorIndex = int(i);
        band.endSet = scenes[i]->SaTrigger().endSet;
        band.span = SpanOf(occurrences.first(), scale, mapping);
        band.segments.reserve(occurrences.size() - 1);
        for (qsizetype k = 1; k < occurrences.size(); ++k)
            band.segments.append(SpanOf(occurrences[k], scale, mapping));
        bands.append(std::move(band));
    }
    TrimOverlaps(bands);
    return bands;
}

void Schedule::TrimOverlaps(QList<CScheduleBand>& bands)
{
    // Trimming moves ends only: the starts stay as they were laid out.
    std::vector<qint64> starts;
    starts.reserve(size_t(bands.size()));
    for (const CScheduleBand& band : std::as_const(bands))
        starts.push_back(band.span.left);
    for (size_t b = 0; b < starts.size(); ++b) {
        CScheduleBand& band = bands[qsizetype(b)];
        // Dropping segments keeps their order; cutting moves ends only.
        const bool inOrder = std::is_sorted(band.segments.cbegin(), band.segments.cend(),
            [](const CSpan& a, const CSpan& b) { return a.left < b.left; });
        for (size_t other = 0; other < starts.size() && !band.segments.isEmpty(); ++other) {
            if (other == b)
                continue;
            if (!band.endSet)
                DropSegmentsAfter(band.segments, starts[other], inOrder);
            CutLastHolding(band.segments, starts[other], inOrder);
        }
        for (size_t other = 0; other < starts.size(); ++other) {
            if (other != b && StrictlyInside(band.span, starts[other]))
                band.span.right = starts[other] - 1;
        }
    }
}

QRect Schedule::SpanRect(const CSpan& span, int scaleWidth, int height)
{
    const int left = int(std::clamp<qint64>(span.left, -1, scaleWidth));
    const int right = int(std::clamp<qint64>(span.right, -1, scaleWidth));
    return QRect(QPoint(left, 0), QPoint(right, height - 1));
}

QRect Schedule::NameRect(const QRect& bandRect, int nameWidth, int lineWidth)
{
    if (bandRect.width() <= NamedBandWidth)
        return QRect();
    const QRect inside = bandRect.adjusted(NameMargin, 0, -NameMargin, 0);
    if (inside.left() + nameWidth <= lineWidth - NameMargin)
        return inside;
    // The edge would cut the name: it goes before the start, where the line has room for it.
    const QRect before(
        bandRect.left() - NameMargin - nameWidth, bandRect.top(), nameWidth, bandRect.height());
    return before.left() >= 0 ? before : inside;
}
