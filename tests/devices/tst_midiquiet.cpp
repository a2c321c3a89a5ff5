#include "common/bvtest.h"
#include "common/stderrcapture.h"
#include "devices/midimanager.h"
#include "devices/midirtinput.h"

#include <QLoggingCategory>

// The real MIDI layer on a machine where no MIDI system runs (no JACK server under the name
// asked for, and whatever ALSA offers): the start of the program says nothing on the terminal,
// neither the libraries' own messages nor warnings of the program.

namespace {

QStringList warnings;
QStringList midiLog; // the MIDI category's lines

void CollectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << text;
    else if (context.category && QByteArray(context.category) == "brivane.midi")
        midiLog << text;
}

// Runs a call with file descriptor 2 going into a file; returns what was written there.
template <typename Call> QByteArray Stderr(Call call)
{
    CStderrCapture capture;
    call();
    return capture.Text();
}

}

class TestMidiQuiet : public QObject
{
    Q_OBJECT

private slots:
    void noMidiSystemPrintsNothing()
    {
        qputenv("JACK_NO_START_SERVER", "1");
        qputenv("JACK_DEFAULT_SERVER", "brivane-test-no-server");
        warnings.clear();
        midiLog.clear();
        QLoggingCategory::setFilterRules("brivane.midi.debug=true");
        const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
        const QByteArray printed = Stderr([] {
            CMidiManager midi;
            // As the main window does at start, and the options page when no port is open.
            if (midi.CreateInput())
                midi.OpenPort(0);
            midi.CreateInput();
        });
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(QString::fromLocal8Bit(printed), QString());
        QCOMPARE(warnings, QStringList());
        // What the libraries said is kept for whoever asks for the MIDI log: JACK's own
        // complaint about its missing server among it.
        QVERIFY2(midiLog.filter("JACK:").size() > 0, qPrintable(midiLog.join('\n')));
    }
};

BV_TEST_MAIN(TestMidiQuiet)
#include "tst_midiquiet.moc"
