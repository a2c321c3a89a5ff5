#pragma once
// The base of every effect editor shown in the effects window. An editor creates its effect,
// binds it to the window's generator, recomputes it after every change of its controls and
// previews it: while it is open the main window's tick calls PreviewTick instead of playing
// the engine, and the preview writes the edit bank so that the fixtures show the effect.
//
// A new editor derives from CEffectWnd, takes the context in its constructor (binding its
// effect with context.generator->SetEffect and calling context.document->EnterEffectMode()
// last), overrides PreviewTick and is added to CreateEffectEditor (effecteditorfactory.cpp).

#include "controls/colorpicker.h"
#include "core/showhooks.h"
#include "effects/palettepicker.h"
#include "effects/rgbw.h"

#include <QWidget>

class CEffectGenerator;
class CMatrix;
class CProjectDoc;

// What the effects window hands an editor. Nothing here is owned by the editor.
struct CEffectContext
{
    CProjectDoc* document = nullptr; // selection, selection groups and the edit bank
    CEffectGenerator* generator = nullptr; // its tracks are built for the selection already
    CMatrix* matrix = nullptr; // the selected LED matrix, null unless it is the whole selection
    CColorPicker* picker = nullptr; // the palettes' colour panel, null when it is not shown
    bool dimmerMode = false; // colours are played on the fixtures' dimmers
};

class CEffectWnd : public QWidget, public CEffectPreview
{
    Q_OBJECT

public:
    CEffectWnd(const CEffectContext& context, QWidget* parent);

    // The tick while this editor is open: the preview moves on by the elapsed milliseconds.
    void PreviewTick(int ms) override;
    // Whether the effect must be computed again before it is written into steps (an editor
    // that does not recompute on every change says so).
    virtual bool NeedsCompute() const { return false; }
    // A file the effect is made of is still read on a worker: OK waits for it, the window
    // answering, and readLanded() tells when the effect was made of it.
    virtual bool ReadPending() const { return false; }
    // Lays the editor out for the height the effects pane can give it: as set where that is
    // enough, tighter where the editor has a tighter layout and the height is short.
    virtual void FitToHeight(int /*height*/) { }
    // The colour of the picker's colour circle; black without a picker.
    Rgbw CurrentColor() const;
    // What the selected colour fixtures share, for a colour effect: all mix with cyan, magenta
    // and yellow; some have white. Both false without a document.
    bool SelectionCmy() const;
    bool SelectionWhite() const;

    const CEffectContext& Context() const { return m_context; }

signals:
    // The read ReadPending() told of came back, and the effect was made of what it gave.
    void readLanded();

protected:
    // For an editor that follows the picker: loads `shown` into the picker's colour circle
    // (PalettePicker::ShowInPicker, with the editor's flag) and connects the picker's colour
    // changes to the editor's slot; nothing without a picker.
    template <class Editor>
    void FollowPicker(const Rgbw& shown, bool& settingFlag,
        void (Editor::*onColor)(unsigned char, unsigned char, unsigned char, unsigned char))
    {
        PalettePicker::ShowInPicker(m_context.picker, shown, settingFlag);
        if (m_context.picker)
            connect(
                m_context.picker, &CColorPicker::colorChanged, static_cast<Editor*>(this), onColor);
    }

private:
    CEffectContext m_context;
};
