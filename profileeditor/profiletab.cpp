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
#include "profileeditor/editedprofile.h"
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
const int KindTexts[CProfileTab::KindCount] = { 302, 303, 304, 305, 306, 231 };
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

CProfileTab::CProfileTab(CAddFixturesDlg* dialog, std::unique_ptr<CBeamPreview> shownPreview)
    : owner(dialog)
    , kindTabs(new QTabWidget(this))
    , shapeList(IconList(24, this))
    , beamNumber(new QComboBox(this))
    , assignButton(new QPushButton(UiText(Txt::Assignation), this))
    , preview(shownPreview ? std::move(shownPreview) : std::make_unique<CBeamPreviewWnd>())
    , toolBar(new QToolBar(this))
    , palette(new CChannelsList(this))
    , stripArea(new QScrollArea(this))
    , strip(new CProfileChannelsWnd(this))
    , nameEdit(new QLineEdit(this))
    , countEdit(new QLineEdit("0", this))
{
    setMinimumSize(840, 500);
    setAutoFillBackground(true);

    addAction = MakeAction("Icons/Add.png", UiText(Txt::Add), &CProfileTab::Add);
    removeAction = MakeAction("Icons/Remove.png", UiText(Txt::Remove), &CProfileTab::Remove);
    updateAction = MakeAction("Icons/Update.png", UiText(Txt::Update), &CProfileTab::Update);
    copyAction = MakeAction("Icons/Copy.png", UiText(Txt::Copy), &CProfileTab::Copy);
    pasteAction = MakeAction("Icons/Paste.png", UiText(Txt::Paste), &CProfileTab::Paste);
    undefAction = MakeAction("Channels/Undef.png", "Undef", &CProfileTab::UpdateIcon);
    undefAction->setData(ChannelUndefined);
    macroAction = MakeAction("Channels/Macro.png", "Macro", &CProfileTab::UpdateIcon);
    macroAction->setData(33);
    controlAction = MakeAction("Channels/Control.png", "Control", &CProfileTab::UpdateIcon);
    controlAction->setData(ChannelTypeLast);
    toolBar->setOrientation(Qt::Vertical);
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar->addActions({ addAction, removeAction, updateAction, copyAction, pasteAction });
    for (QAction* action : { addAction, removeAction, updateAction, copyAction, pasteAction })
        action->setEnabled(false);

    ConnectStrip();
    stripArea->setWidget(strip);
    stripArea->setWidgetResizable(true);
    auto* stripRow = new QHBoxLayout;
    stripRow->setSpacing(0);
    stripRow->addWidget(toolBar);
    stripRow->addWidget(stripArea);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new CTitleWnd(UiText(Txt::ChooseProfileType), this));
    layout->addWidget(BuildTopBlock());
    layout->addWidget(new CTitleWnd(UiText(Txt::DragChannelsHint), this));
    layout->addSpacing(35);
    layout->addWidget(palette);
    layout->addLayout(stripRow, 1);

    FillPictureLists();
    for (QListWidget* list : pictureLists)
        connect(list, &QListWidget::itemClicked, this, &CProfileTab::OnFixtChanged);
    connect(shapeList, &QListWidget::itemClicked, this, &CProfileTab::OnShapeChanged);
    connect(beamNumber, &QComboBox::currentIndexChanged, this, &CProfileTab::OnBeamNumberChanged);
    connect(assignButton, &QPushButton::pressed, this, &CProfileTab::OnAssignBeams);
    connect(palette, &QListWidget::itemClicked, this, &CProfileTab::OnChannelChanged);
    kindTabs->setCurrentIndex(0);
    pictureLists.front()->setCurrentRow(0);
    shapeList->setCurrentRow(0);
    RebuildPreview();
}

