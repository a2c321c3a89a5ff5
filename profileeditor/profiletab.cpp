/*
 * Edits one fixture profile: choices made in the controls go into the dialog's edited profile, and
 * channels are changed through the strip. The profile is not held here but asked of the dialog
 * when needed, as it can be null or replaced by a fork between calls. Signals from the strip lead
 * back here to fork or create a profile, relink channels and refresh the buttons. While editing,
 * the beam layout lives in the preview and is stored by StoreBeamLayout. ShowProfile and Reset go
 * the other way and load the controls.
 */
#include "profileeditor/profiletab.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvlistitemdelegate.h"
#include "controls/titlewnd.h"
#include "core/projectdoc.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/assignbeamdlg.h"
#include "profileeditor/beamlayout.h"
#include "profileeditor/beampreviewwnd.h"
#include "profileeditor/channellinks.h"
#include "profileeditor/channelslist.h"
#include "profileeditor/patchpage.h"
#include "profileeditor/profilechannelctrl.h"
#include "profileeditor/profilechannelparts.h"
#include "profileeditor/profilechannelswnd.h"
#include "profiles/projectprofile.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString FixturesFolder = QStringLiteral(":/BVProject/Images/Fixtures/");

struct CPictureSet
{
    const char* pattern; // under the fixtures folder, %1 from 1
    int count;
};

// The picture lists by kind, in tab order.
const CPictureSet PictureSets[CProfileTab::KindCount] = {
    { "LED/LED%1.png", 7 },
    { "TRAD/TRAD%1.png", 4 },
    { "SCAN/SCAN%1.png", 2 },
    { "MH/MH%1.png", 5 },
    { "OTHER/LASER%1.png", 1 },
    { "OTHER/OTHER%1.png", 4 },
};
// Runs in step with PictureSets: entry k of both tables makes tab k, and k is also the kind number
// given to the profile.
const int KindTexts[CProfileTab::KindCount] = { 302, 303, 304, 305, 306, 231 };
// The row of a file is the shape number given to SetShape, so changing the order would change the
// meaning of shapes already set.
const char* const ShapeFiles[]
    = { "2D/Rect.png", "2D/Circle.png", "2D/Hexa.png", "2D/Triangle.png" };

QLabel* FieldLabel(int text, int width, QWidget* parent)
{
    auto* label = new QLabel("    " + UiText(text) + " :", parent);
    label->setFixedWidth(width);
    return label;
}

QListWidget* IconList(int iconSize, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(iconSize, iconSize));
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setItemDelegate(new CBVListItemDelegate(list));
    return list;
}

}

