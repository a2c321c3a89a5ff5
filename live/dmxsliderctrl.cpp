/*
 * Keeps a spin box, a fader and a preset square on one level and passes changes to the document.
 * Whichever control moves sets the others, and all of them end in ApplyValue. Qt signals only a
 * real change of value, so the controls stop setting each other once they agree, though one edit
 * may reach ApplyValue twice with the same level. ShowLevel raises m_quiet to display a level
 * without writing it. After a write, MarkActive switches on the toggles of the cell and of its
 * pair or colour group.
 */
#include "live/dmxsliderctrl.h"

#include "controls/bvslider.h"
#include "controls/slidermodectrl.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "live/dmxpresetctrl.h"
#include "profiles/patchfixture.h"
#include "profiles/profilechannel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

const QColor CDmxSliderCtrl::FreeLight(240, 240, 255);
const QColor CDmxSliderCtrl::FreeDark(200, 200, 215);

namespace {

QHBoxLayout* Row(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(widget);
    return row;
}

QLabel* CellLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    return label;
}

// The scope that keeps a value shown from being written into the document.
class CQuiet
{
public:
    // The former state is saved and restored instead of assuming false, so that a nested scope
    // leaves the outer one quiet.
    explicit CQuiet(bool& flag)
        : m_flag(flag)
        , m_was(flag)
    {
        flag = true;
    }
    ~CQuiet() { m_flag = m_was; }

private:
    bool& m_flag;
    bool m_was;
};

} // namespace

