/*
 * Ties a check box and a colour picker to the show player's colour override. The player holds the
 * state that counts: ticking the box turns the override on and sends the wheel's present colour,
 * while picking a colour sends that colour and turns the override on if it was off.
 */
#include "live/colorwnd.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/colorcircle.h"
#include "controls/colorpicker.h"
#include "controls/titlewnd.h"
#include "core/projectdoc.h"
#include "live/livepanelpaint.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

CColorWnd::CColorWnd(CProjectDoc& doc, CSettings* settings, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_title(new CTitleWnd(UiText(Txt::Color), this))
    , m_check(new QCheckBox(UiText(Txt::LiveColor), this))
    , m_picker(new CColorPicker(false, false, true, settings, this))
{
    setObjectName("LiveColor");
    // Set before the signal is connected, so that opening the panel does not send the wheel's
    // colour over the one the player has.
    m_check->setChecked(m_doc.Player().colorOverride());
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
    m_title->SetTitle(UiText(Txt::Color));
    m_check->setText(UiText(Txt::LiveColor));
}

void CColorWnd::OnCheckColor(int state)
{
    CShowPlayer& player = m_doc.Player();
    player.SetColorOverride(state == Qt::Checked);
    // The player is asked again after the request, so a colour goes out only if the override is
    // really on.
    if (!player.colorOverride())
        return;
    unsigned char rgbw[4];
    m_picker->Wheel()->GetColor(rgbw);
    player.SetOverrideColor(rgbw[0], rgbw[1], rgbw[2], rgbw[3]);
}

void CColorWnd::OnColorChanged(unsigned char r, unsigned char g, unsigned char b, unsigned char w)
{
    CShowPlayer& player = m_doc.Player();
    if (!player.liveOn())
        return;
    if (!player.colorOverride()) {
        // Ticking an unticked box runs OnCheckColor at once, which sends the wheel's colour; the
        // call at the end then sends the picked one, so that one stands.
        m_check->setChecked(true);
        player.SetColorOverride(true); // also when the box was ticked already
    }
    player.SetOverrideColor(r, g, b, w);
}

void CColorWnd::paintEvent(QPaintEvent*)
{
    PaintLivePanel(*this);
}
