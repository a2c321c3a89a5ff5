#pragma once
// What the two direction pickers share: hit zones tested in order, and their pictures.

#include <QRect>

class QWidget;

struct CDirectionZone
{
    QRect rect; // inclusive corners
    int direction;
};

// The direction of the first zone that holds the point, or -1 for none.
template <size_t N> int DirectionInZones(const CDirectionZone (&zones)[N], const QPoint& point)
{
    for (const CDirectionZone& zone : zones) {
        if (zone.rect.contains(point))
            return zone.direction;
    }
    return -1;
}

// Draws ":/BVProject/Images/Directions/<name>.png" over the widget.
void PaintDirectionPicture(QWidget* widget, const char* name);
