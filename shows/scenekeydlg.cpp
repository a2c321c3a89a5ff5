/*
 * Edits a working copy of a scene's shortcut and MIDI trigger in the dialog's own controls. The
 * constructor builds both groups and then fills them from the scene. After that, a pressed radio
 * button or a taught MIDI message changes m_type, and ShowType refills the lists from the scene's
 * stored numbers when the type changes hands. The scene is only read along this path; OnOk checks
 * the range and then writes the shortcut and the trigger in one go.
 */
#include "shows/scenekeydlg.h"

#include "base/dialogservice.h"
#include "base/shortcutkeys.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/themepalette.h"
#include "core/scene.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

namespace {

constexpr int ChannelCount = 16;
constexpr int NumberCount = 128;

// Entry n shows the number n, so an index in these lists is the MIDI number itself and needs no
// conversion when read or set.
QComboBox* NumberList(int count, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    for (int n = 0; n < count; ++n)
        list->addItem(QString::number(n));
    return list;
}

QLabel* Caption(int text, QWidget* parent)
{
    auto* label = new QLabel(UiText(text) + QStringLiteral(" :"), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The entry that shows exactly that text (case counts); -1 when none does.
int EntryOf(const QComboBox* list, const QString& text)
{
    return list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// A list entry as a stored byte: no entry stores 0.
quint8 Selected(const QComboBox* list)
{
    return quint8(std::max(list->currentIndex(), 0));
}

}

CSceneKeyDlg::CSceneKeyDlg(CScene* scene, QWidget* parent)
    : QDialog(parent)
    , m_scene(scene)
{
    setWindowFlags(Qt::Tool);
    setWindowTitle(UiText(Txt::Key));
    setPalette(ThemePalette(parent));
    setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    BuildShortcutGroup(outer);
    BuildMidiGroup(outer);
    outer->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    outer->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSceneKeyDlg::OnOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // 400 x 230, or wider where the language's texts need more.
    setFixedSize(std::max(400, sizeHint().width()), std::max(230, sizeHint().height()));

    // A stored text the list doesn't hold shows entry 0, so the list always starts with a
    // selection.
    m_shortcut->setCurrentIndex(std::max(EntryOf(m_shortcut, m_scene->ShortcutText()), 0));
    // The kind becomes an index into m_types, so one outside the three trigger kinds is shown as
    // no trigger.
    const int type = m_scene->MidiKind() >= MidiNote && m_scene->MidiKind() <= MidiProgram
        ? m_scene->MidiKind()
        : MidiNone;
    // The handlers hang on pressed, which setChecked doesn't emit: the type and the lists have to
    // be set here by hand.
    m_types[type]->setChecked(true);
    m_type = type;
    ShowType(type);
}

void CSceneKeyDlg::BuildShortcutGroup(QLayout* outer)
{
    auto* group = new QGroupBox(UiText(Txt::Shortcut), this);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(6, 2, 6, 6);
    row->addWidget(new QLabel(UiText(Txt::SelectShortcut) + QStringLiteral(" :"), group));
    m_shortcut = new QComboBox(group);
    m_shortcut->addItems(ShortcutKeyNames());
    row->addWidget(m_shortcut);
    outer->addWidget(group);
}

void CSceneKeyDlg::BuildMidiGroup(QLayout* outer)
{
    auto* group = new QGroupBox(UiText(Txt::MidiTrigger), this);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 6, 6);
    // In the order of the type numbers, as are the button texts: the loop's index picks the text,
    // the button and its handler alike.
    void (CSceneKeyDlg::*const handlers[4])() = { &CSceneKeyDlg::OnRadioNone,
        &CSceneKeyDlg::OnRadioNote, &CSceneKeyDlg::OnRadioCtrl, &CSceneKeyDlg::OnRadioProg };
    for (int type = 0; type < 4; ++type) {
        m_types[type] = new QRadioButton(UiText(Txt::FirstTriggerType + type), group);
        grid->addWidget(m_types[type], 0, type);
        connect(m_types[type], &QRadioButton::pressed, this, handlers[type]);
    }
    const int captions[4] = { 34, 322, 323, 324 };
    for (int column = 0; column < 4; ++column)
        grid->addWidget(Caption(captions[column], group), 1, column);
    m_channel = NumberList(ChannelCount, group);
    m_value = NumberList(NumberCount, group);
    m_min = NumberList(NumberCount, group);
    m_max = NumberList(NumberCount, group);
    m_autoRelease = new QCheckBox(UiText(Txt::AutoRelease), group);
    const QList<QWidget*> row = { m_channel, m_value, m_min, m_max, m_autoRelease };
    for (int column = 0; column < row.size(); ++column)
        grid->addWidget(row[column], 2, column);
    outer->addWidget(group);
}

QRadioButton* CSceneKeyDlg::TypeButton(int type) const
{
    return type >= 0 && type < 4 ? m_types[type] : nullptr;
}

// A disabled list is cleared with index -1, which Selected later reads as 0. A stored number past
// the end shows the last entry: 200 in a list of 128 gives 127.
void CSceneKeyDlg::ShowStored(QComboBox* list, int stored, bool enabled)
{
    list->setCurrentIndex(enabled ? std::clamp(stored, 0, list->count() - 1) : -1);
    list->setEnabled(enabled);
}

// The third and fourth bytes are a range only in a control-change trigger; for a note the third
// holds the auto-release flag, so it must not be read as a minimum.
int CSceneKeyDlg::StoredMin() const
{
    return m_scene->MidiKind() == MidiController ? m_scene->Midi()[2] : 0;
}

int CSceneKeyDlg::StoredMax() const
{
    return m_scene->MidiKind() == MidiController ? m_scene->Midi()[3] : NumberCount - 1;
}

void CSceneKeyDlg::ShowType(int type)
{
    const bool any = type != MidiNone;
    const bool range = type == MidiController;
    ShowStored(m_channel, m_scene->Midi()[0], any);
    ShowStored(m_value, m_scene->Midi()[1], any);
    ShowStored(m_min, StoredMin(), range);
    ShowStored(m_max, StoredMax(), range);
    m_autoRelease->setChecked(type == MidiNote && m_scene->Midi()[2] > 0);
    m_autoRelease->setEnabled(type == MidiNote);
}

void CSceneKeyDlg::OnRadioNone()
{
    m_type = MidiNone;
    ShowType(m_type);
}

void CSceneKeyDlg::OnRadioNote()
{
    m_type = MidiNote;
    ShowType(m_type);
}

void CSceneKeyDlg::OnRadioCtrl()
{
    m_type = MidiController;
    ShowType(m_type);
}

void CSceneKeyDlg::OnRadioProg()
{
    m_type = MidiProgram;
    ShowType(m_type);
}

// Works on the controls alone. A type outside the three trigger kinds selects no trigger and
// leaves the channel and number as ShowType cleared them.
void CSceneKeyDlg::SetMidiTrigger(int type, int channel, int number, int)
{
    if (type < MidiNote || type > MidiProgram)
        type = MidiNone;
    m_type = type;
    // Refilled only when the type changes, so a minimum and maximum already chosen survive further
    // messages of the same kind. It must come before the channel and number are set, since
    // ShowType would put the stored ones back over them.
    if (!m_types[type]->isChecked()) {
        m_types[type]->setChecked(true);
        ShowType(type);
    }
    if (type == MidiNone)
        return;
    // A number outside the list clears the selection instead of being clamped: channel 16 shows
    // nothing.
    m_channel->setCurrentIndex(channel >= 0 && channel < ChannelCount ? channel : -1);
    m_value->setCurrentIndex(number >= 0 && number < NumberCount ? number : -1);
}

void CSceneKeyDlg::keyPressEvent(QKeyEvent* event)
{
    m_shortcut->setCurrentIndex(std::max(EntryOf(m_shortcut, ShortcutKeyName(event->key())), 0));
    event->accept();
}

void CSceneKeyDlg::OnOk()
{
    // Tested before anything is written, so a refusal leaves the shortcut unchanged too. Equal
    // limits pass: 64 to 64 is accepted, 65 to 64 is not.
    if (m_type == MidiController && m_min->currentIndex() > m_max->currentIndex()) {
        Dialogs().Message(this, CDialogService::Warning, UiText(Txt::Warning),
            QStringLiteral("%1 > %2").arg(UiText(Txt::Min), UiText(Txt::Max)));
        return;
    }
    // Both writes come before accept, so whoever waits for the dialog to close finds the scene
    // already changed.
    m_scene->SetShortcut(m_shortcut->currentText());
    WriteTrigger();
    accept();
}

// The four bytes are channel, number, minimum and maximum. A note on channel entry 9, number 36,
// with auto release gives 9, 36, 1, 0; a controller 7 on channel entry 0 with the range 10 to 100
// gives 0, 7, 10, 100. A program change leaves the last two at 0.
void CSceneKeyDlg::WriteTrigger()
{
    if (m_type == MidiNone) {
        m_scene->ClearMidiTrigger();
        return;
    }
    const quint8 minimum = m_type == MidiController ? Selected(m_min)
        : m_type == MidiNote                        ? quint8(m_autoRelease->isChecked() ? 1 : 0)
                                                    : 0;
    const quint8 maximum = m_type == MidiController ? Selected(m_max) : 0;
    m_scene->SetMidiTrigger(m_type, { Selected(m_channel), Selected(m_value), minimum, maximum });
}
