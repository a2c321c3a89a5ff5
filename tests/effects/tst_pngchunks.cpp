// What a PNG costs to read is told from its chunks before any reader is asked about it: a
// picture of 16 bits a channel or interlaced costs more than its size says, and the text and
// colour profiles the reader inflates and keeps (before or after the pixels) cost what they
// inflate to. A file whose text passes the decoding bound is refused before the reader holds any
// of it; so is one whose chunks do not fit the file (the reader would first hold the bytes
// their lengths declare, and then fail at the end of the file).

#include "common/bvtest.h"
#include "common/heapmeter.h"
#include "common/testfiles.h"
#include "effects/mediasource.h"
#include "effects/pngchunks.h"
#include "pngheaders.h"

#include <QScopeGuard>
#include <atomic>

namespace PngChunksTest {

using namespace PngHeaders;
using BVTest::WriteBytes;

const QSize kMatrix(16, 8);
// 1448 x 1448: the largest square read at once on the window's thread at 8 bits a channel.
constexpr quint32 kSide = 1448;
constexpr qint64 kPixels = qint64(kSide) * kSide;

// A text chunk's cost: the data it holds once inflated, in pixels.
qint64 TextCost(const QByteArray& chunk, qint64 inflated)
{
    return (chunk.size() - 12 + inflated) * PngChunks::TextBytePixels;
}

// A compressed chunk of that type that inflates to `bytes`: a text, or a colour profile.
QByteArray Inflating(const QByteArray& type, int bytes)
{
    return Compressed(type, Deflated(type == "iCCP" ? Profile(bytes) : QByteArray(bytes, 'a')));
}

// A 1 x 1 picture with `count` compressed chunks of that type each inflating to `bytes`.
QByteArray WithTexts(const QByteArray& type, int count, int bytes, bool atEnd = false)
{
    const QByteArray chunk = Inflating(type, bytes);
    return Inserted(FlatPicture(1, 1, 8, Rgb), chunk.repeated(count), atEnd);
}

// The frames ReadFrames decodes and hands, and its answer.
struct CFramesRead
{
    explicit CFramesRead(const QString& file)
    {
        MediaSource::SetFrameWatch([this](const QString&) { ++decoded; });
        const auto unwatch = qScopeGuard([] { MediaSource::SetFrameWatch(nullptr); });
        status = MediaSource::ReadFrames(file, [this](const QImage&, int) {
            ++handed;
            return true;
        });
    }

    MediaSource::Status status = MediaSource::Missing;
    std::atomic<int> decoded = 0;
    int handed = 0;
};

class TestPngChunks : public QObject
{
    Q_OBJECT

private slots:
    void picturesCostTheirDepthAndPasses_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<qint64>("cost"); // the picture held, and its decoding
        QTest::addColumn<bool>("cheap");
        // Counted as they always were: the picture, and once more its decoding.
        QTest::newRow("8 bits RGB") << FlatPicture(kSide, kSide, 8, Rgb) << 2 * kPixels << true;
        QTest::newRow("8 bits RGBA") << FlatPicture(kSide, kSide, 8, Rgba) << 2 * kPixels << true;
        QTest::newRow("palette") << FlatPicture(kSide, kSide, 8, Palette) << 2 * kPixels << true;
        QTest::newRow("1 bit grey") << FlatPicture(kSide, kSide, 1, Grey) << 2 * kPixels << true;
        // A pixel of 16 bits a channel decodes as three; interlacing puts each in place again.
        QTest::newRow("16 bits RGB") << FlatPicture(kSide, kSide, 16, Rgb) << 4 * kPixels << false;
        QTest::newRow("8 bits RGBA, interlaced")
            << FlatPicture(kSide, kSide, 8, Rgba, true) << 3 * kPixels << false;
        QTest::newRow("16 bits RGBA, interlaced")
            << FlatPicture(kSide, kSide, 16, Rgba, true) << 5 * kPixels << false;
        QTest::newRow("palette, interlaced, 1000 x 1000")
            << FlatPicture(1000, 1000, 8, Palette, true) << qint64(3000000) << true;
    }

    // A picture's depth and interlacing count in its cost: one that decodes slowly is not
    // cheap enough for the window's thread, and it reads as before.
    void picturesCostTheirDepthAndPasses()
    {
        QFETCH(QByteArray, png);
        QFETCH(bool, cheap);
        const QString file = WriteBytes(QStringLiteral("picture.png"), png);
        QTEST(MediaSource::DecodeCost(file), "cost");
        QCOMPARE(MediaSource::CheapToRead(file), cheap);
        const MediaSource::CFrames read = MediaSource::ReadPicture(file, kMatrix);
        QCOMPARE(read.status, MediaSource::Read);
        QCOMPARE(read.frames.size(), qsizetype(1));
    }

