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
}

CMidiPage::CMidiPage(CMidiManager* midi, QWidget* parent)
    : QWidget(parent)
    , m_midi(midi)
    , m_group(new QGroupBox(UiText(OptionsText::Midi)))
    , m_label(new QLabel(PortLabel()))
    , m_ports(new QComboBox)
    , m_noInput(new QLabel(UiText(OptionsText::NoMidiInput)))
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
    layout->addStretch();

    m_ports->addItem(QString());
    if (m_midi) {
        if (!m_midi->IsOpen())
            m_midi->CreateInput(CMidiManager::ErrorReport::Log);
        for (int port = 0; port < m_midi->PortCount(); ++port)
            m_ports->addItem(m_midi->PortName(port));
        const int current = m_midi->IsOpen() ? m_midi->CurrentPort() + 1 : 0;
        m_ports->setCurrentIndex(current < m_ports->count() ? current : 0);
    }
    // No MIDI is a normal state; it is said here, where MIDI is chosen.
    m_noInput->setVisible(m_ports->count() == 1);
}

void CMidiPage::Apply()
{
    if (!m_midi)
        return;
    const int port = m_ports->currentIndex() - 1;
    if (port < 0)
        m_midi->ClosePort();
    else
        m_midi->OpenPort(port);
}

void CMidiPage::RetranslateUi()
{
    m_group->setTitle(UiText(OptionsText::Midi));
    m_label->setText(PortLabel());
    m_noInput->setText(UiText(OptionsText::NoMidiInput));
}
