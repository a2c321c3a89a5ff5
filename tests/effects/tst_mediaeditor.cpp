// The media editor offscreen on a 16 x 8 matrix: the kind a file's suffix gives, a generated
// picture and GIF played pixel for pixel, unusable pictures reported with no frames, the
// video recording fed by a frame source of the test (downscaled and bounded frames, Record
// kept ticked, the speed set to 10 on stop), the picture fitting, OK, and a real AVI made on
// the spot when GStreamer's tools are on the machine.

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "controls/sliderctrl.h"
#include "effects/effectsteps.h"
#include "effects/gifplayer.h"
#include "effects/matrixeffects.h"
#include "effects/mediaeffectwnd.h"
#include "effects/mediasource.h"
#include "effects/pictureviewer.h"
#include "effects/trichropreviewwnd.h"
#include "effects/videoframesource.h"
#include "matrixpane.h"
#include "tools/gifwriter/gifsamples.h"

#include <QAction>
#include <QDataStream>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <sys/stat.h>

using MatrixPane::CMatrixShow;

// The real video plays through GStreamer, which keeps its sound server connection and its
// GLib allocations for the life of the process, and loads the SRT streaming library, which
// keeps one of its own now and then: the leak checker is told to expect them.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libpulse.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n"
           "leak:libgstreamer-1.0.so\nleak:libsrt-gnutls.so\n";
}

namespace {

const QSize kSize(16, 8);

// Plays nothing: the test says which picture is shown now.
class CFakeSource : public CVideoFrameSource
{
public:
    void Load(const QString& file) override { loaded << file; }
    void Play() override { playing = true; }
    void Stop() override { playing = false; }
    QImage LatestFrame() override { return shown; }

    QStringList loaded;
    QImage shown;
    bool playing = false;
};

// A frame of a video: `color` inside black bars of `bar` pixels at the left and right.
QImage VideoFrame(QSize size, int bar, QRgb color)
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = bar; x < size.width() - bar; ++x)
            frame.setPixel(x, y, color);
    }
    return frame;
}

// A picture of a video: noise, the same for the same tick, inside black bars `bars` wide at
// the sides and high above and below.
QImage NoisyFrame(QSize size, QSize bars, int tick)
{
    QRandomGenerator random(quint32(tick * 7919 + size.width()));
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    for (int y = bars.height(); y < size.height() - bars.height(); ++y) {
        for (int x = bars.width(); x < size.width() - bars.width(); ++x)
            frame.setPixel(x, y, random.generate() | 0xff000000u);
    }
    return frame;
}