// The dialog must not be null, as the strip takes it by reference, and must already answer
// EditedProfile, which RebuildPreview asks for at the end. The actions have to exist before
// ConnectStrip hands them to the strip's menu.
CProfileTab::CProfileTab(CAddFixturesDlg* dialog, std::unique_ptr<CBeamPreview> shownPreview)
    : m_owner(dialog)
    , m_kindTabs(new QTabWidget(this))
    , m_shapeList(IconList(24, this))
    , m_beamNumber(new QComboBox(this))
    , m_assignButton(new QPushButton(UiText(Txt::Assignation), this))
    , m_preview(shownPreview ? std::move(shownPreview) : std::make_unique<CBeamPreviewWnd>())
    , m_toolBar(new QToolBar(this))
    , m_palette(new CChannelsList(this))
    , m_stripArea(new QScrollArea(this))
    , m_strip(new CProfileChannelsWnd(*dialog, this))
    , m_nameEdit(new QLineEdit(this))
    , m_countEdit(new QLineEdit("0", this))
{
    setMinimumSize(840, 500);
    setAutoFillBackground(true);

    m_addAction = MakeAction("Icons/Add.png", UiText(Txt::Add), &CProfileTab::Add);
    m_removeAction = MakeAction("Icons/Remove.png", UiText(Txt::Remove), &CProfileTab::Remove);
    m_updateAction = MakeAction("Icons/Update.png", UiText(Txt::Update), &CProfileTab::Update);
    m_copyAction = MakeAction("Icons/Copy.png", UiText(Txt::Copy), &CProfileTab::Copy);
    m_pasteAction = MakeAction("Icons/Paste.png", UiText(Txt::Paste), &CProfileTab::Paste);
    m_undefAction = MakeAction("Channels/Undef.png", "Undef", &CProfileTab::UpdateIcon);
    // The action carries its channel type as data; UpdateIcon serves this action and the next two
    // and reads the type back from the one that fired.
    m_undefAction->setData(ChannelUndefined);
    m_macroAction = MakeAction("Channels/Macro.png", "Macro", &CProfileTab::UpdateIcon);
    m_macroAction->setData(33);
    m_controlAction = MakeAction("Channels/Control.png", "Control", &CProfileTab::UpdateIcon);
    m_controlAction->setData(ChannelTypeLast);
    m_toolBar->setOrientation(Qt::Vertical);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addActions(
        { m_addAction, m_removeAction, m_updateAction, m_copyAction, m_pasteAction });
    for (QAction* action :
        { m_addAction, m_removeAction, m_updateAction, m_copyAction, m_pasteAction })
        action->setEnabled(false);

    ConnectStrip();
    m_stripArea->setWidget(m_strip);
    m_stripArea->setWidgetResizable(true);
    auto* stripRow = new QHBoxLayout;
    stripRow->setSpacing(0);
    stripRow->addWidget(m_toolBar);
    stripRow->addWidget(m_stripArea);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new CTitleWnd(UiText(Txt::ChooseProfileType), this));
    layout->addWidget(BuildTopBlock());
    layout->addWidget(new CTitleWnd(UiText(Txt::DragChannelsHint), this));
    layout->addSpacing(35);
    layout->addWidget(m_palette);
    layout->addLayout(stripRow, 1);

    FillPictureLists();
    // itemClicked answers to the user only, so the setCurrentRow calls in ShowProfile and Reset do
    // not write back into the profile.
    for (QListWidget* list : m_pictureLists)
        connect(list, &QListWidget::itemClicked, this, &CProfileTab::OnFixtChanged);
    connect(m_shapeList, &QListWidget::itemClicked, this, &CProfileTab::OnShapeChanged);
    // Connected after BuildTopBlock has filled the box, since adding the first entry already
    // changes the current index.
    connect(m_beamNumber, &QComboBox::currentIndexChanged, this, &CProfileTab::OnBeamNumberChanged);
    connect(m_assignButton, &QPushButton::pressed, this, &CProfileTab::OnAssignBeams);
    connect(m_palette, &QListWidget::itemClicked, this, &CProfileTab::OnChannelChanged);
    m_kindTabs->setCurrentIndex(0);
    m_pictureLists.front()->setCurrentRow(0);
    m_shapeList->setCurrentRow(0);
    RebuildPreview();
}

// Defined here, where CProfileChannel is a complete type, as m_clipboard needs to delete it.
CProfileTab::~CProfileTab() = default;

QString CProfileTab::Name() const
{
    return m_nameEdit->text();
}

void CProfileTab::SetName(const QString& name)
{
    m_nameEdit->setText(name);
}

