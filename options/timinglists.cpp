/*
 * Builds the timing lists in one pass over the codes from 0 to 255, adding text and code together
 * so that both stay index-aligned.
 */
#include "options/timinglists.h"

namespace {
constexpr int LastCode = 255;
constexpr int FirstMarkCode = 85;

void Append(CTimingList& list, const QString& item, int code)
{
    list.items << item;
    list.codes << quint8(code);
}
}

int CTimingList::IndexOfCode(quint8 code) const
{
    return int(codes.indexOf(code));
}

// The interface's own formulas, in double precision and truncated toward zero.
CTimingLists BuildTimingLists()
{
    CTimingLists lists;
    int lastBreak = -1;
    int lastMark = -1;
    for (int n = 0; n <= LastCode; ++n) {
        const int breakUs = int(n * 0.7 + 90.0);
        // Neighbouring codes can truncate to the same time: 0 and 1 both give 90 (90.7 cut), so
        // only 0 is listed, and 2 gives 91.
        if (breakUs != lastBreak) {
            Append(lists.breakTime, QStringLiteral("%1 µs").arg(breakUs), n);
            lastBreak = breakUs;
        }
        if (n >= FirstMarkCode) {
            const int markUs = int((n - FirstMarkCode) * 1.33 + 20.0);
            if (markUs != lastMark) {
                Append(lists.markAfterBreak, QStringLiteral("%1 µs").arg(markUs), n);
                lastMark = markUs;
            }
        }
        const int periodMs = 25 + 2 * n;
        // The period is odd: 25 to 39 are all listed (codes 0 to 7), then only multiples of five,
        // from 45 at code 10.
        if (periodMs <= 40 || periodMs % 5 == 0)
            Append(lists.period, QStringLiteral("%1 ms").arg(periodMs), n);
        Append(lists.delay, QString::number(n + 1), n);
    }
    return lists;
}
