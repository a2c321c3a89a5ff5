#pragma once
// The one automatic half-colour item: its two colours are taken from the neighbouring colour
// presets when it is placed, so the picker does not recolour it.

#include "controls/colorslist.h"

class CHalfColorAutoList : public CColorsList
{
    Q_OBJECT
public:
    explicit CHalfColorAutoList(QWidget* parent = nullptr);

    void SetCurrentColor(const QColor&) override { }
};
