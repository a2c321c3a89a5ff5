#pragma once
// The main window's central widget: holds the panes, or the stand-alone page in their place.
// A window lower than the panes need scrolls them down (a small desktop, a report standing),
// never sideways, so that it fits the desktop without a pane lying over another. While the
// status bar is hidden, its room stays in this area's least height: a report that comes or
// goes never changes the window's least size, which a desktop holds the window to (a Wayland
// compositor ends a program whose maximised window grows past the room it gave), and the panes
// still have the bar's room whenever no report stands. The panes scroll by the scroll bar (the
// wheel over it too), never by the wheel turns a pane leaves unused: those would bring a fader
// under a pointer held still over the 2D view or a list, and the next turn would change it.

#include "controls/bvscrollarea.h"

class QStatusBar;

class CCentralArea : public CBVScrollArea
{
public:
    // bar: the window's status bar, hidden until a report shows it (not owned).
    explicit CCentralArea(QStatusBar* bar, QWidget* parent = nullptr);

    // Holds content in place of what was held, which goes once the event loop runs again.
    void Hold(QWidget* content);
    QWidget* Content() const { return widget(); }
    // Shows or hides the status bar, which leaves its room to this area while hidden.
    void ShowBar(bool shown);

    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keys go on to the window, whose steps editor takes them, and never scroll.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The least height the window's layout gives the bar while it shows.
    int BarHeight() const;

    QStatusBar* m_bar;
    bool m_barShown = false;
};
