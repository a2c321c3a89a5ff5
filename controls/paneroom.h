#pragma once
// The room a pane of the main window takes from the panes beside it while it shows something
// larger than it is: the nearest splitter of the given orientation among its parents gives it
// (a vertical splitter height, a horizontal one width), each other pane down to its own least
// size, and has it back afterwards unless the user has moved the splitter meanwhile.

#include <QList>
#include <QPointer>

class QSplitter;
class QWidget;

class CPaneRoom
{
public:
    // pane: the widget that grows, whose owner keeps this (not owned).
    CPaneRoom(QWidget* pane, Qt::Orientation orientation);

    // What the other panes can give; 0 where no splitter of the orientation holds the pane.
    int Spare() const;
    // Takes up to `missing` pixels from the other panes, the first ones first; a later take
    // adds to what the splitter has not been given back yet.
    void Take(int missing);
    // Gives back what was taken, unless the splitter was moved since.
    void GiveBack();

private:
    // The nearest splitter of the orientation among the pane's parents, and the index of the
    // splitter's pane that holds it; null where there is none.
    QSplitter* Splitter(int* index) const;
    // What each pane of the splitter can give: none for the pane at index.
    QList<int> SpareByPane(const QSplitter& splitter, int index) const;
    // The extent of a size along the orientation.
    int Along(const QSize& size) const;

    QWidget* m_pane;
    Qt::Orientation m_orientation;
    QPointer<QSplitter> m_splitter; // the splitter that gave room, until it has it back
    QList<int> m_before; // its sizes before the first take
    QList<int> m_grown; // its sizes after the last take
};
