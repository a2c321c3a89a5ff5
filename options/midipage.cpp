/*
 * Fills a combo box with the MIDI input names once, in the constructor, and hands the choice back
 * to the MIDI manager in Apply. Item 0 is empty and port n sits at item n + 1. The constructor
 * records which item it selected and whether a port was open, and Apply uses both to decide
 * whether the empty item means closing. RetranslateUi sets only the texts again, so the list and
 * the choice stay.
 */
#include "options/midipage.h"

#include "base/uitext.h"
#include "devices/midimanager.h"
#include "options/optionstexts.h"
#include "options/pagelayout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QString PortLabel()
{
    return UiText(OptionsText::SelectMidiInput) + QStringLiteral(" :");
}

QString LostText(const QString& port)
{
    return UiText(OptionsText::MidiPortLost).arg(port);
}
}

CMidiPage::CMidiPage(CMidiManager* midi, QWidget* parent)
    : QWidget(parent)
    , m_midi(midi)
    , m_group(new QGroupBox(UiText(OptionsText::Midi)))
    , m_label(new QLabel(PortLabel()))
    , m_ports(new QComboBox)
    , m_noInput(new QLabel(UiText(OptionsText::NoMidiInput)))
    , m_lost(new QLabel)
{
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ports->setObjectName("MidiPorts");
    QHBoxLayout* row = GroupRow(m_group);
    row->addWidget(m_label);
    row->addWidget(m_ports);
    QVBoxLayout* layout = PageColumn(this);
    layout->addWidget(m_group);
    m_noInput->setObjectName("NoMidiInput");
    m_noInput->setWordWrap(true);
    layout->addWidget(m_noInput);
    m_lost->setObjectName("MidiLost");
    m_lost->setWordWrap(true);
    layout->addWidget(m_lost);
    layout->addStretch();

    m_ports->addItem(QString());
    if (m_midi) {
        // Ports plugged in or clients started since the last opening are offered too.
        m_midi->RefreshPorts();
        for (int port = 0; port < m_midi->PortCount(); ++port)
            m_ports->addItem(m_midi->PortName(port));
        m_lostPort = m_midi->LostPort();
        m_openedListening = m_midi->IsOpen();
        // An open port comes first: port 2 selects item 3. Otherwise a lost port is looked up by
        // its exact name, and the -1 that findText gives for one still gone becomes the empty item
        // 0.
        if (m_openedListening)
            m_openedItem = m_midi->CurrentPort() + 1;
        else if (!m_lostPort.isEmpty())
            m_openedItem = qMax(0, m_ports->findText(m_lostPort, Qt::MatchExactly));
        // An item past the end of the list falls back to the empty one, and that is what gets
        // recorded; m_openedListening still lets Apply close the port then.
        m_ports->setCurrentIndex(m_openedItem < m_ports->count() ? m_openedItem : 0);
        m_openedItem = m_ports->currentIndex();
    }
    // No MIDI is a normal state; it is said here, where MIDI is chosen.
    m_noInput->setVisible(m_ports->count() == 1);
    m_lost->setText(LostText(m_lostPort));
    m_lost->setVisible(!m_lostPort.isEmpty());
}

void CMidiPage::Apply()
{
    if (!m_midi)
        return;
    const int item = m_ports->currentIndex();
    if (item > 0)
        m_midi->ListenTo(m_ports->itemText(item));
    else if (m_openedItem > 0 || m_openedListening)
        m_midi->ClosePort();
}

void CMidiPage::RetranslateUi()
{
    m_group->setTitle(UiText(OptionsText::Midi));
    m_label->setText(PortLabel());
    m_noInput->setText(UiText(OptionsText::NoMidiInput));
    m_lost->setText(LostText(m_lostPort));
}
