// The GIF effect editor offscreen on a 16 x 8 matrix: the three folder tabs and their
// thumbnails, generated GIFs of 1, 2 and 5 frames played pixel for pixel, corrupt and
// truncated files, small files that decode much (read on a worker, also a JPEG under a GIF's
// name), readings that keep off
// Qt's own thread pool, a missing folder, the speed rule and OK.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "controls/sliderctrl.h"
#include "effects/gifeffectstab.h"
#include "effects/gifeffectwnd.h"
#include "effects/gifplayer.h"
#include "effects/matrixeffects.h"
#include "effects/mediasource.h"
#include "effects/readingpool.h"
#include "effects/trichropreviewwnd.h"
#include "jpegfiles.h"
#include "matrixpane.h"
#include "tools/gifwriter/gifsamples.h"
#include "tools/gifwriter/gifwriter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGridLayout>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QTabWidget>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>

using MatrixPane::CMatrixShow;

namespace {

const QSize kSize(16, 8);

// A folder of effects with the sample set in Others, `count` copies of a five-frame GIF in
// Particles and no Spirals folder at all.
QString MakeEffectsFolder(int count)
{
    const QString root = QDir::current().absoluteFilePath(QStringLiteral("Effects"));
    GifSamples::WriteSet(root + QStringLiteral("/Others"));
    QDir().mkpath(root + QStringLiteral("/Particles"));
    for (int i = 0; i < count; ++i)
        GifSamples::Write(root + QStringLiteral("/Particles/P%1.gif").arg(i, 2, 10, QChar('0')),
            GifSamples::Animation(5, kSize));
    return root;
}

// The Others tab's thumbnail of a sample file.
CGifViewerCtrl* Thumbnail(CGifEffectWnd* editor, const QString& name)
{
    CGifEffectsWnd* grid = editor->Tab(2)->Grid();
    for (int i = 0; i < grid->Files().size(); ++i) {
        if (QFileInfo(grid->Files()[i]).fileName() == name)
            return grid->Viewers()[i];
    }
    return nullptr;
}

void Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The colours of HalfClear(): the left half of frame f is kHalfColours[f]; the right half is
// the last colour, transparent.
const QRgb kHalfColours[]
    = { qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255), qRgb(255, 255, 255) };

void PutWord(QByteArray& data, int value)
{
    data.append(char(value & 0xFF));
    data.append(char((value >> 8) & 0xFF));
}

// Three frames of kSize, each left half of its own colour, each right half transparent.
QByteArray HalfClear()
{
    QByteArray data("GIF89a", 6);
    PutWord(data, kSize.width());
    PutWord(data, kSize.height());
    data.append("\xF1\x00\x00", 3); // a global table of 4 colours
    for (QRgb colour : kHalfColours) {
        data.append(char(qRed(colour)));
        data.append(char(qGreen(colour)));
        data.append(char(qBlue(colour)));
    }
    for (int f = 0; f < 3; ++f) {
        data.append("\x21\xF9\x04\x01\x0A\x00\x03\x00", 8); // 100 ms, colour 3 transparent
        data.append("\x2C\x00\x00\x00\x00", 5);
        PutWord(data, kSize.width());
        PutWord(data, kSize.height());
        data.append(char(0));
        QByteArray pixels;
        for (int y = 0; y < kSize.height(); ++y) {
            for (int x = 0; x < kSize.width(); ++x)
                pixels.append(char(x < kSize.width() / 2 ? f : 3));
        }
        data.append(char(2));
        data.append(
            GifLzw::Encode(reinterpret_cast<const uchar*>(pixels.constData()), pixels.size(), 2));
        data.append(char(0));
    }
    data.append("\x3B", 1);
    return data;
}

// The colour a file's pixel (x, y) of frame f has.
QRgb FramePixel(const QString& name, int f, int x, int y)
{
    if (name != QLatin1String("HalfClear.gif"))
        return GifSamples::Color(f, x, y, kSize);
    return x < kSize.width() / 2 ? kHalfColours[f] : qRgba(0, 0, 0, 0);
}

}

class TestGifEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetResourcePrefix(QStringLiteral(":/BVProject/Resources/"));
        SetLanguage(LangEnglish);
    }

    void init() { CGifEffectWnd::SetEffectsFolder(MakeEffectsFolder(12)); }
    void cleanup() { CGifEffectWnd::SetEffectsFolder(QString()); }

    // Three tabs; twelve files fill rows of five, five and two; the missing folder is an
    // empty tab; nothing plays until a file is chosen.
    void newPage()
    {
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        QVERIFY(editor);
        QCOMPARE(editor->Tabs()->count(), 3);
        QCOMPARE(editor->Tabs()->width(), 382);
        CGifEffectsWnd* particles = editor->Tab(0)->Grid();
        QCOMPARE(particles->Viewers().size(), 12);
        auto* grid = qobject_cast<QGridLayout*>(particles->layout());
        QVERIFY(grid);
        QList<int> perRow(3, 0);
        for (CGifViewerCtrl* viewer : particles->Viewers()) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(viewer), &row, &column, &rows, &columns);
            ++perRow[row];
            QCOMPARE(viewer->size(), QSize(64, 84));
        }
        QCOMPARE(perRow, QList<int>({ 5, 5, 2 }));
        QVERIFY(editor->Tab(1)->Grid()->Viewers().isEmpty());
        QCOMPARE(editor->Tab(2)->Grid()->Files().size(), GifSamples::Set().size());
        QCOMPARE(editor->SpeedControl()->Value(), 8);
        QCOMPARE(editor->IntensityControl()->Value(), 100);
        QCOMPARE(editor->SaturationControl()->Value(), 0);
        QCOMPARE(show.window.Generator().FrameCount(), 0);
        show.Tick(40, 5);
        QCOMPARE(show.Pixel(0, 0), qRgb(0, 0, 0));
    }

    void samplesPlayWhole_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("frames");
        QTest::newRow("one frame") << "OneFrame.gif" << 1;
        QTest::newRow("two frames") << "TwoFrames.gif" << 2;
        QTest::newRow("five frames") << "FiveFrames.gif" << 5;
    }

    // Every frame of the file plays, one-frame files too, pixel (x, y) on matrix pixel (x, y).
    void samplesPlayWhole()
    {
        QFETCH(QString, file);
        QFETCH(int, frames);
        CScriptedDialogs dialogs;
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        CGifViewerCtrl* thumbnail = Thumbnail(editor, file);
        QVERIFY(thumbnail);
        Click(thumbnail);
        QVERIFY(thumbnail->Selected());
        QCOMPARE(editor->Effect()->file, editor->Tab(2)->Grid()->Files()[thumbnail->Index()]);
        QCOMPARE(show.window.Generator().FrameCount(), frames);
        QVERIFY(editor->Preview()->Running());
        const int period = editor->Effect()->stepTime;
        show.Tick(0);
        for (int f = 0; f <= frames; ++f) {
            for (int y = 0; y < kSize.height(); ++y) {
                for (int x = 0; x < kSize.width(); ++x)
                    QCOMPARE(show.Pixel(x, y), GifSamples::Color(f % frames, x, y, kSize));
            }
            show.Tick(period);
        }
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A file that gives no frame is reported and leaves none of the previous file's frames;
    // a truncated file keeps the frames read up to the cut.
    void brokenFiles()
    {
        CScriptedDialogs dialogs;
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        Click(Thumbnail(editor, "FiveFrames.gif"));
        QCOMPARE(show.window.Generator().FrameCount(), 5);
        Click(Thumbnail(editor, "Corrupt.gif"));
        QCOMPARE(show.window.Generator().FrameCount(), 0);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].contains("Corrupt.gif"));
        // Only one thumbnail of the tab is framed.
        QVERIFY(!Thumbnail(editor, "FiveFrames.gif")->Selected());
        Click(Thumbnail(editor, "Truncated.gif"));
        QVERIFY(show.window.Generator().FrameCount() >= 2);
        QCOMPARE(dialogs.messages.size(), 1);
        // OK after a failed file writes nothing.
        Click(Thumbnail(editor, "Corrupt.gif"));
        const qsizetype before = show.scene->Steps().size();
        show.window.OnOk();
        QCOMPARE(show.scene->Steps().size(), before);
    }

    // Thumbnails are read on a worker and play from memory: a file that decodes each of its
    // frames on a huge screen shows nothing, and neither holds up the window nor the others.
    // Chosen, it is refused with its reason.
    void thumbnailsAreReadOnAWorker()
    {
        const QString others = CGifEffectWnd::EffectsFolder() + QStringLiteral("/Others");
        QVERIFY(GifSamples::Write(
            others + QStringLiteral("/Bomb.gif"), GifSamples::WideScreen(QSize(6000, 6000), 40)));
        CScriptedDialogs dialogs;
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        CGifViewerCtrl* bomb = Thumbnail(editor, "Bomb.gif");
        CGifViewerCtrl* five = Thumbnail(editor, "FiveFrames.gif");
        QVERIFY(bomb && five);
        QTRY_VERIFY_WITH_TIMEOUT(!bomb->Player()->Reading() && !five->Player()->Reading(), 60000);
        QCOMPARE(bomb->Player()->FrameCount(), 0);
        QCOMPARE(five->Player()->FrameCount(), 5);
        QVERIFY(five->Player()->pixmap().width() <= 60);
        Click(bomb);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->NeedsCompute(), 60000);
        QCOMPARE(show.window.Generator().FrameCount(), 0);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].contains("too large to be read")
                && dialogs.messages[0].contains("33 million pixels"),
            qPrintable(dialogs.messages[0]));
        QFile::remove(others + QStringLiteral("/Bomb.gif"));
    }

    void thumbnailShowsTheFramePlayed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("frames");
        QTest::newRow("opaque") << "FiveFrames.gif" << 5;
        QTest::newRow("right half transparent") << "HalfClear.gif" << 3;
    }

    // A thumbnail shows the frame it plays, each in turn, transparent pixels kept transparent:
    // at the middle of each block of the file's frames, the colour of that frame.
    void thumbnailShowsTheFramePlayed()
    {
        QFETCH(QString, name);
        QFETCH(int, frames);
        const QString half
            = CGifEffectWnd::EffectsFolder() + QStringLiteral("/Others/HalfClear.gif");
        QVERIFY(GifSamples::Write(half, HalfClear()));
        const auto remove = qScopeGuard([&] { QFile::remove(half); });
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        const CGifPlayer* player = Thumbnail(editor, name)->Player();
        QTRY_VERIFY_WITH_TIMEOUT(!player->Reading(), 60000);
        QCOMPARE(player->FrameCount(), frames);
        // Frames change while the test looks: each is checked once it shows, whatever the pace.
        QSet<int> seen;
        QDeadlineTimer deadline(60000);
        while (seen.size() < frames && !deadline.hasExpired()) {
            const int f = player->CurrentFrame();
            if (!seen.contains(f)) {
                const QImage shown = player->pixmap().toImage();
                QCOMPARE(shown.size(), QSize(60, 30));
                for (int y = 2; y < kSize.height(); y += 4) {
                    for (int x = 2; x < kSize.width(); x += 4) {
                        const QPoint at((x * 2 + 1) * shown.width() / kSize.width() / 2,
                            (y * 2 + 1) * shown.height() / kSize.height() / 2);
                        QCOMPARE(shown.pixel(at), FramePixel(name, f, x, y));
                    }
                }
                seen.insert(f);
            }
            QTest::qWait(10);
        }
        QCOMPARE(seen.size(), frames);
    }

    void readingsStopWhenLeft_data()
    {
        QTest::addColumn<bool>("chosen"); // read for the matrix; else shown by a thumbnail
        QTest::addColumn<bool>("closed"); // the editor is closed; else another file is chosen
        QTest::newRow("thumbnail, editor closed") << false << true;
        QTest::newRow("chosen file, editor closed") << true << true;
        QTest::newRow("chosen file, another chosen") << true << false;
    }

    // A reading nobody waits for any more stops at its next frame: the editor's readings when
    // it closes, the chosen file's when another is chosen.
    void readingsStopWhenLeft()
    {
        QFETCH(bool, chosen);
        QFETCH(bool, closed);
        const QString big = chosen
            ? QDir::current().absoluteFilePath(QStringLiteral("Big.gif"))
            : CGifEffectWnd::EffectsFolder() + QStringLiteral("/Others/Big.gif");
        // Large enough to be read on a worker, with many frames to read.
        QVERIFY(GifSamples::Write(big, GifSamples::Animation(60, QSize(640, 480))));
        std::atomic<int> frames = 0;
        QSemaphore reached;
        QSemaphore release;
        // The reading waits before its second frame until the test has left the file.
        MediaSource::SetFrameWatch([&](const QString& file) {
            if (file == big && ++frames == 2) {
                reached.release();
                release.acquire();
            }
        });
        const auto unwatch = qScopeGuard([&] {
            release.release();
            ReadingPool::Instance().waitForDone();
            MediaSource::SetFrameWatch(nullptr);
            QFile::remove(big);
        });
        CScriptedDialogs dialogs;
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        if (chosen)
            editor->OnSelChanged(big);
        QVERIFY(reached.tryAcquire(1, 60000));
        if (closed)
            show.window.OnCancel();
        else
            editor->OnSelChanged(
                CGifEffectWnd::EffectsFolder() + QStringLiteral("/Others/FiveFrames.gif"));
        release.release();
        ReadingPool::Instance().waitForDone();
        QCOMPARE(frames.load(), 2);
    }

    void chosenThumbnailIsReadOnce_data()
    {
        QTest::addColumn<bool>("left"); // another file is chosen before the reading ends
        QTest::newRow("read to its end") << false;
        QTest::newRow("another chosen meanwhile") << true;
    }

    // A thumbnail chosen while it is still read is given its frames by the reading for the
    // matrix, its own reading stopped: the file's picture is held once at a time, not twice.
    // Left before that reading ends, the thumbnail reads the file itself again.
    void chosenThumbnailIsReadOnce()
    {
        QFETCH(bool, left);
        const QString big = CGifEffectWnd::EffectsFolder() + QStringLiteral("/Others/Big.gif");
        // Large enough to be read on a worker, with many frames to read.
        QVERIFY(GifSamples::Write(big, GifSamples::Animation(60, QSize(640, 480))));
        std::atomic<int> frames = 0; // the frames of the file read, by every reading
        MediaSource::SetFrameWatch([&](const QString& file) { frames += file == big; });
        QCOMPARE(MediaSource::ReadFrames(big, [](const QImage&, int) { return true; }),
            MediaSource::Read);
        const int once = frames.exchange(0);
        QSemaphore reached;
        QSemaphore release;
        // The thumbnail's reading waits before its first frame until the test has chosen the
        // file; with `left`, the matrix's before its second until another file is chosen.
        MediaSource::SetFrameWatch([&](const QString& file) {
            if (file != big)
                return;
            const int count = ++frames;
            if (count == 1 || (left && count == 3)) {
                reached.release();
                release.acquire();
            }
        });
        const auto unwatch = qScopeGuard([&] {
            release.release(2);
            ReadingPool::Instance().waitForDone();
            MediaSource::SetFrameWatch(nullptr);
            QFile::remove(big);
        });
        CScriptedDialogs dialogs;
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        CGifViewerCtrl* thumbnail = Thumbnail(editor, "Big.gif");
        QVERIFY(thumbnail);
        QVERIFY(reached.tryAcquire(1, 60000));
        QVERIFY(thumbnail->Player()->Reading());
        Click(thumbnail);
        release.release();
        if (left) {
            QVERIFY(reached.tryAcquire(1, 60000));
            Click(Thumbnail(editor, "FiveFrames.gif"));
            release.release();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!editor->NeedsCompute() && !thumbnail->Player()->Reading(), 60000);
        QCOMPARE(thumbnail->Player()->FrameCount(), 60);
        QCOMPARE(show.window.Generator().FrameCount(), left ? 5 : 60);
        QVERIFY(dialogs.messages.isEmpty());
        // The thumbnail's own reading ended with the frame it was reading.
        ReadingPool::Instance().waitForDone();
        if (!left)
            QCOMPARE(frames.load(), once + 1);
    }

    void costlyFilesAreReadOnAWorker_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("frames"); // 0: refused as costing too much
        QTest::newRow("a 1x1 frame whose data runs on")
            << GifSamples::LongData(kSize, 64 * 1024) << 0;
        QTest::newRow("the same within the decoding bound")
            << GifSamples::LongData(kSize, 6 * 1024) << 1;
        QTest::newRow("1100 empty frames") << GifSamples::EmptyFrames(kSize, 1100) << 1100;
        // JPEGs under a GIF's name, read as the JPEGs they are. Their pictures are small; their
        // scans (each a pass over the picture) or their comments (each kept by the reader in a
        // list it walks to its end) cost the decoder far more. Each is within ImmediateBytes.
        QImage grey(16, 16, QImage::Format_Grayscale8);
        grey.fill(128);
        const QByteArray progressive = JpegFiles::Written(grey, true);
        QTest::newRow("a JPEG of 2000 empty scans")
            << JpegFiles::EmptyScans(progressive, { QSize(512, 512) }, 2000) << 1;
        QTest::newRow("a JPEG of 19000 empty scans, past the decoding bound")
            << JpegFiles::EmptyScans(progressive, { QSize(1400, 1400) }, 19000) << 0;
        const QByteArray small = JpegFiles::Declaring(progressive, { QSize(64, 64) });
        QTest::newRow("a JPEG behind 8000 comments") << JpegFiles::Padded(small, 0xFE, 8000) << 1;
        QTest::newRow("a JPEG behind 60000 comments, past the decoding bound")
            << JpegFiles::Padded(small, 0xFE, 60000) << 0;
    }

    // A small file that decodes much is read on a worker like a large one: no frame of it is
    // decoded on the window's thread, which keeps answering. What a file is, and so what it
    // costs, goes by its content, not by its name.
    void costlyFilesAreReadOnAWorker()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, frames);
        QVERIFY(data.size() <= MediaSource::ImmediateBytes);
        const QString file = QDir::current().absoluteFilePath(QStringLiteral("Costly.gif"));
        QVERIFY(GifSamples::Write(file, data));
        QThread* const window = QThread::currentThread();
        std::atomic<int> onWindow = 0;
        MediaSource::SetFrameWatch([&](const QString& read) {
            onWindow += read == file && QThread::currentThread() == window;
        });
        const auto unwatch = qScopeGuard([] { MediaSource::SetFrameWatch(nullptr); });
        CScriptedDialogs dialogs;
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        editor->OnSelChanged(file);
        QVERIFY(editor->NeedsCompute());
        QTRY_VERIFY_WITH_TIMEOUT(!editor->NeedsCompute(), 60000);
        QCOMPARE(onWindow.load(), 0);
        QCOMPARE(show.window.Generator().FrameCount(), frames);
        QCOMPARE(dialogs.messages.size(), frames ? 0 : 1);
        if (!frames)
            QVERIFY2(dialogs.messages[0].contains("134 million pixels"),
                qPrintable(dialogs.messages[0]));
    }

    // The readings keep off Qt's own pool, which the window's painting hands its work to and
    // waits for: with every thumbnail's reading held inside a frame, a task given to that pool
    // still runs at once.
    void readingsLeaveQtsPoolFree()
    {
        const QString particles = CGifEffectWnd::EffectsFolder() + QStringLiteral("/Particles");
        const int threads = QThreadPool::globalInstance()->maxThreadCount();
        for (int i = 0; i < threads; ++i)
            QVERIFY(GifSamples::Write(
                particles + QStringLiteral("/Held%1.gif").arg(i), GifSamples::Animation(5, kSize)));
        std::atomic<int> held = 0;
        QSemaphore release;
        MediaSource::SetFrameWatch([&](const QString& file) {
            if (file.contains(QStringLiteral("/Held"))) {
                ++held;
                release.acquire();
            }
        });
        const auto unwatch = qScopeGuard([&] {
            release.release(5 * threads);
            ReadingPool::Instance().waitForDone();
            MediaSource::SetFrameWatch(nullptr);
            for (int i = 0; i < threads; ++i)
                QFile::remove(particles + QStringLiteral("/Held%1.gif").arg(i));
        });
        CMatrixShow show;
        show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        // As many readings held as either pool has threads.
        const int busy = std::min(threads, ReadingPool::Instance().maxThreadCount());
        QTRY_VERIFY_WITH_TIMEOUT(held.load() >= busy, 60000);
        // Shared with the task, which may run after the test when it cannot run now.
        const auto ran = std::make_shared<QSemaphore>();
        QThreadPool::globalInstance()->start([ran] { ran->release(); });
        QVERIFY(ran->tryAcquire(1, 10000));
    }

    // A click on the framed thumbnail does not read the file again.
    void framedThumbnailIsNotReloaded()
    {
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        QSignalSpy chosen(editor->Tab(2)->Grid(), &CGifEffectsWnd::selChanged);
        CGifViewerCtrl* two = Thumbnail(editor, "TwoFrames.gif");
        Click(two);
        Click(two);
        QCOMPARE(chosen.size(), 1);
        // Another tab keeps its own choice framed; the effect plays the last one chosen.
        CGifViewerCtrl* particle = editor->Tab(0)->Grid()->Viewers()[3];
        Click(particle);
        QVERIFY(two->Selected() && particle->Selected());
        QCOMPARE(editor->Effect()->file, editor->Tab(0)->Grid()->Files()[3]);
        QCOMPARE(show.window.Generator().FrameCount(), 5);
    }

    void speed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("stepTime");
        QTest::newRow("fastest") << 10 << 40;
        QTest::newRow("slowest") << 1 << 400;
    }

    // The speed changes the pace only, before a file too.
    void speed()
    {
        QFETCH(int, speed);
        QFETCH(int, stepTime);
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        editor->SpeedControl()->SetValue(speed);
        QCOMPARE(editor->Effect()->stepTime, stepTime);
        QCOMPARE(editor->Preview()->Period(), stepTime);
        editor->SaturationControl()->SetValue(40);
        QCOMPARE(editor->Effect()->saturation, 40);
    }

    void okWritesOneStepPerFrame()
    {
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        Click(Thumbnail(editor, "FiveFrames.gif"));
        const qsizetype before = show.scene->Steps().size();
        show.window.OnOk();
        QCOMPARE(show.scene->Steps().size() - before, qsizetype(5));
    }

    // The missing effects folder gives three empty tabs.
    void missingFolder()
    {
        CGifEffectWnd::SetEffectsFolder(QDir::current().absoluteFilePath("Nowhere"));
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        for (int tab = 0; tab < 3; ++tab)
            QVERIFY(editor->Tab(tab)->Grid()->Viewers().isEmpty());
    }
};

BV_TEST_MAIN(TestGifEditor)
#include "tst_gifeditor.moc"
