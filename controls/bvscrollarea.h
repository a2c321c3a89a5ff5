#pragma once
// A scroll area that never scrolls by the mouse wheel turned over its content: the wheel goes on
// to the parent. It scrolls by its scroll bars (the wheel over them too), so that a wheel turned
// with the pointer held still never brings a fader or a box under the pointer to change it.

#include <QScrollArea>

class CBVScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit CBVScrollArea(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
