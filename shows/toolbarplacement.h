#pragma once
// The tool bars of the editing windows: their actions, and where a window puts its tool bar beside
// its table, by the main window's position code: 0 above and 1 below the table (horizontal), 2 and
// 5 left of it, any other code right of it (vertical, kept as 3).

#include <QList>

class QAction;
class QGridLayout;
class QIcon;
class QObject;
class QString;
class QToolBar;
class QWidget;

// Places both in the grid unless the code equals the stored one; returns the code to store.
// A stored code below 0 means they were never placed.
int PlaceToolBar(QGridLayout& grid, QToolBar& toolBar, QWidget& table, int code, int stored);

// Takes the largest icons (32, 24 or 16 px) with which every action shows in `length` pixels
// along the tool bar: a low window on a small screen shows smaller icons rather than hiding
// actions behind the extension button.
void FitToolBarIcons(QToolBar& toolBar, int length);
// The height a window with a vertical tool bar keeps at the least: its actions at 16-px icons
// (0 for a horizontal tool bar). The icon size is left as it was.
int ToolBarMinimumHeight(QToolBar& toolBar);

// An icon of the tool bars, ":/BVProject/Images/Icons/<name>.png".
QIcon ToolIcon(const QString& name);
// A tool-bar action, disabled, named so that it can be found by its name.
QAction* MakeToolAction(QObject* parent, const QString& name, const QString& icon);
// The action of that name; null when none is.
QAction* FindAction(const QList<QAction*>& actions, const QString& name);
