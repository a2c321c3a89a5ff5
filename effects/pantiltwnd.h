#pragma once
// The pan/tilt control: the pad, coarse sliders X and Y (and fine sliders µX, µY in 16-bit
// mode) and the pan and tilt activation toggles. As a palette (no generator) it also holds ten
// stored positions and a "Center" button, and every change is reported by posChanged for the
// owner to apply to the selection. In the pan/tilt effect editor (with the generator) the pad
// edits the effect's figure, the picked point goes to the selected fixtures at once, and the
// preview plays the figure on them from the editor's tick.

#include "base/clock.h"

#include <QWidget>

class CEffectGenerator;
class CPanTiltGrid;
class CPosPreset;
class CPresetModeCtrl;
class CProjectDoc;
class CSettings;
class CSliderCtrl;
class QBoxLayout;
class QPushButton;

class CPanTiltWnd : public QWidget
{
    Q_OBJECT

public:
    // document: where a picked point is applied and the preview writes (the edit bank); the
    // palette leaves it null and applies what posChanged reports. settings: where the palette
    // keeps its stored positions; without settings they start at 0 and nothing is kept.
    CPanTiltWnd(bool sixteenBit, CEffectGenerator* generator, QWidget* parent,
        CProjectDoc* document = nullptr, CSettings* settings = nullptr);

    // Shows the values and, unless silenced by SetPosition, reports them.
    void SetValues(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    // The same, always reported, without the slider controls' own change signals.
    void SyncValues(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    // The pad and the controls take the values; silent: nothing is reported (the palettes
    // show the selection's levels).
    void SetPosition(uchar pan, uchar tilt, uchar panFine, uchar tiltFine, bool silent);
    // The toggles' states: 0 active, 1 inactive, 2 mixed.
    void SetModes(int pan, int tilt);
    // The toggles hidden and the sliders full height, or the toggles shown (programs).
    void HideModes();
    void ShowModes();
    // The ten stored positions from the settings (palette only).
    void LoadPosPresets();
    // The palette laid out as set, or compact for a room `height` pixels high: tighter, and
    // its pad as high as that room leaves it, less `narrower` pixels (palette only).
    void SetCompact(bool compact, int height = 0, int narrower = 0);
    bool Compact() const { return m_compact; }
    void RetranslateUi();

    // The figure's preview (with a generator).
    void StartPreview(bool restart);
    void StopPreview();
    void PreviewTick(int elapsedMs);
    void RemakeShape();
    void RebuildPath(bool restart);
    bool Previewing() const { return m_previewing; }
    // Milliseconds per step of the figure; 0 or less means 40.
    void SetTimePerPoint(int ms);
    int TimePerPoint() const { return m_timePerPoint; }
    int CurrentFrame() const { return m_currentPoint; }
    int NextFrame() const { return m_nextPoint; }
    int ElapsedMs() const { return m_elapsed; }

    // The selected fixtures go to the position in the edit bank (with a document).
    void ApplyPosition(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);

    bool SixteenBit() const { return m_sixteenBit; }
    uchar PanFine() const { return m_panFine; }
    uchar TiltFine() const { return m_tiltFine; }
    CPanTiltGrid* Pad() const { return m_pad; }
    // Where the stored positions are kept; null when nothing is.
    CSettings* Settings() const { return m_settings; }
    CSliderCtrl* PanControl() const { return m_pan; }
    CSliderCtrl* PanFineControl() const { return m_panFineCtrl; }
    CSliderCtrl* TiltControl() const { return m_tilt; }
    CSliderCtrl* TiltFineControl() const { return m_tiltFineCtrl; }
    CPresetModeCtrl* PanMode() const { return m_panMode; }
    CPresetModeCtrl* TiltMode() const { return m_tiltMode; }
    CPosPreset* Presets() const { return m_presets; }
    QPushButton* CenterButton() const { return m_center; }

signals:
    void posChanged(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    void modeChanged(int which, bool on);

public slots:
    void OnCenter();
    void OnPanValueChanged(int value);
    void OnMPanValueChanged(int value);
    void OnTiltValueChanged(int value);
    void OnMTiltValueChanged(int value);
    void OnPanModeChanged(bool on);
    void OnTiltModeChanged(bool on);

private:
    QWidget* BuildSliders();
    void ShowValues(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    void Report(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    void SetFromSlider(uchar pan, uchar tilt, uchar panFine, uchar tiltFine);
    void SetSliderHeights(int coarse, int fine);
    void FitSliders();
    void SetSpacing(bool compact);
    void FitSize();
    void RestartPreview();
    void WritePreview(double t);

    // Preview cursor.
    int m_currentPoint = 0;
    int m_nextPoint = 1;
    int m_timePerPoint = TickMs;
    int m_elapsed = 0;
    bool m_sixteenBit;
    bool m_guard = false; // the window itself changes the slider controls
    uchar m_panFine = 0;
    uchar m_tiltFine = 0;
    CPanTiltGrid* m_pad = nullptr;
    CSliderCtrl* m_pan = nullptr;
    CSliderCtrl* m_panFineCtrl = nullptr;
    CSliderCtrl* m_tilt = nullptr;
    CSliderCtrl* m_tiltFineCtrl = nullptr;
    CPresetModeCtrl* m_panMode = nullptr;
    CPresetModeCtrl* m_tiltMode = nullptr;
    CPosPreset* m_presets = nullptr;
    QPushButton* m_center = nullptr;
    QBoxLayout* m_outer = nullptr; // the pad's row above the stored positions' row
    QBoxLayout* m_first = nullptr; // the pad and the sliders
    QBoxLayout* m_second = nullptr; // the stored positions and "Center" (palette only)
    bool m_modesShown = false;
    bool m_compact = false;
    CEffectGenerator* m_generator; // the effects window's, null in the palette
    CProjectDoc* m_document; // not owned
    CSettings* m_settings; // not owned: the main window's; null when nothing is kept
    bool m_previewing = false;
};
