/*
 * Builds the editor page of a text effect and turns its controls' signals into changes of that
 * effect. The constructor binds the effect before anything else, because the controls take their
 * starting values from it. The handlers store the new value in m_effect and then call Regenerate.
 * m_updating is shared by the offset and colour handlers, which return at once while it is set.
 */
#include "effects/texteffectwnd.h"

#include "base/bvverify.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/colorchooser.h"
#include "controls/colorpicker.h"
#include "controls/sliderctrl.h"
#include "core/projectdoc.h"
#include "effects/effectgenerator.h"
#include "effects/matrixeffects.h"
#include "effects/matrixframes.h"
#include "effects/palettepicker.h"
#include "effects/trichropreviewwnd.h"

#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int BackgroundBox = 1;

}

QFont CTextEffectWnd::DefaultFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

CTextEffectWnd::CTextEffectWnd(const CEffectContext& context, QWidget* parent)
    : CMatrixEditorBase(context, SpeedSteps, parent)
{
    // The default font, sized for the matrix: its capitals take the matrix's height.
    const int rows = GridRows(context);
    // The default font's 8 points are kept only when the matrix has no known height; otherwise the
    // font is fitted to the number of rows.
    m_effect = BindEffect<CMatrixTextEffect>(UiText(Txt::EnterText),
        rows > 0 ? CMatrixFrames::FittingFont(DefaultFont(), rows) : DefaultFont(), 0, 0, 0,
        MakeRgbw(255, 255, 255), Rgbw {});
    // Without an effect the page stays empty and the control pointers stay null; everything below
    // reads m_effect.
    if (!m_effect)
        return;
    context.generator->Compute();
    // m_chooser is still null here, so a colour signal arriving now must be stopped by m_updating
    // before OnColorChanged reaches the chooser.
    FollowPicker(m_effect->textColor, m_updating, &CTextEffectWnd::OnColorChanged);
    BuildPage();
    // Needs the spin boxes, so it comes after BuildPage.
    UpdateOffsetControls();
    m_preview->Start(false);
    if (context.document)
        context.document->EnterEffectMode();
}

void CTextEffectWnd::BuildPage()
{
    // Box 0 holds the text colour and box 1 the background; OnColorChanged relies on this order.
    m_chooser = new CColorChooser(2, 2, this);
    m_chooser->SetColorAt(0, m_effect->textColor);
    m_chooser->SetColorAt(BackgroundBox, m_effect->backgroundColor);
    connect(m_chooser, &CColorChooser::selChanged, this, &CTextEffectWnd::OnSelColorChanged);
    auto* colorsLayout = new QHBoxLayout;
    colorsLayout->addWidget(m_chooser);
    colorsLayout->addStretch();

    auto* side = new QVBoxLayout;
    side->addWidget(TextGroup());
    side->addWidget(Group(UiText(Txt::Colors), colorsLayout));
    side->addWidget(OffsetGroup());
    side->addStretch();

    auto* row = new QHBoxLayout;
    row->addLayout(side);
    row->addWidget(MotionGroup());
    row->addStretch();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(PreviewGroup(), 1);
    page->addLayout(row);
}

QWidget* CTextEffectWnd::TextGroup()
{
    m_textLine = new QLineEdit(m_effect->text, this);
    // textEdited is emitted for the user's typing only, so setting the line from code does not
    // regenerate the text.
    connect(m_textLine, &QLineEdit::textEdited, this, &CTextEffectWnd::OnTextEdited);
    m_fontButton = new QPushButton(this);
    m_fontButton->setFixedSize(32, 32);
    m_fontButton->setIcon(QIcon(QStringLiteral(":/BVProject/Images/Icons/Font.png")));
    connect(m_fontButton, &QPushButton::pressed, this, &CTextEffectWnd::OnFont);
    auto* layout = new QHBoxLayout;
    layout->addWidget(m_textLine, 1);
    layout->addWidget(m_fontButton);
    return Group(UiText(Txt::Text), layout);
}

