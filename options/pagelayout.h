#pragma once
// How the options pages lay out: a column of group boxes filling the page, each group's
// controls close under its title.

class QGroupBox;
class QHBoxLayout;
class QLayout;
class QVBoxLayout;
class QWidget;

// The page's column, without a margin of its own: the dialog gives the room around it.
QVBoxLayout* PageColumn(QWidget* page);
// A group's controls in a column or a row, 6, 2, 6, 6 from its edges.
QVBoxLayout* GroupColumn(QGroupBox* group);
QHBoxLayout* GroupRow(QGroupBox* group);
void SetGroupMargins(QLayout* layout);

namespace OptionsText {
}
