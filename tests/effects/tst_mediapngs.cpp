// PNGs that cost far more than their size says, in the media and GIF editors on a 16 x 8
// matrix, under a PNG's name or a GIF's: a picture whose texts inflate to many megabytes is
// refused with the decoding bound's notice, the window answering and nothing of the texts
// held, also as thumbnails of the GIF editor's folder; a picture of 16 bits a channel,
// interlaced, is decoded on a worker, while a plain one of the same size is still read at once.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/eventgap.h"
#include "common/heapmeter.h"
#include "common/scripteddialogs.h"
#include "common/testfiles.h"
#include "effects/gifeffectstab.h"
#include "effects/gifeffectwnd.h"
#include "effects/gifplayer.h"
#include "effects/mediaeffectwnd.h"
#include "effects/mediasource.h"
#include "effects/readingpool.h"
#include "framesonwindow.h"
#include "matrixpane.h"
#include "pngheaders.h"

#include <QAction>
#include <QScopeGuard>

namespace MediaPngsTest {

using namespace PngHeaders;
using MatrixPane::CMatrixShow;

// A 1 x 1 picture of 62 KB whose eight texts inflate to 7.9 MB each.
QByteArray TextBomb()
{
    const QByteArray text = Compressed("zTXt", Deflated(QByteArray(7900000, 'a')));
    return Inserted(FlatPicture(1, 1, 8, Rgb), text.repeated(8));
}

// Which editor opens the file: the media editor's Open, or a GIF editor's choice.
enum Editor { Media, Gif };

// Opens the file in the editor as the user would, on a matrix of its own; done() once the
// editor has what it reads.
struct COpened
{
    COpened(Editor editor, const QString& file)
    {
        if (editor == Media) {
            auto* media = show.Open<CMediaEffectWnd>(CEffect::MatrixMedia);
            dialogs.fileNames.enqueue(file);
            media->OpenAction()->trigger();
            pending = [media] { return media->NeedsCompute(); };
        } else {
            auto* gif = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
            gif->OnSelChanged(file);
            pending = [gif] { return gif->NeedsCompute(); };
        }
    }
    bool Done()
    {
        return QTest::qWaitFor([this] { return !pending(); }, 60000);
    }

    CScriptedDialogs dialogs;
    CMatrixShow show;
    std::function<bool()> pending;
};

}

Q_DECLARE_METATYPE(MediaPngsTest::Editor)