CProfileTab::~CProfileTab() = default;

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
    nameEdit->setAlignment(Qt::AlignCenter);
    nameEdit->setFixedWidth(200);
    countEdit->setAlignment(Qt::AlignCenter);
    countEdit->setEnabled(false);
    countEdit->setFixedWidth(40);
    for (int n = 1; n <= BVBeamLayout::MaxBeams; ++n)
        beamNumber->addItem(QString::number(n));
    beamNumber->setFixedWidth(200);
    assignButton->setFixedSize(140, 26);
    assignButton->setEnabled(false);
    kindTabs->setFixedSize(480, 81);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    grid->addWidget(FieldLabel(0, 120, block), 0, 0);
    grid->addWidget(nameEdit, 0, 1);
    grid->addWidget(FieldLabel(98, 90, block), 0, 2);
    grid->addWidget(countEdit, 0, 3);
    grid->addWidget(FieldLabel(84, 120, block), 1, 0);
    grid->addWidget(beamNumber, 1, 1);
    grid->addWidget(assignButton, 1, 2, 1, 2);
    grid->addWidget(kindTabs, 2, 0, 1, 4);

    shapeList->setFixedSize(34, 146);
    shapeList->setFlow(QListView::TopToBottom);
    shapeList->setWrapping(false);
    shapeList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shapeList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shapeList->setGridSize(QSize(30, 35));
    auto* previewArea = new QScrollArea(block);
    previewArea->setWidget(preview->Widget());
    previewArea->setWidgetResizable(true);
    previewArea->setAlignment(Qt::AlignCenter);
    previewArea->setFixedHeight(146);

    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(grid);
    row->addWidget(shapeList);
    row->addWidget(previewArea, 1);
    return block;
}

void CProfileTab::FillPictureLists()
{
    for (int kind = 0; kind < KindCount; ++kind) {
        QListWidget* list = IconList(48, kindTabs);
        for (int n = 1; n <= PictureSets[kind].count; ++n) {
            const QString path = FixturesFolder + QString(PictureSets[kind].pattern).arg(n);
            auto* item = new QListWidgetItem(QIcon(path), QString(), list); // owned by the list
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setData(Qt::UserRole, path);
        }
        pictureLists.append(list);
        kindTabs->addTab(list, UiText(KindTexts[kind]));
    }
    for (const char* file : ShapeFiles) {
        auto* item = new QListWidgetItem(QIcon(FixturesFolder + file), QString(), shapeList);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
}

bool CProfileTab::HasCurrentChannel() const
{
    const CProjectProfile* profile = EditedProfile();
    const CProfileMode* mode = profile ? profile->CurrentMode() : nullptr;
    return mode && currentChannel >= 0 && currentChannel < int(mode->size());
}

void CProfileTab::UpdateActions()
{
    const bool channel = HasCurrentChannel();
    addAction->setEnabled(paletteRow >= 0);
    removeAction->setEnabled(channel);
    copyAction->setEnabled(channel);
    updateAction->setEnabled(channel && paletteRow >= 0);
    pasteAction->setEnabled(clipboard != nullptr);
}

void CProfileTab::EnsureVisible(int index)
{
    if (index < 0) {
        // The strip grows once the layout has run; the scroll bar follows then.
        strip->adjustSize();
        stripArea->horizontalScrollBar()->setValue(stripArea->horizontalScrollBar()->maximum());
        return;
    }
    stripArea->ensureVisible((index + 1) * CProfileChannelCtrl::CardWidth, 0, 50, 50);
}

void CProfileTab::OnChannelChanged(QListWidgetItem* item)
{
    if (item)
        paletteRow = palette->row(item);
    UpdateActions();
}

void CProfileTab::Add()
{
    QPixmap icon;
    int type = 0;
    if (!palette->currentItem() || !palette->CurrentType(icon, type))
        return;
    const int position = HasCurrentChannel() ? currentChannel + 1 : -1;
    strip->AddChannel(position, type, icon);
    EnsureVisible(position);
    AutoAssignBeams();
    UpdateCounts();
}

void CProfileTab::Remove()
{
    if (!HasCurrentChannel() || currentChannel >= strip->rows.size())
        return;
    strip->RemoveChannel(strip->rows[currentChannel]);
    currentChannel = -1;
    removeAction->setEnabled(false);
    updateAction->setEnabled(false);
}

void CProfileTab::Update()
{
    QPixmap icon;
    int type = 0;
    if (HasCurrentChannel() && palette->CurrentType(icon, type))
        strip->SetChannelType(currentChannel, type, icon);
}

void CProfileTab::UpdateIcon()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action || !HasCurrentChannel())
        return;
    const int type = action->data().toInt();
    strip->SetChannelType(currentChannel, type, ChannelPicture(type));
}

void CProfileTab::Copy()
{
    if (!HasCurrentChannel())
        return;
    clipboard
        = std::make_unique<CProfileChannel>(*(*EditedProfile()->CurrentMode())[currentChannel]);
    pasteAction->setEnabled(true);
}

