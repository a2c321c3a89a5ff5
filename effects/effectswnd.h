#pragma once
// The effects pane of the main window: the effect kinds the selection allows, as a list of
// icons; clicking one replaces the list by the editor of that kind, which previews its effect
// live on the fixtures until OK or Cancel brings the list back. The pane owns the one effect
// generator and builds its tracks from the selection before the editor binds its effect.

#include "controls/paneroom.h"
#include "controls/textbuttonbox.h"
#include "effects/availableeffects.h"
#include "effects/effectgenerator.h"

#include <QListWidget>
#include <QWidget>

class CEffectWnd;
class CEffectsHost;
class CPalettePanels;
class CProjectDoc;
class QDialogButtonBox;
class QScrollArea;
class QVBoxLayout;
namespace EffectKinds {
struct CKind;
}
namespace EffectSteps {
class CConversion;
}

// The icon list of the effect kinds; it takes no drops. With no kind to offer it says what
// brings them, in place of an empty box.
class CEffectsList : public QListWidget
{
    Q_OBJECT

public:
    explicit CEffectsList(QWidget* parent = nullptr);

    // Drawn over an empty list; repaints.
    void SetHint(const QString& hint);
    QString Hint() const { return m_hint; }
    // True when no kind is shown, so that the hint is.
    bool ShowsHint() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_hint;
};

class CEffectsWnd : public QWidget
{
    Q_OBJECT

public:
    // The pane's width with the list, where the Presets tab beside it leaves it that much; an
    // editor that needs more widens it while it is open.
    static constexpr int ListWidth = 570;

    // document: the project document (not owned), whose selection the pane follows.
    explicit CEffectsWnd(CProjectDoc* document, QWidget* parent = nullptr);
    ~CEffectsWnd() override;

    // The windows around (not owned; null unplugs).
    void SetHost(CEffectsHost* host) { m_host = host; }
    void SetPalettePanels(CPalettePanels* panels) { m_panels = panels; }

    void Retranslate();
    // Shows the kinds that the current item and the selection allow and that have an editor.
    void UpdateAvailableEffects();
    void Refresh() { UpdateAvailableEffects(); }
    // While a scene plays: the list or the editor and its buttons are disabled.
    void DisableEditing();
    void EnableEditing();
    // Leaves the open editor, if any, and shows the list again.
    void ShowEffectList();
    void CloseEditor();

    CEffectsList* List() const { return m_list; }
    QListWidgetItem* Item(int type) const;
    QDialogButtonBox* ButtonBox() const { return m_buttons; }
    CEffectWnd* Editor() const { return m_editor; }
    // OK is waiting for the file of the effect, or building the steps of a long effect, behind
    // its progress bar: the show, the item and the editor must stay as they are until it is
    // done.
    bool Converting() const { return m_converting; }
    int EditorType() const { return m_editorType; }
    CEffectGenerator& Generator() { return m_generator; }
    const CAvailableEffects& Available() const { return m_available; }

public slots:
    void OnSelChanged(QListWidgetItem* item);
    void OnOk();
    void OnCancel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The records OK builds between two looks at the event loop: well under a tick (40 ms)
    // of work, and an effect that needs more shows its progress.
    static constexpr int SliceRecords = 20000;

    void AddItem(const QString& icon, int type);
    // With the list the pane is as wide as the splitter gives it, from one column of kinds up to
    // ListWidth.
    void FitListWidth();
    void ShowHint();
    void OpenEditor(int type);
    void FitEditorWidth();
    void FitEditorHeight();
    // Lays the open editor out for the most height the pane can have; what it then needs
    // beyond the room the pane has without what it took.
    int LayOutEditorForHeight();
    // After the pane was resized with an editor open.
    void FollowResize();
    void ApplyNeutralLevels(const EffectKinds::CKind& kind);
    void ShowPanelsFor(const EffectKinds::CKind& kind);
    void RestorePanels();
    void SetEffectFlags(const EffectKinds::CKind& kind);
    void ClearEffectFlags();
    // Waits for a file the open editor still reads behind a progress bar, the window
    // answering; false when the user cancelled.
    bool AwaitRead();
    // Writes the effect being edited into the current item as steps after its current step;
    // the number of steps written, -1 when the user cancelled and the item is unchanged.
    int WriteEffectSteps();
    // Builds the rest of the conversion's steps a slice per turn of the event loop behind a
    // progress dialog; false when the user cancelled.
    bool ConvertWithProgress(EffectSteps::CConversion& conversion);

    CProjectDoc* m_document; // the main window's
    CEffectsHost* m_host = nullptr;
    CPalettePanels* m_panels = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    CEffectsList* m_list = nullptr;
    CTextButtonBox* m_buttons = nullptr;
    CEffectWnd* m_editor = nullptr; // the open editor; owned through the scroll area
    CPaneRoom m_height { this, Qt::Vertical }; // what the open editor took from the panes above
    int m_editorType = 0;
    int m_editorRoom = -1; // the height the open editor was laid out for
    QList<QListWidgetItem*> m_items; // owned by the list
    CEffectGenerator m_generator;
    CAvailableEffects m_available;
    bool m_colorPanelShown = false; // the palettes' colour panel was shown for this edit
    bool m_panTiltPanelHidden = false; // the palettes' pan/tilt panel was hidden for this edit
    bool m_converting = false;
    bool m_followPosted = false; // a FollowResize is on its way
};