// The frames a recording of these pictures played when it kept them as grabbed (brought
// within four times the matrix's size smoothly) and cut them when it stopped: each inside the
// first one's black borders, brought to the matrix's size nearest pixel. A picture that did
// not come is not recorded.
QList<QImage> FramesRecordedBefore(const QList<QImage>& pictures, QSize matrix)
{
    const QSize small = matrix * CMediaEffectWnd::RecordScale;
    QList<QImage> kept;
    for (const QImage& picture : pictures) {
        if (picture.isNull())
            continue;
        const bool large = picture.width() > small.width() || picture.height() > small.height();
        kept << (large ? picture.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       : picture);
    }
    const QSize border = MediaSource::BlackBorder(kept.first());
    const QRect inside(border.width(), border.height(), kept.first().width() - 2 * border.width(),
        kept.first().height() - 2 * border.height());
    QList<QImage> frames;
    for (const QImage& picture : kept) {
        frames << picture.copy(inside)
                      .scaled(matrix, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    }
    return frames;
}

QString WriteFile(const QString& name, const QByteArray& data)
{
    const QString path = QDir::current().absoluteFilePath(name);
    GifSamples::Write(path, data);
    return path;
}

// A Windows bitmap header of that size with no pixels after it.
QByteArray BitmapHeader(qint32 width, qint32 height)
{
    QByteArray bmp;
    QDataStream out(&bmp, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(54) << quint32(0) << quint32(54);
    out << quint32(40) << width << height << quint16(1) << quint16(24) << quint32(0) << quint32(0)
        << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    return bmp;
}

struct CMediaShow
{
    CMediaShow()
    {
        editor = show.Open<CMediaEffectWnd>(CEffect::MatrixMedia);
        auto fake = std::make_unique<CFakeSource>();
        source = fake.get();
        editor->SetFrameSource(std::move(fake));
    }
    // Opens the file as the Open action does, and waits for a picture to be read.
    void Open(const QString& file)
    {
        dialogs.fileNames.enqueue(file);
        editor->OpenAction()->trigger();
        if (!QTest::qWaitFor([this] { return !editor->ReadingPicture(); }, 60000))
            qFatal("the picture was never read");
    }
    // Records `count` ticks of frames made by `frame(tick)`.
    void Record(int count, const std::function<QImage(int)>& frame)
    {
        editor->RecordAction()->trigger();
        for (int tick = 0; tick < count && editor->Recording(); ++tick) {
            source->shown = frame(tick);
            show.Tick(40);
        }
    }

    CScriptedDialogs dialogs;
    CMatrixShow show;
    CMediaEffectWnd* editor = nullptr;
    CFakeSource* source = nullptr; // owned by the editor
};

}

class TestMediaEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetResourcePrefix(QStringLiteral(":/BVProject/Resources/"));
        SetLanguage(LangEnglish);
    }

    void kindOfFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        QTest::newRow("avi") << "/m/clip.avi" << 2;
        QTest::newRow("AVI") << "/m/CLIP.AVI" << 2;
        QTest::newRow("gif") << "/m/a.gif" << 1;
        QTest::newRow("GIF") << "/m/A.GIF" << 1;
        QTest::newRow("png") << "/m/p.png" << 0;
        QTest::newRow("mp4") << "/m/v.mp4" << 0;
        QTest::newRow("none") << "/m/file" << 0;
    }

    void kindOfFile()
    {
        QFETCH(QString, file);
        QTEST(CMediaEffectWnd::KindOfFile(file), "kind");
    }

    void newPage()
    {
        CMediaShow media;
        CMediaEffectWnd* editor = media.editor;
        QVERIFY(editor);
        QVERIFY(editor->OpenAction()->isEnabled());
        QVERIFY(!editor->PlayAction()->isEnabled() && !editor->RecordAction()->isEnabled());
        QVERIFY(!editor->StopAction()->isEnabled());
        QVERIFY(editor->RecordAction()->isCheckable());
        QCOMPARE(editor->SpeedControl()->Value(), 8);
        QCOMPARE(editor->SaturationControl()->Value(), 0);
        QCOMPARE(editor->IntensityControl()->Value(), 100);
        QVERIFY(!editor->PictureViewer()->isHidden());
        QCOMPARE(media.show.window.Generator().FrameCount(), 0);
        // A cancelled dialog changes nothing.
        editor->OpenAction()->trigger();
        QVERIFY(editor->Effect()->file.isEmpty());
    }

    // A picture twice the matrix's size plays as one frame, each block on its pixel.
    void picture()
    {
        CMediaShow media;
        const QSize big(32, 16);
        const QString file = QDir::current().absoluteFilePath("picture.png");
        QVERIFY(GifSamples::Frame(0, big).convertToFormat(QImage::Format_RGB32).save(file));
        media.Open(file);
        QCOMPARE(media.editor->Effect()->kind, int(CMatrixMediaEffect::Picture));
        QCOMPARE(media.show.window.Generator().FrameCount(), 1);
        QCOMPARE(media.editor->PictureViewer()->Picture().size(), big);
        media.show.Tick(40, 3);
        for (int y = 0; y < kSize.height(); ++y) {
            for (int x = 0; x < kSize.width(); ++x)
                QCOMPARE(media.show.Pixel(x, y), GifSamples::Color(0, 2 * x, 2 * y, big));
        }
        QVERIFY(media.dialogs.messages.isEmpty());
    }

    void unusablePictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data"); // none: the file is not made
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << "gone.png" << QByteArray() << "cannot be found";
        QTest::newRow("not a picture") << "text.jpg" << QByteArray("hello") << "cannot be read";
        QTest::newRow("0 x 0") << "empty.bmp" << BitmapHeader(0, 0) << "cannot be read";
        QTest::newRow("corrupt gif") << "bad.gif" << GifSamples::Corrupt() << "cannot be read";
    }

    // A file that gives no picture is reported and leaves no frame, not even the previous
    // file's.
    void unusablePictures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(QString, says);
        CMediaShow media;
        media.Open(WriteFile("good.gif", GifSamples::Animation(5, kSize)));
        QCOMPARE(media.show.window.Generator().FrameCount(), 5);
        QCOMPARE(media.editor->GifPlayer()->FileName(), media.editor->Effect()->file);
        QVERIFY(!media.editor->PlayAction()->isEnabled());
        const QString file
            = data.isEmpty() ? QDir::current().absoluteFilePath(name) : WriteFile(name, data);
        media.Open(file);
        QCOMPARE(media.show.window.Generator().FrameCount(), 0);
        QCOMPARE(media.dialogs.messages.size(), 1);
        QVERIFY2(media.dialogs.messages[0].contains(says), qPrintable(media.dialogs.messages[0]));
        const qsizetype before = media.show.scene->Steps().size();
        media.show.window.OnOk();
        QCOMPARE(media.show.scene->Steps().size(), before);
    }

    // The recording keeps frames at the matrix's size, one per tick; Record stays ticked while
    // it records; Stop sets 40 ms per frame and plays the recording, inside its black bars.
    void recording()
    {
        CMediaShow media;
        CMediaEffectWnd* editor = media.editor;
        media.Open(QDir::current().absoluteFilePath("clip.avi"));
        QCOMPARE(editor->Effect()->kind, int(CMatrixMediaEffect::Video));
        QCOMPARE(media.source->loaded.size(), 1);
        QVERIFY(editor->PlayAction()->isEnabled() && editor->RecordAction()->isEnabled());
        QVERIFY(!editor->StopAction()->isEnabled());
        QCOMPARE(media.show.window.Generator().FrameCount(), 0);

        const QSize videoSize(640, 320);
        const auto frame = [videoSize](int tick) {
            return VideoFrame(videoSize, 80, qRgb(10 * tick, 100, 200 - tick));
        };
        media.Record(6, frame);
        QVERIFY(editor->Recording() && media.source->playing);
        QVERIFY(editor->StopAction()->isEnabled() && !editor->PlayAction()->isEnabled());
        QCOMPARE(editor->Effect()->frames.size(), 6);
        QCOMPARE(editor->Effect()->frames[0].size(), kSize);
        QVERIFY(editor->NeedsCompute());
        // A second press keeps the recording, and the button says so.
        editor->RecordAction()->trigger();
        QVERIFY(editor->Recording());
        QVERIFY(editor->RecordAction()->isChecked());

        editor->StopAction()->trigger();
        QVERIFY(!editor->Recording() && !editor->Playing() && !media.source->playing);
        QVERIFY(!editor->RecordAction()->isChecked());
        QCOMPARE(editor->SpeedControl()->Value(), 10);
        QCOMPARE(editor->Effect()->stepTime, 40);
        QCOMPARE(editor->Preview()->Period(), 40);
        QCOMPARE(media.show.window.Generator().FrameCount(), 6);
        QVERIFY(!editor->NeedsCompute());
        media.show.Tick(0);
        for (int f = 0; f < 6; ++f) {
            // The bars are cut away: every pixel shows the colour inside them.
            QCOMPARE(media.show.Pixel(0, 0), qRgb(10 * f, 100, 200 - f));
            QCOMPARE(media.show.Pixel(15, 7), qRgb(10 * f, 100, 200 - f));
            media.show.Tick(40);
        }
        QVERIFY(media.dialogs.messages.isEmpty());
        const qsizetype before = media.show.scene->Steps().size();
        media.show.window.OnOk();
        QCOMPARE(media.show.scene->Steps().size() - before, qsizetype(6));
    }

    void recordedFramesAreTheFramesOfBefore_data()
    {
        QTest::addColumn<QList<QImage>>("pictures"); // one a tick
        const auto video = [](int ticks, QSize size, QSize bars) {
            QList<QImage> pictures;
            for (int tick = 0; tick < ticks; ++tick)
                pictures << NoisyFrame(size, bars, tick);
            return pictures;
        };
        QTest::newRow("640 x 320, bars at the sides") << video(5, QSize(640, 320), QSize(80, 0));
        QTest::newRow("60 x 30, bars above and below") << video(5, QSize(60, 30), QSize(0, 3));
        QTest::newRow("97 x 61, bars all round") << video(5, QSize(97, 61), QSize(7, 5));
        QTest::newRow("64 x 32, no bars") << video(4, QSize(64, 32), QSize(0, 0));
        QList<QImage> dark = video(4, QSize(320, 160), QSize(40, 20));
        dark[0].fill(Qt::black);
        QTest::newRow("first picture dark") << dark;
        QList<QImage> changing = video(3, QSize(640, 320), QSize(80, 10));
        changing << video(3, QSize(200, 300), QSize(20, 0)) << video(2, QSize(40, 20), QSize(4, 2));
        QTest::newRow("pictures changing size") << changing;
        QList<QImage> gap = video(4, QSize(97, 61), QSize(7, 5));
        gap.insert(2, QImage());
        QTest::newRow("a picture that did not come") << gap;
    }

    // A recording keeps each picture at the matrix's size as it comes, and plays the very
    // frames it played when it kept the pictures until it stopped.
    void recordedFramesAreTheFramesOfBefore()
    {
        QFETCH(QList<QImage>, pictures);
        CMediaShow media;
        media.Open(QDir::current().absoluteFilePath("clip.avi"));
        media.editor->RecordAction()->trigger();
        for (const QImage& picture : pictures) {
            media.source->shown = picture;
            media.show.Tick(40);
            for (const QImage& frame : media.editor->Effect()->frames)
                QCOMPARE(frame.size(), kSize);
        }
        media.editor->StopAction()->trigger();
        const QList<QImage> before = FramesRecordedBefore(pictures, kSize);
        QCOMPARE(media.show.window.Generator().FrameCount(), int(before.size()));
        for (int f = 0; f < before.size(); ++f) {
            for (int y = 0; y < kSize.height(); ++y) {
                for (int x = 0; x < kSize.width(); ++x) {
                    if (media.show.TrackPixel(f, x, y) != before[f].pixel(x, y))
                        QFAIL(qPrintable(
                            QStringLiteral("frame %1, pixel %2,%3").arg(f).arg(x).arg(y)));
                }
            }
        }
    }

    // OK on an effect longer than a tick's work shows its progress and builds a slice per turn
    // of the event loop. Cancel in the middle leaves the scene as it was and the editor open;
    // OK again lands the steps a conversion in one go makes.
    void longEffectOk()
    {
        CMediaShow media;
        media.Open(WriteFile("long.gif", GifSamples::Animation(400, kSize)));
        CEffectsWnd& window = media.show.window;
        QCOMPARE(window.Generator().FrameCount(), 400);
        CScene expected(QStringLiteral("Expected"), false);
        QCOMPARE(EffectSteps::Write(
                     window.Generator(), media.show.doc, expected, 0, media.show.matrix, false),
            400);
        CScene* scene = media.show.scene;
        const qsizetype before = scene->Steps().size();

        QList<int> shown; // the progress bar's value at each look
        QString label;
        media.dialogs.handlers.enqueue([&](QDialog* dialog) {
            auto* progress = qobject_cast<QProgressDialog*>(dialog);
            label = progress->labelText();
            shown << progress->value();
            // The second slice, then Cancel.
            for (int turn = 0; turn < 100 && progress->value() == shown[0]; ++turn)
                QCoreApplication::processEvents();
            shown << progress->value();
            progress->cancel();
            return dialog->result();
        });
        window.OnOk();
        QCOMPARE(media.dialogs.executed, QStringList({ "QProgressDialog" }));
        QCOMPARE(label, UiText(Txt::CreatingSteps));
        QCOMPARE(shown.size(), 2);
        QVERIFY2(0 < shown[0] && shown[0] < shown[1] && shown[1] < 400,
            qPrintable(QString("%1 %2").arg(shown[0]).arg(shown[1])));
        QCOMPARE(scene->Steps().size(), before);
        QVERIFY(window.Editor());
        QCOMPARE(window.Generator().FrameCount(), 400);

        media.dialogs.handlers.enqueue([](QDialog* dialog) {
            QEventLoop finished;
            QObject::connect(dialog, &QDialog::finished, &finished, &QEventLoop::quit);
            QTimer::singleShot(60000, &finished, &QEventLoop::quit);
            finished.exec();
            return dialog->result();
        });
        window.OnOk();
        QVERIFY(!window.Editor());
        QCOMPARE(scene->Steps().size(), before + 400);
        for (int k = 0; k < 400; ++k) {
            const CStep& got = *scene->Steps()[before + k];
            const CStep& want = *expected.Steps()[k];
            QCOMPARE(got.Fade(), want.Fade());
            QCOMPARE(got.Hold(), want.Hold());
            QCOMPARE(got.Records().size(), want.Records().size());
            for (int r = 0; r < got.Records().size(); ++r) {
                QCOMPARE(got.Records()[r]->Fixture(), want.Records()[r]->Fixture());
                QCOMPARE(got.Records()[r]->Scene(), scene);
                QCOMPARE(got.Records()[r]->Values(), want.Records()[r]->Values());
            }
        }
    }

    // Stopping a plain playback neither changes the speed nor computes.
    void plainPlayback()
    {
        CMediaShow media;
        media.Open(QDir::current().absoluteFilePath("clip.avi"));
        media.editor->PlayAction()->trigger();
        QVERIFY(media.editor->Playing() && !media.editor->Recording());
        media.source->shown = VideoFrame(QSize(64, 32), 0, qRgb(1, 2, 3));
        media.show.Tick(40, 3);
        QCOMPARE(media.editor->VideoViewer()->Picture().size(), QSize(64, 32));
        media.editor->StopAction()->trigger();
        QVERIFY(!media.editor->Playing());
        QCOMPARE(media.editor->SpeedControl()->Value(), 8);
        QCOMPARE(media.show.window.Generator().FrameCount(), 0);
        QVERIFY(media.editor->PlayAction()->isEnabled());
    }

    // Record outside a video only unticks the button.
    void recordWithoutVideo()
    {
        CMediaShow media;
        media.editor->RecordAction()->setEnabled(true);
        media.editor->RecordAction()->trigger();
        QVERIFY(!media.editor->Recording() && !media.source->playing);
        QVERIFY(!media.editor->RecordAction()->isChecked());
    }

    // A recording stops at its bound with a notice, its frames kept.
    void recordingBound()
    {
        CMediaShow media;
        media.Open(QDir::current().absoluteFilePath("clip.avi"));
        const int limit = media.editor->RecordLimit();
        QCOMPARE(limit, CMediaEffectWnd::MaxRecordedFrames);
        const QImage small = VideoFrame(QSize(64, 32), 0, qRgb(50, 60, 70));
        media.Record(limit + 10, [&small](int) { return small; });
        QVERIFY(!media.editor->Recording());
        QCOMPARE(media.show.window.Generator().FrameCount(), limit);
        QCOMPARE(media.dialogs.messages.size(), 1);
        QVERIFY(media.dialogs.messages[0].contains(QString::number(limit)));
    }

    // Opening another file while recording ends the recording first; a video that cannot
    // be played is reported and its actions are off.
    void leavingAndFailingVideos()
    {
        CMediaShow media;
        media.Open(QDir::current().absoluteFilePath("clip.avi"));
        media.Record(3, [](int) { return VideoFrame(QSize(64, 32), 0, qRgb(9, 9, 9)); });
        QVERIFY(media.editor->Recording());
        media.Open(WriteFile("two.gif", GifSamples::Animation(2, kSize)));
        QVERIFY(!media.editor->Recording() && !media.source->playing);
        QVERIFY(media.editor->Effect()->frames.isEmpty());
        QCOMPARE(media.show.window.Generator().FrameCount(), 2);

        media.Open(QDir::current().absoluteFilePath("broken.avi"));
        emit media.source->failed(QStringLiteral("no decoder"));
        QCOMPARE(media.dialogs.messages.size(), 1);
        QVERIFY(media.dialogs.messages[0].contains("no decoder"));
        QVERIFY(!media.editor->PlayAction()->isEnabled());
        QVERIFY(!media.editor->RecordAction()->isEnabled());
        // The previous GIF's frames are gone under the video's name.
        QCOMPARE(media.show.window.Generator().FrameCount(), 0);
    }

    void pipesAreNotOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("video") << "pipe.avi";
        QTest::newRow("picture") << "pipe.png";
        QTest::newRow("GIF") << "pipe.gif";
    }

    // A pipe is never opened: opening one waits for a writer, and the window with it, for ever.
    void pipesAreNotOpened()
    {
        QFETCH(QString, name);
        const QString pipe = QDir::current().absoluteFilePath(name);
        QFile::remove(pipe);
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        CMediaShow media;
        media.Open(pipe);
        QVERIFY(media.source->loaded.isEmpty());
        QCOMPARE(media.show.window.Generator().FrameCount(), 0);
        QCOMPARE(media.dialogs.messages.size(), 1);
        QVERIFY2(media.dialogs.messages[0].contains("cannot be read"),
            qPrintable(media.dialogs.messages[0]));
        QVERIFY(!media.editor->PlayAction()->isEnabled());
        QVERIFY(media.editor->PictureViewer()->Picture().isNull());
        QTRY_VERIFY_WITH_TIMEOUT(!media.editor->GifPlayer()->Reading(), 60000);
        QCOMPARE(media.editor->GifPlayer()->FrameCount(), 0);
        QFile::remove(pipe);
    }

    // The program's player checks on its own: a pipe is refused, with the reason, and never
    // reaches the back end, which would open it on its thread and wait there for good.
    void playerRefusesPipes()
    {
        const QString pipe = QDir::current().absoluteFilePath("player.avi");
        QFile::remove(pipe);
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        CMediaPlayerSource source;
        QSignalSpy failed(&source, &CVideoFrameSource::failed);
        source.Load(pipe);
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed[0][0].toString().contains("not a regular file"),
            qPrintable(failed[0][0].toString()));
        source.Play();
        source.Stop();
        QVERIFY(source.LatestFrame().isNull());
        QFile::remove(pipe);
    }

    // A GIF that takes long to decode is read on a worker: the window goes on at once without
    // frames, which come once read; the viewer plays them from memory.
    void largeGifIsReadOnAWorker()
    {
        CMediaShow media;
        media.Open(WriteFile("wide.gif", GifSamples::WideScreen(QSize(2100, 2100), 2)));
        QVERIFY(media.editor->NeedsCompute());
        QCOMPARE(media.show.window.Generator().FrameCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!media.editor->NeedsCompute(), 60000);
        QCOMPARE(media.show.window.Generator().FrameCount(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(media.editor->GifPlayer()->FrameCount(), 2, 60000);
        QVERIFY(media.dialogs.messages.isEmpty());

        // A screen past the bound of a picture: no frames, and the reason a picture gets.
        media.Open(WriteFile("bomb.gif", GifSamples::WideScreen(QSize(6000, 6000), 40)));
        QTRY_VERIFY_WITH_TIMEOUT(!media.editor->NeedsCompute(), 60000);
        QCOMPARE(media.show.window.Generator().FrameCount(), 0);
        QCOMPARE(media.dialogs.messages.size(), 1);
        QVERIFY2(media.dialogs.messages[0].contains("too large to be read")
                && media.dialogs.messages[0].contains("33 million pixels"),
            qPrintable(media.dialogs.messages[0]));
        QTRY_VERIFY_WITH_TIMEOUT(!media.editor->GifPlayer()->Reading(), 60000);
        QCOMPARE(media.editor->GifPlayer()->FrameCount(), 0);
    }

    void pictureFit_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("drawn");
        QTest::newRow("wide picture")
            << QSize(382, 240) << QSize(800, 200) << QRect(0, 72, 382, 95);
        QTest::newRow("tall picture")
            << QSize(382, 240) << QSize(100, 200) << QRect(131, 0, 120, 240);
        QTest::newRow("same ratio") << QSize(200, 100) << QSize(20, 10) << QRect(0, 0, 200, 100);
        QTest::newRow("no height") << QSize(382, 0) << QSize(10, 10) << QRect();
        QTest::newRow("empty picture") << QSize(382, 240) << QSize(0, 0) << QRect();
    }

    void pictureFit()
    {
        QFETCH(QSize, area);
        QFETCH(QSize, picture);
        QTEST(CPictureViewer::FitRect(area, picture), "drawn");
    }

    // A file named as a video that holds none is reported once, its actions off.
    void unreadableRealVideo()
    {
        CScriptedDialogs dialogs;
        CMatrixShow show;
        auto* editor = show.Open<CMediaEffectWnd>(CEffect::MatrixMedia);
        dialogs.fileNames.enqueue(WriteFile("bad.avi", QByteArray(4096, 'x')));
        editor->Open();
        editor->Record();
        QTRY_VERIFY_WITH_TIMEOUT(!dialogs.messages.isEmpty(), 15000);
        QTest::qWait(300);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].contains("bad.avi"));
        QVERIFY(!editor->Recording() && !editor->PlayAction()->isEnabled());
        QCOMPARE(show.window.Generator().FrameCount(), 0);
    }

    // Closing the program's player does not wait for its thread, however busy: the player is
    // torn down there, then the thread ends and goes on its own.
    void closedPlayerEndsOnItsThread()
    {
        auto* source = new CMediaPlayerSource;
        QPointer<QThread> thread = source->PlayerThread();
        QTRY_VERIFY(thread->eventDispatcher());
        QSemaphore busy;
        QSemaphore release;
        std::atomic<bool> busyEnded = false;
        // The thread's own dispatcher lives there: the call runs on the player's thread.
        QMetaObject::invokeMethod(
            thread->eventDispatcher(),
            [&] {
                busy.release();
                release.tryAcquire(1, 10000);
                busyEnded = true;
            },
            Qt::QueuedConnection);
        QVERIFY(busy.tryAcquire(1, 10000));
        delete source;
        QVERIFY2(!busyEnded, "closing waited for the player's thread");
        release.release();
        QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 10000);
    }

    // A real AVI through Qt Multimedia: recorded until its end, then played on the matrix.
    void realVideo()
    {
        const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
        if (gst.isEmpty())
            QSKIP("gst-launch-1.0 is not installed: no test video can be made");
        const QString file = QDir::current().absoluteFilePath("t.avi");
        QProcess make;
        make.start(gst,
            QStringLiteral("-q videotestsrc num-buffers=50 ! "
                           "video/x-raw,width=64,height=32,framerate=25/1 ! jpegenc ! avimux ! "
                           "filesink location=%1")
                .arg(file)
                .split(' '));
        if (!make.waitForFinished(20000) || make.exitCode() != 0 || !QFileInfo::exists(file))
            QSKIP("GStreamer could not make the test video");
        CScriptedDialogs dialogs;
        CMatrixShow show;
        auto* editor = show.Open<CMediaEffectWnd>(CEffect::MatrixMedia);
        dialogs.fileNames.enqueue(file);
        editor->Open();
        QCOMPARE(editor->Effect()->kind, int(CMatrixMediaEffect::Video));
        editor->Record();
        QVERIFY(editor->Recording());
        QElapsedTimer waited;
        waited.start();
        while (editor->Recording() && waited.elapsed() < 20000) {
            QTest::qWait(40);
            show.Tick(40);
        }
        QVERIFY2(!editor->Recording(), "the video never reached its end");
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join("; ")));
        const int frames = show.window.Generator().FrameCount();
        QVERIFY2(frames >= 10 && frames <= 80, qPrintable(QString::number(frames)));
        show.Tick(0);
        const int shown = editor->Preview()->Cursor().Current();
        // The test pattern's bars: light grey on the left, blue towards the right.
        const QRgb left = show.Pixel(0, 0);
        QVERIFY2(qRed(left) > 140 && qGreen(left) > 140 && qBlue(left) > 140,
            qPrintable(QColor(left).name()));
        const QRgb right = show.Pixel(15, 0);
        QVERIFY2(qBlue(right) > 120 && qRed(right) < 90, qPrintable(QColor(right).name()));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x)
                QCOMPARE(show.Pixel(x, y), show.TrackPixel(shown, x, y));
        }

        // Closed while the video plays: the player goes on its thread, nothing is left behind.
        editor->Play();
        QVERIFY(editor->Playing());
        for (int tick = 0; tick < 10; ++tick) {
            QTest::qWait(40);
            show.Tick(40);
        }
        show.window.OnCancel();
        QTest::qWait(1500);
    }
};

BV_TEST_MAIN(TestMediaEditor)
#include "tst_mediaeditor.moc"
