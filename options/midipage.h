#pragma once
// The "Midi" page of the options dialog: the MIDI input port the MIDI manager listens to, or
// none (the empty first item).

#include <QWidget>

class CMidiManager;
class QComboBox;
class QGroupBox;
class QLabel;

class CMidiPage : public QWidget
{
    Q_OBJECT

public:
    // Without an open port, the MIDI input is made again, so that ports plugged in since are
    // listed.
    CMidiPage(CMidiManager* midi, QWidget* parent);

    // Opens the chosen port, or closes the input's port for the empty item.
    void Apply();
    void RetranslateUi();

private:
    CMidiManager* m_midi; // not owned: the main window's
    QGroupBox* m_group; // owned through Qt parenthood, like the two below
    QLabel* m_label;
    QComboBox* m_ports;
    QLabel* m_noInput; // shown when no MIDI input is found
};
