// Photos as phones and cameras store them, through the media editor on a 16 x 8 matrix: a
// picture with an orientation tag is taken upright on the LEDs and in the viewer, also when it
// is read reduced; what a JPEG costs to decode (the picture, at 32 bits a pixel as the readers
// count it, its turned copy, and the whole picture's coefficients a progressive file holds,
// also behind padding) is counted against the bound, so that such a file is read reduced
// within it or refused as too large.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/heapmeter.h"
#include "common/scripteddialogs.h"
#include "common/testfiles.h"
#include "effects/matrixeffects.h"
#include "effects/mediaeffectwnd.h"
#include "effects/mediasource.h"
#include "effects/pictureviewer.h"
#include "jpegfiles.h"
#include "matrixpane.h"

#include <QAction>
#include <QPainter>

#include <algorithm>

namespace MediaPhotosTest {

using JpegFiles::CDeclared;
using MatrixPane::CMatrixShow;

const QSize kMatrix(16, 8);
// A viewer's box that takes any picture as it is: the view is the picture decoded.
const QSize kWholeView(1 << 16, 1 << 16);

using BVTest::WriteBytes;

// Four flat quarters, as stored: red, green on top; blue, white below.
QImage Quarters(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::white);
    return picture;
}

// The nearest of red, green, blue and white, by its letter: a JPEG's colours are near.
char Named(QRgb colour)
{
    const QList<QPair<char, QRgb>> names = { { 'R', qRgb(255, 0, 0) }, { 'G', qRgb(0, 255, 0) },
        { 'B', qRgb(0, 0, 255) }, { 'W', qRgb(255, 255, 255) } };
    const auto distance = [colour](QRgb to) {
        const int r = qRed(colour) - qRed(to);
        const int g = qGreen(colour) - qGreen(to);
        const int b = qBlue(colour) - qBlue(to);
        return r * r + g * g + b * b;
    };
    return std::min_element(names.begin(), names.end(), [&distance](const auto& a, const auto& b) {
        return distance(a.second) < distance(b.second);
    })->first;
}

// The colours at the middles of the picture's quarters: top left, top right, bottom left,
// bottom right.
QString QuarterNames(const std::function<QRgb(int, int)>& pixel, QSize size)
{
    QString names;
    for (const QPoint& at : { QPoint(1, 1), QPoint(3, 1), QPoint(1, 3), QPoint(3, 3) })
        names += QLatin1Char(Named(pixel(at.x() * size.width() / 4, at.y() * size.height() / 4)));
    return names;
}

// The media editor on a 16 x 8 matrix, its dialogs answered by the test.
struct CMediaPhotos
{
    CMediaPhotos() { editor = show.Open<CMediaEffectWnd>(CEffect::MatrixMedia); }
    bool OpenAndRead(const QString& file)
    {
        dialogs.fileNames.enqueue(file);
        editor->OpenAction()->trigger();
        return QTest::qWaitFor([this] { return !editor->NeedsCompute(); }, 60000);
    }
    int Frames() { return show.window.Generator().FrameCount(); }

    CScriptedDialogs dialogs;
    CMatrixShow show;
    CMediaEffectWnd* editor = nullptr;
};

}

using namespace MediaPhotosTest;

