#pragma once
// The small makers the parts of the stand-alone page build their controls with.

#include "base/dialogservice.h"
#include "base/dmxbank.h"
#include "base/uitext.h"
#include "base/uitextnames.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace SaPageWidgets {

constexpr int CalendarWidth = 240;
constexpr int CalendarHeight = 156;
constexpr int UniverseCount = CDmxBank::UniverseCount;

inline QString Label(int text)
{
    return UiText(text) + " :";
}

template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QLabel* RightLabel(QWidget* parent, const char* name)
{
    auto* label = Named(new QLabel(parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

inline QComboBox* NumberList(
    QWidget* parent, const char* name, int first, int last, bool emptyFirst)
{
    auto* list = Named(new QComboBox(parent), name);
    if (emptyFirst)
        list->addItem(QString());
    for (int n = first; n <= last; ++n)
        list->addItem(n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n));
    return list;
}

inline QComboBox* UniverseList(QWidget* parent, const char* name)
{
    auto* list = Named(new QComboBox(parent), name);
    for (int u = 1; u <= UniverseCount; ++u)
        list->addItem(QStringLiteral("U%1").arg(u));
    return list;
}

inline QCalendarWidget* Calendar(QWidget* parent, const char* name)
{
    auto* calendar = Named(new QCalendarWidget(parent), name);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Larger where the font needs it: at 240 x 156 the system font squashed the days.
    calendar->setFixedSize(
        QSize(CalendarWidth, CalendarHeight).expandedTo(calendar->minimumSizeHint()));
    return calendar;
}

// A warning box for a text, none for an empty one.
inline void Warn(QWidget* parent, const QString& text)
{
    if (!text.isEmpty())
        Dialogs().Message(parent, CDialogService::Warning, UiText(Txt::Warning), text);
}

// The spacing of the page's grids: as set, or tighter on a small screen.
inline int Spacing(bool compact)
{
    return compact ? 4 : 8;
}

// A group's grid: its spacing and margins as set, or tighter on a small screen.
inline void SetGroupGrid(QGridLayout* grid, bool compact)
{
    grid->setSpacing(Spacing(compact));
    if (compact)
        grid->setContentsMargins(4, 0, 4, 2);
    else
        grid->setContentsMargins(6, 2, 6, 6);
}

inline QGridLayout* GroupGrid()
{
    auto* grid = new QGridLayout;
    SetGroupGrid(grid, false);
    return grid;
}

// The grid at the left of the group, a stretch after it.
inline void SetGridLeft(QGroupBox* group, QGridLayout* grid)
{
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(grid);
    row->addStretch();
}

}
