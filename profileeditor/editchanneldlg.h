#pragma once
// Edits the presets of one channel on a working copy: preset palettes in three tabs on the left,
// the copy's preset rows under a tool bar on the right. The caller takes the copy when the
// dialog is accepted and deletes it otherwise.

#include <QDialog>
#include <memory>

class CColorTab;
class CGoboTab;
class COtherTab;
class CPresetsList;
class CProfileChannel;
class CProfilePreset;
class CProfilePresetsWnd;
class CSettings;
class QAction;
class QScrollArea;
class QTabWidget;
class QToolBar;

class CEditChannelDlg : public QDialog
{
    Q_OBJECT
public:
    // settings keeps the colour picker's saved colours (not owned; may be null).
    CEditChannelDlg(const CProfileChannel& channel, CSettings* settings, QWidget* parent = nullptr);
    ~CEditChannelDlg() override;

    // The edited copy; the caller takes it over with TakeChannel.
    CProfileChannel* Channel() const { return m_channel.get(); }
    std::unique_ptr<CProfileChannel> TakeChannel();

    // Scrolls so that the row of preset index (-1: the top row) is in view.
    void EnsurePresetVisible(int index);
    void UpdateActions();

    // The rows of the working copy's presets.
    CProfilePresetsWnd* PresetsWnd() const { return m_presetsWnd; }
    // The selected row, -1 for none.
    int SelectedRow() const { return m_selectedRow; }

public slots:
    void Add();
    void Remove();
    void Update();
    void Copy();
    void Paste();
    void OnSelPresetCtrlChanged(int index);
    void OnSelPresetChanged(bool chosen);
    void OnTabChanged(int index);

private:
    QAction* MakeAction(const char* icon, int text, void (CEditChannelDlg::*slot)());
    bool HasSelectedRow() const;

    std::unique_ptr<CProfileChannel> m_channel; // the working copy
    // The tabs, the tool bar's actions and the rows' scroll area carry object names for tests.
    QAction* m_addAction;
    QAction* m_removeAction;
    QAction* m_updateAction;
    QAction* m_copyAction;
    QAction* m_pasteAction;
    CColorTab* m_colorTab;
    CGoboTab* m_goboTab;
    COtherTab* m_otherTab;
    QTabWidget* m_tabs;
    QToolBar* m_toolBar;
    QScrollArea* m_scrollArea;
    CProfilePresetsWnd* m_presetsWnd;
    int m_selectedRow = -1;
    CPresetsList* m_currentList = nullptr; // a list of one of the tabs
    std::unique_ptr<CProfilePreset> m_clipboard;
};
