#pragma once
// An icon list of colours: single colours, or the standard table of 42. The picker of the
// colour tab recolours the current item through SetCurrentColor.

#include "controls/presetslist.h"

class CColorsList : public CPresetsList
{
    Q_OBJECT
public:
    CColorsList(int iconSize, bool standardColors, QWidget* parent = nullptr);

    virtual void AddColor(const QColor& color);
    virtual void SetCurrentColor(const QColor& color);

    QPixmap DragPicture(const QPixmap& picture, QPoint& hotSpot) const override;
    // A 48 x 48 picture of one colour, or of two side by side.
    static QPixmap ColorPicture(const QColor& color);
    static QPixmap HalfColorPicture(const QColor& color1, const QColor& color2);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};
