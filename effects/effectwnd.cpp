/*
 * Holds the defaults an editor starts from: a preview that does nothing until overridden, and
 * answers about the picker and the selection that fall back to black or false when the context
 * lacks them.
 */
#include "effects/effectwnd.h"

#include "controls/colorcircle.h"
#include "controls/colorpicker.h"
#include "core/projectdoc.h"

CEffectWnd::CEffectWnd(const CEffectContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
}

void CEffectWnd::PreviewTick(int) { }

Rgbw CEffectWnd::CurrentColor() const
{
    Rgbw color {};
    if (m_context.picker && m_context.picker->Wheel()) {
        unsigned char rgbw[4] = {};
        m_context.picker->Wheel()->GetColor(rgbw);
        std::copy(rgbw, rgbw + 4, color.begin());
    }
    return color;
}

bool CEffectWnd::SelectionCmy() const
{
    return m_context.document && m_context.document->selectionGroups()[CProjectDoc::SelCmy];
}

bool CEffectWnd::SelectionWhite() const
{
    return m_context.document && m_context.document->selectionGroups()[CProjectDoc::SelWhite];
}
