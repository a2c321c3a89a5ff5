#pragma once
// The palette of the theme colour. The main window applies it to its windows, and every dialog
// takes it from the widget it opens over, so a widget finds the theme colour in its own palette.

#include <QPalette>

class QWidget;

QPalette ThemePalette(const QColor& theme);
// The theme palette for a window opened over parent, with the theme colour parent shows; the
// default theme colour without a parent.
QPalette ThemePalette(const QWidget* parent);
// The theme colour a widget shows: the window colour of the theme palette it inherits.
QColor ThemeColor(const QWidget& widget);