QAction* CProfileTab::MakeAction(
    const QString& icon, const QString& text, void (CProfileTab::*slot)())
{
    auto* action = new QAction(QIcon(":/BVProject/Images/" + icon), text, this);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

QWidget* CProfileTab::BuildTopBlock()
{
    auto* block = new QWidget(this);
    m_nameEdit->setAlignment(Qt::AlignCenter);
    m_nameEdit->setFixedWidth(200);
    m_countEdit->setAlignment(Qt::AlignCenter);
    m_countEdit->setEnabled(false);
    m_countEdit->setFixedWidth(40);
    // Row n - 1 stands for n beams, so row 0 is one beam.
    for (int n = 1; n <= BVBeamLayout::MaxBeams; ++n)
        m_beamNumber->addItem(QString::number(n));
    m_beamNumber->setFixedWidth(200);
    m_assignButton->setFixedSize(140, 26);
    m_assignButton->setEnabled(false);
    m_kindTabs->setFixedSize(480, 81);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    grid->addWidget(FieldLabel(0, 120, block), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(FieldLabel(98, 90, block), 0, 2);
    grid->addWidget(m_countEdit, 0, 3);
    grid->addWidget(FieldLabel(84, 120, block), 1, 0);
    grid->addWidget(m_beamNumber, 1, 1);
    grid->addWidget(m_assignButton, 1, 2, 1, 2);
    grid->addWidget(m_kindTabs, 2, 0, 1, 4);

    m_shapeList->setFixedSize(34, 146);
    m_shapeList->setFlow(QListView::TopToBottom);
    m_shapeList->setWrapping(false);
    m_shapeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_shapeList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_shapeList->setGridSize(QSize(30, 35));
    auto* previewArea = new QScrollArea(block);
    previewArea->setWidget(m_preview->Widget());
    previewArea->setWidgetResizable(true);
    previewArea->setAlignment(Qt::AlignCenter);
    previewArea->setFixedHeight(146);

    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(grid);
    row->addWidget(m_shapeList);
    row->addWidget(previewArea, 1);
    return block;
}

void CProfileTab::FillPictureLists()
{
    for (int kind = 0; kind < KindCount; ++kind) {
        QListWidget* list = IconList(48, m_kindTabs);
        for (int n = 1; n <= PictureSets[kind].count; ++n) {
            const QString path = FixturesFolder + QString(PictureSets[kind].pattern).arg(n);
            auto* item = new QListWidgetItem(QIcon(path), QString(), list); // owned by the list
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setData(Qt::UserRole, path);
        }
        // Lists and tabs are appended together, so a tab index also picks its list.
        m_pictureLists.append(list);
        m_kindTabs->addTab(list, UiText(KindTexts[kind]));
    }
    for (const char* file : ShapeFiles) {
        auto* item = new QListWidgetItem(QIcon(FixturesFolder + file), QString(), m_shapeList);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
}

// The index is checked on each call because the profile can change while m_currentChannel keeps
// its value. Callers rely on true meaning that profile, mode and channel all exist.
bool CProfileTab::HasCurrentChannel() const
{
    const CProjectProfile* profile = m_owner->EditedProfile();
    const CProfileMode* mode = profile ? profile->CurrentMode() : nullptr;
    return mode && m_currentChannel >= 0 && m_currentChannel < int(mode->size());
}

// Add needs only a palette choice, since it can append; Remove and Copy need a current channel,
// Update needs both, and Paste needs an earlier Copy.
void CProfileTab::UpdateActions()
{
    const bool channel = HasCurrentChannel();
    m_addAction->setEnabled(m_paletteRow >= 0);
    m_removeAction->setEnabled(channel);
    m_copyAction->setEnabled(channel);
    m_updateAction->setEnabled(channel && m_paletteRow >= 0);
    m_pasteAction->setEnabled(m_clipboard != nullptr);
}

void CProfileTab::EnsureVisible(int index)
{
    if (index < 0) {
        // The strip grows once the layout has run; the scroll bar follows then.
        m_strip->adjustSize();
        m_stripArea->horizontalScrollBar()->setValue(m_stripArea->horizontalScrollBar()->maximum());
        return;
    }
    // Aims at the right edge of the card, counting cards side by side from the left: index 2 gives
    // x = 3 * CardWidth.
    m_stripArea->ensureVisible((index + 1) * CProfileChannelCtrl::CardWidth, 0, 50, 50);
}

void CProfileTab::OnChannelChanged(QListWidgetItem* item)
{
    if (item)
        m_paletteRow = m_palette->row(item);
    UpdateActions();
}

void CProfileTab::Add()
{
    QPixmap icon;
    int type = 0;
    if (!m_palette->currentItem() || !m_palette->CurrentType(icon, type))
        return;
    // The new channel goes right after the current one: with channel 2 current it becomes channel
    // 3. Without one the position is -1, which EnsureVisible takes as the right end.
    const int position = HasCurrentChannel() ? m_currentChannel + 1 : -1;
    m_strip->AddChannel(position, type, icon);
    EnsureVisible(position);
    AutoAssignBeams();
    UpdateCounts();
}

void CProfileTab::Remove()
{
    if (!HasCurrentChannel() || m_currentChannel >= m_strip->Cards().size())
        return;
    m_strip->RemoveChannel(m_strip->Cards()[m_currentChannel]);
    // The old index would now name the channel that moved up, so the choice is dropped: with
    // channel 2 gone, the former channel 3 is the new 2.
    m_currentChannel = -1;
    m_removeAction->setEnabled(false);
    m_updateAction->setEnabled(false);
}

void CProfileTab::Update()
{
    QPixmap icon;
    int type = 0;
    if (HasCurrentChannel() && m_palette->CurrentType(icon, type))
        m_strip->SetChannelType(m_currentChannel, type, icon);
}

void CProfileTab::UpdateIcon()
{
    // The sender tells which action fired; without a signal behind the call there is none, and
    // nothing changes.
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action || !HasCurrentChannel())
        return;
    const int type = action->data().toInt();
    m_strip->SetChannelType(m_currentChannel, type, ChannelPicture(type));
}

void CProfileTab::Copy()
{
    if (!HasCurrentChannel())
        return;
    // A copy of its own, so the clipboard survives edits to the channel, its removal and a change
    // of profile.
    m_clipboard = std::make_unique<CProfileChannel>(
        *(*m_owner->EditedProfile()->CurrentMode())[m_currentChannel]);
    m_pasteAction->setEnabled(true);
}

void CProfileTab::Paste()
{
    if (!m_owner->EditedProfile() || !m_clipboard)
        return;
    // A pasted channel is a plain one: a copied pairing or selector would name records of
    // the copied channel's mode, perhaps of another profile.
    const int position = HasCurrentChannel() ? m_currentChannel + 1 : -1;
    // The fork must come before the insertion, or the channel would go into the profile that
    // placed fixtures use. The strip is then rebuilt to show the fork's channels.
    if (CommitProfile())
        m_strip->Rebuild();
    if (!m_strip->Channels())
        return;
    std::unique_ptr<CProfileChannel> channel = BVChannelLinks::PlainCopy(*m_clipboard);
    // Handing over the unique_ptr afterwards does not move the channel object, so a pointer to it
    // taken here stays good.
    CProfileChannelCtrl* card = m_strip->MakeCard(channel.get(), ChannelPicture(channel->Type()));
    m_strip->InsertChannel(position, std::move(channel), card);
    AutoAssignBeams();
    UpdateCounts();
}

void CProfileTab::OnFixtChanged(QListWidgetItem* item)
{
    if (!item)
        return;
    // A picture can be clicked only in the visible list, so the current tab gives its kind.
    // Changing tabs alone leaves the profile as it is.
    const int kind = m_kindTabs->currentIndex();
    if (CProjectProfile* profile = m_owner->EditedProfile()) {
        profile->SetKind(kind);
        profile->SetPictureIndex(m_pictureLists[kind]->currentRow());
        profile->SetPicturePath(item->data(Qt::UserRole).toString());
    }
    for (int other = 0; other < KindCount; ++other) {
        if (other != kind)
            m_pictureLists[other]->clearSelection();
    }
}

void CProfileTab::OnShapeChanged(QListWidgetItem* item)
{
    if (!item)
        return;
    if (CProjectProfile* profile = m_owner->EditedProfile())
        profile->SetShape(m_shapeList->row(item));
    // The handler reads the row just clicked and puts the beams on the standard grid, in place of
    // the positions shown before.
    OnBeamNumberChanged(m_beamNumber->currentIndex());
}

// The index counts from 0 and the beams from 1: index 3 asks for four positions, numbered 1 to 4.
// Only the preview changes; the profile gets the positions when StoreBeamLayout runs.
void CProfileTab::OnBeamNumberChanged(int index)
{
    m_preview->ClearItems();
    const int shape = m_shapeList->currentRow();
    const QList<QPoint> positions = BVBeamLayout::GridPositions(index + 1);
    for (int n = 0; n < positions.size(); ++n)
        m_preview->AddItem(shape, n + 1, positions[n]);
    m_preview->SizeToItems();
}

// Draws the layout stored in the profile rather than a fresh grid. With fewer than two beams, or
// no profile, a single beam is placed at a fixed point.
void CProfileTab::RebuildPreview()
{
    m_preview->ClearItems();
    const CProjectProfile* profile = m_owner->EditedProfile();
    if (profile && profile->Beams().size() >= 2) {
        const QList<QPoint> pixels = BVBeamLayout::PixelsOfBeams(profile->Beams());
        for (int b = 0; b < pixels.size(); ++b)
            m_preview->AddItem(profile->Shape(), b + 1, pixels[b]);
    } else {
        m_preview->AddItem(profile ? profile->Shape() : 0, 1, QPoint(10, 10));
    }
    m_preview->SizeToItems();
}

// Replaces the profile's beams by what the preview shows, so after a change of profile
// RebuildPreview must run before this, or the former layout would be stored. The extent is
// computed once the new beams are in.
void CProfileTab::StoreBeamLayout()
{
    CProjectProfile* profile = m_owner->EditedProfile();
    if (!profile)
        return;
    profile->SetBeams(BVBeamLayout::BeamsOfPixels(m_preview->ItemPositions()));
    profile->ComputeBeamExtent();
}

void CProfileTab::ReindexChannels()
{
    CProjectProfile* profile = m_owner->EditedProfile();
    if (!profile)
        return;
    // Covers every mode, whereas UpdateCounts relinks just the current one.
    for (size_t m = 0; m < profile->Modes().size(); ++m)
        BVChannelLinks::RelinkMode(profile->EditMode(m));
}

void CProfileTab::AutoAssignBeams()
{
    CProjectProfile* profile = m_owner->EditedProfile();
    CProfileMode* mode = profile ? profile->CurrentMode() : nullptr;
    if (!mode)
        return;
    const int beams = BVBeamLayout::AutoAssignBeams(*mode);
    // The box is only raised: six beams needed with four chosen moves it from row 3 to row 5 and,
    // through OnBeamNumberChanged, lays the preview out afresh; two needed leaves it alone.
    if (beams - 1 > m_beamNumber->currentIndex())
        m_beamNumber->setCurrentIndex(beams - 1);
    m_strip->update();
}

void CProfileTab::UpdateCounts()
{
    CProjectProfile* profile = m_owner->EditedProfile();
    CProfileMode* mode = profile ? profile->CurrentMode() : nullptr;
    const int count = mode ? int(mode->size()) : 0;
    m_countEdit->setText(QString::number(count));
    m_assignButton->setEnabled(count >= 1);
    if (mode)
        BVChannelLinks::RelinkMode(*mode);
    // The current channel may have fallen off the end: index 4 with four channels left becomes -1.
    if (m_currentChannel >= count)
        m_currentChannel = -1;
    UpdateActions();
    for (QWidget* card : m_strip->findChildren<CProfileChannelCtrl*>())
        card->update();
}

void CProfileTab::ConnectStrip()
{
    m_strip->SetMenuActions(
        { m_addAction, m_removeAction, m_updateAction, m_copyAction, m_pasteAction },
        { m_undefAction, m_macroAction, m_controlAction });
    // Strip and tab share a thread, so this runs inside the strip's emit and any fork is in place
    // when the emit returns.
    connect(
        m_strip, &CProfileChannelsWnd::aboutToChangeChannels, this, [this] { CommitProfile(); });
    connect(
        m_strip, &CProfileChannelsWnd::profileNeeded, this, &CProfileTab::NewProfileFromSelection);
    connect(m_strip, &CProfileChannelsWnd::channelsChanged, this, [this](bool beams) {
        if (beams)
            AutoAssignBeams();
        UpdateCounts();
    });
    connect(m_strip, &CProfileChannelsWnd::channelAdded, this, &CProfileTab::EnsureVisible);
    connect(m_strip, &CProfileChannelsWnd::currentChannelChanged, this, [this](int index) {
        m_currentChannel = index;
        UpdateActions();
    });
}

void CProfileTab::NewProfileFromSelection()
{
    auto profile = std::make_unique<CProjectProfile>();
    profile->SetKind(m_kindTabs->currentIndex());
    profile->SetShape(m_shapeList->currentRow());
    // Only the visible tab is asked. Its list can be without a current item, which gives an empty
    // path and index -1.
    const QListWidget* pictures = m_pictureLists[profile->Kind()];
    profile->SetPicturePath(pictures->currentItem()
            ? pictures->currentItem()->data(Qt::UserRole).toString()
            : QString());
    profile->SetPictureIndex(pictures->currentRow());
    profile->SetLibraryPath(m_owner->Document().NewProfileName());
    m_owner->AdoptProfile(std::move(profile));
}

// Placed fixtures point to their profile, so a patched one is left to them and a copy under a new
// name becomes the edited one. On false the caller goes on with the profile it has, if any. After
// true, ask for EditedProfile again, as earlier pointers name the old profile.
bool CProfileTab::CommitProfile()
{
    CProjectProfile* profile = m_owner->EditedProfile();
    if (!profile || !m_owner->PatchPage()->IsPatched())
        return false;
    // Must precede the copy, so that the fork starts with the preview's layout and fresh channel
    // links.
    StoreEditorState();
    auto fork = std::make_unique<CProjectProfile>(*profile);
    fork->SetLibraryPath(m_owner->Document().NewProfileName());
    m_owner->AdoptProfile(std::move(fork));
    return true;
}

void CProfileTab::StoreEditorState()
{
    if (!m_owner->EditedProfile())
        return;
    ReindexChannels();
    StoreBeamLayout();
}

// A null profile is allowed and shows no channels, one beam and the last kind tab.
void CProfileTab::ShowProfile(const QString& name)
{
    const CProjectProfile* profile = m_owner->EditedProfile();
    m_nameEdit->setText(name);
    const CProfileMode* mode = profile ? profile->CurrentMode() : nullptr;
    const int count = mode ? int(mode->size()) : 0;
    m_countEdit->setText(QString::number(count));
    m_assignButton->setEnabled(count >= 1);
    const int beams = profile ? std::min(profile->BeamCount(), BVBeamLayout::MaxBeams) : 1;
    {
        // Without the block OnBeamNumberChanged would draw a standard grid in the previous shape,
        // only for RebuildPreview to replace it below.
        const QSignalBlocker blocker(m_beamNumber);
        m_beamNumber->setCurrentIndex(beams - 1);
    }
    const int kind = profile && profile->Kind() >= 0 && profile->Kind() < KindCount
        ? profile->Kind()
        : KindCount - 1;
    m_kindTabs->setCurrentIndex(kind);
    for (QListWidget* list : m_pictureLists)
        list->clearSelection();
    const int picture = profile ? profile->PictureIndex() : 0;
    // An index past the end, say 6 in a list of 5, selects nothing rather than a wrong picture.
    m_pictureLists[kind]->setCurrentRow(picture < m_pictureLists[kind]->count() ? picture : -1);
    const int shape = profile ? profile->Shape() : 0;
    m_shapeList->setCurrentRow(shape >= 0 && shape < m_shapeList->count() ? shape : -1);
    RebuildPreview();
    m_currentChannel = -1;
    UpdateActions();
    m_strip->Rebuild();
}

// The palette choice and the clipboard stay, so a copied channel can be pasted into the next
// profile. RebuildPreview still asks for the edited profile, so a single beam is certain only when
// the dialog has none.
void CProfileTab::Reset()
{
    m_nameEdit->clear();
    m_countEdit->setText("0");
    m_assignButton->setEnabled(false);
    {
        const QSignalBlocker blocker(m_beamNumber);
        m_beamNumber->setCurrentIndex(0);
    }
    m_kindTabs->setCurrentIndex(0);
    m_pictureLists.front()->setCurrentRow(0);
    m_shapeList->setCurrentRow(0);
    RebuildPreview();
    m_currentChannel = -1;
    UpdateActions();
    m_strip->Clear();
}

void CProfileTab::OnAssignBeams()
{
    CProjectProfile* profile = m_owner->EditedProfile();
    CProfileMode* mode = profile ? profile->CurrentMode() : nullptr;
    if (!mode)
        return;
    // The dialog works on the profile, so the channel links and the preview's layout are stored
    // first. They stay even when it is cancelled.
    ReindexChannels();
    StoreBeamLayout();
    // The dialog is given the profile itself, so the old beam bindings are kept, in channel order,
    // to undo its changes.
    std::vector<QByteArray> backup;
    for (const auto& channel : *mode)
        backup.push_back(channel->Beams());
    CAssignBeamDlg dialog(profile, this);
    if (Dialogs().Exec(&dialog) != QDialog::Accepted) {
        for (size_t i = 0; i < mode->size() && i < backup.size(); ++i)
            (*mode)[i]->SetBeams(backup[i]);
    }
    m_strip->update();
    for (QWidget* card : m_strip->findChildren<CProfileChannelCtrl*>())
        card->update();
}
