// The 2D view's background picture in the main window, read by the program's own reader, as
// the user gives it: with a show opened, or chosen in the view's options. A file that costs far
// more to decode than its size says (texts that inflate to hundreds of megabytes, a JPEG of
// thousands of scans or comments) shows no picture and the log says why, the window answering
// and nothing of it held; a costly picture within the bounds is decoded on a worker and shown
// once read; what is no picture, or no plain file, shows none; an ordinary small picture shows
// at once. A reading nobody waits for any more pulls no more of its file.

#include "common/bvtest.h"
#include "common/eventgap.h"
#include "common/heapmeter.h"
#include "common/testfiles.h"
#include "effects/framesonwindow.h"
#include "effects/jpegfiles.h"
#include "effects/mediasource.h"
#include "effects/pngheaders.h"
#include "effects/readingpool.h"
#include "mainwindowrig.h"
#include "patch/fixturesview.h"
#include "patch/fixtureswnd.h"
#include "patch/viewoptionsdlg.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <atomic>
#include <sys/stat.h>

namespace View2dBackgroundTest {

using BVTest::WriteBytes;

// A 1 x 1 picture of 231 KB whose 30 texts inflate to 7.9 MB each.
QByteArray TextBomb()
{
    using namespace PngHeaders;
    const QByteArray text = Compressed("zTXt", Deflated(QByteArray(7900000, 'a')));
    return Inserted(FlatPicture(1, 1, 8, Rgb), text.repeated(30));
}

QByteArray GreyProgressive()
{
    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(128);
    return JpegFiles::Written(grey, true);
}

// A 512 x 512 JPEG of 2000 empty scans: 28 KB, within every bound, pulled by its decoder in
// hundreds of pieces.
QByteArray ManyScans()
{
    return JpegFiles::EmptyScans(GreyProgressive(), { QSize(512, 512) }, 2000);
}

QByteArray Png(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QImage Flat(QSize size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// How the user gives the view its background.
enum Way { OpenedShow, ChosenInOptions };

CFixturesWnd* Pane(const BVProject& window)
{
    return qobject_cast<CFixturesWnd*>(window.CentralWindow("FixturesWnd"));
}

// A show whose 2D view shows that picture, saved beside it.
QString SaveShowWith(const QString& picture)
{
    CProjectDoc doc;
    BuildFadeShow(doc);
    C2DViewSettings view = doc.viewSettings();
    view.showImage = true;
    view.imageFile = picture;
    view.imageMode = CFixturesView::ImageStretch;
    doc.SetViewSettings(view);
    return WriteFile(QStringLiteral("background.vx1"), DocFixtures::Saved(doc));
}

// Gives the main window's 2D view the picture as the user would.
void Give(CRig& rig, Way way, const QString& picture)
{
    if (way == OpenedShow) {
        if (!rig.window->openFile(SaveShowWith(picture)))
            qFatal("the show does not open");
        return;
    }
    rig.dialogs.handlers.enqueue([picture](QDialog* dialog) {
        BVTest::Child<QCheckBox>(*dialog, "ShowImage")->setChecked(true);
        BVTest::Child<QLineEdit>(*dialog, "ImageFile")->setText(picture);
        return int(QDialog::Accepted);
    });
    Pane(*rig.window)->Action(CFixturesWnd::ActOptions)->trigger();
}

QString Stood(const CEventGap& gap)
{
    return QStringLiteral("the window stood still for %1 ms").arg(gap.LongestMs());
}

}

Q_DECLARE_METATYPE(View2dBackgroundTest::Way)

namespace View2dBackgroundTest {

class TestView2dBackground : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove("Brivane.ini"); }

    void costlyPictures_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        const QByteArray bomb = TextBomb();
        const QByteArray scans
            = JpegFiles::EmptyScans(GreyProgressive(), { QSize(1400, 1400) }, 19000);
        const QByteArray comments = JpegFiles::Padded(
            JpegFiles::Declaring(GreyProgressive(), { QSize(64, 64) }), 0xFE, 60000);
        const QByteArray deep = PngHeaders::FlatPicture(1448, 1448, 16, PngHeaders::Rgba, true);
        for (const Way way : { OpenedShow, ChosenInOptions }) {
            const char* by = way == OpenedShow ? "opened show" : "options";
            const auto row = [by](const char* what) -> QTestData& {
                return QTest::addRow("%s, %s", by, what);
            };
            row("PNG of texts inflating to 237 MB") << way << "texts.png" << bomb << false;
            row("the same under a JPEG's name") << way << "texts.jpg" << bomb << false;
            row("JPEG of 19000 empty scans") << way << "scans.jpg" << scans << false;
            row("JPEG behind 60000 comments") << way << "comments.jpg" << comments << false;
            row("JPEG of 2000 empty scans") << way << "fewer.jpg" << ManyScans() << true;
            row("PNG of 16 bits a channel, interlaced") << way << "deep.png" << deep << true;
        }
    }

