#pragma once
// The RGBW colour editor: a colour wheel with a value bar, a slider and an activation toggle per
// component, an automatic-white check box, a row of standard colours and a row of saved ones.
// In CMY form the R, G and B controls show and take 255 minus the component; the colour itself
// stays RGB.

#include <QWidget>

class CColorCircle;
class CColorPreset;
class CSettings;
class CPresetModeCtrl;
class CSliderCtrl;
class QCheckBox;

class CColorPicker : public QWidget
{
    Q_OBJECT

public:
    // The height the picker needs whole; the palettes' strip is no lower.
    static constexpr int MinimumHeight = 238;

    // Without sliders the picker is a large wheel, with a W slider beside it when withWhite.
    // settings keeps the saved colours and the automatic-white choice (not owned); without
    // settings the saved row starts white and nothing is kept.
    CColorPicker(
        bool withSliders, bool cmy, bool withWhite, CSettings* settings, QWidget* parent = nullptr);

    CColorCircle* Wheel() const { return m_wheel; }
    // Component 0 red, 1 green, 2 blue, 3 white; null where the form has none.
    CSliderCtrl* Control(int component) const;
    CPresetModeCtrl* Toggle(int component) const;
    QCheckBox* AutoWhiteBox() const { return m_autoWhite; }
    CColorPreset* StandardRow() const { return m_standardRow; }
    CColorPreset* SavedRow() const { return m_savedRow; }
    CSettings* Settings() const { return m_settings; }

    // Shows or hides the W control of a picker built with white.
    void ShowWhite(bool show);
    void RetranslateUi();
    // Copies the saved colours of the settings into the saved row.
    void LoadPresets();
    // Every colour change of the wheel that is not silent.
    void NotifyColor(int r, int g, int b, int w);

signals:
    void colorChanged(unsigned char r, unsigned char g, unsigned char b, unsigned char w);
    void modeChanged(int component, bool on);

public slots:
    void OnRValueChanged(int value);
    void OnGValueChanged(int value);
    void OnBValueChanged(int value);
    void OnWValueChanged(int value);
    void OnCheckWChanAuto(int state);
    void OnRModeChanged(bool on);
    void OnGModeChanged(bool on);
    void OnBModeChanged(bool on);
    void OnWModeChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildWithSliders();
    void BuildWheelOnly();
    CSliderCtrl* MakeControl(int component, bool wide);
    // The form's usual width with or without its W slider, wider where the layout needs more.
    void FitWidth(bool whiteShown);
    void ConnectControls();
    void ApplyAutoWhite(bool automatic);
    // The kept automatic-white choice; off without settings.
    bool AutoWhiteSetting() const;
    void OnComponentChanged(int component, int value);
    void OnComponentModeChanged(int component, bool on);

    CColorCircle* m_wheel = nullptr;
    CSliderCtrl* m_controls[4] = {};
    CPresetModeCtrl* m_toggles[4] = {};
    QCheckBox* m_autoWhite = nullptr;
    CColorPreset* m_standardRow = nullptr;
    CColorPreset* m_savedRow = nullptr;
    CSettings* m_settings; // not owned: the main window's; null when nothing is kept
    bool m_cmy;
    bool m_white;
};
