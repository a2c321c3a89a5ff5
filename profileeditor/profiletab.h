#pragma once
// The "Profile" page of the add-fixtures dialog: the edited profile's name, kind and picture,
// drawing shape, number of beams and their layout in a small preview, and its channels on the
// channel strip, fed from the channel-type palette. A profile comes into being with its first
// channel; a profile the patch page has already patched is forked before its channels are
// added, removed or reordered, so that the fixtures placed with it keep their channels.

#include "profileeditor/beampreview.h"

#include <QList>
#include <QWidget>
#include <memory>

class CAddFixturesDlg;
class CChannelsList;
class CProfileChannel;
class CProfileChannelsWnd;
class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolBar;

class CProfileTab : public QWidget
{
    Q_OBJECT
public:
    static constexpr int KindCount = 6;

    // Without a preview of its own, the page shows the stand-in CBeamPreviewWnd.
    explicit CProfileTab(CAddFixturesDlg* dialog, std::unique_ptr<CBeamPreview> preview = nullptr);
    ~CProfileTab() override;

    void UpdateActions();
    // Scrolls the strip so that channel index shows; -1 scrolls to the right end.
    void EnsureVisible(int index);
    // Assigns the current mode's channels to beams; the number of beams only grows.
    void AutoAssignBeams();
    // The channel count, the assign button, and the channels' indexes and links.
    void UpdateCounts();
    // A new edited profile from the page's choices, added to the project.
    void NewProfileFromSelection();
    // Forks the edited profile when the patch page has patched it; true when it did.
    bool CommitProfile();
    // Writes the channel indexes and the beam layout into the edited profile, if any.
    void StoreEditorState();
    void ShowProfile(const QString& name);
    void Reset();
    void ReindexChannels();
    void StoreBeamLayout();
    void RebuildPreview();

    // The profile's name as the name field shows it.
    QString Name() const;
    void SetName(const QString& name);
    // The beam layout preview.
    CBeamPreview* Preview() const { return m_preview.get(); }
    // The strip's channel being edited; -1 when none is.
    int CurrentChannel() const { return m_currentChannel; }
    // The channel Copy took; null before the first Copy.
    const CProfileChannel* Clipboard() const { return m_clipboard.get(); }

    // The page's controls, for tests and the manual's pictures to drive as a user would.
    QTabWidget* KindTabs() const { return m_kindTabs; }
    // One picture list per kind tab.
    const QList<QListWidget*>& PictureLists() const { return m_pictureLists; }
    QListWidget* ShapeList() const { return m_shapeList; }
    QComboBox* BeamNumber() const { return m_beamNumber; }
    QPushButton* AssignButton() const { return m_assignButton; }
    CChannelsList* Palette() const { return m_palette; }
    CProfileChannelsWnd* Strip() const { return m_strip; }
    QLineEdit* NameEdit() const { return m_nameEdit; }
    QLineEdit* CountEdit() const { return m_countEdit; }
    QAction* AddAction() const { return m_addAction; }
    QAction* RemoveAction() const { return m_removeAction; }
    QAction* UpdateAction() const { return m_updateAction; }
    QAction* UndefAction() const { return m_undefAction; }
    QAction* MacroAction() const { return m_macroAction; }

public slots:
    void Add();
    void Remove();
    void Update();
    void UpdateIcon();
    void Copy();
    void Paste();
    void OnFixtChanged(QListWidgetItem* item);
    void OnShapeChanged(QListWidgetItem* item);
    void OnChannelChanged(QListWidgetItem* item);
    void OnBeamNumberChanged(int index);
    void OnAssignBeams();

private:
    QAction* MakeAction(const QString& icon, const QString& text, void (CProfileTab::*slot)());
    QWidget* BuildTopBlock();
    // The strip's requests and news reach the tab through its signals.
    void ConnectStrip();
    void FillPictureLists();
    bool HasCurrentChannel() const;

    int m_paletteRow = -1;
    int m_currentChannel = -1;
    CAddFixturesDlg* m_owner; // not owned
    QTabWidget* m_kindTabs;
    QList<QListWidget*> m_pictureLists;
    QListWidget* m_shapeList;
    QComboBox* m_beamNumber;
    QPushButton* m_assignButton;
    std::unique_ptr<CBeamPreview> m_preview; // its widget is a child of the page
    QToolBar* m_toolBar;
    CChannelsList* m_palette;
    QScrollArea* m_stripArea;
    CProfileChannelsWnd* m_strip;
    std::unique_ptr<CProfileChannel> m_clipboard;
    QAction* m_addAction;
    QAction* m_removeAction;
    QAction* m_updateAction;
    QAction* m_copyAction;
    QAction* m_pasteAction;
    QAction* m_undefAction;
    QAction* m_macroAction;
    QAction* m_controlAction;
    QLineEdit* m_nameEdit;
    QLineEdit* m_countEdit;
};
