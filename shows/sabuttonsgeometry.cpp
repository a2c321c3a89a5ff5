/*
 * Lays out the buttons and name boxes for a widget's size and finds the button under a point.
 */
#include "shows/sabuttonsgeometry.h"

int CSaButtonsGeometry::ButtonAt(const QPoint& point) const
{
    for (int i = 0; i < ButtonCount; ++i) {
        if (buttons[i].contains(point))
            return i;
    }
    return -1;
}

CSaButtonsGeometry SaButtonsGeometry(const QRect& rect)
{
    constexpr int Rows = 2;
    constexpr int Columns = CSaButtonsGeometry::ButtonCount / Rows;
    // Integer division truncates towards zero, also for a widget smaller than the block.
    const int x0 = (rect.right() - rect.left() - 299) / 2 + 10;
    // A 320 x 120 widget gives x0 = 20 and y0 = 0, so button 7 (row 1, column 2) starts at 140,
    // 60.
    const int y0 = (rect.bottom() - rect.top() - 119) / 2;
    CSaButtonsGeometry geometry;
    for (int row = 0; row < Rows; ++row) {
        const int top = y0 + 60 * row;
        for (int column = 0; column < Columns; ++column) {
            const int x = x0 + 60 * column;
            const int i = row * Columns + column;
            // Both corners belong to a QRect, so x to x + 39 is 40 pixels.
            geometry.buttons[i] = QRect(QPoint(x, top), QPoint(x + 39, top + 39));
            geometry.nameBoxes[i] = QRect(QPoint(x - 10, top + 40), QPoint(x + 49, top + 59));
        }
        geometry.nameBoxes[row * Columns].setLeft(rect.left());
        geometry.nameBoxes[row * Columns + Columns - 1].setRight(rect.right());
    }
    return geometry;
}
