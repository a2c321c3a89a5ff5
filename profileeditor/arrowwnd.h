#pragma once
// The strip beside the preset rows with a vertical arrow from the lowest range to the highest.

#include <QWidget>

class CArrowWnd : public QWidget
{
    Q_OBJECT
public:
    explicit CArrowWnd(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
