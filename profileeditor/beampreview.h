#pragma once
// The small 2D canvas of the profile tab that shows one numbered item per beam, placed by its
// top-left corner in pixels, and lets the user move them. The 2D view's canvas implements it
// (patch/fixturesview.h) and the 2D view hands it to the add-fixtures dialog; without one
// CBeamPreviewWnd stands in.

#include <QList>
#include <QPoint>

class QWidget;

class CBeamPreview
{
public:
    virtual ~CBeamPreview() = default;

    virtual QWidget* Widget() = 0;
    // Removes and deletes every item and repaints.
    virtual void ClearItems() = 0;
    // Adds an item of a drawing shape (0 Rect, 1 Circle, 2 Hexa, 3 Triangle) showing number.
    virtual void AddItem(int shape, int number, const QPoint& topLeft) = 0;
    // The items' top-left corners, in the order they were added.
    virtual QList<QPoint> ItemPositions() const = 0;
    // Sizes the canvas to hold its items.
    virtual void SizeToItems() = 0;
};
