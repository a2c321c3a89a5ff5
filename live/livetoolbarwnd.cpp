#include "live/livetoolbarwnd.h"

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
    void (CLiveToolBarWnd::*handlers[ButtonCount])() = { &CLiveToolBarWnd::OnBlackOut,
        &CLiveToolBarWnd::OnBeamOn, &CLiveToolBarWnd::OnNext, &CLiveToolBarWnd::OnPause };
    for (int i = 0; i < ButtonCount; ++i) {
        m_buttons[i] = new QPushButton(this);
        m_buttons[i]->setFixedSize(60, 60);
        m_buttons[i]->setIconSize(QSize(48, 48));
        connect(m_buttons[i], &QPushButton::pressed, this, handlers[i]);
        row->addWidget(m_buttons[i]);
    }
    Show(BlackOut, m_doc.blackout ? "BlackOutSel" : "BlackOut");
    Show(BeamOn, m_doc.beamOn ? "BeamOnSel" : "BeamOn");
    Show(Next, "Next");
    Show(Pause, m_doc.paused ? "PauseSel" : "Pause");
    setFixedHeight(80);
}

QString CLiveToolBarWnd::Picture(int button) const
{
    return m_buttons[button]->property(PictureProperty).toString();
}

void CLiveToolBarWnd::Show(int button, const QString& picture)
{
    m_buttons[button]->setIcon(QIcon(":/BVProject/Images/Live/" + picture + ".png"));
    m_buttons[button]->setProperty(PictureProperty, picture);
}

void CLiveToolBarWnd::OnBlackOut()
{
    if (m_doc.beamOn) {
        m_doc.beamOn = false;
        Show(BeamOn, "BeamOn");
    }
    m_doc.blackout = !m_doc.blackout;
    Show(BlackOut, m_doc.blackout ? "BlackOutSel" : "BlackOut");
}

void CLiveToolBarWnd::OnBeamOn()
{
    if (m_doc.blackout) {
        m_doc.blackout = false;
        Show(BlackOut, "BlackOut");
    }
    m_doc.beamOn = !m_doc.beamOn;
    Show(BeamOn, m_doc.beamOn ? "BeamOnSel" : "BeamOn");
}

void CLiveToolBarWnd::OnNext()
{
    const CPlayState* main = m_doc.MainPlayState();
    if (main)
        m_doc.JumpToNextScene(main->scene, false, true);
}

void CLiveToolBarWnd::OnPause()
{
    m_doc.paused = !m_doc.paused;
    Show(Pause, m_doc.paused ? "PauseSel" : "Pause");
}

void CLiveToolBarWnd::paintEvent(QPaintEvent*)
{
    PaintLivePanel(*this);
}
