#pragma once
// The room a pane of the main window takes from the panes beside it while it shows something
// larger than it is: the nearest splitter of the given orientation among its parents gives it
// (a vertical splitter height, a horizontal one width), each other pane down to its own least
// size, and has it back afterwards. The widgets that ask for room in one pane of a splitter
// share what it took: it holds what the neediest of them asks. What was taken follows the
// window's resizes as the splitter shares them out, so that it goes back whole at any size;
// once the user drags the splitter, the sizes the user set stand until the content of a widget
// that asks changes.

#include <Qt>
#include <memory>

class CPaneAccount;
class QSplitter;
class QWidget;

class CPaneRoom
{
public:
    // pane: the widget that grows, whose owner keeps this (not owned).
    CPaneRoom(QWidget* pane, Qt::Orientation orientation);
    ~CPaneRoom();
    CPaneRoom(const CPaneRoom&) = delete;
    CPaneRoom& operator=(const CPaneRoom&) = delete;

    // What the other panes can give; 0 where no splitter of the orientation holds the pane.
    int Spare() const;
    // What the splitter's pane that holds this pane took from the others, for all that ask in
    // it.
    int Taken();
    // The pane's content changed and needs `extra` pixels beyond the room it has without what
    // was taken: the other panes give what it lacks, the first ones first, as far as they can,
    // and have back what no widget of the pane needs any longer; 0 asks for nothing.
    void Hold(int extra);
    void GiveBack() { Hold(0); }
    // The window was resized: the same as Hold, unless the user dragged the splitter since this
    // pane's last Hold.
    void Follow(int extra);

private:
    // The nearest splitter of the orientation among the pane's parents, and the index of the
    // splitter's pane that holds it; null where there is none.
    QSplitter* Splitter(int* index) const;
    // The account of the splitter's pane that holds this pane, joined on the way; null where
    // no splitter holds it.
    CPaneAccount* Account();

    QWidget* m_pane;
    Qt::Orientation m_orientation;
    std::shared_ptr<CPaneAccount> m_account; // shared with the others that ask in that pane
};
