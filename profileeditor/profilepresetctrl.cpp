/*
 * Shows one preset of a channel as a row and turns the user's edits into signals. RefreshValues
 * copies the preset's levels and default mark into the controls, while paintEvent reads the kind
 * and colours straight from the preset at each repaint. Only the name is written back here. An
 * edited level, a toggled default mark or a press on the remove button is emitted, and the
 * listener changes the preset and calls RefreshValues to show the outcome. The preset must
 * therefore outlive its use by the row.
 */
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
#include <utility>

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
    , m_icon(icon)
    , m_preset(preset)
    , m_channel(channel)
    , m_nameEdit(new QLineEdit(preset->Name(), this))
    , m_creationTime(Clock().ElapsedMs())
    , m_defaultBox(new QCheckBox(UiText(Txt::DefaultPreset), this))
    , m_removeButton(new QToolButton(this))
{
    setFixedHeight(60);
    // The three level fields share one validator, which belongs to the row. QLineEdit holds back
    // editingFinished while the validator does not accept the text, so an empty field or 300 sends
    // nothing and the handlers' toInt yields 0 to 255.
    auto* validator = new QIntValidator(0, 255, this);
    m_startEdit = ValueEdit(validator, this);
    m_defaultEdit = ValueEdit(validator, this);
    m_endEdit = ValueEdit(validator, this);
    m_removeButton->setIcon(QIcon(":/BVProject/Images/Icons/Remove.png"));
    m_removeButton->setFixedSize(22, 22);
    const std::pair<QWidget*, const char*> named[] = { { m_nameEdit, "Name" },
        { m_startEdit, "Start" }, { m_defaultEdit, "Default" }, { m_endEdit, "End" },
        { m_defaultBox, "DefaultPreset" }, { m_removeButton, "Remove" } };
    for (const auto& [control, name] : named)
        control->setObjectName(QLatin1String(name));

    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(m_defaultBox);
    boxRow->addWidget(m_removeButton);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 6, 0, 4);
    left->setSpacing(2);
    left->addWidget(m_nameEdit);
    left->addLayout(boxRow);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(2, 4, 4, 4);
    right->setSpacing(2);
    right->addWidget(m_endEdit);
    right->addWidget(m_defaultEdit);
    right->addWidget(m_startEdit);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Keeps the controls clear of the picture, which is no widget: paintEvent draws it in x 6 to
    // 53 of this strip.
    row->addSpacing(60);
    row->addLayout(left);
    row->addLayout(right);

    RefreshValues();
    connect(m_nameEdit, &QLineEdit::editingFinished, this, &CProfilePresetCtrl::OnNameChanged);
    connect(m_startEdit, &QLineEdit::editingFinished, this, &CProfilePresetCtrl::OnStartChanged);
    connect(
        m_defaultEdit, &QLineEdit::editingFinished, this, &CProfilePresetCtrl::OnDefaultChanged);
    connect(m_endEdit, &QLineEdit::editingFinished, this, &CProfilePresetCtrl::OnEndChanged);
    connect(
        m_defaultBox, &QCheckBox::stateChanged, this, &CProfilePresetCtrl::OnDefaultPresetChanged);
    connect(m_removeButton, &QToolButton::clicked, this, &CProfilePresetCtrl::OnPresetDelete);
}

void CProfilePresetCtrl::RefreshValues()
{
    m_startEdit->setText(QString("%1").arg(m_preset->DmxStart()));
    m_defaultEdit->setText(QString("%1").arg(m_preset->DmxDefault()));
    m_endEdit->setText(QString("%1").arg(m_preset->DmxEnd()));
    // Without the blocker setChecked would emit stateChanged, and a mere refresh would go out as
    // defaultFlagChanged, as if the user had clicked. The line edits need none, since setText does
    // not emit editingFinished.
    const QSignalBlocker blocker(m_defaultBox);
    m_defaultBox->setChecked(m_preset->IsDefault());
    m_defaultBox->setEnabled(m_preset->CanBeDefault());
}

void CProfilePresetCtrl::SetIcon(const QPixmap& picture)
{
    m_icon = picture;
    update();
}

void CProfilePresetCtrl::SetSelected(bool selected)
{
    // The window sets the selection on all its rows at each mouse press, so this keeps unchanged
    // rows from repainting.
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void CProfilePresetCtrl::OnPresetDelete()
{
    // A row made at 10000 ms ignores a press at 10400 (400 is below 500) and lets one at 10500
    // through.
    if (Clock().ElapsedMs() - m_creationTime < RemoveGuardMs)
        return;
    emit removeClicked();
}

void CProfilePresetCtrl::OnNameChanged()
{
    m_preset->SetName(m_nameEdit->text());
}

void CProfilePresetCtrl::OnStartChanged()
{
    // The typed value is not stored in the preset here, because a new start can affect the
    // neighbouring ranges, which this row does not know.
    emit startEdited(m_startEdit->text().toInt());
}

void CProfilePresetCtrl::OnEndChanged()
{
    emit endEdited(m_endEdit->text().toInt());
}

void CProfilePresetCtrl::OnDefaultChanged()
{
    emit defaultEdited(m_defaultEdit->text().toInt());
}

void CProfilePresetCtrl::OnDefaultPresetChanged(int state)
{
    emit defaultFlagChanged(state == Qt::Checked);
}

void CProfilePresetCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_selected)
        painter.fillRect(rect(), QColor(176, 176, 196));
    // With the fixed height of 60 the top is (60 - 1 - 47) / 2 = 6, so the square covers 6 to 53
    // in both directions.
    const QRect square(6, (height() - 1 - 47) / 2, 48, 48);
    painter.setPen(ControlColors::Frame);
    if (m_preset->Kind() == PresetKindColor) {
        painter.fillRect(square, m_preset->Color());
        painter.drawRect(square);
    } else if (m_preset->Kind() == PresetKindTwoColors) {
        // Two halves of 24 pixels, x 6 to 29 and 30 to 53, fill the square without overlap; the
        // frame is drawn last so that the fills do not cover it.
        painter.fillRect(QRect(6, square.top(), 24, 48), m_preset->Color());
        painter.fillRect(QRect(30, square.top(), 24, 48), m_preset->Color2());
        painter.drawRect(square);
    } else if (!m_icon.isNull()) {
        painter.drawPixmap(square, m_icon);
    }
    // Smoothing is switched off again before the row's outline is drawn along its edge.
    painter.setRenderHint(QPainter::Antialiasing, false);
    OutlineInside(painter, rect());
}
