/*
 * Builds the layouts the options pages share. Passing the widget to the layout's constructor
 * installs the layout and makes the widget its owner; the widget must not have a layout yet, as Qt
 * does not install a second one.
 */
#include "options/pagelayout.h"

#include "base/uitext.h"
#include "options/optionstexts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int PageSpacing = 4;
}

QVBoxLayout* PageColumn(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PageSpacing);
    return column;
}

QVBoxLayout* GroupColumn(QGroupBox* group)
{
    auto* column = new QVBoxLayout(group);
    SetGroupMargins(column);
    return column;
}

QHBoxLayout* GroupRow(QGroupBox* group)
{
    auto* row = new QHBoxLayout(group);
    SetGroupMargins(row);
    return row;
}

void SetGroupMargins(QLayout* layout)
{
    layout->setContentsMargins(6, 2, 6, 6);
}