void CProfileTab::Paste()
{
    if (!EditedProfile() || !clipboard)
        return;
    // A pasted channel is a plain one: a copied pairing or selector would name records of
    // the copied channel's mode, perhaps of another profile.
    const int position = HasCurrentChannel() ? currentChannel + 1 : -1;
    if (CommitProfile())
        strip->Rebuild();
    if (!strip->channels)
        return;
    std::unique_ptr<CProfileChannel> channel = BVChannelLinks::PlainCopy(*clipboard);
    CProfileChannelCtrl* card = strip->MakeCard(channel.get(), ChannelPicture(channel->type));
    strip->InsertChannel(position, std::move(channel), card);
    AutoAssignBeams();
    UpdateCounts();
}

void CProfileTab::OnFixtChanged(QListWidgetItem* item)
{
    if (!item)
        return;
    const int kind = kindTabs->currentIndex();
    if (CProjectProfile* profile = EditedProfile()) {
        profile->kind = kind;
        profile->pictureIndex = pictureLists[kind]->currentRow();
        profile->picturePath = item->data(Qt::UserRole).toString();
    }
    for (int other = 0; other < KindCount; ++other) {
        if (other != kind)
            pictureLists[other]->clearSelection();
    }
}

void CProfileTab::OnShapeChanged(QListWidgetItem* item)
{
    if (!item)
        return;
    if (CProjectProfile* profile = EditedProfile())
        profile->shape = shapeList->row(item);
    OnBeamNumberChanged(beamNumber->currentIndex());
}

void CProfileTab::OnBeamNumberChanged(int index)
{
    preview->ClearItems();
    const int shape = shapeList->currentRow();
    const QList<QPoint> positions = BVBeamLayout::GridPositions(index + 1);
    for (int n = 0; n < positions.size(); ++n)
        preview->AddItem(shape, n + 1, positions[n]);
    preview->SizeToItems();
}

void CProfileTab::RebuildPreview()
{
    preview->ClearItems();
    const CProjectProfile* profile = EditedProfile();
    if (profile && profile->beams.size() >= 2) {
        const QList<QPoint> pixels = BVBeamLayout::PixelsOfBeams(profile->beams);
        for (int b = 0; b < pixels.size(); ++b)
            preview->AddItem(profile->shape, b + 1, pixels[b]);
    } else {
        preview->AddItem(profile ? profile->shape : 0, 1, QPoint(10, 10));
    }
    preview->SizeToItems();
}

void CProfileTab::StoreBeamLayout()
{
    CProjectProfile* profile = EditedProfile();
    if (!profile)
        return;
    profile->beams = BVBeamLayout::BeamsOfPixels(preview->ItemPositions());
    profile->ComputeBeamExtent();
}

void CProfileTab::ReindexChannels()
{
    CProjectProfile* profile = EditedProfile();
    if (!profile)
        return;
    for (CProfileMode& mode : profile->modes)
        BVChannelLinks::RelinkMode(mode);
}

void CProfileTab::AutoAssignBeams()
{
    CProjectProfile* profile = EditedProfile();
    CProfileMode* mode = profile ? profile->CurrentMode() : nullptr;
    if (!mode)
        return;
    const int beams = BVBeamLayout::AutoAssignBeams(*mode);
    if (beams - 1 > beamNumber->currentIndex())
        beamNumber->setCurrentIndex(beams - 1);
    strip->update();
}

void CProfileTab::UpdateCounts()
{
    CProjectProfile* profile = EditedProfile();
    CProfileMode* mode = profile ? profile->CurrentMode() : nullptr;
    const int count = mode ? int(mode->size()) : 0;
    countEdit->setText(QString::number(count));
    assignButton->setEnabled(count >= 1);
    if (mode)
        BVChannelLinks::RelinkMode(*mode);
    if (currentChannel >= count)
        currentChannel = -1;
    UpdateActions();
    for (QWidget* card : strip->findChildren<CProfileChannelCtrl*>())
        card->update();
}

