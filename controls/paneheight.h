#pragma once
// The height a pane of the main window takes from the panes above or below it while it shows
// something higher than it is: the nearest vertical splitter among its parents gives it, each
// other pane down to its own least height, and has it back afterwards unless the user has moved
// the splitter meanwhile.

#include <QList>
#include <QPointer>

class QSplitter;
class QWidget;

class CPaneHeight
{
public:
    // pane: the widget that grows, whose owner keeps this (not owned).
    explicit CPaneHeight(QWidget* pane);

    // What the other panes can give; 0 where no vertical splitter holds the pane.
    int Spare() const;
    // Takes up to `missing` pixels from the other panes, the first ones first; a later take
    // adds to what the splitter has not been given back yet.
    void Take(int missing);
    // Gives back what was taken, unless the splitter was moved since.
    void GiveBack();

private:
    // The nearest vertical splitter among the pane's parents, and the index of the splitter's
    // pane that holds it; null where there is none.
    QSplitter* Splitter(int* index) const;
    // What each pane of the splitter can give: none for the pane at index.
    static QList<int> SpareByPane(const QSplitter& splitter, int index);

    QWidget* m_pane;
    QPointer<QSplitter> m_splitter; // the splitter that gave height, until it has it back
    QList<int> m_before; // its sizes before the first take
    QList<int> m_grown; // its sizes after the last take
};
