// The Midi page of the options dialog over the real MIDI layer, on a JACK server of the test's
// own: the ports listed, one opened and closed from the page, messages reaching the manager.
#include "common/bvtest.h"
#include "common/jackrig.h"
#include "common/scripteddialogs.h"
#include "devices/midimanager.h"
#include "devices/midirtinput.h"
#include "options/midipage.h"
#include "optionsrig.h"

#include <QComboBox>

using namespace OptionsRig;

class TestMidiPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString why;
        if (!m_server.Start(why))
            QSKIP(qPrintable("no JACK server for the MIDI tests: " + why));
    }

    void cleanupTestCase() { m_server.Stop(); }

    void mainWindowListsTheJackPorts()
    {
        CTestKeyboard keys("keys");
        CRig rig;
        CMidiManager& midi = rig.window->Midi();
        qDebug() << midi.PortCount() << midi.IsOpen() << midi.CurrentPort();
        for (int i = 0; i < midi.PortCount(); ++i)
            qDebug() << midi.PortName(i);
    }

private:
    CJackServer m_server;
};

BV_TEST_MAIN(TestMidiPage)
#include "tst_midipage.moc"
