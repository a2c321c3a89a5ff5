/*
 * Couples a colour picker to a two-colour gradient strip above OK and Cancel buttons. A colour
 * reported by the picker goes into the strip's selected end, and a selection reported by the strip
 * is shown on the picker's wheel. That second direction is silent, so the wheel reports nothing
 * back and the two do not chase each other. The strip holds the result, which FirstColor and
 * SecondColor read from it.
 */
#include "controls/colordimmerdlg.h"

#include "controls/colorcircle.h"
#include "controls/colorpicker.h"
#include "controls/gradientcolorctrl.h"
#include "controls/themepalette.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

CColorDimmerDlg::CColorDimmerDlg(
    const QColor& first, const QColor& second, CSettings* settings, QWidget* parent)
    : QDialog(parent)
    , m_picker(new CColorPicker(true, false, false, settings, this))
    , m_strip(new CGradientColorCtrl(first, second, this))
{
    setWindowTitle("Color Dimmer");
    setFixedSize(450, 274);
    setAutoFillBackground(true);
    setPalette(ThemePalette(parent));
    connect(m_picker, &CColorPicker::colorChanged, this, &CColorDimmerDlg::OnColorChanged);
    connect(m_strip, &CGradientColorCtrl::selChanged, this, &CColorDimmerDlg::OnSelChanged);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(m_picker);
    row->addWidget(m_strip);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row);
    layout->addSpacing(4);
    layout->addWidget(buttons);

    // Silent, so that showing the starting colour does not reach OnColorChanged and overwrite an
    // end of the strip.
    m_picker->Wheel()->SetQColor(second, true);
}

QColor CColorDimmerDlg::FirstColor() const
{
    return m_strip->Color(0);
}

QColor CColorDimmerDlg::SecondColor() const
{
    return m_strip->Color(1);
}

void CColorDimmerDlg::OnColorChanged(
    unsigned char r, unsigned char g, unsigned char b, unsigned char)
{
    m_strip->SetSelectedColor(QColor(r, g, b));
}

void CColorDimmerDlg::OnSelChanged(const QColor& color)
{
    m_picker->Wheel()->SetQColor(color, true);
}