void CProfileTab::ConnectStrip()
{
    strip->SetMenuActions({ addAction, removeAction, updateAction, copyAction, pasteAction },
        { undefAction, macroAction, controlAction });
    connect(strip, &CProfileChannelsWnd::aboutToChangeChannels, this, [this] { CommitProfile(); });
    connect(
        strip, &CProfileChannelsWnd::profileNeeded, this, &CProfileTab::NewProfileFromSelection);
    connect(strip, &CProfileChannelsWnd::channelsChanged, this, [this](bool beams) {
        if (beams)
            AutoAssignBeams();
        UpdateCounts();
    });
    connect(strip, &CProfileChannelsWnd::channelAdded, this, &CProfileTab::EnsureVisible);
    connect(strip, &CProfileChannelsWnd::currentChannelChanged, this, [this](int index) {
        currentChannel = index;
        UpdateActions();
    });
}

void CProfileTab::NewProfileFromSelection()
{
    auto profile = std::make_unique<CProjectProfile>();
    profile->kind = kindTabs->currentIndex();
    profile->shape = shapeList->currentRow();
    const QListWidget* pictures = pictureLists[profile->kind];
    profile->picturePath = pictures->currentItem()
        ? pictures->currentItem()->data(Qt::UserRole).toString()
        : QString();
    profile->pictureIndex = pictures->currentRow();
    profile->path = owner->Document().NewProfileName();
    owner->AdoptProfile(std::move(profile));
}

bool CProfileTab::CommitProfile()
{
    CProjectProfile* profile = EditedProfile();
    if (!profile || !owner->patchPage->IsPatched())
        return false;
    StoreEditorState();
    auto fork = std::make_unique<CProjectProfile>(*profile);
    fork->path = owner->Document().NewProfileName();
    owner->AdoptProfile(std::move(fork));
    return true;
}

void CProfileTab::StoreEditorState()
{
    if (!EditedProfile())
        return;
    ReindexChannels();
    StoreBeamLayout();
}

void CProfileTab::ShowProfile(const QString& name)
{
    const CProjectProfile* profile = EditedProfile();
    nameEdit->setText(name);
    const CProfileMode* mode = profile ? profile->CurrentMode() : nullptr;
    const int count = mode ? int(mode->size()) : 0;
    countEdit->setText(QString::number(count));
    assignButton->setEnabled(count >= 1);
    const int beams = profile ? std::min(profile->BeamCount(), BVBeamLayout::MaxBeams) : 1;
    {
        const QSignalBlocker blocker(beamNumber);
        beamNumber->setCurrentIndex(beams - 1);
    }
    const int kind = profile && profile->kind >= 0 && profile->kind < KindCount ? profile->kind
                                                                                : KindCount - 1;
    kindTabs->setCurrentIndex(kind);
    for (QListWidget* list : pictureLists)
        list->clearSelection();
    const int picture = profile ? profile->pictureIndex : 0;
    pictureLists[kind]->setCurrentRow(picture < pictureLists[kind]->count() ? picture : -1);
    const int shape = profile ? profile->shape : 0;
    shapeList->setCurrentRow(shape >= 0 && shape < shapeList->count() ? shape : -1);
    RebuildPreview();
    currentChannel = -1;
    UpdateActions();
    strip->Rebuild();
}

void CProfileTab::Reset()
{
    nameEdit->clear();
    countEdit->setText("0");
    assignButton->setEnabled(false);
    {
        const QSignalBlocker blocker(beamNumber);
        beamNumber->setCurrentIndex(0);
    }
    kindTabs->setCurrentIndex(0);
    pictureLists.front()->setCurrentRow(0);
    shapeList->setCurrentRow(0);
    RebuildPreview();
    currentChannel = -1;
    UpdateActions();
    strip->Clear();
}

void CProfileTab::OnAssignBeams()
{
    CProjectProfile* profile = EditedProfile();
    CProfileMode* mode = profile ? profile->CurrentMode() : nullptr;
    if (!mode)
        return;
    ReindexChannels();
    StoreBeamLayout();
    std::vector<QByteArray> backup;
    for (const auto& channel : *mode)
        backup.push_back(channel->beams);
    CAssignBeamDlg dialog(profile, this);
    if (Dialogs().Exec(&dialog) != QDialog::Accepted) {
        for (size_t i = 0; i < mode->size() && i < backup.size(); ++i)
            (*mode)[i]->beams = backup[i];
    }
    strip->update();
    for (QWidget* card : strip->findChildren<CProfileChannelCtrl*>())
        card->update();
}