namespace MediaPngsTest {

class TestMediaPngs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetResourcePrefix(QStringLiteral(":/BVProject/Resources/"));
        SetLanguage(LangEnglish);
        CGifEffectWnd::SetEffectsFolder(
            QDir::current().absoluteFilePath(QStringLiteral("Effects")));
    }
    void cleanupTestCase() { CGifEffectWnd::SetEffectsFolder(QString()); }

    void textBombIsRefused_data()
    {
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<QString>("name");
        QTest::newRow("media editor, named .png") << Media << "text.png";
        QTest::newRow("media editor, named .gif") << Media << "text.gif";
        QTest::newRow("GIF editor") << Gif << "text.gif";
    }

    // Opened in either editor, the file is refused as costing past the decoding bound, the
    // window answering; the texts are never inflated whole nor held.
    void textBombIsRefused()
    {
        QFETCH(Editor, editor);
        QFETCH(QString, name);
        const QString file = BVTest::WriteBytes(name, TextBomb());
        const CEventGap gap;
        const CHeapMeter heap;
        COpened opened(editor, file);
        QVERIFY(opened.Done());
        QVERIFY2(gap.LongestMs() < CEventGap::AnswerBoundMs,
            qPrintable(QStringLiteral("the window stood still for %1 ms").arg(gap.LongestMs())));
        if (CHeapMeter::Available())
            QVERIFY2(heap.PeakBytes() < (qint64(1) << 24),
                qPrintable(QStringLiteral("%1 bytes held").arg(heap.PeakBytes())));
        QCOMPARE(opened.show.window.Generator().FrameCount(), 0);
        QCOMPARE(opened.dialogs.messages.size(), 1);
        const QString& said = opened.dialogs.messages[0];
        QVERIFY2(said.contains(name) && said.contains("134 million pixels"), qPrintable(said));
    }

    // Four such files among the GIF editor's thumbnails hold nothing of their texts and show
    // no frame; the window answers while they are read.
    void textBombsAsThumbnails()
    {
        const QString others = CGifEffectWnd::EffectsFolder() + QStringLiteral("/Others");
        QDir().mkpath(others);
        const auto remove = qScopeGuard([&] { QDir(others).removeRecursively(); });
        for (int i = 0; i < 4; ++i)
            BVTest::WriteBytes(QStringLiteral("Effects/Others/Text%1.gif").arg(i), TextBomb());
        const CEventGap gap;
        const CHeapMeter heap;
        CMatrixShow show;
        auto* editor = show.Open<CGifEffectWnd>(CEffect::MatrixGif);
        const QList<CGifViewerCtrl*> thumbnails = editor->Tab(2)->Grid()->Viewers();
        QCOMPARE(thumbnails.size(), 4);
        const auto reading = [&thumbnails] {
            return std::any_of(thumbnails.begin(), thumbnails.end(),
                [](const CGifViewerCtrl* thumbnail) { return thumbnail->Player()->Reading(); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(!reading(), 60000);
        QVERIFY2(gap.LongestMs() < CEventGap::AnswerBoundMs,
            qPrintable(QStringLiteral("the window stood still for %1 ms").arg(gap.LongestMs())));
        if (CHeapMeter::Available())
            QVERIFY2(heap.PeakBytes() < (qint64(1) << 24),
                qPrintable(QStringLiteral("%1 bytes held").arg(heap.PeakBytes())));
        for (const CGifViewerCtrl* thumbnail : thumbnails)
            QCOMPARE(thumbnail->Player()->FrameCount(), 0);
    }

    void deepPictures_data()
    {
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<bool>("atOnce"); // read on the window's thread
        // 1448 x 1448: the largest square read at once at 8 bits a channel, in one pass.
        const QByteArray deep = FlatPicture(1448, 1448, 16, Rgba, true);
        const QByteArray plain = FlatPicture(1448, 1448, 8, Rgba);
        QTest::newRow("GIF editor, 16 bits a channel, interlaced") << Gif << deep << false;
        QTest::newRow("media editor, 16 bits a channel, interlaced") << Media << deep << false;
        QTest::newRow("GIF editor, 8 bits a channel") << Gif << plain << true;
        QTest::newRow("media editor, 8 bits a channel") << Media << plain << true;
    }

    // A picture of 16 bits a channel, interlaced, under a GIF's name is decoded on a worker,
    // not on the window's thread; a plain one of the same size still is read there at once.
    // Both play.
    void deepPictures()
    {
        QFETCH(Editor, editor);
        QFETCH(QByteArray, png);
        QFETCH(bool, atOnce);
        const QString file = BVTest::WriteBytes(QStringLiteral("picture.gif"), png);
        const CFramesOnWindow onWindow;
        const CEventGap gap;
        COpened opened(editor, file);
        QCOMPARE(!opened.pending(), atOnce);
        QVERIFY(opened.Done());
        QVERIFY2(gap.LongestMs() < CEventGap::AnswerBoundMs,
            qPrintable(QStringLiteral("the window stood still for %1 ms").arg(gap.LongestMs())));
        ReadingPool::Instance().waitForDone();
        QCOMPARE(onWindow.frames.load(), atOnce ? 1 : 0);
        QCOMPARE(opened.show.window.Generator().FrameCount(), 1);
        QVERIFY2(opened.dialogs.messages.isEmpty(), qPrintable(opened.dialogs.messages.join("; ")));
    }
};

BV_TEST_MAIN(TestMediaPngs)

}

#include "tst_mediapngs.moc"
