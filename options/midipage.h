#pragma once
// The "Midi" page of the options dialog: the MIDI input port the MIDI manager listens to, or
// none (the empty first item). The ports are listed as they are when the page opens, and a
// port chosen is opened by its name.

#include <QWidget>

class CMidiManager;
class QComboBox;
class QGroupBox;
class QLabel;

class CMidiPage : public QWidget
{
    Q_OBJECT

public:
    // The ports are listed afresh (see CMidiManager::RefreshPorts). The port that listens is
    // chosen; else a port that stopped listening, when it is back, and the page says it
    // stopped.
    CMidiPage(CMidiManager* midi, QWidget* parent);

    // Makes the chosen port listen (see CMidiManager::ListenTo: one that listens is left alone
    // where the MIDI layer would have said it gone, and opened again otherwise). The empty item
    // closes the input's port when another item was chosen, or a port listened, as the page
    // opened; otherwise it leaves things as they are: a port that began to listen on its own
    // meanwhile (its MIDI system answered late) goes on listening.
    void Apply();
    void RetranslateUi();

private:
    CMidiManager* m_midi; // not owned: the main window's
    QGroupBox* m_group; // owned through Qt parenthood, like the two below
    QLabel* m_label;
    QComboBox* m_ports;
    QLabel* m_noInput; // shown when no MIDI input is found
    QLabel* m_lost; // shown when a port stopped listening on its own
    QString m_lostPort; // its name
    int m_openedItem = 0; // the item chosen as the page opened
    bool m_openedListening = false; // a port listened as the page opened
};
