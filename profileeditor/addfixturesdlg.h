#pragma once
// The add-fixtures dialog: the patch page and the profile page under a tool bar of New, Open
// and Save for profiles, with Ok and Cancel. It sets the edited profile that both pages share;
// every profile that becomes the edited one is added to the project document's profile list
// and to its new-profiles list, which the dialog's caller analyses and empties.

#include "profileeditor/beampreview.h"

#include <QByteArray>
#include <QDialog>
#include <memory>

class CPatchPage;
class CProfileTab;
class CProjectDoc;
class CProjectProfile;
class CSettings;
class QAction;
class QTabWidget;
class QToolBar;

class CAddFixturesDlg : public QDialog
{
    Q_OBJECT
public:
    // The dialog needs this much screen for its minimum size.
    static constexpr int MinimumWidth = 880;
    static constexpr int MinimumHeight = 600;

    // doc is the project's document (not owned). patchPage is taken over as the patch page
    // (its maker gives it the universe size). preview, when given, becomes the profile page's
    // beam preview (the 2D view's canvas); without one CBeamPreviewWnd stands in. settings
    // (not owned; may be null) keeps the saved colours of the channel dialogs' pickers.
    CAddFixturesDlg(CProjectDoc& doc, QWidget* parent, CPatchPage* patchPage,
        std::unique_ptr<CBeamPreview> preview = nullptr, CSettings* settings = nullptr);
    ~CAddFixturesDlg() override;

    CProjectDoc& Document() const { return m_doc; }
    CSettings* Settings() const { return m_settings; }
    // The profile being edited, shared by the profile tab, its channel strip and the patch
    // page; null when none. Not owned: the project document's profile list holds it.
    CProjectProfile* EditedProfile() const { return m_editedProfile; }
    // Makes profile (which the project document takes over) the edited profile and shows it.
    void OpenProfile(std::unique_ptr<CProjectProfile> profile);
    // Hands profile to the project document (its profile list and new-profiles list), makes it
    // the edited profile and has the patch page patch it.
    void AdoptProfile(std::unique_ptr<CProjectProfile> profile);
    // Asks what to do with an edited profile that changed since it was opened or saved; true
    // when the caller may go on.
    bool MaybeSave();
    // Whether the edited profile differs from what was last opened or saved.
    bool IsModified() const;
    // The minimum size for a screen's available size.
    static QSize MinimumSizeFor(const QSize& available);

    // The dialog's two pages and the tabs that switch between them.
    QTabWidget* Tabs() const { return m_tabs; }
    CPatchPage* PatchPage() const { return m_patchPage; }
    CProfileTab* ProfileTab() const { return m_profileTab; }

public slots:
    void New();
    void Open();
    // True when the edited profile was written (or has no channel to write). A file that
    // cannot be written is said with its name and the system's reason; the old one stays.
    bool Save();
    void OnTabChanged(int index);
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* MakeAction(const char* icon, int text, QKeySequence::StandardKey key);
    // What a file of the edited profile would hold, with its beams as the preview shows them.
    QByteArray EditState() const;
    // The edited profile as it stands is the one on disk.
    void MarkUnmodified();

    // Makes profile the edited one and tells the patch page.
    void SetEditedProfile(CProjectProfile* profile);

    QAction* m_newAction;
    QAction* m_openAction;
    QAction* m_saveAction;
    QToolBar* m_toolBar;
    QTabWidget* m_tabs;
    CPatchPage* m_patchPage;
    CProfileTab* m_profileTab;
    CProjectDoc& m_doc;
    CSettings* m_settings; // not owned: the main window's; null without one
    CProjectProfile* m_editedProfile = nullptr;
    const CProjectProfile* m_storedProfile = nullptr; // the one last opened or saved
    QByteArray m_storedState;
};