QWidget* CTextEffectWnd::OffsetGroup()
{
    // The range comes before the value because setValue clamps to the current range, which starts
    // at 0 to 99: an offset of -5 would become 0. On a matrix of 32 columns the horizontal box
    // runs from -32 to 32. The boxes are connected only after they are filled, so filling them
    // calls no handler.
    const auto spinBox = [this](int bound, int value) {
        auto* box = new QSpinBox(this);
        box->setRange(-bound, bound);
        box->setSingleStep(1);
        box->setValue(value);
        return box;
    };
    m_horizontalBox = spinBox(m_effect->columns, m_effect->horizontalOffset);
    m_verticalBox = spinBox(m_effect->rows, m_effect->verticalOffset);
    connect(m_horizontalBox, &QSpinBox::valueChanged, this, &CTextEffectWnd::OnHorzOffsetChanged);
    connect(m_verticalBox, &QSpinBox::valueChanged, this, &CTextEffectWnd::OnVertOffsetChanged);
    auto* layout = new QGridLayout;
    layout->addWidget(new QLabel(UiText(Txt::Horizontal) + QStringLiteral(" :"), this), 0, 0);
    layout->addWidget(m_horizontalBox, 0, 1);
    layout->addWidget(new QLabel(UiText(Txt::Vertical) + QStringLiteral(" :"), this), 1, 0);
    layout->addWidget(m_verticalBox, 1, 1);
    return Group(UiText(Txt::Offset), layout);
}

QWidget* CTextEffectWnd::MotionGroup()
{
    m_directionControl = new CDirectionCtrl(eDirection(m_effect->direction), this);
    connect(
        m_directionControl, &CDirectionCtrl::dirChanged, this, &CTextEffectWnd::OnDirectionChanged);
    MakeIntensityControl();
    MakeSpeedControl(UiText(Txt::Speed));
    auto* layout = new QHBoxLayout;
    layout->addWidget(m_directionControl);
    layout->addWidget(m_intensityControl);
    layout->addWidget(m_speedControl);
    const QString slash = QStringLiteral(" / ");
    return Group(
        UiText(Txt::Direction) + slash + UiText(Txt::Intensity) + slash + UiText(Txt::Speed),
        layout);
}

void CTextEffectWnd::UpdateOffsetControls()
{
    // setValue emits valueChanged, and without the flag each reset would regenerate the text on
    // its own. Since the handlers then do nothing, the effect's offsets are zeroed here directly.
    // The old offset is not kept: after scrolling left and then up, the horizontal box is unlocked
    // again but stays at 0.
    m_updating = true;
    const int direction = m_effect->direction;
    const bool sideways = direction == DirLeft || direction == DirRight;
    const bool upDown = direction == DirUp || direction == DirDown;
    if (sideways) {
        m_effect->horizontalOffset = 0;
        m_horizontalBox->setValue(0);
    }
    if (upDown) {
        m_effect->verticalOffset = 0;
        m_verticalBox->setValue(0);
    }
    m_horizontalBox->setEnabled(!sideways);
    m_verticalBox->setEnabled(!upDown);
    m_updating = false;
}

void CTextEffectWnd::OnTextEdited(const QString& text)
{
    m_effect->text = text;
    Regenerate(false);
}

void CTextEffectWnd::OnFont()
{
    QFontDialog dialog(m_effect->font, this);
    // Cancelling leaves the effect and its frames untouched. An accepted font is stored at the
    // size chosen in the dialog, without the fitting done for the first one.
    if (Dialogs().Exec(&dialog) != QDialog::Accepted)
        return;
    m_effect->font = dialog.currentFont();
    Regenerate(false);
}

void CTextEffectWnd::OnHorzOffsetChanged(int value)
{
    if (m_updating)
        return;
    m_effect->horizontalOffset = value;
    Regenerate(false);
}

void CTextEffectWnd::OnVertOffsetChanged(int value)
{
    if (m_updating)
        return;
    m_effect->verticalOffset = value;
    Regenerate(false);
}

void CTextEffectWnd::OnDirectionChanged(eDirection direction)
{
    m_effect->direction = int(direction);
    // The offsets are settled before the text is generated again, so the new frames do not use an
    // offset along the scrolling axis.
    UpdateOffsetControls();
    Regenerate(true);
}

void CTextEffectWnd::OnColorChanged(unsigned char, unsigned char, unsigned char, unsigned char)
{
    if (m_updating)
        return;
    // The signal's four channels are ignored; the colour is read back through CurrentColor as one
    // Rgbw.
    const Rgbw color = CurrentColor();
    // A selection other than the background box counts as the text colour.
    if (m_chooser->Selected() == BackgroundBox)
        m_effect->backgroundColor = color;
    else
        m_effect->textColor = color;
    m_chooser->SetColor(color.data());
    Regenerate(false);
}

void CTextEffectWnd::OnSelColorChanged(int)
{
    // The flag goes along so that loading the box's colour into the picker does not come back
    // through OnColorChanged as an edit.
    PalettePicker::ShowInPicker(Context().picker, m_chooser->SelectedColor(), m_updating);
}
