// How long a reading of a picture or an animation goes on, and who waits for it. The file is
// pulled through in small pieces, and a reading pulls no more of it once nobody waits for it
// or its time is up, whatever its decoder is busy with (a JPEG's scans, a few bytes each and
// each a pass over the picture); what it read is then dropped, and a reading out of time is
// told. OK pressed while the media editor still reads its picture waits for the reading behind
// a progress bar, the window answering, and Cancel leaves the editor open.

#include "base/clock.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "common/testfiles.h"
#include "core/scene.h"
#include "effects/mediaeffectwnd.h"
#include "effects/mediasource.h"
#include "effects/readingpool.h"
#include "jpegfiles.h"
#include "matrixpane.h"
#include "tools/gifwriter/gifsamples.h"

#include <QAction>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>

namespace MediaReadingsTest {

using MatrixPane::CMatrixShow;

const QSize kMatrix(16, 8);

using BVTest::WriteBytes;

// A 512 x 512 JPEG of 2000 empty scans: 28 KB, within every bound, and pulled by its decoder
// in hundreds of pieces.
QByteArray ManyScans()
{
    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(128);
    return JpegFiles::EmptyScans(JpegFiles::Written(grey, true), { QSize(512, 512) }, 2000);
}

// A clock each look at which is a second later: a reading that looks at it a dozen times has
// taken more than its time, however fast the machine is.
class CSlowClock : public CClock
{
public:
    CSlowClock() { SetClock(this); }
    ~CSlowClock() override { SetClock(nullptr); }
    qint64 ElapsedMs() const override { return m_elapsed += 1000; }
    void Sleep(int ms) override { m_elapsed += ms; }
    QDateTime Now() const override
    {
        return QDateTime(QDate(2026, 1, 1), QTime(12, 0)).addMSecs(m_elapsed);
    }

private:
    mutable std::atomic<qint64> m_elapsed = 0;
};

// How a file is read: as the media editor reads a picture, or as an animation.
enum Way { AsPicture, AsAnimation };

}

Q_DECLARE_METATYPE(MediaReadingsTest::Way)

namespace MediaReadingsTest {

MediaSource::Status Read(const QString& file, Way way, const std::atomic<bool>* stop = nullptr)
{
    if (way == AsPicture)
        return MediaSource::ReadPicture(file, kMatrix, QSize(), nullptr, stop).status;
    return MediaSource::ReadFrames(
        file, [](const QImage&, int) { return true; }, stop);
}

// Files whose decoders pull them in many pieces, and how each is read.
void AddReadings()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Way>("way");
    QTest::newRow("a JPEG of many scans, as a picture") << "scans.jpg" << ManyScans() << AsPicture;
    QTest::newRow("the same under a GIF's name, as an animation")
        << "scans.gif" << ManyScans() << AsAnimation;
    QTest::newRow("a GIF of 300 frames, as an animation")
        << "frames.gif" << GifSamples::Animation(300, QSize(64, 32)) << AsAnimation;
}

// The bytes every reading pulls from the files, counted from the reading's thread.
struct CPulled
{
    CPulled()
    {
        MediaSource::SetPieceWatch([this](const QString&, qint64 bytes) { Take(bytes); });
    }
    ~CPulled() { MediaSource::SetPieceWatch(nullptr); }
    void Take(qint64 bytes)
    {
        if (stop.load())
            after += bytes;
        pulled += bytes;
        if (stopAt > 0 && pulled.load() >= stopAt)
            stop = true;
    }

    std::atomic<qint64> pulled = 0;
    std::atomic<qint64> after = 0; // once stopped
    std::atomic<bool> stop = false;
    qint64 stopAt = 0; // the reading is stopped once this many bytes were pulled
};

// The media editor on a 16 x 8 matrix, its dialogs answered by the test.
struct CMediaReadings
{
    CMediaReadings() { editor = show.Open<CMediaEffectWnd>(CEffect::MatrixMedia); }
    void Open(const QString& file)
    {
        dialogs.fileNames.enqueue(file);
        editor->OpenAction()->trigger();
    }

    CScriptedDialogs dialogs;
    CMatrixShow show;
    CMediaEffectWnd* editor = nullptr;
};

