#pragma once
// A scroll area that never scrolls by the mouse wheel: the wheel goes on to the parent.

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
