#pragma once
// Where an editing window puts its tool bar beside its table, by the main window's position
// code: 0 above and 1 below the table (horizontal), 2 and 5 left of it, any other code right
// of it (vertical, kept as 3).

class QGridLayout;
class QToolBar;
class QWidget;

// Places both in the grid unless the code equals the stored one; returns the code to store.
// A stored code below 0 means they were never placed.
int PlaceToolBar(QGridLayout& grid, QToolBar& toolBar, QWidget& table, int code, int stored);
