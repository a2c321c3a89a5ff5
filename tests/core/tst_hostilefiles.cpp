// Project files made to hurt the reader: each is refused (or read) quickly, within memory
// that the file's size bounds, with a message that says why, and the open show stays.

#include "common/bvtest.h"
#include "common/heapmeter.h"
#include "core/projectxml.h"
#include "core/scene.h"
#include "docfixtures.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <sys/stat.h>
#include <unistd.h>

using namespace DocFixtures;

namespace {

// What a refusal may take at most: the files below once took minutes and gigabytes.
constexpr qint64 RefusalMs = 10000;
constexpr qint64 RefusalHeapBytes = qint64(64) << 20;

QByteArray Shifted(const QByteArray& xml)
{
    QByteArray bytes = xml;
    for (char& byte : bytes)
        byte = char(quint8(byte) + 4);
    return bytes;
}

QByteArray Hex(const QString& xml)
{
    QByteArray utf16("\xff\xfe", 2);
    utf16.append(reinterpret_cast<const char*>(xml.utf16()), xml.size() * 2);
    return utf16.toHex();
}

// A document whose DOCTYPE hides end tags in an entity's value from a count that does not
// read it as the parser does, before a nesting that would overflow the stack.
QByteArray DoctypeHidingEndTags()
{
    constexpr int Levels = 200000;
    return Shifted("<!DOCTYPE BVFile [<!ENTITY e \"" + QByteArray("</a>").repeated(Levels)
        + "\">]><BVFile Version=\"1.0\">" + QByteArray("<a>").repeated(Levels) + "</BVFile>");
}

// One entity of 4,000 characters used a million times: 4 GB once expanded.
QByteArray EntityUsedAMillionTimes()
{
    return Hex("<!DOCTYPE BVFile [<!ENTITY e \"" + QString(4000, QLatin1Char('x'))
        + "\">]><BVFile Version=\"1.0\"><BVParams BVSceneImageBack=\""
        + QStringLiteral("&e;").repeated(1000000) + "\"/></BVFile>");
}

// The nesting written in UTF-7, in which no markup byte is what it stands for.
QByteArray Utf7Nesting()
{
    return Shifted("<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-BVFile+AD4-"
        + QByteArray("+ADw-a+AD4-").repeated(200000));
}

// A hundred thousand attributes on one element: each checked against all before it.
QByteArray ManyAttributes()
{
    QString attributes;
    for (int i = 0; i < 100000; ++i)
        attributes += QStringLiteral(" a%1=\"1\"").arg(i);
    return Hex("<BVFile Version=\"1.0\"><BVParams" + attributes + "/></BVFile>");
}

// Empty scenes up to the old coding's size limit: a few hundred bytes each once read.
QByteArray SixMillionEmptyScenes()
{
    return Shifted("<BVFile Version=\"1.0\"><BVParams/><BVScenes>"
        + QByteArray("<BVScene/>").repeated(6300000) + "</BVScenes></BVFile>");
}

QByteArray PlainNesting()
{
    return Shifted("<BVFile>" + QByteArray("<a>").repeated(300000));
}

void BuildShow(CProjectDoc& doc)
{
    CProjectProfile* par = AddProfile(doc, QStringLiteral("D R G B"));
    CPatchFixture* fixture = Patch(doc, par, 0, 0, 1);
    AddScene(doc, QStringLiteral("Intro"), false, { fixture }, { 128, 1, 2, 3 });
}

void WriteFile(const QString& name, const QByteArray& content)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(name));
}

// How a row's file is made.
enum class EKind { Bytes, Fifo, Folder, Sparse, Unreadable };

} // namespace

