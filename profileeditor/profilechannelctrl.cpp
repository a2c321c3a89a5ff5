/*
 * Builds one channel's card and turns what the user does on it into edits of the record or signals
 * to its owner. Name edits and the colours of a colour dimmer are written straight to the record;
 * pairing, removal and a replaced record are only announced. The card, its parts and the owner
 * share one record that none of the card's code frees, so whoever swaps the record must call
 * SetChannel before the old one is used again.
 */
#include "profileeditor/profilechannelctrl.h"

#include "base/clock.h"
#include "base/dialogservice.h"
#include "controls/colordimmerdlg.h"
#include "profileeditor/editchanneldlg.h"
#include "profileeditor/profilechannelparts.h"
#include "profiles/profilechannel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* CardButton(const char* icon, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(QString(":/BVProject/Images/Icons/") + icon));
    button->setFixedSize(32, 32);
    button->setIconSize(QSize(24, 24));
    return button;
}

// Types whose channels carry no presets: pan, tilt, roller X and the colour mixers.
bool TakesPresets(int type)
{
    // Both ranges are inclusive and rest on the order of the type constants: a type placed between
    // their ends would lose its parameters button.
    return !(type >= ChannelPan && type <= ChannelRollerX)
        && !(type >= ChannelRed && type <= ChannelWhite);
}

QHBoxLayout* Row(int spacing)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // A negative spacing keeps the style's default, while 0 makes the widgets touch.
    if (spacing >= 0)
        row->setSpacing(spacing);
    return row;
}

}

