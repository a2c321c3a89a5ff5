/*
 * A table pairs effect type codes with functions that build an editor window; the query and the
 * creation both search it, so a kind reported as having an editor can also be created.
 */
#include "effects/effecteditorfactory.h"

#include "effects/effect.h"
#include "effects/pantilteffectwnd.h"
#include "effects/trichroeffectwnd.h"

namespace {

// Gives each editor class one common signature, since a constructor has no address the table could
// hold.
template <class Editor> CEffectWnd* Make(const CEffectContext& context, QWidget* parent)
{
    return new Editor(context, parent);
}

struct CEditorMaker
{
    int type;
    CEffectWnd* (*make)(const CEffectContext&, QWidget*);
};

// One line per kind with an editor.
const CEditorMaker kEditors[] = {
    { CEffect::Sequencer, &Make<CTrichroEffectWnd> },
    { CEffect::PanTilt, &Make<CPanTiltEffectWnd> },
};

const CEditorMaker* MakerOf(int type)
{
    for (const CEditorMaker& maker : kEditors) {
        if (maker.type == type)
            return &maker;
    }
    return nullptr;
}

}

bool HasEffectEditor(int type)
{
    return MakerOf(type) != nullptr;
}

CEffectWnd* CreateEffectEditor(int type, const CEffectContext& context, QWidget* parent)
{
    const CEditorMaker* maker = MakerOf(type);
    return maker ? maker->make(context, parent) : nullptr;
}
