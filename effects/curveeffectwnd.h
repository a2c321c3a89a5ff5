#pragma once
// The curve editor: one row per channel the selection has in common (colours, pan and tilt,
// the other channels of a shared profile), each ticked row driven by its own waveform (sine,
// square, triangle or pulse, with amplitude, phase, offset, ratio and phasing), spread over the
// fixtures or across an LED matrix in one of eight directions. The preview interpolates every
// ticked row between its frames on each tick; unticking a row gives its channels back the
// levels they had when the editor opened.

#include "base/dmxbank.h"
#include "controls/fulldirectionctrl.h"
#include "effects/effectwnd.h"

#include <QList>
#include <QTime>

class CBVTimeEdit;
class CCurveEffect;
class CDrawCurveCtrl;
class CEffectTrack;
class CPatchFixture;
class CProfileChannel;
class CSliderCtrl;
class QCheckBox;
class QComboBox;
class QTableWidget;

class CCurveEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CCurveEffectWnd(const CEffectContext& context, QWidget* parent);

    void PreviewTick(int ms) override;

    CCurveEffect* Effect() const { return m_effect; }
    int RowCount() const { return m_rowCount; }
    const QList<CProfileChannel*>& RowChannels() const { return m_rowChannels; }
    QTableWidget* Table() const { return m_table; }
    QComboBox* ShapeBox() const { return m_shapeBox; }
    CBVTimeEdit* TimeEdit() const { return m_timeEdit; }
    CDrawCurveCtrl* Drawing() const { return m_drawing; }
    CFullDirectionCtrl* DirectionPicker() const { return m_directionPicker; }
    CSliderCtrl* PhiControl() const { return m_phiControl; }
    CSliderCtrl* PrecControl() const { return m_precControl; }
    CSliderCtrl* AmpliControl() const { return m_ampliControl; }
    CSliderCtrl* PhaseControl() const { return m_phaseControl; }
    CSliderCtrl* RatioControl() const { return m_ratioControl; }
    CSliderCtrl* OffsetControl() const { return m_offsetControl; }
    // The row's tick box, null for a row that does not exist.
    QCheckBox* RowBox(int row) const;
    bool Filling() const { return m_filling; }
    int CurrentFrame() const { return m_currentFrame; }
    int NextFrame() const { return m_nextFrame; }
    float Position() const { return m_position; }
    float Elapsed() const { return m_elapsed; }
    // Where the last tick stood between the current and the next frame.
    float LastFraction() const { return m_lastFraction; }

public slots:
    void OnSelChanged();
    void OnCurveChanged(int shape);
    void OnPhiChanged(int value);
    void OnPrecChanged(int value);
    void OnAmpliChanged(int value);
    void OnPhaseChanged(int value);
    void OnRatioChanged(int value);
    void OnOffsetChanged(int value);
    void OnTimeChanged(const QTime& time);
    void OnDirectionChanged(eFullDirection direction);
    void OnCheckCurve(int state);

private:
    void BuildCurveTable();
    void AddCurveRow(int row, CProfileChannel* channel);
    void BindEffect();
    void BuildPage();
    QWidget* CurveGroup();
    void ConnectControls();
    // Computes the current row; with repaint the drawing follows and the preview starts over
    // when asked or when the frame it stood on is gone.
    void UpdateCurve(bool repaint, bool restart);
    void UpdateAllCurves(bool restart);
    void ResetPreview(bool restart);
    void ApplyRow(float t, int row, const CProfileChannel* channel);
    void WriteInterpolated(
        float t, const CEffectTrack& track, const CProfileChannel* channel, bool fineBytes);
    void RestoreLevel(const CPatchFixture* fixture, const CProfileChannel* channel);
    // The channels of the fixture that a row of this channel drives: pan or tilt on every
    // pair, a colour on every colour group, any other channel itself.
    static QList<const CProfileChannel*> ChannelsOfRow(
        const CPatchFixture& fixture, const CProfileChannel& rowChannel);
    // Sets a control without its handler running.
    void ShowRow(int row);

    CCurveEffect* m_effect = nullptr; // owned by the generator
    QComboBox* m_shapeBox = nullptr;
    CBVTimeEdit* m_timeEdit = nullptr;
    QTableWidget* m_table = nullptr;
    CDrawCurveCtrl* m_drawing = nullptr;
    CFullDirectionCtrl* m_directionPicker = nullptr;
    CSliderCtrl* m_phiControl = nullptr;
    CSliderCtrl* m_precControl = nullptr;
    CSliderCtrl* m_ampliControl = nullptr;
    CSliderCtrl* m_phaseControl = nullptr;
    CSliderCtrl* m_ratioControl = nullptr;
    CSliderCtrl* m_offsetControl = nullptr;
    int m_currentFrame = 0;
    int m_nextFrame = 1;
    float m_position = 0.0f;
    float m_elapsed = 0.0f;
    float m_lastFraction = 0.0f;
    int m_rowCount = 0;
    bool m_filling = true; // the controls show a row, or no row was shown yet: edits do nothing
    CDmxBank m_snapshot; // the edit bank when the editor opened
    QList<CProfileChannel*> m_rowChannels; // not owned: the profile's
};
