#pragma once
// Stands in for the presets window until the palettes are built: the themed placeholder,
// holding the palettes' colour panel, a colour picker that the colour effect editors edit
// their colours with. It is up while every selected fixture has colour, and while the effects
// window asks for it.

#include "app/placeholderwnd.h"
#include "effects/effectshost.h"

class CColorPicker;
class CProjectDoc;

class CPresetsStandIn : public CPlaceholderWnd, public CPalettePanels
{
    Q_OBJECT

public:
    explicit CPresetsStandIn(QWidget* parent = nullptr);

    // The selection changed: the colour panel follows whether every selected fixture has
    // colour.
    void SyncTouched(const CProjectDoc& document);
    bool PanTiltPanelShown() const { return !m_panTiltHidden; }

    // CPalettePanels
    CColorPicker* ColorPanel() const override;
    void ShowColorPanel() override;
    void HideColorPanel() override;
    // There is no pan/tilt panel yet: only whether it would be shown is kept.
    void ShowPanTiltPanel() override { m_panTiltHidden = false; }
    void HidePanTiltPanel() override { m_panTiltHidden = true; }

private:
    CColorPicker* m_picker; // a child
    bool m_panTiltHidden = false;
};