    // A small file that costs much to decode is never decoded on the window's thread, which
    // answers throughout: past the decoding bound it shows no picture, holds nothing of what
    // it would inflate to, and the log names the bound; within it, it shows once read.
    void costlyPictures()
    {
        QFETCH(Way, way);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        QVERIFY(bytes.size() <= MediaSource::ImmediateBytes);
        const QString picture = WriteBytes(name, bytes);
        CRig rig;
        const CFixturesView& canvas = *Pane(*rig.window)->Canvas();
        if (!shown)
            QTest::ignoreMessage(QtWarningMsg,
                QRegularExpression(QStringLiteral("shows no background picture of .*%1: decoding "
                                                  "it costs more than 134 million pixels")
                                       .arg(QRegularExpression::escape(name))));
        const CFramesOnWindow onWindow;
        const CEventGap gap;
        const CHeapMeter heap;
        Give(rig, way, picture);
        const bool later = canvas.ReadingImage();
        QTRY_VERIFY_WITH_TIMEOUT(!canvas.ReadingImage(), 60000);
        QVERIFY2(gap.LongestMs() < CEventGap::AnswerBoundMs, qPrintable(Stood(gap)));
        if (CHeapMeter::Available() && !shown)
            QVERIFY2(heap.PeakBytes() < (qint64(1) << 24),
                qPrintable(QStringLiteral("%1 bytes held").arg(heap.PeakBytes())));
        QVERIFY(later);
        QCOMPARE(onWindow.frames.load(), 0);
        QCOMPARE(canvas.HasImage(), shown);
        QVERIFY(canvas.Look().imageShown);
        QCOMPARE(canvas.Look().imageFile, picture);
    }

