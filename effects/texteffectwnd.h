#pragma once
// The text editor: a line of text on the selected LED matrix, still or scrolling in one of
// four directions, in a chosen font, text colour and background colour, moved by offsets.
// Every edit renders the text again (its frames are made as the preview reads them); only a
// change of direction restarts the preview.

#include "controls/directionctrl.h"
#include "effects/matrixeditorbase.h"

#include <QFont>

class CColorChooser;
class CMatrixTextEffect;
class QLineEdit;
class QPushButton;
class QSpinBox;

class CTextEffectWnd : public CMatrixEditorBase
{
    Q_OBJECT

public:
    CTextEffectWnd(const CEffectContext& context, QWidget* parent);

    static constexpr int SpeedSteps = 10;
    // The font a new text is drawn with.
    static QFont DefaultFont();

    CMatrixTextEffect* Effect() const { return m_effect; }
    QLineEdit* TextLine() const { return m_textLine; }
    QPushButton* FontButton() const { return m_fontButton; }
    QSpinBox* HorizontalOffsetBox() const { return m_horizontalBox; }
    QSpinBox* VerticalOffsetBox() const { return m_verticalBox; }
    CDirectionCtrl* DirectionControl() const { return m_directionControl; }
    CColorChooser* Chooser() const { return m_chooser; }

public slots:
    void OnTextEdited(const QString& text);
    void OnFont();
    void OnHorzOffsetChanged(int value);
    void OnVertOffsetChanged(int value);
    void OnDirectionChanged(eDirection direction);
    void OnColorChanged(unsigned char r, unsigned char g, unsigned char b, unsigned char w);
    void OnSelColorChanged(int index);

private:
    void BuildPage();
    QWidget* TextGroup();
    QWidget* OffsetGroup();
    QWidget* MotionGroup();
    // Zeroes and locks the offset along the scrolling axis.
    void UpdateOffsetControls();

    CMatrixTextEffect* m_effect = nullptr; // owned by the generator
    bool m_updating = false;
    QLineEdit* m_textLine = nullptr;
    QPushButton* m_fontButton = nullptr;
    QSpinBox* m_horizontalBox = nullptr;
    QSpinBox* m_verticalBox = nullptr;
    CDirectionCtrl* m_directionControl = nullptr;
    CColorChooser* m_chooser = nullptr;
};
