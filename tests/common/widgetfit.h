#pragma once
// Whether a window's controls have room for what they show at the font in use: a control
// narrower or lower than it needs clips its text, and a window smaller than its layout's
// minimum draws controls over each other.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

namespace WidgetFit {

inline QString Describe(const QWidget* widget)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        text = box->title();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
            text.left(30));
}

// "what at left, top to right, bottom of width x height": a rectangle that leaves the shown one.
inline QString OutsideOf(const QString& what, const QRect& at, const QRect& shown)
{
    return QStringLiteral("%1 at %2, %3 to %4, %5 of %6 x %7")
        .arg(what)
        .arg(at.left())
        .arg(at.top())
        .arg(at.right())
        .arg(at.bottom())
        .arg(shown.width())
        .arg(shown.height());
}

// The size a control needs not to clip what it shows; an empty size where nothing is clipped
// whatever its size (pictures, lists, custom drawing).
inline QSize Needed(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return QSize();
        if (label->wordWrap())
            return QSize(0, label->heightForWidth(label->width()));
        return label->minimumSizeHint();
    }
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget)) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            if (button->text().isEmpty())
                return QSize(0, 0);
        }
        return widget->sizeHint();
    }
    if (qobject_cast<const QLineEdit*>(widget))
        return QSize(0, widget->sizeHint().height());
    if (qobject_cast<const QGroupBox*>(widget))
        return widget->minimumSizeHint();
    return QSize();
}

// A line for a widget smaller than its layout needs, whose controls then lie over each other;
// empty when it is not.
inline QString SmallerThanLayout(const QWidget* widget)
{
    const QLayout* layout = widget->layout();
    const QSize minimum = layout ? layout->totalMinimumSize() : QSize();
    if (!layout || (widget->width() >= minimum.width() && widget->height() >= minimum.height()))
        return QString();
    return QStringLiteral("%1 is %2 x %3, its layout needs %4 x %5")
        .arg(Describe(widget))
        .arg(widget->width())
        .arg(widget->height())
        .arg(minimum.width())
        .arg(minimum.height());
}

// One line per clipped control of the shown window, and one for a window smaller than its
// layout needs; empty when everything fits.
inline QStringList Clipped(const QWidget* window)
{
    QStringList problems;
    if (const QString smaller = SmallerThanLayout(window); !smaller.isEmpty())
        problems << smaller;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window) || child->isWindow())
            continue;
        // The editor inside a spin box or combo box is checked through its box.
        if (qobject_cast<const QAbstractSpinBox*>(child->parentWidget())
            || qobject_cast<const QComboBox*>(child->parentWidget()))
            continue;
        const QSize needed = Needed(child);
        if (!needed.isValid())
            continue;
        if (child->width() < needed.width() || child->height() < needed.height()) {
            problems << QStringLiteral("%1 is %2 x %3, needs %4 x %5")
                            .arg(Describe(child))
                            .arg(child->width())
                            .arg(child->height())
                            .arg(needed.width())
                            .arg(needed.height());
        }
    }
    return problems;
}

// One line per scroll bar a scroll area needs to show all of its widget, and one per button or
// box of that widget which the area's edges cut or hide; empty when the widget shows whole.
// With mayScrollDown, a vertical scroll bar is allowed while it hides no button or box.
inline QStringList CutByScrollArea(const QScrollArea* area, bool mayScrollDown = false)
{
    QStringList problems;
    const QWidget* widget = area->widget();
    if (area->horizontalScrollBar()->maximum() > 0)
        problems << QStringLiteral("%1 scrolls sideways: %2 wide in %3")
                        .arg(Describe(widget))
                        .arg(widget->width())
                        .arg(area->viewport()->width());
    if (!mayScrollDown && area->verticalScrollBar()->maximum() > 0)
        problems << QStringLiteral("%1 scrolls down: %2 high in %3")
                        .arg(Describe(widget))
                        .arg(widget->height())
                        .arg(area->viewport()->height());
    const QRect shown = area->viewport()->rect();
    for (const QWidget* child : widget->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(widget)
            || !(qobject_cast<const QAbstractButton*>(child)
                || qobject_cast<const QComboBox*>(child)
                || qobject_cast<const QAbstractSpinBox*>(child)))
            continue;
        const QRect at(child->mapTo(area->viewport(), QPoint(0, 0)), child->size());
        if (!shown.contains(at))
            problems << OutsideOf(Describe(child), at, shown);
    }
    return problems;
}

// One line per shown item of a list that the list's edges cut or hide; empty when every item
// shows whole.
inline QStringList CutItems(const QListWidget* list)
{
    QStringList problems;
    const QRect shown = list->viewport()->rect();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        const QRect at = list->visualItemRect(item);
        if (!item->isHidden() && !shown.contains(at))
            problems << OutsideOf(QStringLiteral("item \"%1\"").arg(item->text()), at, shown);
    }
    return problems;
}

}
