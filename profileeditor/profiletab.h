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

    int paletteRow = -1;
    int currentChannel = -1;
    CAddFixturesDlg* owner; // not owned
    QTabWidget* kindTabs;
    QList<QListWidget*> pictureLists;
    QListWidget* shapeList;
    QComboBox* beamNumber;
    QPushButton* assignButton;
    std::unique_ptr<CBeamPreview> preview; // its widget is a child of the page
    QToolBar* toolBar;
    CChannelsList* palette;
    QScrollArea* stripArea;
    CProfileChannelsWnd* strip;
    std::unique_ptr<CProfileChannel> clipboard;
    QAction* addAction;
    QAction* removeAction;
    QAction* updateAction;
    QAction* copyAction;
    QAction* pasteAction;
    QAction* undefAction;
    QAction* macroAction;
    QAction* controlAction;
    QLineEdit* nameEdit;
    QLineEdit* countEdit;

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
};
