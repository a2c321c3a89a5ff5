#pragma once
// The gradient editor: the pegs of a colour gradient on the strip, their colours from the
// palettes' colour panel, the duration, static or dynamic and the intensity. Static spreads the
// gradient once over the fixtures; dynamic plays it in time on all of them, fading from peg to
// peg. The preview writes the fixtures' levels on every tick.

#include "base/clock.h"
#include "effects/effectwnd.h"

#include <QTime>

class CBVTimeEdit;
class CGradientCtrl;
class CGradientEffect;
class CPatchFixture;
class CSliderCtrl;
class CDmxBank;
class QPushButton;
class QRadioButton;

class CGradientEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CGradientEffectWnd(const CEffectContext& context, QWidget* parent);

    void PreviewTick(int ms) override;
    // Copies the strip's pegs into the effect and computes; the dynamic preview starts over
    // when asked or when the frame it stood on is gone.
    void Apply(bool restart);

    // A fixture's four values as the preview and OK play them: in dimmer mode their grey on the
    // fixture's dimmers, else the colour on every colour group (inverted for CMY).
    static void WriteFixtureLevels(
        CDmxBank& bank, const CPatchFixture& fixture, const Rgbw& color, bool dimmerMode);

    CGradientEffect* Effect() const { return m_effect; }
    CGradientCtrl* Strip() const { return m_strip; }
    CBVTimeEdit* TimeEdit() const { return m_timeEdit; }
    QPushButton* DeleteButton() const { return m_deleteButton; }
    QRadioButton* StaticButton() const { return m_staticButton; }
    QRadioButton* DynamicButton() const { return m_dynamicButton; }
    CSliderCtrl* IntensityControl() const { return m_intensityControl; }
    int CurrentFrame() const { return m_currentFrame; }
    int NextFrame() const { return m_nextFrame; }
    int StepTime() const { return m_stepTime; }
    int Elapsed() const { return m_elapsed; }

public slots:
    void OnSelPegChanged(int index);
    void OnSelPegMoved(int index);
    void OnColorChanged(unsigned char r, unsigned char g, unsigned char b, unsigned char w);
    void OnTimeChanged(const QTime& time);
    void OnIntensityChanged(int value);
    void OnClickedStatic();
    void OnClickedDynamic();
    void OnDelete();

private:
    void BindEffect();
    void BuildPage();
    void ShowSelectedPegColor();
    void RestartDynamic();
    void ChooseMode(int dynamic);
    // Frame `frame` of every track, faded towards frame `towards` by f, into the edit bank.
    void WriteFrames(int frame, int towards, float f);

    CGradientEffect* m_effect = nullptr; // owned by the generator
    int m_currentFrame = 0;
    int m_nextFrame = 1;
    int m_stepTime = TickMs;
    int m_elapsed = 0;
    bool m_recomputing = false; // the frames are being rebuilt: a tick writes none of them
    bool m_settingPicker = false;
    CBVTimeEdit* m_timeEdit = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QRadioButton* m_staticButton = nullptr;
    QRadioButton* m_dynamicButton = nullptr;
    CGradientCtrl* m_strip = nullptr;
    CSliderCtrl* m_intensityControl = nullptr;
};
