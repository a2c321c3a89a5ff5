#pragma once
// The sequencer editor: a palette chased over the selected beams, or over the pixels of the
// selected LED matrix, in one of five patterns, with its preview strip or grid. Every change
// of a control recomputes the effect and resumes the preview.

#include "effects/effectwnd.h"

class CColorChooser;
class CSliderCtrl;
class CTrichroEffect;
class CTrichroPreviewWnd;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLayout;
class QPushButton;

class CTrichroEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CTrichroEffectWnd(const CEffectContext& context, QWidget* parent);

    void PreviewTick(int ms) override;

    // The parts, for the effects window's tests and for the other colour editors' previews.
    CTrichroEffect* Effect() const { return m_effect; }
    CTrichroPreviewWnd* Preview() const { return m_preview; }
    QComboBox* ModeBox() const { return m_modeBox; }
    QPushButton* DirectionButton() const { return m_directionButton; }
    CSliderCtrl* NumberControl() const { return m_numberControl; }
    CSliderCtrl* SizeControl() const { return m_sizeControl; }
    CSliderCtrl* SpeedControl() const { return m_speedControl; }
    CSliderCtrl* IntensityControl() const { return m_intensityControl; }
    QCheckBox* FadeBox() const { return m_fadeBox; }
    QCheckBox* LoopBox() const { return m_loopBox; }
    QCheckBox* ContinueBox() const { return m_continueBox; }
    CColorChooser* Chooser() const { return m_chooser; }

public slots:
    void OnComboChanged(int mode);
    void OnNumValueChanged(int value);
    void OnSizeValueChanged(int value);
    void OnSpeedValueChanged(int value);
    void OnIntensityChanged(int value);
    void OnCheckFade(int state);
    void OnCheckComeBack(int state);
    void OnCheckContinue(int state);
    void OnSwitchDirection();
    void OnColorChanged(unsigned char r, unsigned char g, unsigned char b, unsigned char w);
    void OnSelColorChanged(int index);

private:
    void BindEffect();
    void BuildPage();
    QGroupBox* Group(int title, QLayout* content);
    QWidget* ParametersPage();
    QWidget* PropertiesPage();
    void ConnectControls();
    void SetControlsByMode(int mode);
    void ShowDirection();
    // Stop, compute, resume: what most controls do.
    void Regenerate();

    CTrichroEffect* m_effect = nullptr; // owned by the generator
    CTrichroPreviewWnd* m_preview = nullptr;
    bool m_settingColor = false;
    bool m_updatingControls = false;
    QComboBox* m_modeBox = nullptr;
    QPushButton* m_directionButton = nullptr;
    CSliderCtrl* m_numberControl = nullptr;
    CSliderCtrl* m_sizeControl = nullptr;
    CSliderCtrl* m_speedControl = nullptr;
    CSliderCtrl* m_intensityControl = nullptr;
    QCheckBox* m_fadeBox = nullptr;
    QCheckBox* m_loopBox = nullptr;
    QCheckBox* m_continueBox = nullptr;
    CColorChooser* m_chooser = nullptr;
};
