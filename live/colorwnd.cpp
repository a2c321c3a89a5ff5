#include "live/colorwnd.h"

#include "base/uitext.h"
#include "controls/colorcircle.h"
#include "controls/colorpicker.h"
#include "controls/titlewnd.h"
#include "core/projectdoc.h"
#include "live/livepanelpaint.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

CColorWnd::CColorWnd(CProjectDoc& doc, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_title(new CTitleWnd(UiText(31), this))
    , m_check(new QCheckBox(UiText(243), this))
    , m_picker(new CColorPicker(false, false, true, this))
{
    setObjectName("LiveColor");
    m_check->setChecked(m_doc.colorOverride);
    connect(m_check, &QCheckBox::stateChanged, this, &CColorWnd::OnCheckColor);
    connect(m_picker, &CColorPicker::colorChanged, this, &CColorWnd::OnColorChanged);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(m_title);
    column->addWidget(m_check);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_picker);
    column->addLayout(row);
}

void CColorWnd::Retranslate()
{
    m_title->title = UiText(31);
    m_title->update();
    m_check->setText(UiText(243));
}

void CColorWnd::OnCheckColor(int state)
{
    m_doc.colorOverride = state == Qt::Checked;
    if (!m_doc.colorOverride)
        return;
    unsigned char rgbw[4];
    m_picker->Wheel()->GetColor(rgbw);
    m_doc.overrideRed = rgbw[0];
    m_doc.overrideGreen = rgbw[1];
    m_doc.overrideBlue = rgbw[2];
    m_doc.overrideWhite = rgbw[3];
}

void CColorWnd::OnColorChanged(unsigned char r, unsigned char g, unsigned char b, unsigned char w)
{
    if (!m_doc.liveOn)
        return;
    if (!m_doc.colorOverride) {
        m_check->setChecked(true);
        m_doc.colorOverride = true; // also when the box was ticked already
    }
    m_doc.overrideRed = r;
    m_doc.overrideGreen = g;
    m_doc.overrideBlue = b;
    m_doc.overrideWhite = w;
}

void CColorWnd::paintEvent(QPaintEvent*)
{
    PaintLivePanel(*this);
}
