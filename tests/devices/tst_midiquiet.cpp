#include "common/bvtest.h"
#include "common/stderrcapture.h"
#include "devices/midimanager.h"
#include "devices/midirtinput.h"

#include <QLoggingCategory>
#include <QMutex>

// The real MIDI layer on a machine where no MIDI system runs (no JACK server under the name
// asked for, and whatever ALSA offers): the start of the program says nothing on the terminal,
// neither the libraries' own messages nor warnings of the program.

namespace {

// The MIDI layer logs from threads of its own, and a call that did not answer in time logs on
// while the window's thread goes on.
QMutex logLock;
QStringList warnings; // under logLock, like the one below
QStringList midiLog; // the MIDI category's lines

void CollectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const QMutexLocker lock(&logLock);
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << text;
    else if (context.category && QByteArray(context.category) == "brivane.midi")
        midiLog << text;
}

QStringList MidiLog()
{
    const QMutexLocker lock(&logLock);
    return midiLog;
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
            {
                CMidiManager midi;
                // As the main window does at start, and the options page when no port is open.
                midi.Start();
                midi.CreateInput();
            }
            // On a slow machine a call may answer past the moment and speak later, from the
            // MIDI layer's thread: what it says is heard all the same.
            (void)QTest::qWaitFor([] { return !MidiLog().filter("JACK:").isEmpty(); }, 15000);
        });
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QStringList warned;
        {
            const QMutexLocker lock(&logLock);
            warned = warnings;
        }
        const QStringList logged = MidiLog();
        QCOMPARE(QString::fromLocal8Bit(printed), QString());
        QCOMPARE(warned, QStringList());
        // What the libraries said is kept for whoever asks for the MIDI log: JACK's own
        // complaint about its missing server among it.
        QVERIFY2(logged.filter("JACK:").size() > 0, qPrintable(logged.join('\n')));
    }
};

BV_TEST_MAIN(TestMidiQuiet)
#include "tst_midiquiet.moc"
