#include "profileeditor/profilepresetctrl.h"

#include "base/clock.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/controlpaint.h"
#include "profiles/profilepreset.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Presses on a freshly built row's remove button are ignored this long, so that the click
// that made the row cannot also remove it.
constexpr qint64 RemoveGuardMs = 500;

QLineEdit* ValueEdit(QIntValidator* validator, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setValidator(validator);
    edit->setAlignment(Qt::AlignCenter);
    edit->setMaximumWidth(30);
    return edit;
}

}

CProfilePresetCtrl::CProfilePresetCtrl(
    CProfilePreset* preset, CProfileChannel* channel, const QPixmap& icon, QWidget* parent)
    : QWidget(parent)
    , icon(icon)
    , preset(preset)
    , channel(channel)
    , nameEdit(new QLineEdit(preset->name, this))
    , creationTime(Clock().ElapsedMs())
    , defaultBox(new QCheckBox(UiText(Txt::DefaultPreset), this))
    , removeButton(new QToolButton(this))
{
    setFixedHeight(60);
    auto* validator = new QIntValidator(0, 255, this);
    startEdit = ValueEdit(validator, this);
    defaultEdit = ValueEdit(validator, this);
    endEdit = ValueEdit(validator, this);
    removeButton->setIcon(QIcon(":/BVProject/Images/Icons/Remove.png"));
    removeButton->setFixedSize(22, 22);

    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(defaultBox);
    boxRow->addWidget(removeButton);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 6, 0, 4);
    left->setSpacing(2);
    left->addWidget(nameEdit);
    left->addLayout(boxRow);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(2, 4, 4, 4);
    right->setSpacing(2);
    right->addWidget(endEdit);
    right->addWidget(defaultEdit);
    right->addWidget(startEdit);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addSpacing(60);
    row->addLayout(left);
    row->addLayout(right);

    RefreshValues();
    connect(nameEdit, &QLineEdit::editingFinished, this, &CProfilePresetCtrl::OnNameChanged);
    connect(startEdit, &QLineEdit::editingFinished, this, &CProfilePresetCtrl::OnStartChanged);
    connect(defaultEdit, &QLineEdit::editingFinished, this, &CProfilePresetCtrl::OnDefaultChanged);
    connect(endEdit, &QLineEdit::editingFinished, this, &CProfilePresetCtrl::OnEndChanged);
    connect(
        defaultBox, &QCheckBox::stateChanged, this, &CProfilePresetCtrl::OnDefaultPresetChanged);
    connect(removeButton, &QToolButton::clicked, this, &CProfilePresetCtrl::OnPresetDelete);
}

void CProfilePresetCtrl::RefreshValues()
{
    startEdit->setText(QString("%1").arg(preset->dmxStart));
    defaultEdit->setText(QString("%1").arg(preset->dmxDefault));
    endEdit->setText(QString("%1").arg(preset->dmxEnd));
    const QSignalBlocker blocker(defaultBox);
    defaultBox->setChecked(preset->isDefault);
    defaultBox->setEnabled(preset->CanBeDefault());
}

void CProfilePresetCtrl::SetIcon(const QPixmap& picture)
{
    icon = picture;
    update();
}

void CProfilePresetCtrl::OnPresetDelete()
{
    if (Clock().ElapsedMs() - creationTime < RemoveGuardMs)
        return;
    emit removeClicked();
}

void CProfilePresetCtrl::OnNameChanged()
{
    preset->name = nameEdit->text();
}

void CProfilePresetCtrl::OnStartChanged()
{
    emit startEdited(startEdit->text().toInt());
}

void CProfilePresetCtrl::OnEndChanged()
{
    emit endEdited(endEdit->text().toInt());
}

void CProfilePresetCtrl::OnDefaultChanged()
{
    emit defaultEdited(defaultEdit->text().toInt());
}

void CProfilePresetCtrl::OnDefaultPresetChanged(int state)
{
    emit defaultFlagChanged(state == Qt::Checked);
}

void CProfilePresetCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected)
        painter.fillRect(rect(), QColor(176, 176, 196));
    const QRect square(6, (height() - 1 - 47) / 2, 48, 48);
    painter.setPen(ControlColors::Frame);
    if (preset->kind == PresetKindColor) {
        painter.fillRect(square, preset->color);
        painter.drawRect(square);
    } else if (preset->kind == PresetKindTwoColors) {
        painter.fillRect(QRect(6, square.top(), 24, 48), preset->color);
        painter.fillRect(QRect(30, square.top(), 24, 48), preset->color2);
        painter.drawRect(square);
    } else if (!icon.isNull()) {
        painter.drawPixmap(square, icon);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    OutlineInside(painter, rect());
}
