#pragma once
// The one half-colour item: two colours side by side, recoloured through its selector.

#include "controls/colorslist.h"

class CHalfColorList : public CColorsList
{
    Q_OBJECT
public:
    explicit CHalfColorList(QWidget* parent = nullptr);

    // Hands the colour to the selector, which recolours its chosen half.
    void SetCurrentColor(const QColor& color) override;

signals:
    void currentColorChanged(const QColor& color);

public slots:
    void OnColorsChanged(const QColor& color1, const QColor& color2);
};

// The look shared by the two half-colour lists: one 48-pixel item in an 80 x 80 frameless box
// on the theme colour.
void SetupHalfColorList(CPresetsList& list);
