/*
 * Edits the live board's settings: the constructor fills the widgets from the settings object and
 * Apply() copies them back together. The lock box governs two others: while it is checked, the
 * on-top box is checked and greyed out and the password can be edited. BuildOptionsGroup() sets up
 * this state from the stored lock, and OnCheckLock() keeps it up as the user clicks.
 */
#include "options/livepage.h"

#include "base/settings.h"
#include "base/uitext.h"
#include "options/optionstexts.h"
#include "options/pagelayout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The order colour, bar, dimmer, speed is shared by PanelNames, by the values in
// BuildDisplayGroup() and by the indexes in Apply(). Changing it in one place alone would tie a
// box to the wrong setting.
const int PanelTexts[4] = { OptionsText::LiveColor, OptionsText::LiveBar, OptionsText::LiveDimmer,
    OptionsText::LiveSpeed };
const char* const PanelNames[4] = { "LiveColor", "LiveBar", "LiveDimmer", "LiveSpeed" };
// The position is the stored start mode: 0 default, 1 first scene, 2 last scene.
const int StartTexts[3]
    = { OptionsText::Default, OptionsText::StartFirstScene, OptionsText::StartLastScene };
const char* const StartNames[3] = { "StartDefault", "StartFirst", "StartLast" };
const int LiveGroupTexts[3] = { OptionsText::Options, OptionsText::Display, OptionsText::Starting };

// The box is created without a parent; it gets one through the layout of the group it is added to.
QCheckBox* CheckBox(const QString& text, const char* name, bool checked)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QString PasswordLabel()
{
    return UiText(OptionsText::Password) + QStringLiteral(" :");
}
}

CLivePage::CLivePage(CSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
{
    QVBoxLayout* layout = PageColumn(this);
    layout->addWidget(BuildOptionsGroup());
    layout->addWidget(BuildDisplayGroup());
    layout->addWidget(BuildStartingGroup());
    layout->addStretch();
    // Connected once the groups exist: m_lock is null before that, and the setChecked() calls made
    // while building don't reach the slot.
    connect(m_lock, &QCheckBox::stateChanged, this, &CLivePage::OnCheckLock);
}

QGroupBox* CLivePage::BuildOptionsGroup()
{
    m_groups[0] = new QGroupBox(UiText(OptionsText::Options));
    QVBoxLayout* column = GroupColumn(m_groups[0]);
    m_onTop = CheckBox(UiText(OptionsText::AlwaysOnTop), "LiveOnTop", m_settings.liveAlwaysOnTop);
    m_launch = CheckBox(
        UiText(OptionsText::LaunchLiveBoard), "LaunchLiveBoard", m_settings.liveLaunchAtStart);
    m_lock = CheckBox(QStringLiteral("%1 (%2)").arg(
                          UiText(OptionsText::LockLiveBoard), UiText(OptionsText::ForceQuitHint)),
        "LockLiveBoard", m_settings.liveLock);
    m_passwordLabel = new QLabel(PasswordLabel());
    m_password = new QLineEdit(m_settings.livePassword);
    m_password->setObjectName("Password");
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(m_passwordLabel);
    passwordRow->addWidget(m_password);
    for (QCheckBox* box : { m_onTop, m_launch, m_lock })
        column->addWidget(box);
    column->addLayout(passwordRow);
    // A locked board can only be left with its password: nothing may cover it.
    if (m_settings.liveLock) {
        // Written to the setting as well as to the box, so it holds even if the page is closed
        // without Apply().
        m_settings.liveAlwaysOnTop = true;
        m_onTop->setChecked(true);
    }
    m_onTop->setEnabled(!m_settings.liveLock);
    m_password->setEnabled(m_settings.liveLock);
    return m_groups[0];
}

QGroupBox* CLivePage::BuildDisplayGroup()
{
    m_groups[1] = new QGroupBox(UiText(OptionsText::Display));
    QVBoxLayout* column = GroupColumn(m_groups[1]);
    const bool shown[4]
        = { m_settings.liveColor, m_settings.liveBar, m_settings.liveDimmer, m_settings.liveSpeed };
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = CheckBox(UiText(PanelTexts[i]), PanelNames[i], shown[i]);
        column->addWidget(m_panels[i]);
    }
    return m_groups[1];
}

QGroupBox* CLivePage::BuildStartingGroup()
{
    m_groups[2] = new QGroupBox(UiText(OptionsText::Starting));
    QVBoxLayout* column = GroupColumn(m_groups[2]);
    for (int i = 0; i < 3; ++i) {
        m_start[i] = new QRadioButton(UiText(StartTexts[i]));
        m_start[i]->setObjectName(StartNames[i]);
        column->addWidget(m_start[i]);
    }
    const int mode = m_settings.liveStartMode;
    // A mode other than 1 or 2 falls back to the first button: a stored 5 or -1 would otherwise
    // index outside m_start. One button is therefore checked from the beginning.
    m_start[mode == 1 || mode == 2 ? mode : 0]->setChecked(true);
    return m_groups[2];
}

void CLivePage::OnCheckLock(int state)
{
    const bool locked = state == Qt::Checked;
    m_password->setEnabled(locked);
    // Locking forces the on-top box on. Unlocking only makes it editable again: it stays checked,
    // and what it showed before the lock is not restored.
    if (locked)
        m_onTop->setChecked(true);
    m_onTop->setEnabled(!locked);
}

void CLivePage::Apply()
{
    // Stored whether or not the lock is on. Disabling the field keeps its text, so a password
    // outlasts a period without the lock.
    m_settings.livePassword = m_password->text();
    // Mode 2 is what remains when neither of the first two buttons is checked. This relies on
    // BuildStartingGroup() having checked one, after which the buttons exclude each other.
    m_settings.liveStartMode = m_start[0]->isChecked() ? 0 : m_start[1]->isChecked() ? 1 : 2;
    // A greyed-out box still reports its check, so a locked board is stored as on top.
    m_settings.liveAlwaysOnTop = m_onTop->isChecked();
    m_settings.liveLaunchAtStart = m_launch->isChecked();
    m_settings.liveLock = m_lock->isChecked();
    m_settings.liveColor = m_panels[0]->isChecked();
    m_settings.liveBar = m_panels[1]->isChecked();
    m_settings.liveDimmer = m_panels[2]->isChecked();
    m_settings.liveSpeed = m_panels[3]->isChecked();
}

void CLivePage::RetranslateUi()
{
    // Only captions are replaced; checks and the typed password stay as the user left them.
    for (int i = 0; i < 3; ++i)
        m_groups[i]->setTitle(UiText(LiveGroupTexts[i]));
    m_onTop->setText(UiText(OptionsText::AlwaysOnTop));
    m_launch->setText(UiText(OptionsText::LaunchLiveBoard));
    m_lock->setText(UiText(OptionsText::LockLiveBoard));
    m_passwordLabel->setText(PasswordLabel());
    for (int i = 0; i < 4; ++i)
        m_panels[i]->setText(UiText(PanelTexts[i]));
    for (int i = 0; i < 3; ++i)
        m_start[i]->setText(UiText(StartTexts[i]));
}