    void textCostsWhatItInflatesTo_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<bool>("cheap");
        const QByteArray picture = FlatPicture(1, 1, 8, Rgb);
        const QByteArray comment = Chunk("tEXt", QByteArray("Comment\0a short one", 19));
        QTest::newRow("a comment")
            << Inserted(picture, comment) << 2 + TextCost(comment, 0) << true;
        const int megabyte = 1000000;
        for (const char* type : { "zTXt", "iTXt", "iCCP" }) {
            const QByteArray chunk = Inflating(type, megabyte);
            const qint64 cost = 2 + TextCost(chunk, megabyte);
            QTest::addRow("%s of 1 MB", type) << Inserted(picture, chunk) << cost << false;
            QTest::addRow("%s of 1 MB after the picture", type)
                << Inserted(picture, chunk, true) << cost << false;
        }
        const QByteArray plain = Chunk("iTXt", QByteArray("Comment\0\0\0\0\0not compressed", 26));
        QTest::newRow("iTXt, not compressed")
            << Inserted(picture, plain) << 2 + TextCost(plain, 0) << true;
        // The reader's inflating fails at once: it costs what the chunk holds.
        const QByteArray broken = Compressed("zTXt", QByteArray(64, 'x'));
        QTest::newRow("zTXt that is no zlib stream")
            << Inserted(picture, broken) << 2 + TextCost(broken, 0) << true;
    }

    // A text or colour profile costs what the reader holds of it, inflated: one that inflates
    // to a megabyte is not cheap enough for the window's thread. Each reads, and what the
    // reading holds is within what the file was counted at.
    void textCostsWhatItInflatesTo()
    {
        QFETCH(QByteArray, png);
        QFETCH(bool, cheap);
        const QString file = WriteBytes(QStringLiteral("text.png"), png);
        QTEST(MediaSource::DecodeCost(file), "cost");
        QCOMPARE(MediaSource::CheapToRead(file), cheap);
        const qint64 counted = MediaSource::PictureBytes(file);
        const CHeapMeter heap;
        const MediaSource::CFrames read = MediaSource::ReadPicture(file, kMatrix);
        QCOMPARE(read.status, MediaSource::Read);
        // The reader's own structures and the decoder's window beside what was counted.
        const qint64 besides = qint64(1) << 20;
        if (CHeapMeter::Available())
            QVERIFY2(heap.PeakBytes() <= counted + besides,
                qPrintable(QStringLiteral("%1 bytes held, %2 counted")
                               .arg(heap.PeakBytes())
                               .arg(counted)));
    }

    void textPastTheBoundIsRefused_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<int>("status");
        const int tooCostly = MediaSource::TooCostly;
        // 231 KB: 30 texts of 7.9 MB.
        QTest::newRow("30 zTXt of 7.9 MB") << WithTexts("zTXt", 30, 7900000) << tooCostly;
        QTest::newRow("8 iTXt of 7.9 MB") << WithTexts("iTXt", 8, 7900000) << tooCostly;
        QTest::newRow("8 zTXt of 7.9 MB after the picture")
            << WithTexts("zTXt", 8, 7900000, true) << tooCostly;
        QTest::newRow("3 colour profiles of 7.9 MB") << WithTexts("iCCP", 3, 7900000) << tooCostly;
    }

    // Text past the bounds is refused before the reader is asked about the file: nothing of it
    // is decoded, inflated or held, as a picture or as an animation.
    void textPastTheBoundIsRefused()
    {
        QFETCH(QByteArray, png);
        QFETCH(int, status);
        const QString file = WriteBytes(QStringLiteral("text.gif"), png);
        QVERIFY(!MediaSource::CheapToRead(file));
        const CHeapMeter heap;
        QCOMPARE(int(MediaSource::ReadPicture(file, kMatrix).status), status);
        const CFramesRead frames(file);
        QCOMPARE(int(frames.status), status);
        QCOMPARE(frames.decoded.load(), 0);
        QCOMPARE(frames.handed, 0);
        if (CHeapMeter::Available())
            QVERIFY2(heap.PeakBytes() < (qint64(1) << 24),
                qPrintable(QStringLiteral("%1 bytes held").arg(heap.PeakBytes())));
    }

    // The text the reader keeps counts with the picture against the bound of what a reading
    // holds: 121 MB of picture and 2 MB of text, held about eight times over, pass it.
    void pictureWithTextPastTheBound()
    {
        const QByteArray text = Inflating("zTXt", 2000000);
        const QString file = WriteBytes(
            QStringLiteral("large.png"), Inserted(PngHeader(5500, 5500, 8, Rgba), text));
        const CHeapMeter heap;
        QCOMPARE(MediaSource::ReadPicture(file, kMatrix).status, MediaSource::PictureTooLarge);
        if (CHeapMeter::Available())
            QVERIFY2(heap.PeakBytes() <= MediaSource::MaxSourcePixels * 4,
                qPrintable(QStringLiteral("%1 bytes held").arg(heap.PeakBytes())));
    }

    void brokenChunks_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<bool>("readable");
        const QByteArray picture = FlatPicture(4, 4, 8, Rgb);
        const QByteArray signature = picture.left(8);
        const QByteArray header = picture.mid(8, 25);
        const QByteArray data = picture.mid(33, picture.size() - 45);
        const QByteArray end = picture.right(12);
        // A length the file does not hold: the decoder holds that many bytes, then fails at
        // the end of the file.
        QByteArray text = Compressed("zTXt", Deflated(QByteArray(100000, 'a')));
        text.replace(0, 4, QByteArray("\x00\x10\x00\x00", 4));
        QTest::newRow("a text longer than the file") << Inserted(picture, text) << false;
        text.replace(0, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
        QTest::newRow("a length past the format's") << Inserted(picture, text) << false;
        // Found by the media fuzz target: 1.5 GB held for a file of 80 bytes.
        const QByteArray declared = QByteArray("\x5C\x00\x81\x3EtEXt", 8) + "k";
        QTest::newRow("a text declaring 1.5 GB at the end of the file")
            << picture.chopped(12) + declared << false;
        QTest::newRow("no end chunk") << picture.chopped(12) << false;
        // The reader makes up the end chunk's missing check.
        QTest::newRow("the end chunk without its check") << picture.chopped(4) << true;
        QTest::newRow("no header") << signature + data + end << false;
        QTest::newRow("the picture's data before the header")
            << signature + data + header + end << false;
        QTest::newRow("a header of 14 bytes")
            << signature + Chunk("IHDR", header.mid(8, 13) + '\0') + data + end << false;
        QTest::newRow("a picture 2,000,000 wide") << signature
                + Chunk("IHDR", QByteArray("\x00\x1E\x84\x80", 4) + header.mid(12, 9)) + data
                + end << false;
        // A chunk the decoder does not know may come first.
        QTest::newRow("an unknown chunk before the header")
            << signature + Chunk("abCd", "xyz") + header + data + end << true;
        QTest::newRow("a second header") << Inserted(picture, header) << false;
    }

    // A file whose chunks the walk cannot follow to their end is refused as soon as it is
    // looked at, before the reader holds anything of it; one the decoder takes is read.
    void brokenChunks()
    {
        QFETCH(QByteArray, png);
        QFETCH(bool, readable);
        const QString file = WriteBytes(QStringLiteral("broken.gif"), png);
        const CHeapMeter heap;
        const MediaSource::Status status = MediaSource::ReadPicture(file, kMatrix).status;
        QCOMPARE(status == MediaSource::Read, readable);
        if (CHeapMeter::Available())
            QVERIFY2(heap.PeakBytes() < (qint64(1) << 24),
                qPrintable(QStringLiteral("%1 bytes held").arg(heap.PeakBytes())));
        QVERIFY(!MediaSource::CheapToRead(file) || readable || status == MediaSource::Unreadable);
        QVERIFY(MediaSource::DecodeCost(file) >= 0);
    }

    // A file cut short anywhere, a chunk's length and type included, is refused as soon as it
    // is looked at, on any thread, unless it keeps its end chunk's type (the reader makes up
    // the rest): it is read then. Its walk never reads a byte it does not have (the sanitizers
    // watch).
    void cutShortAnywhere()
    {
        QByteArray whole = Inserted(FlatPicture(8, 8, 16, Rgba, true),
            Compressed("zTXt", Deflated(QByteArray(1000, 'a'))) + Compressed("iTXt", "x"));
        whole = Inserted(whole, Chunk("tEXt", QByteArray("Comment\0after", 13)), true);
        for (int size = 0; size <= whole.size(); ++size) {
            const QString file = WriteBytes(QStringLiteral("cut.gif"), whole.left(size));
            const bool ended = size >= whole.size() - 4;
            QVERIFY(MediaSource::DecodeCost(file) >= 0);
            QVERIFY(MediaSource::CheapToRead(file));
            const MediaSource::CFrames read = MediaSource::ReadPicture(file, kMatrix);
            QVERIFY2(read.status == (ended ? MediaSource::Read : MediaSource::Unreadable),
                qPrintable(QString("cut at %1 of %2").arg(size).arg(whole.size())));
            QCOMPARE(read.frames.size(), qsizetype(ended ? 1 : 0));
        }
    }
};

BV_TEST_MAIN(TestPngChunks)

}

#include "tst_pngchunks.moc"