    void otherFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        const auto row = [](const char* what, const char* name, const char* why) {
            QTest::newRow(what) << QString(name) << QString(why);
        };
        row("a PNG that holds no picture", "corrupt.png", "holds no picture");
        row("a missing file", "missing.png", "no such file");
        row("a header claiming 20000 x 20000", "huge.ppm", "passes 33 million pixels");
        row("a folder", "folder.png", "holds no picture");
        row("a pipe, which would block the window", "pipe.png", "holds no picture");
    }

    // What is no picture, or no plain file, shows none, a picture shown before included; the
    // log says why.
    void otherFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        const QString before = WriteBytes("before.png", Png(Flat(QSize(30, 20), Qt::red)));
        WriteBytes("corrupt.png", "\x89PNG\r\n\x1a\nnot a picture");
        WriteBytes("huge.ppm", "P6\n20000 20000\n255\n");
        // Made once for the rows, which share the working folder.
        QVERIFY(QDir().mkpath("folder.png"));
        QVERIFY(QFileInfo::exists("pipe.png") || ::mkfifo("pipe.png", 0600) == 0);
        const QString file = QDir::current().absoluteFilePath(name);
        CRig rig;
        const CFixturesView& canvas = *Pane(*rig.window)->Canvas();
        Give(rig, ChosenInOptions, before);
        QVERIFY(canvas.HasImage());
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("shows no background picture of .*%1: .*%2")
                                   .arg(QRegularExpression::escape(name), why)));
        const CEventGap gap;
        Give(rig, ChosenInOptions, file);
        QTRY_VERIFY_WITH_TIMEOUT(!canvas.ReadingImage(), 60000);
        QVERIFY2(gap.LongestMs() < CEventGap::AnswerBoundMs, qPrintable(Stood(gap)));
        QVERIFY(!canvas.HasImage());
        QVERIFY(canvas.ImageTarget().isNull());
    }

    // An ordinary small picture shows as soon as the show is open, decoded at once, in its
    // place; a large one comes a moment later from a worker.
    void ordinaryPictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("small") << QSize(300, 200) << true;
        QTest::newRow("a photo's size") << QSize(3000, 2000) << false;
    }

    void ordinaryPictures()
    {
        QFETCH(QSize, size);
        QFETCH(bool, atOnce);
        QImage picture = Flat(size, QColor(20, 160, 60));
        // Noise on the left half, so that the file is about as large as a photo's.
        for (int y = 0; y < size.height(); ++y) {
            for (int x = y % 3; x < size.width() / 2; x += 3)
                picture.setPixel(x, y, qRgb((x * 37) % 256, (y * 11) % 256, (x + y) % 256));
        }
        const QString file = WriteBytes("stage.png", Png(picture));
        CRig rig;
        const CFramesOnWindow onWindow;
        Give(rig, OpenedShow, file);
        const CFixturesView& canvas = *Pane(*rig.window)->Canvas();
        QCOMPARE(canvas.HasImage(), atOnce);
        QTRY_VERIFY_WITH_TIMEOUT(canvas.HasImage(), 60000);
        QCOMPARE(onWindow.frames.load(), atOnce ? 1 : 0);
        QCOMPARE(canvas.ImageTarget(), QRectF(canvas.SceneRect()));
        // Far from the show's fixtures, on the plain half.
        const QImage shot = Pane(*rig.window)->Canvas()->grab().toImage();
        QCOMPARE(QColor(shot.pixel(shot.width() - 40, shot.height() - 40)), QColor(20, 160, 60));
    }

    void unwantedReadingStops_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("another picture chosen") << false;
        QTest::newRow("the window closed") << true;
    }

    // A costly picture still being read when the user chooses another, or closes the window,
    // pulls no more of its file once its decoder is under way, and never shows; the picture
    // chosen since does.
    void unwantedReadingStops()
    {
        QFETCH(bool, closed);
        const QString costly = WriteBytes("scans.jpg", ManyScans());
        const QString ordinary = WriteBytes("plain.png", Png(Flat(QSize(30, 20), Qt::blue)));
        QSemaphore reached;
        QSemaphore release;
        std::atomic<bool> held = false;
        std::atomic<qint64> pulledAfter = 0;
        MediaSource::SetFrameWatch([&](const QString& file) {
            if (file != costly)
                return;
            reached.release();
            release.acquire();
            held = true;
        });
        MediaSource::SetPieceWatch([&](const QString& file, qint64 bytes) {
            if (file == costly && held.load())
                pulledAfter += bytes;
        });
        const auto unwatch = qScopeGuard([&] {
            release.release(10);
            ReadingPool::Instance().waitForDone();
            MediaSource::SetFrameWatch(nullptr);
            MediaSource::SetPieceWatch(nullptr);
        });
        auto rig = std::make_unique<CRig>();
        const QPointer<CFixturesView> canvas = Pane(*rig->window)->Canvas();
        Give(*rig, OpenedShow, costly);
        QVERIFY(reached.tryAcquire(1, 60000));
        if (closed)
            rig.reset();
        else
            Give(*rig, ChosenInOptions, ordinary);
        release.release();
        ReadingPool::Instance().waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(pulledAfter.load(), 0);
        if (closed) {
            QVERIFY(!canvas);
            return;
        }
        QVERIFY(canvas->HasImage());
        QVERIFY(!canvas->ReadingImage());
        QCOMPARE(QColor(canvas->grab().toImage().pixel(300, 200)), QColor(Qt::blue));
    }
};

BV_TEST_MAIN(TestView2dBackground)

}

#include "tst_view2dbackground.moc"