class TestMediaReadings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetResourcePrefix(QStringLiteral(":/BVProject/Resources/"));
        SetLanguage(LangEnglish);
    }

    // Stopped while its decoder is at work, a reading pulls nothing more of the file.
    void stoppedReadingsPullNoMore_data() { AddReadings(); }
    void stoppedReadingsPullNoMore()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(Way, way);
        const QString file = WriteBytes(name, data);
        CPulled pulled;
        // The file is looked at whole once before its decoder is handed a byte.
        pulled.stopAt = data.size() + 1024;
        QCOMPARE(Read(file, way, &pulled.stop), MediaSource::Stopped);
        QVERIFY(pulled.stop);
        QCOMPARE(pulled.after.load(), 0);
        QVERIFY(pulled.pulled < 2 * data.size());
    }

    // A reading that takes more than its time is cut short, and refused as too slow.
    void slowReadingsAreCut_data() { AddReadings(); }
    void slowReadingsAreCut()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(Way, way);
        const QString file = WriteBytes(name, data);
        CPulled pulled;
        const CSlowClock clock;
        QCOMPARE(Read(file, way), MediaSource::TooSlow);
        QVERIFY(pulled.pulled < 2 * data.size());
    }

    // The media editor tells the user a picture took too long, and plays nothing.
    void slowPictureInTheEditor()
    {
        const QString file = WriteBytes(QStringLiteral("scans.jpg"), ManyScans());
        CMediaReadings media;
        const CSlowClock clock;
        media.Open(file);
        QTRY_VERIFY_WITH_TIMEOUT(!media.editor->ReadPending(), 60000);
        QCOMPARE(media.show.window.Generator().FrameCount(), 0);
        QCOMPARE(media.dialogs.messages.size(), 1);
        const QString& said = media.dialogs.messages[0];
        QVERIFY2(said.contains("scans.jpg") && said.contains("takes more than 10 seconds"),
            qPrintable(said));
    }

    // OK while the picture is still read waits for the reading behind a progress bar, with the
    // window's events going on, and the picture is read on the worker only. Cancel leaves the
    // editor open and the scene as it was; OK again writes the picture's step once it is read.
    void okWaitsForTheReading()
    {
        const QByteArray data = ManyScans();
        const QString file = WriteBytes(QStringLiteral("scans.jpg"), data);
        QThread* const window = QThread::currentThread();
        std::atomic<qint64> onWindow = 0;
        std::atomic<qint64> pulled = 0;
        QSemaphore reached;
        QSemaphore release;
        // The worker is held once its decoder is at work.
        MediaSource::SetPieceWatch([&](const QString&, qint64 bytes) {
            if (QThread::currentThread() == window) {
                onWindow += bytes;
                return;
            }
            const qint64 before = pulled.fetch_add(bytes);
            if (before <= data.size() && before + bytes > data.size()) {
                reached.release();
                release.acquire();
            }
        });
        const auto unwatch = qScopeGuard([&] {
            release.release(1000);
            ReadingPool::Instance().waitForDone();
            MediaSource::SetPieceWatch(nullptr);
        });
        CMediaReadings media;
        CEffectsWnd& pane = media.show.window;
        const qsizetype before = media.show.scene->Steps().size();
        media.Open(file);
        QVERIFY(reached.tryAcquire(1, 60000));

        bool answered = false;
        QString label;
        media.dialogs.handlers.enqueue([&](QDialog* dialog) {
            label = static_cast<QProgressDialog*>(dialog)->labelText();
            QTimer::singleShot(0, dialog, [&answered] { answered = true; });
            if (!QTest::qWaitFor([&answered] { return answered; }, 10000))
                qWarning("the window's events stood still");
            static_cast<QProgressDialog*>(dialog)->cancel();
            return dialog->result();
        });
        pane.OnOk();
        QCOMPARE(media.dialogs.executed, QStringList({ "QProgressDialog" }));
        QCOMPARE(label, UiText(Txt::CreatingSteps));
        QVERIFY(answered);
        QCOMPARE(pane.Editor(), media.editor);
        QVERIFY(media.editor->ReadPending());
        QCOMPARE(media.show.scene->Steps().size(), before);

        media.dialogs.handlers.enqueue([&](QDialog* dialog) {
            release.release();
            QEventLoop finished;
            QObject::connect(dialog, &QDialog::finished, &finished, &QEventLoop::quit);
            QTimer::singleShot(60000, &finished, &QEventLoop::quit);
            finished.exec();
            return dialog->result();
        });
        pane.OnOk();
        QCOMPARE(media.dialogs.executed.size(), 2);
        QVERIFY(!pane.Editor());
        QCOMPARE(media.show.scene->Steps().size(), before + 1);
        QCOMPARE(onWindow.load(), 0);
        QVERIFY2(media.dialogs.messages.isEmpty(), qPrintable(media.dialogs.messages.join("; ")));
    }
};

BV_TEST_MAIN(TestMediaReadings)

}

#include "tst_mediareadings.moc"
