#pragma once
// Stands in for the presets window until the palettes are built: the themed placeholder,
// holding the palettes' colour panel, a colour picker that the colour effect editors edit
// their colours with, up while every selected fixture has colour and while the effects window
// asks for it; and the 8- and 16-bit pan/tilt palettes, one of them up while every selected
// fixture has pan/tilt (16 bits when some have fine channels), away during a pan/tilt effect.

#include "app/placeholderwnd.h"
#include "effects/effectshost.h"

class CColorPicker;
class CPanTiltWnd;
class CProjectDoc;

class CPresetsStandIn : public CPlaceholderWnd, public CPalettePanels
{
    Q_OBJECT

public:
    explicit CPresetsStandIn(QWidget* parent = nullptr);

    // The document the pan/tilt palettes aim the selection in (not owned).
    void SetDocument(CProjectDoc* document);

    // The selection changed: the colour panel follows whether every selected fixture has
    // colour.
    void SyncTouched(const CProjectDoc& document);
    bool PanTiltPanelShown() const { return !m_panTiltHidden; }
    // The pan/tilt palette standing in the window, null when none is.
    CPanTiltWnd* PanTiltPanel() const;
    CPanTiltWnd* PanTiltPalette(bool sixteenBit) const { return m_panTilt[sixteenBit ? 1 : 0]; }

    // CPalettePanels
    CColorPicker* ColorPanel() const override;
    void ShowColorPanel() override;
    void HideColorPanel() override;
    void ShowPanTiltPanel() override;
    void HidePanTiltPanel() override;

private:
    void ShowPanTilt();
    void ReadPanTilt(const CProjectDoc& document);

    CColorPicker* m_picker; // a child
    CPanTiltWnd* m_panTilt[2]; // children: 8 and 16 bits
    CPanTiltWnd* m_shownPanTilt = nullptr; // the one the selection calls for
    CProjectDoc* m_document = nullptr;
    bool m_panTiltHidden = false;
};