class TestMediaPhotos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetResourcePrefix(QStringLiteral(":/BVProject/Resources/"));
        SetLanguage(LangEnglish);
    }

    void photosAreTakenUpright_data()
    {
        QTest::addColumn<QByteArray>("jpeg"); // stored without a tag
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("seen"); // the quarters, upright: TL, TR, BL, BR
        QTest::addColumn<QSize>("viewed");
        // Red, green on top and blue, white below, as stored.
        const QByteArray quarters = JpegFiles::Written(Quarters(QSize(64, 32)));
        const QSize wide(64, 32);
        const QSize tall(32, 64);
        QTest::newRow("1: as stored") << quarters << 1 << "RGBW" << wide;
        QTest::newRow("2: mirrored") << quarters << 2 << "GRWB" << wide;
        QTest::newRow("3: upside down") << quarters << 3 << "WBGR" << wide;
        QTest::newRow("4: mirrored upside down") << quarters << 4 << "BWRG" << wide;
        QTest::newRow("5: mirrored, turned") << quarters << 5 << "RBGW" << tall;
        QTest::newRow("6: turned a quarter clockwise") << quarters << 6 << "BRWG" << tall;
        QTest::newRow("7: mirrored, turned back") << quarters << 7 << "WGBR" << tall;
        QTest::newRow("8: turned a quarter back") << quarters << 8 << "GWRB" << tall;
        // 2 x 1, its left pixel red: turned, the red is on top.
        QImage pair(2, 1, QImage::Format_RGB32);
        pair.setPixel(0, 0, qRgb(255, 0, 0));
        pair.setPixel(1, 0, qRgb(255, 255, 255));
        QTest::newRow("2 x 1, red left, 6")
            << JpegFiles::Written(pair) << 6 << "RRWW" << QSize(1, 2);
        QTest::newRow("2 x 1, red left, 8")
            << JpegFiles::Written(pair) << 8 << "WWRR" << QSize(1, 2);
    }

    // A photo with an orientation tag shows upright on the matrix and in the viewer.
    void photosAreTakenUpright()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(int, orientation);
        QFETCH(QString, seen);
        QFETCH(QSize, viewed);
        const QString file = WriteBytes(
            QStringLiteral("photo.jpg"), JpegFiles::WithOrientation(jpeg, orientation));
        QImage view;
        const MediaSource::CFrames read
            = MediaSource::ReadPicture(file, kMatrix, kWholeView, &view);
        QCOMPARE(read.status, MediaSource::Read);
        const QImage& frame = read.frames[0];
        QCOMPARE(frame.size(), kMatrix);
        QCOMPARE(QuarterNames([&frame](int x, int y) { return frame.pixel(x, y); }, kMatrix), seen);
        QCOMPARE(view.size(), viewed);
        QCOMPARE(QuarterNames([&view](int x, int y) { return view.pixel(x, y); }, viewed), seen);
    }

    // A portrait photo opened in the editor: upright on the LEDs, and the viewer shows it
    // standing in its box.
    void portraitPhotoInTheEditor()
    {
        const QString file = WriteBytes(QStringLiteral("portrait.jpg"),
            JpegFiles::WithOrientation(JpegFiles::Written(Quarters(QSize(800, 400))), 6));
        CMediaPhotos media;
        QVERIFY(media.OpenAndRead(file));
        QVERIFY2(media.dialogs.messages.isEmpty(), qPrintable(media.dialogs.messages.join("; ")));
        QCOMPARE(media.Frames(), 1);
        media.show.Tick(40, 3);
        QCOMPARE(QuarterNames([&media](int x, int y) { return media.show.Pixel(x, y); }, kMatrix),
            QStringLiteral("BRWG"));
        const QImage view = media.editor->PictureViewer()->Picture();
        QCOMPARE(view.size(), QSize(120, 240));
        QCOMPARE(QuarterNames([&view](int x, int y) { return view.pixel(x, y); }, view.size()),
            QStringLiteral("BRWG"));
    }

    void turnedPhotosPastTheBound_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("matrix");
        QTest::addColumn<QSize>("viewed"); // the picture decoded, upright
        // 12000 x 3000 as stored, past the bound: read at an eighth (1500 x 375) where that
        // covers the matrix, at two eighths where the picture turned needs them.
        const QSize line(425, 4);
        QTest::newRow("as stored") << 1 << line << QSize(1500, 375);
        QTest::newRow("turned clockwise") << 6 << line << QSize(750, 3000);
        QTest::newRow("turned back") << 8 << line << QSize(750, 3000);
        QTest::newRow("mirrored, turned") << 5 << line << QSize(750, 3000);
        QTest::newRow("upside down") << 3 << line << QSize(1500, 375);
        QTest::newRow("turned, small matrix") << 6 << kMatrix << QSize(375, 1500);
    }

    // A photo past the bound is read reduced at a size that covers the matrix once turned.
    void turnedPhotosPastTheBound()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, matrix);
        QFETCH(QSize, viewed);
        const QByteArray stored = JpegFiles::Declaring(
            JpegFiles::Written(Quarters(QSize(16, 16))), CDeclared { QSize(12000, 3000) });
        const QString file = WriteBytes(
            QStringLiteral("wide.jpg"), JpegFiles::WithOrientation(stored, orientation));
        QImage view;
        const MediaSource::CFrames read = MediaSource::ReadPicture(file, matrix, kWholeView, &view);
        QCOMPARE(read.status, MediaSource::Read);
        QCOMPARE(read.frames[0].size(), matrix);
        QCOMPARE(view.size(), viewed);
    }

    void readingCosts_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<QSize>("scaled");
        QTest::addColumn<qint64>("bytes");
        const QImage colour = Quarters(QSize(64, 48));
        const QByteArray baseline = JpegFiles::Written(colour);
        const QByteArray progressive = JpegFiles::Written(colour, true);
        // 64 x 48 in 32 bits: 12,288 bytes.
        QTest::newRow("baseline") << baseline << QSize() << qint64(12288);
        QTest::newRow("baseline, read at 8 x 6") << baseline << QSize(8, 6) << qint64(192);
        // The coefficients of 8 x 6 blocks of brightness and 4 x 3 of each colour, 128 bytes
        // a block: 9,216 bytes, whatever the size read.
        QTest::newRow("progressive") << progressive << QSize() << qint64(12288 + 9216);
        QTest::newRow("progressive, read at 8 x 6")
            << progressive << QSize(8, 6) << qint64(192 + 9216);
        // Decoded at a byte a pixel, counted at 32 bits as the readers count it; 8 x 6 blocks.
        const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
        QTest::newRow("progressive grey")
            << JpegFiles::Written(grey, true) << QSize() << qint64(12288 + 6144);
        QTest::newRow("baseline grey") << JpegFiles::Written(grey) << QSize() << qint64(12288);
        // Colours at full size: three times 8 x 6 blocks.
        QTest::newRow("progressive, full colour")
            << JpegFiles::Declaring(progressive, CDeclared { QSize(64, 48), 0x11 }) << QSize()
            << qint64(12288 + 18432);
        // A first scan of one colour: the others come in later scans.
        QTest::newRow("one colour a scan")
            << JpegFiles::Declaring(baseline, CDeclared { QSize(64, 48), 0, true }) << QSize()
            << qint64(12288 + 9216);
        // 65 x 49 takes whole units of 2 x 2 blocks of brightness: 10 x 8, and 5 x 4 of each
        // colour.
        QTest::newRow("progressive, odd size")
            << JpegFiles::Declaring(progressive, CDeclared { QSize(65, 49) }) << QSize(65, 49)
            << qint64(65 * 49 * 4 + (80 + 20 + 20) * 128);
        // Turned a quarter, the picture is copied once more.
        QTest::newRow("baseline, turned")
            << JpegFiles::WithOrientation(baseline, 6) << QSize() << qint64(2 * 12288);
        QTest::newRow("progressive, upside down")
            << JpegFiles::WithOrientation(progressive, 3) << QSize() << qint64(12288 + 9216);
    }

    // What reading a JPEG costs: its decoded picture, a turned copy, and the coefficients of
    // the whole picture where the decoder holds them.
    void readingCosts()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(QSize, scaled);
        const QString file = WriteBytes(QStringLiteral("cost.jpg"), jpeg);
        QTEST(MediaSource::PictureBytes(file, scaled), "bytes");
    }

    // A file cut short anywhere, a length's bytes included, is counted and read or refused;
    // its scan never reads a byte it does not have (the sanitizers watch).
    void photosCutShort()
    {
        const QByteArray whole
            = JpegFiles::WithOrientation(JpegFiles::Written(Quarters(QSize(16, 16)), true), 6);
        for (int size = 0; size < whole.size(); ++size) {
            const QString file = WriteBytes(QStringLiteral("cut.jpg"), whole.left(size));
            QVERIFY(MediaSource::DecodeCost(file) >= 0);
            QVERIFY(MediaSource::PictureBytes(file) >= 0);
            const MediaSource::CFrames read = MediaSource::ReadPicture(file, kMatrix);
            QVERIFY2(
                read.status == MediaSource::Read ? read.frames.size() == 1 : read.frames.isEmpty(),
                qPrintable(QString("cut at %1 of %2").arg(size).arg(whole.size())));
        }
    }

    void costlyPhotos_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<int>("status");
        QTest::addColumn<QSize>("viewed"); // the picture decoded
        const QImage colour = Quarters(QSize(16, 16));
        const QByteArray baseline = JpegFiles::Written(colour);
        const QByteArray progressive = JpegFiles::Written(colour, true);
        const auto declaring = [](const QByteArray& jpeg, QSize size, int sampling = 0,
                                   bool oneColourFirst = false) {
            return JpegFiles::Declaring(jpeg, CDeclared { size, sampling, oneColourFirst });
        };
        const int read = MediaSource::Read;
        const int tooLarge = MediaSource::PictureTooLarge;
        QTest::newRow("baseline 8000 x 6000, read at an eighth")
            << declaring(baseline, QSize(8000, 6000)) << read << QSize(1000, 750);
        // 144 MB of coefficients, more than the bound before a pixel comes out.
        QTest::newRow("progressive 8000 x 6000")
            << declaring(progressive, QSize(8000, 6000)) << tooLarge << QSize(0, 0);
        QTest::newRow("progressive 6000 x 4000, full colour")
            << declaring(progressive, QSize(6000, 4000), 0x11) << tooLarge << QSize(0, 0);
        QTest::newRow("one colour a scan, 6000 x 4000, full colour")
            << declaring(baseline, QSize(6000, 4000), 0x11, true) << tooLarge << QSize(0, 0);
        // 60 MB of coefficients and 80 MB of picture, past the bound whole: read at an eighth.
        QTest::newRow("progressive 5000 x 4000")
            << declaring(progressive, QSize(5000, 4000)) << read << QSize(625, 500);
        QTest::newRow("progressive 4000 x 3000, whole")
            << declaring(progressive, QSize(4000, 3000)) << read << QSize(4000, 3000);
        // 150 MB of coefficients, also when padding makes the frame hard to find: 65,536
        // comments cost more to read than the bound before the frame is seen; segments the
        // reader passes over cost little, and the frame behind them is found.
        const QByteArray fullColour = declaring(progressive, QSize(5000, 5000), 0x11);
        QTest::newRow("progressive 5000 x 5000, full colour")
            << fullColour << tooLarge << QSize(0, 0);
        QTest::newRow("the same behind 65536 comments") << JpegFiles::Padded(fullColour, 0xFE,
            65536) << int(MediaSource::TooCostly) << QSize(0, 0);
        QTest::newRow("the same behind 65536 APP3 segments")
            << JpegFiles::Padded(fullColour, 0xE3, 65536) << tooLarge << QSize(0, 0);
        // A grey picture is decoded at a byte a pixel, but a reader refuses one past its limit
        // at 32 bits a pixel: 6000 x 6000 is read reduced.
        const QByteArray grey
            = JpegFiles::Written(colour.convertToFormat(QImage::Format_Grayscale8));
        QTest::newRow("grey 6000 x 6000, read at an eighth")
            << declaring(grey, QSize(6000, 6000)) << read << QSize(750, 750);
        QTest::newRow("grey 5000 x 5000, whole")
            << declaring(grey, QSize(5000, 5000)) << read << QSize(5000, 5000);
    }

    // A JPEG whose decoding holds the whole picture's coefficients is read within the bound
    // (reduced where that is enough) or refused as too large; so is a grey one, counted as the
    // readers count it. What it holds while it is read stays within the bound.
    void costlyPhotos()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(int, status);
        QFETCH(QSize, viewed);
        const QString file = WriteBytes(QStringLiteral("costly.jpg"), jpeg);
        QImage view;
        const CHeapMeter heap;
        const MediaSource::CFrames read
            = MediaSource::ReadPicture(file, kMatrix, kWholeView, &view);
        QCOMPARE(int(read.status), status);
        QCOMPARE(view.size(), viewed);
        QCOMPARE(read.frames.size(), qsizetype(status == MediaSource::Read ? 1 : 0));
        if (CHeapMeter::Available())
            QVERIFY2(heap.PeakBytes() <= MediaSource::MaxSourcePixels * 4,
                qPrintable(QStringLiteral("%1 bytes held").arg(heap.PeakBytes())));
    }

    // A viewer's picture of a large grey photo is made without a copy of the whole photo at 32
    // bits a pixel: the reading holds the grey picture and little more.
    void greyPhotoInTheViewer()
    {
        if (!CHeapMeter::Available())
            QSKIP("the heap is measured under the address sanitizer only");
        const QByteArray grey = JpegFiles::Written(QImage(16, 16, QImage::Format_Grayscale8));
        const QString file = WriteBytes(QStringLiteral("grey.jpg"),
            JpegFiles::Declaring(grey, CDeclared { QSize(5000, 5000) }));
        QImage view;
        const CHeapMeter heap;
        const MediaSource::CFrames read
            = MediaSource::ReadPicture(file, kMatrix, QSize(382, 240), &view);
        QCOMPARE(read.status, MediaSource::Read);
        QCOMPARE(view.size(), QSize(240, 240));
        // The grey picture is 25 MB; at 32 bits a pixel it would be 100 MB.
        QVERIFY2(heap.PeakBytes() < 5000 * 5000 * 2,
            qPrintable(QStringLiteral("%1 bytes held").arg(heap.PeakBytes())));
    }

    // The editor refuses a progressive photo too costly to decode with the reason and the
    // figure of a picture too large, and plays nothing.
    void costlyPhotoInTheEditor()
    {
        const QByteArray jpeg = JpegFiles::Declaring(
            JpegFiles::Written(Quarters(QSize(16, 16)), true), CDeclared { QSize(8000, 6000) });
        const QString file = WriteBytes(QStringLiteral("progressive.jpg"), jpeg);
        CMediaPhotos media;
        QVERIFY(media.OpenAndRead(file));
        QCOMPARE(media.Frames(), 0);
        QCOMPARE(media.dialogs.messages.size(), 1);
        const QString& said = media.dialogs.messages[0];
        QVERIFY2(said.contains("too large") && said.contains("33 million pixels")
                && said.contains("progressive.jpg"),
            qPrintable(said));
    }
};

BV_TEST_MAIN(TestMediaPhotos)
#include "tst_mediaphotos.moc"
