#pragma once
// Gives a scene or program its shortcut key and its MIDI trigger. While it is open, the main
// window hands it the MIDI messages received (MIDI learn), and a key pressed in it selects
// that key's shortcut. Only OK writes into the scene; a control-change range whose minimum
// lies above its maximum is refused with a warning and the dialog stays open.

#include "devices/midilearner.h"

#include <QDialog>

class CScene;
class QCheckBox;
class QComboBox;
class QRadioButton;

class CSceneKeyDlg : public QDialog, public CMidiLearner
{
    Q_OBJECT

public:
    // The scene is not owned; the parent is the list window that opens the dialog.
    CSceneKeyDlg(CScene* scene, QWidget* parent = nullptr);

    // MIDI learn: the type (1 note, 2 control change, 3 program change) and its radio button
    // become current, and the channel and number lists show the message's; the last value
    // (velocity, controller value) is not taken.
    void SetMidiTrigger(int type, int channel, int number, int value) override;

    int WorkingType() const { return m_type; }
    QComboBox* ShortcutList() const { return m_shortcut; }
    QComboBox* ChannelList() const { return m_channel; }
    QComboBox* ValueList() const { return m_value; }
    QComboBox* MinList() const { return m_min; }
    QComboBox* MaxList() const { return m_max; }
    QCheckBox* AutoRelease() const { return m_autoRelease; }
    QRadioButton* TypeButton(int type) const;

public slots:
    void OnRadioNone();
    void OnRadioNote();
    void OnRadioCtrl();
    void OnRadioProg();
    void OnOk();

protected:
    // Key capture: the key's shortcut name, or the empty entry for a key without one; the key
    // neither confirms nor cancels the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildShortcutGroup(QLayout* outer);
    void BuildMidiGroup(QLayout* outer);
    // The lists as the type shows them: the scene's stored numbers, enabled or cleared.
    void ShowType(int type);
    static void ShowStored(QComboBox* list, int stored, bool enabled);
    // A control change taught over another kind of trigger starts from the whole range.
    int StoredMin() const;
    int StoredMax() const;
    void WriteTrigger();

    CScene* m_scene; // not owned
    int m_type = 0;
    QComboBox* m_shortcut = nullptr;
    QRadioButton* m_types[4] = {};
    QComboBox* m_channel = nullptr;
    QComboBox* m_value = nullptr;
    QComboBox* m_min = nullptr;
    QComboBox* m_max = nullptr;
    QCheckBox* m_autoRelease = nullptr;
};
