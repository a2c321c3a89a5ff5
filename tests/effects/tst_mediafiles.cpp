// Files as users bring them to the media editor on a 16 x 8 matrix: pictures with transparent
// pixels (dark on the LEDs), opaque pictures taken pixel for pixel as before, pictures past the
// decoding bound (a phone photo read reduced, the others refused as too large), a large picture
// or GIF read once on a worker with only the viewer's box kept, and videos the program does not
// take: another container than AVI, or an AVI with sound only.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "common/testfiles.h"
#include "effects/effectgenerator.h"
#include "effects/gifplayer.h"
#include "effects/matrixeffects.h"
#include "effects/mediaeffectwnd.h"
#include "effects/mediasource.h"
#include "effects/pictureviewer.h"
#include "effects/readingpool.h"
#include "matrixpane.h"
#include "pngheaders.h"
#include "tools/gifwriter/gifsamples.h"

#include <QAction>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThreadPool>

namespace MediaFilesTest {

using MatrixPane::CMatrixShow;

const QSize kMatrix(16, 8);
const QSize kViewerBox(382, 240);

QString Save(
    const QImage& picture, const QString& name, const char* format = nullptr, int quality = -1)
{
    const QString path = QDir::current().absoluteFilePath(name);
    if (!picture.save(path, format, quality))
        qFatal("cannot write %s", qPrintable(name));
    return path;
}

using BVTest::WriteBytes;

// A picture of that size, its left half of one colour (under its alpha), its right half of
// another: on a 16 x 8 matrix the left half of the LEDs shows the left colour.
QImage Halves(QSize size, QRgb left, QRgb right, QImage::Format format)
{
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, x < size.width() / 2 ? left : right);
    }
    if (format == QImage::Format_Indexed8)
        return picture.convertToFormat(format, { left, right });
    return picture.convertToFormat(format);
}

// Pixels that vary everywhere, the same on every run, with the alpha (where the format has
// one) opaque.
QImage Noise(QSize size, QImage::Format format)
{
    QRandomGenerator random(size.width() * 7919 + size.height());
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    if (format == QImage::Format_Indexed8)
        return picture.convertToFormat(format, Qt::ThresholdDither);
    return picture.convertToFormat(format);
}

// Four flat quarters: red, green on top; blue, white below.
QImage Quarters(QSize size, QImage::Format format)
{
    QImage picture(size, format);
    QPainter painter(&picture);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, QColor(220, 20, 20));
    painter.fillRect(w, 0, size.width() - w, h, QColor(20, 200, 40));
    painter.fillRect(0, h, w, size.height() - h, QColor(30, 40, 210));
    painter.fillRect(w, h, size.width() - w, size.height() - h, QColor(240, 240, 240));
    return picture;
}

// The quarter's colour at matrix pixel (x, y).
QRgb QuarterColour(QSize matrix, int x, int y)
{
    const bool right = x >= matrix.width() / 2;
    const bool bottom = y >= matrix.height() / 2;
    if (!bottom)
        return right ? qRgb(20, 200, 40) : qRgb(220, 20, 20);
    return right ? qRgb(240, 240, 240) : qRgb(30, 40, 210);
}

bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The media editor on a 16 x 8 matrix, its dialogs answered by the test.
struct CMediaFiles
{
    CMediaFiles() { editor = show.Open<CMediaEffectWnd>(CEffect::MatrixMedia); }
    // Opens the file as the Open action does, without waiting for the picture.
    void Open(const QString& file)
    {
        dialogs.fileNames.enqueue(file);
        editor->OpenAction()->trigger();
    }
    bool OpenAndRead(const QString& file)
    {
        Open(file);
        return QTest::qWaitFor([this] { return !editor->NeedsCompute(); }, 60000);
    }
    int Frames() { return show.window.Generator().FrameCount(); }

    CScriptedDialogs dialogs;
    CMatrixShow show;
    CMediaEffectWnd* editor = nullptr;
};

// Every worker read has come back and been delivered (or dropped).
void SettleWorkers()
{
    ReadingPool::Instance().waitForDone();
    QCoreApplication::processEvents();
}

class TestMediaFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetResourcePrefix(QStringLiteral(":/BVProject/Resources/"));
        SetLanguage(LangEnglish);
    }

    void transparentPixelsAreDark_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QRgb>("left"); // what the left half of the LEDs shows
        QTest::addColumn<QRgb>("right");
        const QRgb green = qRgb(10, 200, 30);
        const QRgb clearWhite = qRgba(255, 255, 255, 0);
        const QRgb black = qRgb(0, 0, 0);
        const QSize two(2, 1);
        QTest::newRow("2 x 1, transparent storing white")
            << Halves(two, clearWhite, green, QImage::Format_ARGB32) << black << green;
        QTest::newRow("16 x 8, transparent storing white")
            << Halves(kMatrix, clearWhite, green, QImage::Format_ARGB32) << black << green;
        QTest::newRow("16 x 8, half transparent white")
            << Halves(kMatrix, qRgba(255, 255, 255, 128), green, QImage::Format_ARGB32)
            << qRgb(128, 128, 128) << green;
        QTest::newRow("2 x 1 palette, transparent colour storing white")
            << Halves(two, clearWhite, green, QImage::Format_Indexed8) << black << green;
        QTest::newRow("16 x 8 palette, transparent colour storing white")
            << Halves(kMatrix, clearWhite, green, QImage::Format_Indexed8) << black << green;
        QTest::newRow("16 x 8, 16 bits a channel, transparent storing white")
            << Halves(kMatrix, clearWhite, green, QImage::Format_RGBA64) << black << green;
    }

    // A transparent pixel is dark on the LEDs whatever colour it stores: in a picture, in a
    // picture read as an animation, and in a recorded frame.
    void transparentPixelsAreDark()
    {
        QFETCH(QImage, picture);
        QFETCH(QRgb, left);
        QFETCH(QRgb, right);
        const QString file = Save(picture, QStringLiteral("halves.png"));
        QCOMPARE(QImage(file).hasAlphaChannel(), true);

        CMediaFiles media;
        QVERIFY(media.OpenAndRead(file));
        QCOMPARE(media.Frames(), 1);
        media.show.Tick(40, 3);
        const MediaSource::CFrames animation
            = MediaSource::ReadAnimation(file, kMatrix, qint64(1) << 20);
        QCOMPARE(animation.status, MediaSource::Read);
        const MediaSource::CFrames recorded = MediaSource::FromRecording(
            { picture.convertToFormat(QImage::Format_ARGB32) }, kMatrix, qint64(1) << 20);
        QCOMPARE(recorded.status, MediaSource::Read);
        for (int y = 0; y < kMatrix.height(); ++y) {
            for (int x = 0; x < kMatrix.width(); ++x) {
                const QRgb want = x < kMatrix.width() / 2 ? left : right;
                QCOMPARE(media.show.Pixel(x, y), want);
                QCOMPARE(animation.frames[0].pixel(x, y), want);
                QCOMPARE(recorded.frames[0].pixel(x, y), want);
            }
        }
        QVERIFY(media.dialogs.messages.isEmpty());
    }

    void opaquePicturesAreTakenAsBefore_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("matrix");
        const QSize odd(97, 61);
        const QSize wide(640, 421);
        const QSize large(64, 32);
        QTest::newRow("RGB") << int(QImage::Format_RGB32) << "p.png" << odd << kMatrix;
        QTest::newRow("RGBA, opaque") << int(QImage::Format_ARGB32) << "p.png" << odd << kMatrix;
        QTest::newRow("RGBA, opaque, 64 x 32")
            << int(QImage::Format_ARGB32) << "p.png" << wide << large;
        QTest::newRow("palette") << int(QImage::Format_Indexed8) << "p.png" << wide << kMatrix;
        QTest::newRow("grey") << int(QImage::Format_Grayscale8) << "p.png" << wide << large;
        QTest::newRow("16 bits a channel") << int(QImage::Format_RGBA64) << "p.png" << odd << large;
        QTest::newRow("bitmap") << int(QImage::Format_RGB888) << "p.bmp" << wide << kMatrix;
        QTest::newRow("JPEG") << int(QImage::Format_RGB32) << "p.jpg" << QSize(1600, 1200)
                              << kMatrix;
        QTest::newRow("JPEG, 64 x 32") << int(QImage::Format_RGB32) << "p.jpg" << wide << large;
    }

    // An opaque picture within the bound is read whole and gives the matrix exactly the
    // nearest pixels it always gave: the picture scaled fast, in 32-bit RGB.
    void opaquePicturesAreTakenAsBefore()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(QSize, source);
        QFETCH(QSize, matrix);
        const QString file = Save(Noise(source, QImage::Format(format)), name);
        const QImage decoded(file);
        const QImage before = decoded.scaled(matrix, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                  .convertToFormat(QImage::Format_RGB32);
        const MediaSource::CFrames read = MediaSource::ReadPicture(file, matrix);
        QCOMPARE(read.status, MediaSource::Read);
        QCOMPARE(read.frames.size(), qsizetype(1));
        QCOMPARE(read.frames[0], before);
        QImage view;
        QCOMPARE(MediaSource::ReadPicture(file, matrix, kViewerBox, &view).frames[0], before);
    }

    void picturesPastTheBound_data()
    {
        using namespace PngHeaders;
        QTest::addColumn<QByteArray>("png");
        // Each is within the project's old pixel bound, past the readers' limit.
        QTest::newRow("6000 x 6000 RGBA") << PngHeader(6000, 6000, 8, Rgba);
        QTest::newRow("5000 x 4000, 16 bits a channel") << PngHeader(5000, 4000, 16, Rgb);
        QTest::newRow("10000 x 10000 RGB") << PngHeader(10000, 10000);
    }

    // A picture that would take more memory than the bound is refused as too large, with
    // the figure, never as unreadable; the readers are held to the same figure.
    void picturesPastTheBound()
    {
        QFETCH(QByteArray, png);
        const QString file = WriteBytes(QStringLiteral("huge.png"), png);
        QCOMPARE(MediaSource::ReadPicture(file, kMatrix).status, MediaSource::PictureTooLarge);
        QCOMPARE(qint64(QImageReader::allocationLimit()) << 20, MediaSource::MaxSourcePixels * 4);

        CMediaFiles media;
        QVERIFY(media.OpenAndRead(file));
        QCOMPARE(media.Frames(), 0);
        QCOMPARE(media.dialogs.messages.size(), 1);
        const QString& said = media.dialogs.messages[0];
        QVERIFY2(said.contains("too large") && said.contains("33 million pixels")
                && said.contains("huge.png"),
            qPrintable(said));
    }

    // An 8000 x 6000 photo, past the bound whole, is decoded reduced: the matrix shows its
    // quarters, the viewer keeps a picture of its own size, and nothing is said.
    void phonePhotoIsReadReduced()
    {
        QString file;
        {
            const QImage photo = Quarters(QSize(8000, 6000), QImage::Format_RGB888);
            file = Save(photo, QStringLiteral("photo.jpg"), "jpg", 90);
        }
        const MediaSource::CFrames read = MediaSource::ReadPicture(file, kMatrix);
        QCOMPARE(read.status, MediaSource::Read);

        CMediaFiles media;
        QVERIFY(media.OpenAndRead(file));
        QVERIFY2(media.dialogs.messages.isEmpty(), qPrintable(media.dialogs.messages.join("; ")));
        QCOMPARE(media.Frames(), 1);
        QCOMPARE(media.editor->PictureViewer()->Picture().size(), QSize(320, 240));
        media.show.Tick(40, 3);
        for (int y = 0; y < kMatrix.height(); ++y) {
            for (int x = 0; x < kMatrix.width(); ++x) {
                const QRgb want = QuarterColour(kMatrix, x, y);
                QVERIFY2(Near(media.show.Pixel(x, y), want, 12),
                    qPrintable(QStringLiteral("%1,%2: %3")
                                   .arg(x)
                                   .arg(y)
                                   .arg(QColor(media.show.Pixel(x, y)).name())));
                QCOMPARE(read.frames[0].pixel(x, y), media.show.Pixel(x, y));
            }
        }
    }

    // A large picture is read on a worker: Open returns at once with no frames (not even the
    // previous file's), then the frame comes, the viewer keeping only what its box shows.
    void largePictureIsReadOnAWorker()
    {
        const QString small = Save(Quarters(kMatrix, QImage::Format_RGB32), "small.png");
        const QString large = Save(Quarters(QSize(2000, 1000), QImage::Format_RGB32), "large.png");
        CMediaFiles media;
        QVERIFY(media.OpenAndRead(small));
        QCOMPARE(media.Frames(), 1);

        media.Open(large);
        QVERIFY(media.editor->NeedsCompute());
        QCOMPARE(media.Frames(), 0);
        QVERIFY(media.editor->PictureViewer()->Picture().isNull());
        QTRY_VERIFY_WITH_TIMEOUT(!media.editor->NeedsCompute(), 60000);
        QCOMPARE(media.Frames(), 1);
        QCOMPARE(media.editor->PictureViewer()->Picture().size(), QSize(382, 191));
        QCOMPARE(media.editor->PictureViewer()->FileName(), large);
        media.show.Tick(40, 3);
        for (int y = 0; y < kMatrix.height(); ++y) {
            for (int x = 0; x < kMatrix.width(); ++x)
                QCOMPARE(media.show.Pixel(x, y), QuarterColour(kMatrix, x, y));
        }
        QVERIFY(media.dialogs.messages.isEmpty());
    }

    // A one-frame GIF as large as a large picture (a diagram saved as GIF) loads as a picture
    // of its size does: read once, on a worker, the matrix taking its blocks and the viewer
    // keeping a frame of its box only.
    void largeGifIsReadOnce()
    {
        const QString file = WriteBytes(
            QStringLiteral("diagram.gif"), GifSamples::Animation(1, QSize(4304, 5157)));
        QMutex lock;
        QHash<QString, int> watched; // frames read, by file
        MediaSource::SetFrameWatch([&](const QString& read) {
            const QMutexLocker locked(&lock);
            ++watched[read];
        });
        const auto unwatch = qScopeGuard([] { MediaSource::SetFrameWatch(nullptr); });
        QCOMPARE(MediaSource::ReadFrames(file, [](const QImage&, int) { return true; }),
            MediaSource::Read);
        const int once = watched.take(file);

        CMediaFiles media;
        QVERIFY(media.OpenAndRead(file));
        QVERIFY2(media.dialogs.messages.isEmpty(), qPrintable(media.dialogs.messages.join("; ")));
        QCOMPARE(media.Frames(), 1);
        const CGifPlayer* player = media.editor->GifPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(!player->Reading(), 60000);
        QCOMPARE(player->FrameCount(), 1);
        const QSize shown = player->pixmap().size();
        QVERIFY2(shown.width() <= kViewerBox.width() && shown.height() == kViewerBox.height(),
            qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
        media.show.Tick(40, 3);
        for (int y = 0; y < kMatrix.height(); ++y) {
            for (int x = 0; x < kMatrix.width(); ++x)
                QCOMPARE(media.show.Pixel(x, y), GifSamples::Color(0, x, y, kMatrix));
        }
        SettleWorkers();
        QCOMPARE(watched.value(file), once);
    }

    // What comes back for a file the user has left is dropped: the last file opened plays;
    // an editor closed while its picture is read takes nothing; a GIF still read when a
    // picture is opened stops, and neither computes the picture on the window's thread nor
    // has its problem told twice.
    void leftPicturesAreDropped()
    {
        {
            CMediaFiles media;
            media.Open(WriteBytes("wide.gif", GifSamples::WideScreen(QSize(2100, 2100), 2)));
            QVERIFY(media.editor->NeedsCompute());
            media.Open(WriteBytes("huge.png", PngHeaders::PngHeader(10000, 10000)));
            SettleWorkers();
            SettleWorkers();
            QCOMPARE(media.Frames(), 0);
            QCOMPARE(media.dialogs.messages.size(), 1);
        }
        QImage blue(kMatrix, QImage::Format_RGB32);
        blue.fill(qRgb(0, 0, 255));
        const QString small = Save(blue, "blue.png");
        const QString large = Save(Quarters(QSize(3000, 2000), QImage::Format_RGB32), "large.png");
        {
            CMediaFiles media;
            media.Open(large);
            media.Open(small);
            SettleWorkers();
            SettleWorkers();
            QVERIFY(!media.editor->NeedsCompute());
            QCOMPARE(media.Frames(), 1);
            QCOMPARE(media.editor->PictureViewer()->FileName(), small);
            media.show.Tick(40, 3);
            QCOMPARE(media.show.Pixel(0, 0), qRgb(0, 0, 255));
            QCOMPARE(media.show.Pixel(15, 7), qRgb(0, 0, 255));
        }
        CMediaFiles media;
        media.Open(large);
        media.show.window.CloseEditor();
        QVERIFY(!media.show.window.Editor());
        SettleWorkers();
        QCOMPARE(media.Frames(), 0);
        QVERIFY(media.dialogs.messages.isEmpty());
    }

    void otherVideoContainers_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name :
            { "clip.mp4", "clip.webm", "clip.mkv", "clip.mov", "clip.ogv", "CLIP.MP4" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // A video in another container than AVI is told what the program takes, not that it is
    // a broken picture; nothing plays.
    void otherVideoContainers()
    {
        QFETCH(QString, name);
        const QString file = WriteBytes(name, QByteArray(2048, '\x01'));
        CMediaFiles media;
        QVERIFY(media.OpenAndRead(file));
        QCOMPARE(media.Frames(), 0);
        QVERIFY(!media.editor->PlayAction()->isEnabled());
        QVERIFY(!media.editor->RecordAction()->isEnabled());
        QCOMPARE(media.dialogs.messages.size(), 1);
        const QString& said = media.dialogs.messages[0];
        QVERIFY2(said.contains(name) && said.contains(".avi") && said.contains("video")
                && !said.contains("cannot be read"),
            qPrintable(said));
        QVERIFY(!CMediaEffectWnd::IsOtherVideo(QStringLiteral("/m/clip.avi")));
        QVERIFY(!CMediaEffectWnd::IsOtherVideo(QStringLiteral("/m/still.png")));
    }

    // An AVI with sound only is reported as holding no video, once, not with the back end's
    // words about its streams.
    void soundOnlyAvi()
    {
        const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
        if (gst.isEmpty())
            QSKIP("gst-launch-1.0 is not installed: no test file can be made");
        const QString file = QDir::current().absoluteFilePath("sound.avi");
        QProcess make;
        make.start(gst,
            QStringLiteral("-q audiotestsrc num-buffers=20 ! audioconvert ! "
                           "audio/x-raw,format=S16LE,channels=1,rate=8000 ! avimux ! "
                           "filesink location=%1")
                .arg(file)
                .split(' '));
        if (!make.waitForFinished(20000) || make.exitCode() != 0 || !QFileInfo::exists(file))
            QSKIP("GStreamer could not make the test file");
        CMediaFiles media;
        media.Open(file);
        QCOMPARE(media.editor->Effect()->kind, int(CMatrixMediaEffect::Video));
        QTRY_VERIFY_WITH_TIMEOUT(!media.dialogs.messages.isEmpty(), 15000);
        QTest::qWait(300);
        QCOMPARE(media.dialogs.messages.size(), 1);
        const QString& said = media.dialogs.messages[0];
        QVERIFY2(
            said.contains("sound.avi") && said.contains("sound only, no video"), qPrintable(said));
        QVERIFY(!media.editor->PlayAction()->isEnabled());
        QVERIFY(!media.editor->RecordAction()->isEnabled());
        QCOMPARE(media.Frames(), 0);
    }
};

BV_TEST_MAIN(TestMediaFiles)

}

#include "tst_mediafiles.moc"
