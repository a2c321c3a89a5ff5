#include "patch/wiringorder.h"

namespace WiringOrder {

namespace {
    // The major lines (rows for H, columns for V) run from the far end when majorDescending; along
    // a line from the far end when its index is even (odd) and the matching flag is set.
    struct CRule
    {
        bool horizontal;
        bool majorDescending;
        bool minorDescendingEven;
        bool minorDescendingOdd;
    };

    constexpr CRule Rules[Count] = {
        { true, false, false, false }, // H1: rows down, each left to right
        { true, true, false, false }, // H2: rows up, each left to right
        { true, false, true, true }, // H3: rows down, each right to left
        { true, true, true, true }, // H4: rows up, each right to left
        { true, false, false, true }, // H5: rows down, even rows left to right, odd right to left
        { true, true, true, false }, // H6: rows up, even rows right to left, odd left to right
        { true, false, true, false }, // H7: rows down, even rows right to left, odd left to right
        { true, true, false, true }, // H8: rows up, even rows left to right, odd right to left
        { false, false, false, false }, // V1: columns right, each top to bottom
        { false, false, true, true }, // V2: columns right, each bottom to top
        { false, true, false, false }, // V3: columns left, each top to bottom
        { false, true, true, true }, // V4: columns left, each bottom to top
        { false, false, false, true }, // V5: columns right, even down, odd up
        { false, false, true, false }, // V6: columns right, even up, odd down
        { false, true, true, false }, // V7: columns left, even up, odd down
        { false, true, false, true }, // V8: columns left, even down, odd up
    };
}

QString Name(int order)
{
    return QStringLiteral("%1%2")
        .arg(order < 8 ? QLatin1Char('H') : QLatin1Char('V'))
        .arg(order % 8 + 1);
}

bool Precedes(int order, int rowA, int columnA, int rowB, int columnB)
{
    if (order < 0 || order >= Count)
        return false;
    const CRule& rule = Rules[order];
    const int majorA = rule.horizontal ? rowA : columnA;
    const int majorB = rule.horizontal ? rowB : columnB;
    const int minorA = rule.horizontal ? columnA : rowA;
    const int minorB = rule.horizontal ? columnB : rowB;
    if (majorA != majorB)
        return rule.majorDescending ? majorA > majorB : majorA < majorB;
    const bool descending = majorA % 2 == 0 ? rule.minorDescendingEven : rule.minorDescendingOdd;
    return descending ? minorA > minorB : minorA < minorB;
}

}
