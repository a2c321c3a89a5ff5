#pragma once
// The matrix animation editor: one of eight animations (circles, rhombus, fountain,
// headlight, border lines, rainbow, wave, wave 2) drawn over the selected LED matrix from a
// palette of up to ten colours, with its grid preview. Every change of a control recomputes
// the frames and keeps the preview going.

#include "effects/matrixeditorbase.h"

class CColorChooser;
class CMatrixAnimEffect;
class QCheckBox;
class QComboBox;
class QPushButton;

class CMatrixEffectWnd : public CMatrixEditorBase
{
    Q_OBJECT

public:
    CMatrixEffectWnd(const CEffectContext& context, QWidget* parent);

    // What each kind allows: the controls it enables and its fixed number (0: free).
    struct CKindControls
    {
        int text; // UI string of the combo entry
        bool direction;
        bool fade;
        bool loop;
        bool vertical;
        int fixedNumber;
    };
    static const CKindControls& ControlsOfKind(int kind);
    static constexpr int KindCount = 8;
    static constexpr int SpeedSteps = 20;

    CMatrixAnimEffect* Effect() const { return m_effect; }
    QComboBox* KindBox() const { return m_kindBox; }
    QPushButton* DirectionButton() const { return m_directionButton; }
    CSliderCtrl* NumberControl() const { return m_numberControl; }
    CSliderCtrl* SizeControl() const { return m_sizeControl; }
    QCheckBox* FadeBox() const { return m_fadeBox; }
    QCheckBox* LoopBox() const { return m_loopBox; }
    QCheckBox* VerticalBox() const { return m_verticalBox; }
    CColorChooser* Chooser() const { return m_chooser; }

public slots:
    void OnComboChanged(int kind);
    void OnCheckFade(int state);
    void OnCheckComeBack(int state);
    void OnCheckVertical(int state);
    void OnNumValueChanged(int value);
    void OnSizeValueChanged(int value);
    void OnSwitchDirection();
    void OnColorChanged(unsigned char r, unsigned char g, unsigned char b, unsigned char w);
    void OnSelColorChanged(int index);

private:
    void BuildPage();
    QWidget* ParametersGroup();
    QWidget* PropertiesGroup();
    void ConnectControls();
    // Enables the controls of the kind and, for a kind with a fixed number, sets it.
    void SetControls(int kind);
    void ShowDirection();

    CMatrixAnimEffect* m_effect = nullptr; // owned by the generator
    bool m_settingColor = false;
    bool m_updating = false;
    QComboBox* m_kindBox = nullptr;
    QPushButton* m_directionButton = nullptr;
    CSliderCtrl* m_numberControl = nullptr;
    CSliderCtrl* m_sizeControl = nullptr;
    QCheckBox* m_fadeBox = nullptr;
    QCheckBox* m_loopBox = nullptr;
    QCheckBox* m_verticalBox = nullptr;
    CColorChooser* m_chooser = nullptr;
};
