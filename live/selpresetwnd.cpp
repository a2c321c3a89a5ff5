/*
 * Shows one channel's level as an icon list and value controls, and writes what the user picks
 * there into the document. A click in the list reaches OnPresetChanged, which only sets the value
 * controls; their valueChanged signals then run the handlers that call ApplyPreset or
 * ApplyDimmerPreset. UpdateFromFixture takes the opposite path, from the document to the controls,
 * and raises m_filling meanwhile so that the same signals write nothing back. CDimmerPresetWnd
 * keeps the controls but overrides the handlers to act on a whole dimmer group.
 */
#include "live/selpresetwnd.h"

#include "base/bvpaths.h"
#include "controls/bvlistitemdelegate.h"
#include "controls/presetmodectrl.h"
#include "controls/sliderctrl.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "core/stepfixture.h"
#include "profiles/patchfixture.h"
#include "profiles/profilechannel.h"
#include "profiles/projectprofile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

// Icon mode on its own lets the user drag items about. Static movement and disabled dragging keep
// the rows in the order they were added, which PresetOfRow relies on.
CSelPresetsList::CSelPresetsList(QWidget* parent)
    : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(24, 24));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setDragEnabled(false);
    setItemDelegate(new CBVListItemDelegate(this));
    setFixedWidth(53);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(200, 200, 215));
    setPalette(colours);
}

// The document and the channel are used for as long as the picker lives and are not owned, so both
// must outlive it.
CSelPresetWnd::CSelPresetWnd(CProjectDoc& doc, const CProfileChannel* channel,
    const CProjectProfile* profile, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_channel(channel)
{
    const bool hasPresets = !channel->Presets().empty();
    if (hasPresets) {
        m_list = new CSelPresetsList(this);
        // Added from the last preset to the first: with 5 presets, row 0 holds preset 4 and row 4
        // holds preset 0.
        for (int i = int(channel->Presets().size()) - 1; i >= 0; --i)
            AddPresetItem(i, profile);
        // This lambda and those below call the slots virtually, so the overrides of a dimmer
        // picker run although the connections are made in the base constructor.
        connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OnPresetChanged(item); });
    }
    m_title = new QLabel(channel->Name(), this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);

    auto* controls = new QVBoxLayout;
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(0);
    const bool sixteenBit = channel->Coarse() && channel->Partner();
    m_value = new CSliderCtrl(sixteenBit ? QStringLiteral("MSB") : QString(), this);
    m_value->SetRange(0, 255);
    controls->addWidget(m_value);
    connect(m_value, &CSliderCtrl::valueChanged, this,
        [this](int value) { OnPresetValueChanged(value); });
    if (sixteenBit) {
        m_fine = new CSliderCtrl(QStringLiteral("LSB"), this);
        m_fine->SetRange(0, 255);
        controls->addWidget(m_fine);
        connect(m_fine, &CSliderCtrl::valueChanged, this,
            [this](int value) { OnPresetMValueChanged(value); });
    }
    m_toggle = new CPresetModeCtrl(this);
    connect(
        m_toggle, &CPresetModeCtrl::modeChanged, this, [this](bool on) { OnActivModeChanged(on); });

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    if (m_list)
        middle->addWidget(m_list);
    middle->addLayout(controls);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addLayout(middle, 1);
    layout->addWidget(m_toggle);
    // Called last, because SetCompact measures the finished layout.
    SetCompact(false);
}

// As set, 113 wide with a list and 60 without; wider where the font makes the value control
// wider: at 113 it lay over the list's scroll bar. Compact, the picker keeps a pixel between
// its frame and its controls.
void CSelPresetWnd::SetCompact(bool compact)
{
    const int margin = compact ? 2 : 6;
    layout()->setContentsMargins(margin, margin, margin, margin);
    // Measured after the margins are set, since they are part of this width. A list picker
    // measuring 100 becomes 113 wide and one measuring 120 stays at 120.
    const int least = layout()->totalMinimumSize().width();
    setFixedWidth(compact ? least : std::max(m_list ? 113 : 60, least));
}

