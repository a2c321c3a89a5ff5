#pragma once
// The mouse wheel turned over a point of a shown window as the window system delivers it: the
// event goes to the window's QWindow, where Qt picks the widget under the point, and whatever
// that widget leaves unused travels on to its parents (an event sent to a widget stops there).
// And what the wheel could change without meaning to: the values of a window's controls.

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QStringList>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <cstdlib>

namespace BVTest {

// Turns the wheel `notches` notches (downwards; upwards for a negative count) over `at`, in the
// coordinates of the top-level widget `window`, the pointer held still.
inline void TurnWheel(QWidget& window, const QPoint& at, int notches)
{
    QWindow* handle = window.windowHandle();
    if (!handle)
        qFatal("the window is not shown");
    const QPoint angle(0, notches < 0 ? 120 : -120);
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        QWheelEvent wheel(QPointF(at), QPointF(window.mapToGlobal(at)), QPoint(), angle,
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the platform's events come: sendEvent would take the mark off.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QCoreApplication::instance()->notify(handle, &wheel);
        QCoreApplication::processEvents();
    }
}

// Whether the widget is a control whose value the wheel changes: a slider (not a scroll bar),
// a spin box or a combo box.
inline bool TakesValue(const QWidget* widget)
{
    return (qobject_cast<const QAbstractSlider*>(widget)
               && !qobject_cast<const QScrollBar*>(widget))
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget);
}

// The value every such control under `root` shows, one line each, named by its class and its
// place among them.
inline QStringList ControlValues(const QWidget& root)
{
    QStringList values;
    for (const QWidget* control : root.findChildren<QWidget*>()) {
        QString value;
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
            value = spin->text();
        else if (const auto* combo = qobject_cast<const QComboBox*>(control))
            value = combo->currentText();
        else if (TakesValue(control))
            value = QString::number(static_cast<const QAbstractSlider*>(control)->value());
        else
            continue;
        values << QStringLiteral("%1 %2: %3")
                      .arg(QLatin1String(control->metaObject()->className()))
                      .arg(values.size())
                      .arg(value);
    }
    return values;
}

}
