#pragma once
// The one place that knows which effect kinds have an editor and makes it: the effects window
// offers only these kinds.

class CEffectWnd;
class QWidget;
struct CEffectContext;

// Whether the kind of this type code has an editor.
bool HasEffectEditor(int type);
// A new editor of that kind, or null for a kind without one.
CEffectWnd* CreateEffectEditor(int type, const CEffectContext& context, QWidget* parent);
