/*
 * Puts four buttons over the player's live controls. The handlers of the three toggles change the
 * player first and then choose the icon from the state it reports. Icons are refreshed only at
 * construction and in these handlers, so other code must go through the handlers for the icons to
 * follow.
 */
#include "live/livetoolbarwnd.h"

#include "base/uitext.h"
#include "core/playstate.h"
#include "core/projectdoc.h"
#include "live/livepanelpaint.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
const char* const PictureProperty = "picture";
}

CLiveToolBarWnd::CLiveToolBarWnd(CProjectDoc& doc, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
{
    setObjectName("LiveToolBar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // In the order of the Button enum, since the loop pairs them by index: handlers[2] belongs to
    // Next.
    void (CLiveToolBarWnd::*handlers[ButtonCount])() = { &CLiveToolBarWnd::OnBlackOut,
        &CLiveToolBarWnd::OnBeamOn, &CLiveToolBarWnd::OnNext, &CLiveToolBarWnd::OnPause };
    for (int i = 0; i < ButtonCount; ++i) {
        m_buttons[i] = new QPushButton(this);
        m_buttons[i]->setFixedSize(60, 60);
        m_buttons[i]->setIconSize(QSize(48, 48));
        connect(m_buttons[i], &QPushButton::pressed, this, handlers[i]);
        row->addWidget(m_buttons[i]);
    }
    // A control may already be on when the bar is made, so the first icons come from the player.
    const CShowPlayer& player = m_doc.Player();
    Show(BlackOut, player.blackout() ? "BlackOutSel" : "BlackOut");
    Show(BeamOn, player.beamOn() ? "BeamOnSel" : "BeamOn");
    Show(Next, "Next");
    Show(Pause, player.paused() ? "PauseSel" : "Pause");
    setFixedHeight(80);
    Retranslate();
}

void CLiveToolBarWnd::Retranslate()
{
    // Round icons alone do not say what they do: each button names itself and its effect.
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[i]->setToolTip(UiText(FirstTipText + i));
}

QString CLiveToolBarWnd::Picture(int button) const
{
    return m_buttons[button]->property(PictureProperty).toString();
}

void CLiveToolBarWnd::Show(int button, const QString& picture)
{
    m_buttons[button]->setIcon(QIcon(":/BVProject/Images/Live/" + picture + ".png"));
    // A QIcon does not tell which picture it was made from, so the name is kept for Picture to
    // return.
    m_buttons[button]->setProperty(PictureProperty, picture);
}

void CLiveToolBarWnd::OnBlackOut()
{
    CShowPlayer& player = m_doc.Player();
    // Beam on goes off, with its icon, before blackout is switched, so this handler does not leave
    // both on. When blackout is already on, the same call turns it off, which leaving the board
    // relies on.
    if (player.beamOn()) {
        player.SetBeamOn(false);
        Show(BeamOn, "BeamOn");
    }
    player.SetBlackout(!player.blackout());
    Show(BlackOut, player.blackout() ? "BlackOutSel" : "BlackOut");
}

void CLiveToolBarWnd::OnBeamOn()
{
    CShowPlayer& player = m_doc.Player();
    if (player.blackout()) {
        player.SetBlackout(false);
        Show(BlackOut, "BlackOut");
    }
    player.SetBeamOn(!player.beamOn());
    Show(BeamOn, player.beamOn() ? "BeamOnSel" : "BeamOn");
}

void CLiveToolBarWnd::OnNext()
{
    CShowPlayer& player = m_doc.Player();
    // Without a main scene there is nothing to jump from, and the press has no effect.
    if (const CPlayState* main = player.MainPlayState())
        player.JumpToNextScene(main->scene, false, true);
}

void CLiveToolBarWnd::OnPause()
{
    CShowPlayer& player = m_doc.Player();
    player.SetPaused(!player.paused());
    Show(Pause, player.paused() ? "PauseSel" : "Pause");
}

void CLiveToolBarWnd::paintEvent(QPaintEvent*)
{
    PaintLivePanel(*this);
}