// The item goes to the end of the list, so the order of the calls decides the rows. Without a
// profile the picture is the preset's own icon file, or Undef.png when no path is found for it.
void CSelPresetWnd::AddPresetItem(int preset, const CProjectProfile* profile)
{
    const CProfilePreset& record = *m_channel->Presets()[size_t(preset)];
    QIcon icon;
    if (profile) {
        icon = QIcon(QPixmap::fromImage(profile->PresetPixmap(m_channel, preset)));
    } else {
        QString file = BVPaths::DataFile(record.Icon());
        if (file.isEmpty())
            file = BVPaths::DataFile(QStringLiteral("System/Presets/Undef.png"));
        icon = QIcon(file);
    }
    auto* item = new QListWidgetItem(icon, QString(), m_list);
    item->setToolTip(record.Name());
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

void CSelPresetWnd::SetTitle(const QString& title)
{
    m_title->setText(title);
}

// With 5 presets, row 1 gives 5 - 1 - 1 = 3. Row 5 gives -1 and fails the second test; row -1
// would give 5 and is stopped by the first.
int CSelPresetWnd::PresetOfRow(int row) const
{
    const int preset = int(m_channel->Presets().size()) - 1 - row;
    return row >= 0 && preset >= 0 ? preset : -1;
}

void CSelPresetWnd::SetToggleState(int state)
{
    m_toggle->SetState(state);
}

// Does not raise m_filling itself. Called from OnPresetChanged, the zeros go on through the value
// handlers to the selected fixtures; a caller that wants no writing raises the flag first.
void CSelPresetWnd::ClearChoice()
{
    m_current = nullptr;
    if (m_list)
        m_list->clearSelection();
    // The full range comes before the value, because 0 lies outside a preset range such as 100 to
    // 150.
    m_value->SetRange(0, 255);
    m_value->SetValue(0);
    if (m_fine)
        m_fine->SetValue(0);
}

void CSelPresetWnd::OnPresetChanged(QListWidgetItem* item)
{
    if (!item)
        return;
    // A second click on the chosen preset drops the choice.
    if (item == m_current) {
        ClearChoice();
        return;
    }
    m_current = item;
    const int preset = PresetOfRow(m_list->row(item));
    if (preset < 0)
        return;
    const CProfilePreset& record = *m_channel->Presets()[size_t(preset)];
    // The limits are put in ascending order, so a record running from 200 down to 150 gives 150 to
    // 200. The range is set first so that the default is applied under its own preset's range.
    m_value->SetRange(
        qMin(record.DmxStart(), record.DmxEnd()), qMax(record.DmxStart(), record.DmxEnd()));
    m_value->SetValue(record.DmxDefault());
    if (m_fine)
        m_fine->SetValue(127);
}

// The toggle is left alone when there is no current item, the document is busy, the item is not a
// program, or the program has no steps while hold is off.
void CSelPresetWnd::MarkActive()
{
    const CScene* item = m_doc.currentItem();
    if (!item || m_doc.busy() || !item->IsProgram() || (!m_doc.hold() && item->Steps().isEmpty()))
        return;
    SetToggleState(0);
}

void CSelPresetWnd::OnPresetValueChanged(int value)
{
    // Without this test, showing one fixture's level would spread it to the whole selection.
    if (m_filling)
        return;
    m_doc.ApplyPreset(m_channel->Index(), quint8(value));
    MarkActive();
}

void CSelPresetWnd::OnPresetMValueChanged(int value)
{
    if (m_filling || !m_channel->Partner())
        return;
    m_doc.ApplyPreset(m_channel->Partner()->Index(), quint8(value));
    MarkActive();
}

// On writes the levels the controls show, even if nobody moved them. Off clears the controls under
// m_filling, so their zeros are not written as levels, and then releases the channel.
void CSelPresetWnd::OnActivModeChanged(bool on)
{
    if (on) {
        m_doc.ApplyPreset(m_channel->Index(), quint8(m_value->Value()));
        if (m_channel->Partner() && m_fine)
            m_doc.ApplyPreset(m_channel->Partner()->Index(), quint8(m_fine->Value()));
        return;
    }
    m_filling = true;
    ClearChoice();
    m_doc.ReleaseSelectionChannel(m_channel->Index());
    m_filling = false;
}

int CSelPresetWnd::LevelOf(const CPatchFixture* fixture, const CProfileChannel* channel) const
{
    if (!fixture || !channel)
        return 0;
    // The channel index is an offset from the fixture's address: address 20 and index 3 read 23.
    return m_doc.edit().At(fixture->Universe(), fixture->Address() + channel->Index());
}

// A level of 0 counts as no choice, even where a preset's range includes 0.
void CSelPresetWnd::UpdateFromFixture(const CPatchFixture* fixture)
{
    m_filling = true;
    const int level = LevelOf(fixture, m_channel);
    if (level != 0) {
        const CProfilePreset* preset = m_channel->PresetForLevel(level);
        if (preset && m_list) {
            int index = 0;
            // The search has no end test: it relies on PresetForLevel returning a record of this
            // same channel.
            while (m_channel->Presets()[size_t(index)].get() != preset)
                ++index;
            m_current = m_list->item(int(m_channel->Presets().size()) - 1 - index);
            // Selecting by code raises no itemClicked, so OnPresetChanged does not run here.
            m_list->setCurrentItem(m_current);
            m_value->SetRange(preset->DmxStart(), preset->DmxEnd());
        }
        m_value->SetValue(level);
        if (m_fine && m_channel->Partner())
            m_fine->SetValue(LevelOf(fixture, m_channel->Partner()));
    } else {
        ClearChoice();
        // The first preset sits in the bottom row, so this brings it into view.
        if (m_list)
            m_list->scrollToBottom();
    }
    m_filling = false;
}

void CSelPresetWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, hence the
    // reduction.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Until SetSource is called, the level and its range come from the picker's own channel and its
// first preset.
CDimmerPresetWnd::CDimmerPresetWnd(
    CProjectDoc& doc, const CProfileChannel* channel, bool master, QWidget* parent)
    : CSelPresetWnd(doc, channel, nullptr, parent)
    , m_master(master)
    , m_levelChannel(channel)
    , m_dimmerPreset(channel->Presets().empty() ? nullptr : channel->Presets().front().get())
{
}

void CDimmerPresetWnd::SetSource(const CProfileChannel* levelChannel, const CProfilePreset* preset)
{
    m_levelChannel = levelChannel ? levelChannel : m_channel;
    m_dimmerPreset = preset;
}

// Unlike the base version this leaves the range at 0 to 255, since the value is a level for the
// group and not a DMX value inside one preset.
void CDimmerPresetWnd::OnPresetChanged(QListWidgetItem* item)
{
    if (!item)
        return;
    if (item == m_current) {
        m_current = nullptr;
        m_list->clearSelection();
        m_value->SetValue(0);
        if (m_fine)
            m_fine->SetValue(0);
        return;
    }
    m_current = item;
    // The picker's own "Dimmer" preset: full at its default.
    const CProfilePreset* own
        = m_channel->Presets().empty() ? nullptr : m_channel->Presets()[0].get();
    m_value->SetValue(own ? own->DmxDefault() : 255);
    if (m_fine)
        m_fine->SetValue(127);
}

void CDimmerPresetWnd::OnPresetValueChanged(int value)
{
    if (m_filling)
        return;
    m_doc.ApplyDimmerPreset(quint8(value), !m_master);
    MarkActive();
}

// ApplyDimmerPreset takes a single value, so moving the fine control writes nothing.
void CDimmerPresetWnd::OnPresetMValueChanged(int) { }

void CDimmerPresetWnd::OnActivModeChanged(bool on)
{
    if (on) {
        m_doc.ApplyDimmerPreset(quint8(m_value->Value()), !m_master);
        return;
    }
    m_filling = true;
    ClearChoice();
    // The group is looked up in each fixture's own profile, because the selection may mix profiles
    // with different dimmer channels.
    for (CPatchFixture* fixture : m_doc.selectedFixtures()) {
        if (!fixture->Profile())
            continue;
        const auto& group
            = m_master ? fixture->Profile()->MasterDimmers() : fixture->Profile()->BeamDimmers();
        for (const CProfileChannel* channel : group)
            m_doc.ReleaseChannel(fixture, channel->Index());
    }
    m_filling = false;
}

void CDimmerPresetWnd::UpdateFromFixture(const CPatchFixture* fixture)
{
    // Held to 0..255 whatever the level: below the preset's range reads 0, above it 255.
    const int shown = DimmerDmxToLevel(m_dimmerPreset, LevelOf(fixture, m_levelChannel));
    if (m_value->Value() == shown)
        return;
    m_filling = true;
    m_value->SetValue(shown);
    m_filling = false;
}