// Addresses count from 0 but the label counts from 1: address 0 shows as 1.
CDmxSliderCtrl::CDmxSliderCtrl(CProjectDoc& doc, int universe, int address, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_address(address)
    , m_universe(universe)
    , m_spinBox(new QSpinBox)
    , m_slider(new CBVSlider(Qt::Vertical))
    , m_toggle(new CSliderModeCtrl)
    , m_name(CellLabel(QString()))
    , m_number(CellLabel(QString::number(address + 1)))
    , m_preset(new CDmxPresetCtrl(doc.edit()))
{
    setFixedWidth(Width);
    m_preset->SetUniverse(universe);
    m_spinBox->setFrame(false);
    m_spinBox->setRange(0, 255);
    m_spinBox->setAlignment(Qt::AlignLeft);
    m_spinBox->setFixedWidth(40);
    m_slider->setRange(0, 255);
    m_slider->setTickPosition(QSlider::TicksBothSides);
    m_slider->setTickInterval(25);
    m_slider->setFixedWidth(Width);
    m_toggle->hide();

    // The controls are made without a parent; adding them to this layout makes the cell their
    // owner.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_toggle);
    layout->addWidget(m_number);
    layout->addWidget(m_name);
    layout->addLayout(Row(m_preset));
    layout->addLayout(Row(m_spinBox));
    layout->addWidget(m_slider, 1);

    connect(m_spinBox, &QSpinBox::valueChanged, this, &CDmxSliderCtrl::OnSpinBoxValueChanged);
    connect(m_slider, &QSlider::valueChanged, this, &CDmxSliderCtrl::OnSliderValueChanged);
    connect(m_preset, &CDmxPresetCtrl::presetChanged, this, &CDmxSliderCtrl::OnPresetValueChanged);
    connect(m_toggle, &CSliderModeCtrl::modeChanged, this, &CDmxSliderCtrl::OnActivModeChanged);
}

int CDmxSliderCtrl::Value() const
{
    return m_spinBox->value();
}

void CDmxSliderCtrl::SetColors(const QColor& light, const QColor& dark)
{
    m_light = light;
    m_dark = dark;
    m_toggle->SetGradient(light, dark);
    update();
}

// The fixture and channel belong together: once a channel is set, ApplyValue writes through the
// fixture. The level, partner and links are left as they were. The name is cut to six characters.
void CDmxSliderCtrl::Bind(CPatchFixture* fixture, const CProfileChannel* channel,
    const CProjectProfile* profile, const QColor& light, const QColor& dark)
{
    m_fixture = fixture;
    m_channel = channel;
    m_preset->SetChannel(channel, profile);
    m_name->setText(channel ? channel->Name().left(6) : QString());
    SetColors(light, dark);
    m_preset->update();
}

// The comparisons spare needless repaints. The binding is cleared before the level, so the change
// to 0 is handled as that of a free cell.
void CDmxSliderCtrl::ResetCell()
{
    m_fixture = nullptr;
    m_channel = nullptr;
    m_partner = nullptr;
    m_linked = {};
    m_preset->Clear();
    m_preset->update();
    if (!m_name->text().isEmpty())
        m_name->clear();
    if (m_light != FreeLight || m_dark != FreeDark)
        SetColors(FreeLight, FreeDark);
    if (m_spinBox->value() != 0)
        ShowLevel(0);
}

void CDmxSliderCtrl::SetUniverse(int universe)
{
    m_universe = universe;
    m_preset->SetUniverse(universe);
}

// One call sets both halves, whereas LinkGroup sets only this cell and has to be called on each
// cell of the group.
void CDmxSliderCtrl::PairWith(CDmxSliderCtrl* other)
{
    m_partner = other;
    other->m_partner = this;
}

void CDmxSliderCtrl::LinkGroup(const QList<CDmxSliderCtrl*>& group)
{
    m_partner = nullptr;
    m_linked = {};
    size_t k = 0;
    for (CDmxSliderCtrl* other : group) {
        // In a group of four each cell holds the other three; in a smaller group the remaining
        // entries stay null.
        if (other != this && k < m_linked.size())
            m_linked[k++] = other;
    }
}

// Setting the spin box is enough: its signal runs at once, while m_quiet is still raised, and
// brings the fader and square along.
void CDmxSliderCtrl::ShowLevel(int level)
{
    CQuiet quiet(m_quiet);
    m_spinBox->setValue(level);
}

void CDmxSliderCtrl::OnSpinBoxValueChanged(int value)
{
    m_slider->setValue(value);
    m_preset->SetLevel(quint8(value));
    m_preset->update();
    ApplyValue(value);
}

void CDmxSliderCtrl::OnSliderValueChanged(int value)
{
    m_spinBox->setValue(value);
    m_preset->SetLevel(quint8(value));
    ApplyValue(value);
}

void CDmxSliderCtrl::OnPresetValueChanged(int value)
{
    m_spinBox->setValue(value);
    m_slider->setValue(value);
    ApplyValue(value);
}

void CDmxSliderCtrl::ApplyValue(int value)
{
    const quint8 level = quint8(qBound(0, value, 255));
    if (m_channel) {
        // This comes before the quiet check, so the linked squares are repainted for levels that
        // are only shown, too.
        for (CDmxSliderCtrl* cell : m_linked) {
            if (cell)
                cell->m_preset->update();
        }
    }
    if (m_quiet)
        return;
    if (m_channel)
        m_doc.SetChannel(m_fixture, m_channel->Index(), level);
    else
        m_doc.SetDmx(m_universe, m_address, level);
    MarkActive();
}

void CDmxSliderCtrl::SwitchToggle(CDmxSliderCtrl* cell, bool on)
{
    if (cell)
        cell->m_toggle->SetState(on);
}

// Toggles follow a write only while a program is edited, the document is not busy, and either hold
// is on or the program has steps. A 16-bit partner takes precedence over colour links.
void CDmxSliderCtrl::MarkActive()
{
    const CScene* item = m_doc.currentItem();
    if (!item || !item->IsProgram() || m_doc.busy() || (!m_doc.hold() && item->Steps().isEmpty()))
        return;
    SwitchToggle(this, true);
    if (!m_channel)
        return;
    if (m_partner) {
        SwitchToggle(m_partner, true);
        return;
    }
    for (CDmxSliderCtrl* cell : m_linked)
        SwitchToggle(cell, true);
}

// Switching on writes the present level again, so the channel joins the program without the fader
// moving. Switching off releases the channel and the partner's toggle, but not the toggles of a
// colour group.
void CDmxSliderCtrl::OnActivModeChanged(bool on)
{
    if (on) {
        ApplyValue(m_spinBox->value());
        return;
    }
    // Shown quietly, since an ordinary change to 0 would be written as a level and could switch
    // the toggle on again.
    ShowLevel(0);
    if (m_channel) {
        m_doc.ReleaseChannel(m_fixture, m_channel->Index());
        SwitchToggle(m_partner, false);
    } else {
        m_doc.ClearDmxChannel(m_universe, m_address);
    }
}

void CDmxSliderCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, m_light);
    gradient.setColorAt(1, m_dark);
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(160, 160, 160));
    // The spin box has no frame of its own; this rectangle runs one pixel outside it on every
    // side.
    const QRect box = m_spinBox->geometry().adjusted(-1, -1, 0, 0);
    painter.drawRect(box);
}
