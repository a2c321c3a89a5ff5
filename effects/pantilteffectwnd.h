#pragma once
// The pan/tilt effect editor: the figure on the pan/tilt pad with its edit modes, the time per
// step and the figure's total time, the precision, the phase between fixtures and the shape
// kind. Play previews the figure on the selected fixtures from the main window's tick; a
// change made while stopped marks the tracks stale and they are computed before the next
// preview or before OK writes them into steps.

#include "effects/effectwnd.h"

#include <QTime>

class CBVTimeEdit;
class CPanTiltEffect;
class CPanTiltWnd;
class CSliderCtrl;
class QAction;
class QBoxLayout;
class QLabel;
class QRadioButton;
class QToolBar;

class CPanTiltEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CPanTiltEffectWnd(const CEffectContext& context, QWidget* parent);

    void PreviewTick(int ms) override;
    bool NeedsCompute() const override { return m_stale; }
    void FitToHeight(int height) override;

    // "h:mm:ss.zzz": a figure plays for up to 100 steps of almost an hour each.
    static QString TotalTimeText(qint64 ms);

    CPanTiltEffect* Effect() const { return m_effect; }
    CPanTiltWnd* PanTilt() const { return m_panTilt; }
    bool Playing() const { return m_playing; }
    QAction* PlayAction() const { return m_play; }
    QAction* DirectionAction() const { return m_direction; }
    QAction* ModeAction(int mode) const;
    CBVTimeEdit* StepTimeEdit() const { return m_stepTime; }
    QLabel* TotalTime() const { return m_totalTime; }
    CSliderCtrl* PhaseControl() const { return m_phase; }
    CSliderCtrl* PrecisionControl() const { return m_precision; }
    QRadioButton* ShapeButton(int kind) const;

public slots:
    void Play();
    void SwitchDirection();
    void DefaultMode();
    void StartMode();
    void MoveMode();
    void AddMode();
    void RemoveMode();
    void OnClickedLines(bool checked = true);
    void OnClickedCurves(bool checked = true);
    void OnClickedRandom(bool checked = true);
    void OnPhiSliderMoved(int value);
    void OnPrecValueChanged(int value);
    void OnTimeChanged(const QTime& time);
    void OnPanTiltChanged(
        unsigned char pan, unsigned char tilt, unsigned char panFine, unsigned char tiltFine);

private:
    void CreateActions();
    QToolBar* CreateToolBar();
    void SetBarBeside(bool beside);
    QWidget* DurationGroup();
    QWidget* ShapeGroup();
    void ShowDirection();
    void CheckMode(int mode);
    void AskPointCount(int kind);
    // What every parameter change does: recompute at once while previewing, else later.
    void Changed();
    void SyncStartStep();
    void UpdateTotalTime();

    CPanTiltEffect* m_effect = nullptr; // owned by the generator
    QAction* m_play = nullptr;
    QAction* m_direction = nullptr;
    QAction* m_modes[5] = {};
    CBVTimeEdit* m_stepTime = nullptr;
    QLabel* m_totalTime = nullptr;
    CPanTiltWnd* m_panTilt = nullptr;
    QToolBar* m_bar = nullptr;
    QBoxLayout* m_padColumn = nullptr; // the tool bar and the pan/tilt control
    CSliderCtrl* m_phase = nullptr;
    CSliderCtrl* m_precision = nullptr;
    QRadioButton* m_shapes[3] = {}; // by shape kind: Random, Lines, Curves
    bool m_playing = false;
    bool m_stale = true;
    bool m_settingTime = false;
};