// The channel must not be null, as its name is read at once. The icon part receives the address of
// m_icon, so it follows later pictures without being told of a new pointer.
CProfileChannelCtrl::CProfileChannelCtrl(
    CProfileChannel* channel, const QPixmap& icon, CSettings* settings, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_channel(channel)
    , m_settings(settings)
    , m_sixteenBitsBox(new QCheckBox(this))
    , m_nameEdit(new QLineEdit(channel->Name(), this))
    , m_paramsButton(CardButton("Params.png", this))
    , m_removeButton(CardButton("Remove.png", this))
    , m_indexCtrl(new CProfileChannelIndexCtrl(channel, this))
    , m_iconCtrl(new CProfileChannelIconCtrl(channel, &m_icon, this))
    , m_beamCtrl(new CProfileChannelBeamCtrl(channel, this))
    , m_presetsCtrl(new CProfileChannelPresetsCtrl(channel, this))
{
    m_sixteenBitsBox->setObjectName("SixteenBits");
    m_nameEdit->setObjectName("Name");
    m_paramsButton->setObjectName("Params");
    m_removeButton->setObjectName("Remove");
    setFixedWidth(CardWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    auto* nameRow = Row(0);
    nameRow->addWidget(m_indexCtrl);
    nameRow->addWidget(m_nameEdit);
    layout->addLayout(nameRow);
    layout->addWidget(m_sixteenBitsBox);
    layout->addSpacing(2);
    auto* buttonRow = Row(-1);
    buttonRow->addWidget(m_paramsButton);
    buttonRow->addWidget(m_removeButton);
    layout->addLayout(buttonRow);
    layout->addWidget(m_iconCtrl);
    auto* countRow = Row(0);
    countRow->addWidget(m_beamCtrl);
    countRow->addWidget(m_presetsCtrl);
    layout->addLayout(countRow);

    // The box shows the pairing before it is connected, so that showing it pairs nothing.
    ShowSixteenBits();
    UpdateParamsButton();
    connect(m_nameEdit, &QLineEdit::editingFinished, this, &CProfileChannelCtrl::OnNameChanged);
    connect(m_sixteenBitsBox, &QCheckBox::stateChanged, this, &CProfileChannelCtrl::OnCheck16Bits);
    connect(m_paramsButton, &QPushButton::pressed, this, &CProfileChannelCtrl::OnChannelEdit);
    connect(m_removeButton, &QPushButton::pressed, this, &CProfileChannelCtrl::OnChannelDelete);
    m_creationTime = Clock().ElapsedMs();
}

void CProfileChannelCtrl::ShowSixteenBits()
{
    // Later calls come with the box connected; without the blocker setChecked would emit
    // sixteenBitsToggled and start a pairing.
    const QSignalBlocker blocker(m_sixteenBitsBox);
    m_sixteenBitsBox->setText(
        m_channel->Fine() ? QStringLiteral("\u00B5 Channel") : QStringLiteral("16 Bits"));
    m_sixteenBitsBox->setChecked(m_channel->Coarse() || m_channel->Fine());
    // A fine channel shows a ticked, disabled box, so its pair is undone from the coarse card or
    // by removing the fine one.
    m_sixteenBitsBox->setEnabled(!m_channel->Fine());
}

void CProfileChannelCtrl::UpdateParamsButton()
{
    // Presets of a fine channel are never stored, so it offers none to edit.
    m_paramsButton->setEnabled(!m_channel->Fine() && TakesPresets(m_channel->Type()));
}

// Each part holds its own pointer to the record, so all four are moved along with the card's; one
// left out would paint from the old record. Setting the text does not emit editingFinished, so
// nothing is written back to the record.
void CProfileChannelCtrl::SetChannel(CProfileChannel* record)
{
    m_channel = record;
    for (CProfileChannelPart* part : std::initializer_list<CProfileChannelPart*> {
             m_indexCtrl, m_iconCtrl, m_beamCtrl, m_presetsCtrl })
        part->SetChannel(record);
    m_nameEdit->setText(record->Name());
    ShowSixteenBits();
    UpdateParamsButton();
    update();
}

void CProfileChannelCtrl::SetIcon(const QPixmap& picture)
{
    // The icon part reads this same member, so a repaint of it is enough.
    m_icon = picture;
    m_nameEdit->setText(m_channel->Name());
    m_iconCtrl->update();
    UpdateParamsButton();
}

void CProfileChannelCtrl::SetSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

bool CProfileChannelCtrl::Guarded() const
{
    // A card made at 10000 ms ignores a press at 10300 (300 < 500) and obeys one at 10500.
    return Clock().ElapsedMs() - m_creationTime < GuardMs;
}

void CProfileChannelCtrl::OnNameChanged()
{
    m_channel->SetName(m_nameEdit->text());
}

void CProfileChannelCtrl::OnCheck16Bits(int state)
{
    // The box may show a state the record does not have yet; the strip calls ShowSixteenBits
    // afterwards to bring them together.
    emit sixteenBitsToggled(state == Qt::Checked);
}

void CProfileChannelCtrl::OnChannelDelete()
{
    if (!Guarded())
        emit removeClicked();
}

void CProfileChannelCtrl::OnChannelEdit()
{
    if (Guarded())
        return;
    // A colour dimmer has only two colours to edit, so they are set in place and no channelEdited
    // follows.
    if (m_channel->Type() == ChannelColorDimmer) {
        CColorDimmerDlg dialog(m_channel->ColorMin(), m_channel->ColorMax(), m_settings, this);
        if (Dialogs().Exec(&dialog) == QDialog::Accepted) {
            m_channel->SetColorMin(dialog.FirstColor());
            m_channel->SetColorMax(dialog.SecondColor());
        }
        return;
    }
    CEditChannelDlg dialog(*m_channel, m_settings, this);
    if (Dialogs().Exec(&dialog) != QDialog::Accepted)
        return;
    m_edited = dialog.TakeChannel();
    // The slot runs inside this emit and must take the record there, because the next line
    // discards whatever is left.
    emit channelEdited();
    m_edited.reset(); // not taken: the channel stays as it was
}

std::unique_ptr<CProfileChannel> CProfileChannelCtrl::TakeEditedChannel()
{
    // Moving leaves m_edited empty, so a second call returns null.
    return std::move(m_edited);
}

void CProfileChannelCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill stops one pixel short at the right and bottom; the right column belongs to the
    // divider drawn below.
    if (m_selected)
        painter.fillRect(QRect(0, 0, width() - 1, height() - 1), QColor(176, 176, 196));
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}
