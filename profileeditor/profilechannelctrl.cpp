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
    return !(type >= ChannelPan && type <= ChannelRollerX)
        && !(type >= ChannelRed && type <= ChannelWhite);
}

QHBoxLayout* Row(int spacing)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        row->setSpacing(spacing);
    return row;
}

}

CProfileChannelCtrl::CProfileChannelCtrl(
    CProfileChannel* channel, const QPixmap& icon, QWidget* parent)
    : QWidget(parent)
    , icon(icon)
    , channel(channel)
    , sixteenBitsBox(new QCheckBox(this))
    , nameEdit(new QLineEdit(channel->name, this))
    , paramsButton(CardButton("Params.png", this))
    , removeButton(CardButton("Remove.png", this))
    , indexCtrl(new CProfileChannelIndexCtrl(channel, this))
    , iconCtrl(new CProfileChannelIconCtrl(channel, &this->icon, this))
    , beamCtrl(new CProfileChannelBeamCtrl(channel, this))
    , presetsCtrl(new CProfileChannelPresetsCtrl(channel, this))
{
    setFixedWidth(CardWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    auto* nameRow = Row(0);
    nameRow->addWidget(indexCtrl);
    nameRow->addWidget(nameEdit);
    layout->addLayout(nameRow);
    layout->addWidget(sixteenBitsBox);
    layout->addSpacing(2);
    auto* buttonRow = Row(-1);
    buttonRow->addWidget(paramsButton);
    buttonRow->addWidget(removeButton);
    layout->addLayout(buttonRow);
    layout->addWidget(iconCtrl);
    auto* countRow = Row(0);
    countRow->addWidget(beamCtrl);
    countRow->addWidget(presetsCtrl);
    layout->addLayout(countRow);

    // The box shows the pairing before it is connected, so that showing it pairs nothing.
    ShowSixteenBits();
    UpdateParamsButton();
    connect(nameEdit, &QLineEdit::editingFinished, this, &CProfileChannelCtrl::OnNameChanged);
    connect(sixteenBitsBox, &QCheckBox::stateChanged, this, &CProfileChannelCtrl::OnCheck16Bits);
    connect(paramsButton, &QPushButton::pressed, this, &CProfileChannelCtrl::OnChannelEdit);
    connect(removeButton, &QPushButton::pressed, this, &CProfileChannelCtrl::OnChannelDelete);
    creationTime = Clock().ElapsedMs();
}

void CProfileChannelCtrl::ShowSixteenBits()
{
    const QSignalBlocker blocker(sixteenBitsBox);
    sixteenBitsBox->setText(
        channel->fine ? QStringLiteral("\u00B5 Channel") : QStringLiteral("16 Bits"));
    sixteenBitsBox->setChecked(channel->coarse || channel->fine);
    sixteenBitsBox->setEnabled(!channel->fine);
}

void CProfileChannelCtrl::UpdateParamsButton()
{
    // Presets of a fine channel are never stored, so it offers none to edit.
    paramsButton->setEnabled(!channel->fine && TakesPresets(channel->type));
}

void CProfileChannelCtrl::SetChannel(CProfileChannel* record)
{
    channel = record;
    indexCtrl->channel = record;
    iconCtrl->channel = record;
    beamCtrl->channel = record;
    presetsCtrl->channel = record;
    nameEdit->setText(record->name);
    ShowSixteenBits();
    UpdateParamsButton();
    update();
    for (QWidget* part :
        std::initializer_list<QWidget*> { indexCtrl, iconCtrl, beamCtrl, presetsCtrl })
        part->update();
}

void CProfileChannelCtrl::SetIcon(const QPixmap& picture)
{
    icon = picture;
    nameEdit->setText(channel->name);
    iconCtrl->update();
    UpdateParamsButton();
}

bool CProfileChannelCtrl::Guarded() const
{
    return Clock().ElapsedMs() - creationTime < GuardMs;
}

void CProfileChannelCtrl::OnNameChanged()
{
    channel->name = nameEdit->text();
}

void CProfileChannelCtrl::OnCheck16Bits(int state)
{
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
    if (channel->type == ChannelColorDimmer) {
        CColorDimmerDlg dialog(channel->colorMin, channel->colorMax, this);
        if (Dialogs().Exec(&dialog) == QDialog::Accepted) {
            channel->colorMin = dialog.FirstColor();
            channel->colorMax = dialog.SecondColor();
        }
        return;
    }
    CEditChannelDlg dialog(*channel, this);
    if (Dialogs().Exec(&dialog) != QDialog::Accepted)
        return;
    m_edited = dialog.TakeChannel();
    emit channelEdited();
    m_edited.reset(); // not taken: the channel stays as it was
}

std::unique_ptr<CProfileChannel> CProfileChannelCtrl::TakeEditedChannel()
{
    return std::move(m_edited);
}

void CProfileChannelCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (selected)
        painter.fillRect(QRect(0, 0, width() - 1, height() - 1), QColor(176, 176, 196));
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}
