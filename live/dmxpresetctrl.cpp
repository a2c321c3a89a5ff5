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
    return ::PresetColor(colour, level);
}

void CDmxPresetCtrl::Clear()
{
    channel = nullptr;
    profile = nullptr;
    redAddress = greenAddress = blueAddress = levelAddress = -1;
    inverted = false;
}

int CDmxPresetCtrl::LevelAt(int address) const
{
    return CDmxBank::IsPlace(universe, address) ? m_edit.At(universe, address) : -1;
}

QColor CDmxPresetCtrl::FillColor() const
{
    if (!channel)
        return {};
    if (channel->type == ChannelColorDimmer) {
        const int level = LevelAt(redAddress);
        if (level < 0)
            return {};
        const double t = level / 255.0;
        auto mix = [t](int low, int high) { return int(low * (1.0 - t) + high * t); };
        const QColor& low = channel->colorMin;
        const QColor& high = channel->colorMax;
        return QColor(mix(low.red(), high.red()), mix(low.green(), high.green()),
            mix(low.blue(), high.blue()));
    }
    if (channel->type < ChannelRed || channel->type > ChannelWhite)
        return {};
    int rgb[3] = { LevelAt(redAddress), LevelAt(greenAddress), LevelAt(blueAddress) };
    for (int& level : rgb) {
        if (level < 0)
            return {};
        if (inverted)
            level = 255 - level;
    }
    const QColor mixed(rgb[0], rgb[1], rgb[2]);
    const int shade = levelAddress < 0 ? -1 : LevelAt(levelAddress);
    return shade < 0 ? mixed : PresetColor(mixed, shade);
}

int CDmxPresetCtrl::ShownPreset() const
{
    if (!channel || channel->type < 3 || channel->type > 24)
        return -1;
    const CProfilePreset* preset = channel->PresetForLevel(value);
    if (!preset)
        return -1;
    for (size_t i = 0; i < channel->presets.size(); ++i) {
        if (channel->presets[i].get() == preset)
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
    } else if (const int preset = ShownPreset(); preset >= 0 && profile) {
        const QImage picture = profile->PresetPixmap(channel, preset);
        painter.drawImage(QRect(4, 4, 27, 27), picture);
    }
    painter.setPen(Frame);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QMenu* CDmxPresetCtrl::MakePresetMenu()
{
    if (!channel || channel->presets.empty())
        return nullptr;
    auto* menu = new QMenu;
    for (int i = int(channel->presets.size()) - 1; i >= 0; --i) {
        const CProfilePreset& preset = *channel->presets[size_t(i)];
        QIcon icon;
        if (profile)
            icon = QIcon(QPixmap::fromImage(profile->PresetPixmap(channel, i)));
        QAction* action = menu->addAction(icon, preset.name);
        action->setData(i);
        connect(action, &QAction::triggered, this, &CDmxPresetCtrl::OnContextMenu);
    }
    return menu;
}

void CDmxPresetCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return;
    std::unique_ptr<QMenu> menu(MakePresetMenu());
    if (menu)
        menu->exec(event->globalPosition().toPoint());
}

void CDmxPresetCtrl::OnContextMenu()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action || !channel)
        return;
    const int index = action->data().toInt();
    if (index < 0 || index >= int(channel->presets.size()))
        return;
    value = channel->presets[size_t(index)]->dmxDefault;
    update();
    emit presetChanged(value);
}
