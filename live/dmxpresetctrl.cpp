/*
 * Paints the square with the first of these that applies: a colour mixed from edit bank levels,
 * the picture of the preset chosen by m_level, or the bare background. Colours are read from the
 * bank while painting, so a change to another channel of the group needs only a repaint. A menu
 * choice changes m_level and emits presetChanged; the bank is not written here.
 */
#include "live/dmxpresetctrl.h"

#include "base/dmxbank.h"
#include "patch/presetcolor.h"
#include "profiles/profilechannel.h"
#include "profiles/projectprofile.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

const QColor CDmxPresetCtrl::Background(200, 200, 215);
const QColor CDmxPresetCtrl::Frame(160, 160, 160);

CDmxPresetCtrl::CDmxPresetCtrl(const CDmxBank& edit, QWidget* parent)
    : QWidget(parent)
    , m_edit(edit)
{
    setFixedSize(Side, Side);
}

QColor CDmxPresetCtrl::PresetColor(const QColor& colour, int level)
{
    // The leading :: picks the free function; without it the method would call itself endlessly.
    return ::PresetColor(colour, level);
}

void CDmxPresetCtrl::Clear()
{
    // The level and the universe stay, but without a channel neither has any effect on the
    // painting.
    SetChannel(nullptr, nullptr);
    SetColorGroup(-1, -1, -1, -1, false);
}

void CDmxPresetCtrl::SetChannel(const CProfileChannel* channel, const CProjectProfile* profile)
{
    m_channel = channel;
    m_profile = profile;
}

void CDmxPresetCtrl::SetColorGroup(int red, int green, int blue, int levelAddress, bool inverted)
{
    m_redAddress = red;
    m_greenAddress = green;
    m_blueAddress = blue;
    m_levelAddress = levelAddress;
    m_inverted = inverted;
}

int CDmxPresetCtrl::LevelAt(int address) const
{
    // -1 marks an address outside the bank, so that it cannot be mistaken for a level of 0.
    return CDmxBank::IsPlace(m_universe, address) ? m_edit.At(m_universe, address) : -1;
}

QColor CDmxPresetCtrl::FillColor() const
{
    if (!m_channel)
        return {};
    if (m_channel->Type() == ChannelColorDimmer) {
        const int level = LevelAt(m_redAddress);
        if (level < 0)
            return {};
        // Level 0 gives ColorMin and 255 ColorMax. At level 51, t is 0.2, so a component running
        // from 0 to 200 becomes 40.
        const double t = level / 255.0;
        auto mix = [t](int low, int high) { return int(low * (1.0 - t) + high * t); };
        const QColor& low = m_channel->ColorMin();
        const QColor& high = m_channel->ColorMax();
        return QColor(mix(low.red(), high.red()), mix(low.green(), high.green()),
            mix(low.blue(), high.blue()));
    }
    // A range test, which relies on the order of the channel types from ChannelRed to
    // ChannelWhite.
    if (m_channel->Type() < ChannelRed || m_channel->Type() > ChannelWhite)
        return {};
    int rgb[3] = { LevelAt(m_redAddress), LevelAt(m_greenAddress), LevelAt(m_blueAddress) };
    for (int& level : rgb) {
        // Tested before the inversion, which would turn -1 into 256. Inverted, a cyan level of 255
        // leaves a red of 0.
        if (level < 0)
            return {};
        if (m_inverted)
            level = 255 - level;
    }
    const QColor mixed(rgb[0], rgb[1], rgb[2]);
    // A level of 0 still shades the mix; only a missing level leaves it as it is.
    const int shade = m_levelAddress < 0 ? -1 : LevelAt(m_levelAddress);
    return shade < 0 ? mixed : PresetColor(mixed, shade);
}

int CDmxPresetCtrl::ShownPreset() const
{
    // The type limits apply to the picture alone: MakePresetMenu lists the presets of a channel of
    // any type.
    if (!m_channel || m_channel->Type() < 3 || m_channel->Type() > 24)
        return -1;
    const CProfilePreset* preset = m_channel->PresetForLevel(m_level);
    if (!preset)
        return -1;
    for (size_t i = 0; i < m_channel->Presets().size(); ++i) {
        if (m_channel->Presets()[i].get() == preset)
            return int(i);
    }
    return -1;
}

void CDmxPresetCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Background);
    const QColor fill = FillColor();
    if (fill.isValid()) {
        painter.fillRect(rect(), fill);
    } else if (const int preset = ShownPreset(); preset >= 0 && m_profile) {
        const QImage picture = m_profile->PresetPixmap(m_channel, preset);
        painter.drawImage(QRect(4, 4, 27, 27), picture);
    }
    painter.setPen(Frame);
    // One pixel less each way, as a one-pixel outline is drawn at the rectangle's width and height
    // and would otherwise fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QMenu* CDmxPresetCtrl::MakePresetMenu()
{
    if (!m_channel || m_channel->Presets().empty())
        return nullptr;
    auto* menu = new QMenu;
    for (int i = int(m_channel->Presets().size()) - 1; i >= 0; --i) {
        const CProfilePreset& preset = *m_channel->Presets()[size_t(i)];
        QIcon icon;
        if (m_profile)
            icon = QIcon(QPixmap::fromImage(m_profile->PresetPixmap(m_channel, i)));
        QAction* action = menu->addAction(icon, preset.Name());
        // Entries run from last to first, so each carries its preset's real index.
        action->setData(i);
        connect(action, &QAction::triggered, this, &CDmxPresetCtrl::OnContextMenu);
    }
    return menu;
}

void CDmxPresetCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return;
    // exec returns after the chosen action has triggered, so the menu outlives OnContextMenu's use
    // of its sender.
    std::unique_ptr<QMenu> menu(MakePresetMenu());
    if (menu)
        menu->exec(event->globalPosition().toPoint());
}

void CDmxPresetCtrl::OnContextMenu()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action || !m_channel)
        return;
    const int index = action->data().toInt();
    // Events are still handled while the menu is open, so the index is checked against the channel
    // bound now.
    if (index < 0 || index >= int(m_channel->Presets().size()))
        return;
    m_level = m_channel->Presets()[size_t(index)]->DmxDefault();
    update();
    emit presetChanged(m_level);
}