Q_DECLARE_METATYPE(EKind)

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CHeapMeter start; } // installs the counting early

    void refusedFastWithTheShowKept_data()
    {
        QTest::addColumn<EKind>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("size"); // of a sparse file
        const QString doctype
            = QStringLiteral("The file is not a VX file: it holds a document type declaration.");
        const QString nested
            = QStringLiteral("The file is damaged: its elements are nested more than 1000 deep.");
        QTest::newRow("DOCTYPE hiding end tags")
            << EKind::Bytes << DoctypeHidingEndTags() << doctype << qint64(0);
        QTest::newRow("entity used a million times")
            << EKind::Bytes << EntityUsedAMillionTimes() << doctype << qint64(0);
        QTest::newRow("UTF-7") << EKind::Bytes << Utf7Nesting()
                               << QStringLiteral("The file is not a VX file: it is written in "
                                                 "the encoding UTF-7.")
                               << qint64(0);
        QTest::newRow("nesting") << EKind::Bytes << PlainNesting() << nested << qint64(0);
        QTest::newRow("100,000 attributes")
            << EKind::Bytes << ManyAttributes()
            << QStringLiteral("The file is damaged: an element holds more than 256 attributes.")
            << qint64(0);
        QTest::newRow("6.3 million empty scenes")
            << EKind::Bytes << SixMillionEmptyScenes()
            << QStringLiteral("The file is too large to be read: it holds more than 3000000 "
                              "elements.")
            << qint64(0);
        QTest::newRow("profile") << EKind::Bytes
                                 << Hex("<BVFile Version=\"1.0\"><BVProfile><BVProperties/>"
                                        "</BVProfile></BVFile>")
                                 << QStringLiteral("The file is not a show but a fixture profile.")
                                 << qint64(0);
        QTest::newRow("empty tree")
            << EKind::Bytes << Hex("<BVFile Version=\"1.0\"/>")
            << QStringLiteral("The file is not a show: it holds none of a show's parts.")
            << qint64(0);
        QTest::newRow("0 bytes") << EKind::Bytes << QByteArray()
                                 << QStringLiteral("Parse error at line 1, column 0:") << qint64(0);
        QTest::newRow("FIFO") << EKind::Fifo << QByteArray()
                              << QStringLiteral("It is not a regular file but a pipe or a device.")
                              << qint64(0);
        QTest::newRow("folder") << EKind::Folder << QByteArray()
                                << QStringLiteral("It is a folder, not a file.") << qint64(0);
        QTest::newRow("3 GB") << EKind::Sparse << QByteArray("fffe")
                              << QStringLiteral("The file is too large to be read: 3072.0 MB, "
                                                "where at most 256 MB are expected.")
                              << (qint64(3) << 30);
        // The old coding holds four times as much per byte.
        QTest::newRow("100 MB in the old coding")
            << EKind::Sparse << QByteArray("@")
            << QStringLiteral("The file is too large to be read: 100.0 MB, where at most 64 MB "
                              "are expected.")
            << (qint64(100) << 20);
        QTest::newRow("unreadable") << EKind::Unreadable << Hex("<BVFile><BVParams/></BVFile>")
                                    << QStringLiteral("The file cannot be read: ") << qint64(0);
    }
    void refusedFastWithTheShowKept()
    {
        QFETCH(EKind, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(qint64, size);
        const QString name = QStringLiteral("%1.vx1").arg(QTest::currentDataTag());
        switch (kind) {
        case EKind::Bytes:
        case EKind::Unreadable:
            WriteFile(name, content);
            break;
        case EKind::Fifo:
            QCOMPARE(::mkfifo(qPrintable(name), 0600), 0);
            break;
        case EKind::Folder:
            QVERIFY(QDir().mkdir(name));
            break;
        case EKind::Sparse: {
            WriteFile(name, content);
            QFile file(name);
            QVERIFY(file.resize(size));
            break;
        }
        }
        if (kind == EKind::Unreadable) {
            if (::geteuid() == 0)
                QSKIP("every file is readable to root");
            QVERIFY(QFile(name).setPermissions(QFileDevice::WriteOwner));
        }

        CProjectDoc doc;
        BuildShow(doc);
        const QByteArray before = Saved(doc);
        QElapsedTimer timer;
        timer.start();
        CHeapMeter meter;
        QString error;
        QVERIFY(!doc.Load(name, &error));
        QVERIFY2(timer.elapsed() < RefusalMs, qPrintable(QString::number(timer.elapsed())));
        if (CHeapMeter::Available()) {
            QVERIFY2(meter.PeakBytes() < RefusalHeapBytes + 2 * content.size(),
                qPrintable(QString::number(meter.PeakBytes())));
        }
        QVERIFY2(error.startsWith(message), qPrintable(error));
        QCOMPARE(Saved(doc), before);
    }

    // Scenes by the hundred thousand are a valid file; what they take stays within a bound of the
    // file's size, since a scene without steps holds no levels.
    void emptyScenesTakeMemoryByTheirSize()
    {
        constexpr int Scenes = 200000;
        const QByteArray file = Shifted("<BVFile Version=\"1.0\"><BVScenes>"
            + QByteArray("<BVScene/>").repeated(Scenes) + "</BVScenes></BVFile>");
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        CProjectDoc doc;
        QElapsedTimer timer;
        timer.start();
        CHeapMeter meter;
        QString error;
        QVERIFY2(doc.Load(&buffer, CXmlFile::CodingByContent, &error), qPrintable(error));
        qInfo("%d scenes from %.1f MB: %lld ms, heap peak %.0f MB", int(doc.scenes().size()),
            file.size() / 1e6, timer.elapsed(), meter.PeakBytes() / 1e6);
        QCOMPARE(doc.scenes().size(), Scenes);
        QVERIFY(!doc.scenes().last()->Activation().IsAllocated());
        if (CHeapMeter::Available())
            QVERIFY2(meter.PeakBytes() < 100 * file.size(),
                qPrintable(QString::number(meter.PeakBytes())));
    }

    // Half a million steps in one scene are a valid file too, read without building a tree
    // of them first: what the reading takes stays within a bound of the file's size.
    void halfAMillionStepsOpenByTheirSize()
    {
        constexpr int Steps = 500000;
        const QByteArray file = Shifted("<BVFile Version=\"1.0\"><BVScenes><BVScene><BVSteps>"
            + QByteArray("<BVStep/>").repeated(Steps) + "</BVSteps></BVScene></BVScenes></BVFile>");
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        CProjectDoc doc;
        QElapsedTimer timer;
        timer.start();
        CHeapMeter meter;
        QString error;
        QVERIFY2(doc.Load(&buffer, CXmlFile::CodingByContent, &error), qPrintable(error));
        qInfo("%d steps from %.1f MB: %lld ms, heap peak %.0f MB",
            int(doc.scenes().value(0) ? doc.scenes()[0]->Steps().size() : 0), file.size() / 1e6,
            timer.elapsed(), meter.PeakBytes() / 1e6);
        QCOMPARE(doc.scenes().size(), 1);
        QCOMPARE(doc.scenes()[0]->Steps().size(), Steps);
        if (CHeapMeter::Available())
            QVERIFY2(meter.PeakBytes() < 100 * file.size(),
                qPrintable(QString::number(meter.PeakBytes())));
    }
};

BV_TEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
