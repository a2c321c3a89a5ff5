#pragma once
// Draws a slider as a flat 16-pixel track with a picture for the handle; everything else as the
// application's style does.

#include <QProxyStyle>

class CWideSliderStyle : public QProxyStyle
{
    Q_OBJECT

public:
    CWideSliderStyle() = default;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
        QPainter* painter, const QWidget* widget = nullptr) const override;
};
