#pragma once
// Where the stand-alone buttons picture draws the interface's ten front-panel buttons and
// their name boxes, and which button a point falls on. Buttons 0 to 4 form the top row and
// 5 to 9 the bottom row, left to right: 40 x 40 pixels at a pitch of 60, each with a 60 x 20
// name box under it, the 300 x 120 block centred in the widget and the outer name boxes
// stretched to the widget's edges.

#include <QPoint>
#include <QRect>
#include <array>

struct CSaButtonsGeometry
{
    static constexpr int ButtonCount = 10;

    std::array<QRect, ButtonCount> buttons;
    std::array<QRect, ButtonCount> nameBoxes;

    // The button whose rectangle holds the point, edges included; -1 between the buttons
    // and on the name boxes.
    int ButtonAt(const QPoint& point) const;
};

// The layout for the widget's rectangle (its rect(), at 0, 0).
CSaButtonsGeometry SaButtonsGeometry(const QRect& rect);
