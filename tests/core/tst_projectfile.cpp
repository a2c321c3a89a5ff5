/*
 * Tests how a show document is saved to and loaded from its XML project file, in the hex, shift
 * and plain codings. Small builders wrap XML fragments into a whole file, the document loads it,
 * and the result is judged in one of three ways: as a one-line text, as a parsed XML tree, or by
 * saving again and comparing bytes. Tests with many cases take their rows from the slot of the
 * same name ending in _data. Files are written under relative names, several of them shared
 * between tests, so the tests need a writable working directory and cannot run side by side in
 * one.
 */
#include "common/bvtest.h"
#include "common/disklimit.h"
#include "core/matrix.h"
#include "core/projectloader.h"
#include "core/projectxml.h"
#include "docfixtures.h"
#include "richshow.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QThread>

using namespace DocFixtures;

namespace {

// Gives the tests the written XML as a tree, so they can look at single elements and attributes.
// If the saved text did not parse, the document would stay empty, its root would be a null
// element, and comparisons with non-empty expected values would fail rather than crash.
QDomDocument Tree(CProjectDoc& doc)
{
    QDomDocument document;
    document.setContent(Saved(doc, CXmlFile::CodingPlain));
    return document;
}

QByteArray ProjectFile(const QString& body)
{
    return QStringLiteral("<BVFile Version=\"1.0\">%1</BVFile>").arg(body).toUtf8();
}

// Loads readable XML directly, so a test can state its input without encoding it first. The buffer
// works on a local copy because QBuffer needs a pointer to a modifiable array, and that array has
// to live until Load returns. Reading is finished by then, so nothing refers to the copy
// afterwards.
bool LoadPlain(CProjectDoc& doc, const QByteArray& xml, QString* error = nullptr)
{
    QByteArray bytes = xml;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return doc.Load(&buffer, CXmlFile::CodingPlain, error);
}

// Levels come out as decimal numbers without padding, so a buffer holding 007 and 000 shows as
// 7,0. The number of values is the number of channels the record holds, which lets a test see a
// buffer cut or filled up to the fixture's size.
QString Levels(const CStepFixture* record)
{
    QStringList values;
    for (quint8 value : record->Values())
        values << QString::number(value);
    return values.join(QLatin1Char(','));
}

// What a reader test looks at, in one line: fixtures as id@universe.address (m: matrix id),
// matrices, cells, and each scene's steps with their records as id=levels.
QString Describe(const CProjectDoc& doc)
{
    // The patched part is present even when empty, as "patched[]", while detached fixtures,
    // matrices and cells appear only if there are some. Expected strings in the tests depend on
    // this and on the order of the parts.
    QStringList parts;
    auto fixtures = [](const QList<CPatchFixture*>& list) {
        QStringList out;
        for (const CPatchFixture* f : list) {
            out << QStringLiteral("%1@%2.%3%4")
                       .arg(f->Identifier())
                       .arg(f->Universe())
                       .arg(f->Address())
                       .arg(f->MatrixId() >= 0 ? QStringLiteral("m%1").arg(f->MatrixId())
                                               : QString());
        }
        return out.join(QLatin1Char(' '));
    };
    parts << QStringLiteral("patched[%1]").arg(fixtures(doc.patched()));
    if (!doc.detached().isEmpty())
        parts << QStringLiteral("detached[%1]").arg(fixtures(doc.detached()));
    for (const CMatrix* m : doc.matrices())
        parts << QStringLiteral("matrix%1:%2x%3/%4")
                     .arg(m->Identifier())
                     .arg(m->Columns())
                     .arg(m->Rows())
                     .arg(m->Members().size());
    for (const CPatchFixture* cell : doc.patchCells())
        parts << QStringLiteral("cell%1.%2").arg(cell->Universe()).arg(cell->Address());
    // Scenes come before programs here whatever their order in the file was, so an expected string
    // does not reveal which section was read first.
    for (const CScene* scene : doc.scenes() + doc.programs()) {
        QStringList steps;
        for (const CStep* step : scene->Steps()) {
            QStringList records;
            for (const CStepFixture* record : step->Records())
                records << QStringLiteral("%1=%2")
                               .arg(record->Fixture()->Identifier())
                               .arg(Levels(record));
            // A step without records still shows its times, as in 0/1000{}, so a step that was
            // lost can be told from one that is merely empty.
            steps << QStringLiteral("%1/%2{%3}")
                         .arg(step->Fade())
                         .arg(step->Hold())
                         .arg(records.join(QLatin1Char(' ')));
        }
        // The three texts go into one arg call, which fills all places in a single pass. With
        // chained calls a percent sign and digit in a scene's name would be taken for a further
        // place to fill.
        parts << QStringLiteral("%1%2:%3").arg(scene->Name(),
            scene->JumpTarget() ? QStringLiteral(">") + scene->JumpTarget()->Name() : QString(),
            steps.join(QLatin1Char(' ')));
    }
    return parts.join(QLatin1String("; "));
}

// A profile of one mode with two channels. The expected levels in the reader tests rest on that
// width: each fixture that uses it has exactly two values in a step record.
const QString ParProfile = QStringLiteral("<BVProfile><BVProperties BVFixtPath=\"Par.vxp\"/>"
                                          "<BVModes><BVMode><BVChannel BVChannelType=\"7\"/>"
                                          "<BVChannel BVChannelType=\"25\"/></BVMode></BVModes>"
                                          "</BVProfile>");

// Builds a patch section with a single fixture group. The library text must contain one %1, which
// receives the profile; a caller passes a library of its own to give it a matrix id or a grid. The
// section's root differs from that of detached fixtures, which are written out by hand where they
// are needed.
QString Patch(const QString& fixtures,
    const QString& library = QStringLiteral("<BVLibrary BVMatrixId=\"-1\">%1</BVLibrary>"))
{
    return QStringLiteral("<BVPatch><BVFixtures>%1%2</BVFixtures></BVPatch>")
        .arg(library.arg(ParProfile), fixtures);
}

// Puts the given records into a single step of a scene S with fade 0 and wait 1000, which is why
// expected strings built on it contain "S:0/1000{...}".
QString OneStep(const QString& records)
{
    return QStringLiteral("<BVScenes><BVScene BVName=\"S\"><BVSteps><BVStep BVFade=\"0\" "
                          "BVWait=\"1000\"><BVStepFixts>%1</BVStepFixts></BVStep></BVSteps>"
                          "</BVScene></BVScenes>")
        .arg(records);
}

// The main window, in stand-alone mode or not.
class CShowHost : public CRecordingHost
{
public:
    // The answer is a plain member, so a test can set the mode before it saves and needs no real
    // window.
    bool InStandAloneMode() const override { return standAlone; }
    bool standAlone = false;
};

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a _data slot before its
// partner, once for all rows. A new test with rows needs both slots, with the same column names
// and types that its QFETCH lines ask for.
class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void savedShowReopensToTheSameBytes();
    void oldFormReadsAsTheSameShow();
    void bothCodingsOpenUnderEverySuffix_data();
    void bothCodingsOpenUnderEverySuffix();
    void showContentSurvivesTheRoundTrip();
    void emptyDocumentWritesParametersOnly();
    void writerAsksTheWindows_data();
    void writerAsksTheWindows();
    void fixturesAreGroupedByProfileObject_data();
    void fixturesAreGroupedByProfileObject();
    void programsKeepEveryDrivenUniverse();
    void readerKeepsTheSoundRest_data();
    void readerKeepsTheSoundRest();
    void readerTakesOptionalFields();
    void failedOpenLeavesTheShow_data();
    void failedOpenLeavesTheShow();
    void cancelledReadingStopsAndLeavesTheShow();
    void showReadOnAnotherThreadIsTheSame();
    void failedSaveReportsAndKeepsTheFile();
    void fullDiskSaysWhyAndLeavesNothing();
    void dayFlagsGoWithTheStart_data();
    void dayFlagsGoWithTheStart();
    void dayFlagsAnywhereStillRead();
    void richShowKeepsItsBytes();
};

// Saves, loads and saves again, then compares the two files byte by byte. A value that is written
// but not read back, or read back changed, makes the second file differ. A value the writer leaves
// out both times would go unnoticed here, which is why the test of the show's content looks at the
// values themselves.
void TestProjectFile::savedShowReopensToTheSameBytes()
{
    CProjectDoc doc;
    BuildRichShow(doc);
    QVERIFY(doc.Save(QStringLiteral("show.vx1")));
    QFile first(QStringLiteral("show.vx1"));
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    // The default coding writes each byte as two hex digits in lower case, so the two leading
    // bytes FF and FE appear as four characters.
    QVERIFY(bytes.startsWith("fffe"));

    CProjectDoc reopened;
    QString error;
    QVERIFY2(reopened.Load(QStringLiteral("show.vx1"), &error), qPrintable(error));
    QVERIFY(reopened.Save(QStringLiteral("again.vx1")));
    QFile second(QStringLiteral("again.vx1"));
    QVERIFY(second.open(QIODevice::ReadOnly));
    QCOMPARE(second.readAll(), bytes);
}

// The same show is written in the shift coding and loaded by name, without telling Load which
// coding it is. Both sides are then saved in the default coding, so the comparison concerns the
// content and not the form it was stored in.
void TestProjectFile::oldFormReadsAsTheSameShow()
{
    CProjectDoc doc;
    BuildRichShow(doc);
    const QByteArray current = Saved(doc);
    QFile old(QStringLiteral("show.bvs"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(Saved(doc, CXmlFile::CodingShift));
    old.close();

    CProjectDoc reopened;
    QString error;
    QVERIFY2(reopened.Load(QStringLiteral("show.bvs"), &error), qPrintable(error));
    QCOMPARE(Saved(reopened), current);
}

// The coding is read from the file's first bytes; the suffix only proposes names, so a show
// saved under an old suffix, or an old show renamed, still opens.
void TestProjectFile::bothCodingsOpenUnderEverySuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("coding");
    // Seven suffixes times two codings make fourteen rows. The empty suffix gives the name "show"
    // with no dot, and BVS beside bvs checks that upper case makes no difference.
    for (const QString suffix : { "vx1", "bvs", "BVS", "bvp", "vxp", "txt", "" }) {
        const QString name = suffix.isEmpty() ? QStringLiteral("show") : "show." + suffix;
        QTest::addRow("hex as %s", qPrintable(name)) << name << int(CXmlFile::CodingHex);
        QTest::addRow("old as %s", qPrintable(name)) << name << int(CXmlFile::CodingShift);
    }
    // The coding -1 is no real coding but a mark for the test, which then puts white space in
    // front of the hex text. Detection has to get past it before it looks at the first digits.
    QTest::newRow("hex after white space") << "spaced.vx1" << -1;
}

void TestProjectFile::bothCodingsOpenUnderEverySuffix()
{
    QFETCH(QString, name);
    QFETCH(int, coding);
    CProjectDoc doc;
    BuildRichShow(doc);
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three characters go in front, an odd number, so a reader that paired up hex digits without
    // dropping them first would be off by half a byte.
    file.write(coding < 0 ? "\r\n " + Saved(doc) : Saved(doc, coding));
    file.close();
    CProjectDoc reopened;
    QString error;
    QVERIFY2(reopened.Load(name, &error), qPrintable(error));
    QCOMPARE(Saved(reopened), Saved(doc));
}

// Compares values, after loading from memory, with those of the original document or with the
// constants the rich show is known to contain. It complements the byte comparison, which cannot
// see what the writer omits.
void TestProjectFile::showContentSurvivesTheRoundTrip()
{
    CProjectDoc doc;
    BuildRichShow(doc);
    QBuffer buffer;
    buffer.setData(Saved(doc));
    buffer.open(QIODevice::ReadOnly);
    CProjectDoc reopened;
    CRecordingHost host;
    reopened.SetHost(&host);
    QVERIFY(reopened.Load(&buffer, CXmlFile::CodingHex));
    // The host is set before loading and must be told exactly once, with a full refresh. Separate
    // notices for each fixture or scene added while reading would make this list longer.
    QCOMPARE(host.calls, QStringList { QStringLiteral("all") });

    QCOMPARE(Describe(reopened), Describe(doc));
    // One project profile per library element: par, fork, spot, two matrices, the detached.
    QCOMPARE(reopened.profiles().size(), 6);
    // Fixture 2 must keep its own two-channel profile. Sharing the profile of another library
    // element would give it a different channel count.
    const CPatchFixture* forked = reopened.FindFixtureById(2);
    QVERIFY(forked && forked->Profile()->ChannelCount() == 2);
    QCOMPARE(reopened.FindFixtureById(4)->Profile()->ChannelCount(), 8);
    QCOMPARE(reopened.FindFixtureById(4)->Profile()->PanTilt16Bit(), true);
    QCOMPARE(reopened.inversions().size(), 1);
    QVERIFY(reopened.inversionPresent());
    QCOMPARE(reopened.matrices()[1]->Members().size(), 3);
    QCOMPARE(reopened.matrices()[1]->Profile()->Beams().size(), size_t(2));
    QCOMPARE(reopened.detached().first()->Identifier(), -2);
    QVERIFY(reopened.active()[3]); // the patch cell's universe

    const CScene* opening = reopened.scenes()[0];
    QCOMPARE(opening->ShortcutText(), QStringLiteral("F5"));
    QCOMPARE(opening->MidiTriggerString(), QStringLiteral("1|0|60|0|127"));
    // The target is compared by pointer with the reopened document's own scene, so the jump has to
    // be resolved inside the new document. Its name alone would not prove that.
    QCOMPARE(opening->JumpTarget(), reopened.scenes()[2]);
    QCOMPARE(opening->TotalTime(), doc.scenes()[0]->TotalTime());
    const CSaTrigger& sa = opening->SaTrigger();
    QCOMPARE(sa.startDate, QDate(2026, 12, 31));
    QCOMPARE(sa.endTime, QTime(23, 59));
    QCOMPARE(sa.repeatTime, QTime(1, 30));
    // One day that is set and one that is not are both checked, so a reader that sets or clears
    // the whole week fails on one of them.
    QVERIFY(sa.repeat && sa.startSet && sa.endSet && sa.days[6] && !sa.days[3]);
    QCOMPARE(sa.dmxInLevel, quint8(200));
    QVERIFY(!reopened.scenes()[2]->SaTrigger().endSet);
    QVERIFY(reopened.scenes()[1]->AutoJump() && reopened.scenes()[1]->InMemory());
    QCOMPARE(reopened.defaultStartScene(), reopened.scenes()[1]);
    QCOMPARE(reopened.dmxConfig(), doc.dmxConfig());
    QCOMPARE(reopened.viewSettings().background, QColor(10, 20, 30));
    QCOMPARE(reopened.viewSettings().sceneWidth, 1600.0f);
    QCOMPARE(reopened.programs()[0]->Activation(), doc.programs()[0]->Activation());
}

// A document with nothing in it writes no empty patch or scene sections, only the parameters,
// while the root still carries the version that the reader insists on.
void TestProjectFile::emptyDocumentWritesParametersOnly()
{
    CProjectDoc doc;
    const QDomElement root = Tree(doc).documentElement();
    QStringList children;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children << e.tagName();
    QCOMPARE(children, QStringList { QStringLiteral("BVParams") });
    QCOMPARE(root.attribute(QStringLiteral("Version")), QStringLiteral("1.0"));
}

void TestProjectFile::writerAsksTheWindows_data()
{
    QTest::addColumn<bool>("standAlone");
    QTest::addColumn<QString>("width");
    QTest::newRow("editing") << false << "640";
    QTest::newRow("stand-alone") << true << "0";
}

// While editing, the view settings come from the host at the moment of saving, so its width of 640
// lands in the file. In stand-alone mode the host is not asked and the document's own width, here
// 0, is written.
void TestProjectFile::writerAsksTheWindows()
{
    QFETCH(bool, standAlone);
    QFETCH(QString, width);
    CProjectDoc doc;
    CShowHost host;
    host.standAlone = standAlone;
    host.viewSettings.sceneWidth = 640;
    doc.SetHost(&host);
    const QDomElement params = Tree(doc).documentElement().firstChildElement("BVParams");
    QCOMPARE(params.attribute("BVSceneRectX"), width);
    // Checks the call itself as well as the value, so that a host asked in stand-alone mode is
    // noticed even if its answer is then ignored.
    QCOMPARE(host.calls.contains("settings"), !standAlone);
}

void TestProjectFile::fixturesAreGroupedByProfileObject_data()
{
    // Each fixture: profile letter (a, b: one path and mode; c: another), matrix id.
    QTest::addColumn<QString>("fixtures");
    QTest::addColumn<QString>("matrices");
    // Expected groups in file order, each as the library's matrix id, a colon and its fixture ids.
    // For "a a b a" fixtures 1, 2 and 4 share profile a and form one group although 3 stands
    // between them, giving "-1:1,2,4 -1:3".
    QTest::addColumn<QString>("groups");
    QTest::newRow("one profile around another") << "a a b a"
                                                << ""
                                                << "-1:1,2,4 -1:3";
    // Both profiles have the same path, yet they are separate objects with different channels.
    // Grouping by path would merge the four fixtures and give two of them the wrong profile when
    // read back.
    QTest::newRow("two profiles of one path and mode") << "a b a b"
                                                       << ""
                                                       << "-1:1,3 -1:2,4";
    QTest::newRow("two matrices of one profile") << "c0 c0 c1 a"
                                                 << "c0 c1"
                                                 << "0:1,2 1:3 -1:4";
    // Matrices 5 and 7 do not exist in the document, so their fixtures are written as plain ones
    // under -1 and share a group with fixture 2.
    QTest::newRow("a matrix that is gone") << "a5 a a7"
                                           << ""
                                           << "-1:1,2,3";
    QTest::newRow("matrix fixture and plain fixture of one profile") << "c0 c"
                                                                     << "c0"
                                                                     << "0:1 -1:2";
}

void TestProjectFile::fixturesAreGroupedByProfileObject()
{
    QFETCH(QString, fixtures);
    QFETCH(QString, matrices);
    QFETCH(QString, groups);
    CProjectDoc doc;
    QHash<QChar, CProjectProfile*> profiles;
    profiles['a'] = AddProfile(doc, QStringLiteral("D R G B"), QStringLiteral("Par.vxp"));
    profiles['b'] = AddProfile(doc, QStringLiteral("D"), QStringLiteral("Par.vxp"));
    profiles['c'] = AddProfile(doc, QStringLiteral("R G B"), QStringLiteral("Pixel.vxp"));
    // Each entry is a profile letter followed by the matrix id, so "c1" is matrix 1 of profile c.
    // Empty parts are skipped because splitting an empty string yields one empty entry, and
    // reading its first letter would be out of range.
    for (const QString& m : matrices.split(' ', Qt::SkipEmptyParts))
        doc.AddMatrix(profiles[m[0]], m.mid(1).toInt(), 2, 1);
    int id = 1;
    for (const QString& f : fixtures.split(' ')) {
        const int matrixId = f.size() > 1 ? f.mid(1).toInt() : -1;
        CPatchFixture* fixture = doc.AddPatchFixture(
            10 * id, 0, id, matrixId, QStringLiteral("F%1").arg(id), profiles[f[0]], false, false);
        // A fixture whose matrix is not found keeps the matrix id it was given but becomes no
        // member. That is the state the row about a missing matrix needs.
        if (CMatrix* matrix = doc.FindMatrixById(matrixId))
            matrix->AddMember(fixture);
        ++id;
    }

    const QDomElement patch = Tree(doc).documentElement().firstChildElement("BVPatch");
    QStringList written;
    for (QDomElement group = patch.firstChildElement("BVFixtures"); !group.isNull();
         group = group.nextSiblingElement("BVFixtures")) {
        const QDomElement library = group.firstChildElement("BVLibrary");
        QStringList ids;
        for (QDomElement f = group.firstChildElement("BVFixture"); !f.isNull();
             f = f.nextSiblingElement("BVFixture"))
            ids << f.attribute("BVId");
        const bool hasMatrix = !library.firstChildElement("BVMatrix").isNull();
        // A grid element and a matrix id other than -1 must appear together. A library with only
        // one of them would describe a matrix without a size or a size without a matrix.
        QCOMPARE(hasMatrix, library.attribute("BVMatrixId") != "-1");
        written << library.attribute("BVMatrixId") + ":" + ids.join(',');
    }
    QCOMPARE(written.join(' '), groups);

    // Read back, every fixture keeps the channels of its own profile.
    QBuffer buffer;
    buffer.setData(Saved(doc));
    buffer.open(QIODevice::ReadOnly);
    CProjectDoc reopened;
    QVERIFY(reopened.Load(&buffer, CXmlFile::CodingHex));
    for (const CPatchFixture* fixture : doc.patched()) {
        const CPatchFixture* read = reopened.FindFixtureById(fixture->Identifier());
        QVERIFY(read);
        QCOMPARE(read->Profile()->ChannelCount(), fixture->Profile()->ChannelCount());
    }
}

// Driven channels belong to the program and not to the patch, so a universe has to be written even
// if no fixture lies in it. Universe 2 is driven through the fixture, universe 6 only through its
// last channel, 511.
void TestProjectFile::programsKeepEveryDrivenUniverse()
{
    CProjectDoc doc;
    CProjectProfile* par = AddProfile(doc, QStringLiteral("D R G B"));
    CPatchFixture* fixture = Patch(doc, par, 2, 0, 1);
    CScene* program = AddScene(doc, QStringLiteral("P"), true, { fixture }, { 9 });
    program->SetDriven(6, 511, 1); // nothing patched in universe 6
    doc.ResetView(true);
    const QDomElement universes = Tree(doc)
                                      .documentElement()
                                      .firstChildElement("BVPrograms")
                                      .firstChildElement("BVScene")
                                      .firstChildElement("BVActivUniverses");
    QStringList written;
    for (QDomElement u = universes.firstChildElement(); !u.isNull(); u = u.nextSiblingElement())
        written << u.attribute("BVUniverse");
    QCOMPARE(written, QStringList({ "2", "6" }));
    // The number attribute is 10 although only two universe elements follow, so it must not be
    // taken for a count of the children.
    QCOMPARE(universes.attribute("BVNumber"), QStringLiteral("10"));
}

void TestProjectFile::readerKeepsTheSoundRest_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("described");
    const QString fixture
        = QStringLiteral("<BVFixture BVId=\"%1\" BVUniverse=\"%2\" BVAddress=\"%3\"/>");
    // Universes 0 to 9 and addresses 0 to 511 are accepted, and negative ids are refused here.
    // Fixture 6 stays although its second channel would lie beyond 511, so only the start address
    // counts. The universe of fixture 7 does not fit an int and reads as 0. In the file 6 precedes
    // 7, but the list comes out by universe and address.
    QTest::newRow("fixtures outside the banks or the id range") << Patch(
        fixture.arg(1).arg(0).arg(0) + fixture.arg(2).arg(10).arg(0) + fixture.arg(3).arg(-1).arg(0)
        + fixture.arg(4).arg(0).arg(512) + fixture.arg(5).arg(0).arg(-3)
        + fixture.arg(-4).arg(0).arg(9) + fixture.arg(6).arg(9).arg(511)
        + fixture.arg(7).arg("99999999999").arg(5)) << "patched[1@0.0 7@0.5 6@9.511]";
    // Only -2 is kept. The id -1 is taken, since a step record uses it to name a patch cell by its
    // address, and 3 belongs to the range of patched fixtures.
    QTest::newRow("detached ids count down from -2")
        << QStringLiteral(
               "<BVOldPatch><BVFixtures><BVLibrary>%1</BVLibrary>%2</BVFixtures></BVOldPatch>")
               .arg(ParProfile,
                   fixture.arg(-2).arg(0).arg(0) + fixture.arg(-1).arg(0).arg(1)
                       + fixture.arg(3).arg(0).arg(2))
        << "patched[]; detached[-2@0.0]";
    // Each level takes three digits, so this buffer holds 1, 2, 3 and 4. The fixture has two
    // channels and the surplus is dropped.
    QTest::newRow("buffers of another length") << Patch(fixture.arg(1).arg(0).arg(0))
            + OneStep("<BVStepFixt BVId=\"1\" BVDmxBuffer=\"001002003004\"/>")
                                               << "patched[1@0.0]; S:0/1000{1=1,2}";
    // In "0070" the first three digits give 7 and the lone rest counts as 0. In "x9y300" the first
    // three characters are no number and give 0, while 300 is cut to a byte: 300 - 256 = 44. An
    // empty buffer still makes a record, filled with zeros.
    QTest::newRow("short and broken buffers")
        << Patch(fixture.arg(1).arg(0).arg(0) + fixture.arg(2).arg(0).arg(2)
               + fixture.arg(3).arg(0).arg(4))
            + OneStep("<BVStepFixt BVId=\"1\" BVDmxBuffer=\"0070\"/><BVStepFixt BVId=\"2\" "
                      "BVDmxBuffer=\"x9y300\"/>"
                      "<BVStepFixt BVId=\"3\" BVDmxBuffer=\"\"/>")
        << "patched[1@0.0 2@0.2 3@0.4]; S:0/1000{1=7,0 2=0,44 3=0,0}";
    // Records for ids 8 and -2 and the one without an id find no fixture and are dropped. For
    // fixture 1 the record without a buffer attribute does not count, the next one supplies 5,5,
    // and the later 6,6 is ignored because the fixture already has its record in this step.
    QTest::newRow("records without a fixture") << Patch(fixture.arg(1).arg(0).arg(0))
            + OneStep("<BVStepFixt BVId=\"8\" BVDmxBuffer=\"001\"/><BVStepFixt BVId=\"-2\" "
                      "BVDmxBuffer=\"001\"/>"
                      "<BVStepFixt BVDmxBuffer=\"001\"/><BVStepFixt BVId=\"1\"/>"
                      "<BVStepFixt BVId=\"1\" BVDmxBuffer=\"005005\"/><BVStepFixt BVId=\"1\" "
                      "BVDmxBuffer=\"006006\"/>")
                                               << "patched[1@0.0]; S:0/1000{1=5,5}";
    // Of two fixtures of one id the first in the file takes the records (the one-channel
    // dimmer), a negative id names a detached fixture, and an id of none names nothing.
    const QString dimmer = QStringLiteral("<BVProfile><BVProperties BVFixtPath=\"Dim.vxp\"/>"
                                          "<BVModes><BVMode><BVChannel BVChannelType=\"7\"/>"
                                          "</BVMode></BVModes></BVProfile>");
    QTest::newRow("records name the first fixture of their id")
        << QStringLiteral("<BVPatch><BVFixtures><BVLibrary>%1</BVLibrary>%2</BVFixtures>"
                          "<BVFixtures><BVLibrary>%3</BVLibrary>%4</BVFixtures></BVPatch>"
                          "<BVOldPatch><BVFixtures><BVLibrary>%3</BVLibrary>%5</BVFixtures>"
                          "</BVOldPatch>")
                .arg(dimmer, fixture.arg(1).arg(0).arg(0), ParProfile,
                    fixture.arg(1).arg(0).arg(8) + fixture.arg(2).arg(0).arg(10),
                    fixture.arg(-2).arg(0).arg(4))
            + OneStep("<BVStepFixt BVId=\"1\" BVDmxBuffer=\"005006\"/>"
                      "<BVStepFixt BVId=\"2\" BVDmxBuffer=\"007008\"/>"
                      "<BVStepFixt BVId=\"-2\" BVDmxBuffer=\"009010\"/>"
                      "<BVStepFixt BVId=\"3\" BVDmxBuffer=\"011012\"/>")
        << "patched[1@0.0 1@0.8 2@0.10]; detached[-2@0.4]; S:0/1000{1=5 2=7,8 -2=9,10}";
    // Only the first record names a cell inside the banks. The last one lacks its universe and is
    // dropped, unlike a patched fixture, whose missing universe or address reads as 0.
    QTest::newRow("patch cells") << OneStep(
        "<BVStepFixt BVId=\"-1\" BVUniverse=\"3\" BVAddress=\"511\" BVDmxBuffer=\"200\"/>"
        "<BVStepFixt BVId=\"-1\" BVUniverse=\"10\" BVAddress=\"0\" BVDmxBuffer=\"200\"/>"
        "<BVStepFixt BVId=\"-1\" BVUniverse=\"0\" BVAddress=\"512\" BVDmxBuffer=\"200\"/>"
        "<BVStepFixt BVId=\"-1\" BVAddress=\"4\" BVDmxBuffer=\"200\"/>")
                                 << "patched[]; cell3.511; S:0/1000{-1=200}";
    // The library claims matrix 4 but gives no grid, so no matrix is made and the fixture is kept
    // without a matrix id, with no m4 in the expected text.
    QTest::newRow("matrix id without its grid") << Patch(QStringLiteral("<BVFixture BVId=\"1\"/>"),
        QStringLiteral("<BVLibrary BVMatrixId=\"4\">%1</BVLibrary>"))
                                                << "patched[1@0.0]";
    // Two thousand million columns times three rows exceed a 32-bit int, so the size must be
    // refused before anything is multiplied or allocated from it. The fixture itself survives as a
    // plain one.
    QTest::newRow("matrix of a huge grid")
        << Patch(QStringLiteral("<BVFixture BVId=\"1\" BVPosY=\"2000000000\"/>"),
               QStringLiteral("<BVLibrary BVMatrixId=\"4\">%1<BVMatrix "
                              "BVMatrixSizeX=\"2000000000\" BVMatrixSizeY=\"3\"/></BVLibrary>"))
        << "patched[1@0.0]";
    // A grid of two by one is accepted, and both fixtures remain members in spite of their far-off
    // positions, so a strange position does not cost a fixture its place in the matrix.
    QTest::newRow("matrix") << Patch(
        QStringLiteral("<BVFixture BVId=\"1\" BVPosX=\"20\"/><BVFixture BVId=\"2\" BVAddress=\"2\" "
                       "BVPosY=\"2000000000\"/>"),
        QStringLiteral("<BVLibrary BVMatrixId=\"4\">%1<BVMatrix BVMatrixSizeX=\"2\" "
                       "BVMatrixSizeY=\"1\"/></BVLibrary>"))
                            << "patched[1@0.0m4 2@0.2m4]; matrix4:2x1/2";
    // Jump indices count from 0. With two scenes, 7 points nowhere and A gets no target, while 0
    // makes B jump to A. A fade of -5 or "x" becomes 0, a missing fade is 0 and a missing wait is
    // 1000, which gives 0/1000, 0/20 and 0/1000.
    QTest::newRow("jump out of range, step times") << QStringLiteral(
        "<BVScenes><BVScene BVName=\"A\" BVJump=\"7\"/><BVScene BVName=\"B\" BVJump=\"0\">"
        "<BVSteps><BVStep BVFade=\"-5\"/><BVStep BVWait=\"20\"/><BVStep BVFade=\"x\"/></BVSteps>"
        "</BVScene></BVScenes>") << "patched[]; A:; B>A:0/1000{} 0/20{} 0/1000{}";
    // Scenes may stand before the patch, and unknown elements are passed over with their content.
    // A second scenes section is ignored whole, so the first one wins.
    QTest::newRow("unknown elements and sections out of order")
        << QStringLiteral(
               "<BVScenes><BVScene BVName=\"A\"><BVStrange/></BVScene></BVScenes><BVWhat a=\"1\"/>")
            + Patch(fixture.arg(1).arg(0).arg(0))
            + QStringLiteral("<BVScenes><BVScene BVName=\"ignored\"/></BVScenes>")
        << "patched[1@0.0]; A:";
    // Fixture 1 stands before the library and still gets its profile, so the reader cannot create
    // fixtures the moment it meets them.
    QTest::newRow("fixtures before their library")
        << QStringLiteral("<BVPatch><BVFixtures><BVFixture BVId=\"1\"/><BVLibrary>%1</BVLibrary>"
                          "<BVFixture BVId=\"2\" BVAddress=\"2\"/></BVFixtures></BVPatch>")
               .arg(ParProfile)
        << "patched[1@0.0 2@0.2]";
    // An attribute that is present but empty reads as 0, even for the wait, whose default of 1000
    // applies only if the attribute is absent.
    QTest::newRow("attributes written empty") << QStringLiteral(
        "<BVScenes><BVScene BVName=\"A\"><BVSteps><BVStep BVFade=\"\" BVWait=\"\"/></BVSteps>"
        "</BVScene></BVScenes>") << "patched[]; A:0/0{}";
    QTest::newRow("programs before scenes, both naming cells")
        << QStringLiteral("<BVPrograms><BVScene BVName=\"P\"><BVSteps><BVStep><BVStepFixts>"
                          "<BVStepFixt BVId=\"-1\" BVUniverse=\"1\" BVAddress=\"1\" "
                          "BVDmxBuffer=\"009\"/></BVStepFixts></BVStep></BVSteps></BVScene>"
                          "</BVPrograms>")
            + OneStep("<BVStepFixt BVId=\"-1\" BVUniverse=\"0\" BVAddress=\"7\" "
                      "BVDmxBuffer=\"008\"/>")
        << "patched[]; cell0.7; cell1.1; S:0/1000{-1=8}; P:0/1000{-1=9}";
    // Without a library element the group has no profile to give and fixture 1 is dropped. An
    // empty library element is enough to keep fixture 2.
    QTest::newRow("library without profile")
        << QStringLiteral("<BVPatch><BVFixtures><BVFixture BVId=\"1\"/></BVFixtures>"
                          "<BVFixtures><BVLibrary/><BVFixture BVId=\"2\"/></BVFixtures></BVPatch>")
        << "patched[2@0.0]";
}

// Each damaged body must load without an error, keep just the described rest and leave records
// that fit their fixtures. The second half compares two saves and not the input, because the first
// load may already have repaired or dropped something.
void TestProjectFile::readerKeepsTheSoundRest()
{
    QFETCH(QString, body);
    QFETCH(QString, described);
    CProjectDoc doc;
    QString error;
    QVERIFY2(LoadPlain(doc, ProjectFile(body), &error), qPrintable(error));
    QCOMPARE(Describe(doc), described);
    QVERIFY(RecordsAreSound(doc));
    // What was read is written and read again unchanged.
    const QByteArray saved = Saved(doc);
    QBuffer buffer;
    buffer.setData(saved);
    buffer.open(QIODevice::ReadOnly);
    CProjectDoc again;
    QVERIFY(again.Load(&buffer, CXmlFile::CodingHex));
    QCOMPARE(Saved(again), saved);
}

void TestProjectFile::readerTakesOptionalFields()
{
    CProjectDoc doc;
    const QString body = QStringLiteral(
        "<BVParams BVSceneRectY=\"300\" BVSceneDrawImageBack=\"1\" BVDefaultStartScene=\"5\" "
        "BVDmxConfig=\"2;1;0;1;0;-1||1;2;3;4;5|x;2;3;4;5;6\"/>"
        "<BVScenes><BVScene BVName=\"A\" BVMidiTrigger=\"1|60|0|127\" BVShortCut=\"Q\" "
        "BVLoop=\"99999\" "
        "BVJump=\"-1\" BVAutoJump=\"1\"><BVTrigger BVTButton=\"3\" BVTRemote=\"300\">"
        "<BVTStartTime BVTHour=\"10\" BVTMin=\"5\"/><BVTStartDate BVTYear=\"2027\" BVTMonth=\"2\" "
        "BVTDay=\"30\"/>"
        "<BVTEndTime BVTHour=\"11\" BVTMin=\"0\"/><BVTEndDate BVTYear=\"2027\" BVTMonth=\"3\" "
        "BVTDay=\"1\"/>"
        "<BVTRepeat BVTHour=\"1\"/></BVTrigger></BVScene>"
        "<BVScene BVName=\"B\" BVMidiTrigger=\"2|5|10|0|127\" BVShortCut=\"Menu\" BVJump=\"0\" "
        "BVAutoJump=\"1\"/>"
        "<BVScene BVName=\"C\" BVMidiTrigger=\"2|5|10\"/></BVScenes>");
    QVERIFY(LoadPlain(doc, ProjectFile(body)));
    QCOMPARE(doc.viewSettings().sceneWidth, 0.0f);
    QCOMPARE(doc.viewSettings().sceneHeight, 300.0f);
    QVERIFY(!doc.viewSettings().showImage); // no picture to draw
    // Index 5 lies outside the three scenes, so no default is set and none is picked in its place.
    QCOMPARE(doc.defaultStartScene(), nullptr);
    QCOMPARE(CDmxPortConfig::ListText(doc.dmxConfig()), QString("2;1;0;1;0;-1|0;2;3;4;5;6"));
    const CScene* a = doc.scenes()[0];
    // The trigger text has two forms. With four parts, as in 1|60|0|127, the second field is
    // missing and taken as 0, so 60 moves up to index 1. Five parts, as in scene B, give all
    // fields, and the three parts of scene C are too few and leave no trigger.
    QCOMPARE(a->MidiKind(), int(MidiNote));
    QCOMPARE(a->Midi()[0], quint8(0));
    QCOMPARE(a->Midi()[1], quint8(60));
    QCOMPARE(a->ShortcutText(), QStringLiteral("Q"));
    // A loop count too large for 16 bits is clamped to 32767. The remote value below is treated
    // differently and cut to a byte: 300 - 256 = 44.
    QCOMPARE(a->LoopCount(), qint16(SHRT_MAX));
    QVERIFY(a->AutoJump());
    QCOMPARE(a->SaTrigger().button, 3);
    QCOMPARE(a->SaTrigger().remote, quint8(44));
    QVERIFY(!a->SaTrigger().startSet); // 30 February
    QVERIFY(a->SaTrigger().endSet);
    // The repeat element gives an hour but no minute, and half a time does not switch the repeat
    // on.
    QVERIFY(!a->SaTrigger().repeat);
    const CScene* b = doc.scenes()[1];
    QCOMPARE(b->MidiKind(), int(MidiController));
    QCOMPARE(b->Midi()[0], quint8(5));
    QCOMPARE(b->Midi()[1], quint8(10));
    // The key name is not one the shortcuts accept, so the scene is left with no shortcut and the
    // rest of it is read as usual.
    QCOMPARE(b->ShortcutIndex(), -1);
    QVERIFY(!b->AutoJump()); // a jump target rules it out
    QCOMPARE(b->JumpTarget(), a);
    QCOMPARE(doc.scenes()[2]->MidiKind(), int(MidiNone));
    QVERIFY(!doc.scenes()[2]->SaTrigger().startSet); // no trigger element: nothing changes
}

void TestProjectFile::failedOpenLeavesTheShow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    QTest::newRow("newer version") << "v2.vx1" << QByteArray("<BVFile Version=\"2.0\"/>").toHex()
                                   << "Bad version, open only 1.0.";
    QTest::newRow("another file") << "other.vx1" << QByteArray("<BVProfile/>").toHex()
                                  << "The file is not a VX file.";
    // Hex text has two digits per byte, so 41 digits are 20 bytes and a half. The row after it
    // keeps 40 digits, which decode to 20 whole bytes ending inside the version attribute, so
    // there the XML parser reports the fault, at column 20.
    QTest::newRow("cut short") << "cut.vx1" << ProjectFile("<BVParams/>").toHex().left(41)
                               << "The file is damaged: it ends in the middle of a byte.";
    QTest::newRow("cut at a byte") << "cut2.vx1" << ProjectFile("<BVParams/>").toHex().left(40)
                                   << "Parse error at line 1, column 20:";
    // An empty name tells the test to create no file, and an empty error means that some message
    // is required but its words are not checked.
    QTest::newRow("missing") << "" << QByteArray() << "";
}

// A failed load must change nothing: not the content, and not the windows either. The host is
// attached only after the show is built and saved, so a recorded call can only come from the
// failed Load.
void TestProjectFile::failedOpenLeavesTheShow()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    CProjectDoc doc;
    BuildRichShow(doc);
    const QByteArray before = Saved(doc);
    CRecordingHost host;
    doc.SetHost(&host);
    QString path = QStringLiteral("missing.vx1");
    if (!name.isEmpty()) {
        path = name;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString message;
    QVERIFY(!doc.Load(path, &message));
    QVERIFY(!message.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(message.section(QLatin1Char('\n'), 0, 0), error);
    QVERIFY(host.calls.isEmpty());
    // The host is taken off before saving, because the writer may ask it for view settings and the
    // bytes would then differ for a reason that has nothing to do with loading.
    doc.SetHost(nullptr);
    QCOMPARE(Saved(doc), before);
}

void TestProjectFile::cancelledReadingStopsAndLeavesTheShow()
{
    // A reader stops at the next element once told, and says no more than that it stopped.
    const QByteArray xml = ProjectFile(
        QStringLiteral("<BVScenes>%1</BVScenes>").arg(QStringLiteral("<BVScene/>").repeated(2000)));
    // The reader looks at this flag through the control object, which therefore has to outlive it.
    // The flag is atomic in use, set by store, so that another thread can cancel a running read.
    CReadControl control;
    CProjectReader reader(xml, control);
    QVERIFY(reader.Start(CProjectXml()));
    QVERIFY(reader.NextChild());
    QVERIFY(reader.IsNamed(QLatin1String("BVScenes")));
    int read = 0;
    // Each element entered by NextChild is left again by Skip before the next call. The flag is
    // set after the tenth of 2000 elements, and the following NextChild returns false, so a count
    // of 10 shows that no further element was delivered.
    while (reader.NextChild()) {
        reader.Skip();
        if (++read == 10)
            control.cancelled.store(true);
    }
    QCOMPARE(read, 10);
    QString error = QStringLiteral("untouched");
    QVERIFY(!reader.Finish(&error));
    QCOMPARE(error, QStringLiteral("untouched"));

    // A loader cancelled leaves the open show as it was, with no reason to show.
    CProjectDoc doc;
    BuildRichShow(doc);
    const QByteArray before = Saved(doc);
    QFile file(QStringLiteral("big.vx1"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    CProjectLoader loader;
    // Cancelling comes before reading on purpose: ReadFile must respect a flag that is already set
    // and not reset it when it starts.
    loader.Cancel();
    QVERIFY(!loader.ReadFile(file.fileName()));
    QVERIFY(loader.Cancelled());
    // The text left over from the check above has to be cleared by this call. An empty error
    // together with false is how a caller tells a cancellation from a real failure.
    QVERIFY(!doc.TakeLoaded(loader, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(Saved(doc), before);

    // Nor does it go on reading the file: a file damaged at its end goes unreported.
    QFile damaged(QStringLiteral("damaged.vx1"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(before + "zz");
    damaged.close();
    CProjectLoader stopped;
    stopped.Cancel();
    QVERIFY(!stopped.ReadFile(damaged.fileName()));
    QVERIFY2(stopped.ErrorText().isEmpty(), qPrintable(stopped.ErrorText()));
}

// Splits loading into its two steps: ReadFile runs on a worker thread and touches only the loader,
// then TakeLoaded hands the result to the document on the thread that owns it. The outcome must
// equal the original show.
void TestProjectFile::showReadOnAnotherThreadIsTheSame()
{
    CProjectDoc original;
    BuildRichShow(original);
    QFile file(QStringLiteral("rich.vx1"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Saved(original));
    file.close();
    CProjectLoader loader;
    // The thread refers to the loader and the file by reference, so it is declared after them and
    // destroyed first. Its wait must succeed before the loader is read here, as only then are the
    // worker's results complete and visible.
    std::unique_ptr<QThread> reading(
        QThread::create([&loader, &file] { loader.ReadFile(file.fileName()); }));
    reading->start();
    QVERIFY(reading->wait());
    QVERIFY2(loader.Succeeded(), qPrintable(loader.ErrorText()));
    // A finished read ends at 1000, the full value of the progress scale.
    QCOMPARE(loader.Progress(), 1000);
    CProjectDoc doc;
    CRecordingHost host;
    doc.SetHost(&host);
    QVERIFY(doc.TakeLoaded(loader));
    QVERIFY(!host.calls.isEmpty());
    doc.SetHost(nullptr);
    QCOMPARE(Saved(doc), Saved(original));
    QCOMPARE(Describe(doc), Describe(original));
}

void TestProjectFile::failedSaveReportsAndKeepsTheFile()
{
    CProjectDoc doc;
    BuildRichShow(doc);
    QVERIFY(!doc.Save(QStringLiteral("no such folder/show.vx1")));
    // A folder of the target's name makes the second save fail at a path that exists. The mkdir
    // call returns false if the folder is already there, so the test relies on a fresh working
    // directory.
    QVERIFY(QDir().mkdir(QStringLiteral("folder.vx1")));
    QVERIFY(!doc.Save(QStringLiteral("folder.vx1")));

    // A save over an existing file replaces it whole, through a file of its own.
    QFile old(QStringLiteral("show.vx1"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    QVERIFY(doc.Save(QStringLiteral("show.vx1")));
    // Opening by name again reaches the file that now stands there, even though the save put
    // another one in place of the old. Any x bytes left behind would break the comparison.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), Saved(doc));
}

void TestProjectFile::fullDiskSaysWhyAndLeavesNothing()
{
    CProjectDoc doc;
    BuildRichShow(doc);
    QVERIFY(QDir().mkdir(QStringLiteral("full")));
    const QByteArray old("the show saved before");
    QFile file(QStringLiteral("full/show.vx1"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    QString error;
    {
        // The block ends the life of the limit of 1000 bytes straight after the failed save,
        // before the folder and the old file are checked.
        CDiskLimit disk(1000);
        QVERIFY(!doc.Save(file.fileName(), &error));
    }
    // The system's reason, not the cancellation that followed it.
    QCOMPARE(error, QStringLiteral("File too large"));
    // Besides the unchanged old show, no partly written file may be listed in the folder.
    QCOMPARE(QDir(QStringLiteral("full")).entryList(QDir::Files), QStringList { "show.vx1" });
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
}

// The days of the week belong to the trigger's start, and are written only with it.
void TestProjectFile::dayFlagsGoWithTheStart_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<QString>("days");
    // One digit per day from Sunday to Saturday. Indices 0, 5 and 6 are set, which gives 1, four
    // zeros, then 1 and 1; days that are off are written as 0 and not left out.
    QTest::newRow("with a start") << true << "1000011";
    QTest::newRow("without a start") << false << "";
}

void TestProjectFile::dayFlagsGoWithTheStart()
{
    QFETCH(bool, start);
    QFETCH(QString, days);
    CProjectDoc doc;
    CScene* scene = AddScene(doc, QStringLiteral("A"), false, {}, {});
    CSaTrigger trigger = scene->SaTrigger();
    trigger.days[0] = trigger.days[5] = trigger.days[6] = true;
    trigger.startSet = start;
    trigger.startTime = QTime(8, 0);
    trigger.startDate = QDate(2027, 1, 1);
    scene->SetSaTrigger(trigger);
    const QDomElement written = Tree(doc)
                                    .documentElement()
                                    .firstChildElement(QStringLiteral("BVScenes"))
                                    .firstChildElement(QStringLiteral("BVScene"))
                                    .firstChildElement(QStringLiteral("BVTrigger"));
    // A missing attribute adds nothing, so the text stays empty if no day was written and has
    // seven digits if all were.
    QString flags;
    for (const char* day : { "BVTSunday", "BVTMonday", "BVTTuesday", "BVTWednesday", "BVTThursday",
             "BVTFriday", "BVTSaturday" }) {
        if (written.hasAttribute(QLatin1String(day)))
            flags += written.attribute(QLatin1String(day));
    }
    QCOMPARE(flags, days);
}

// The reader is more lenient than the writer: day flags without a start are accepted, with Monday
// at index 1 and Saturday at index 6, and do not set a start themselves. Saving such a trigger
// drops them again, as the writer stores days only with a start.
void TestProjectFile::dayFlagsAnywhereStillRead()
{
    CProjectDoc doc;
    QString error;
    QVERIFY2(LoadPlain(doc,
                 ProjectFile("<BVParams/><BVScenes><BVScene BVName=\"A\">"
                             "<BVTrigger BVTMonday=\"1\" BVTSaturday=\"1\"/></BVScene></BVScenes>"),
                 &error),
        qPrintable(error));
    const CSaTrigger& trigger = doc.scenes().first()->SaTrigger();
    QVERIFY(!trigger.startSet);
    QVERIFY(trigger.days[1] && trigger.days[6] && !trigger.days[0]);
}

// The rich show as saved, and the output its scene and program play tick by tick, against
// golden files written once: a change that should not alter a byte of either shows here.
// BV_WRITE_GOLDEN=1 writes them anew.
void TestProjectFile::richShowKeepsItsBytes()
{
    const QString golden = BVTest::SourceDir() + QStringLiteral("/tests/core/golden/");
    CProjectDoc doc;
    BuildRichShow(doc);
    QVERIFY(doc.Save(QStringLiteral("rich.vx1")));
    QFile saved(QStringLiteral("rich.vx1"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray show = saved.readAll();

    QByteArray played;
    for (CScene* item : { doc.scenes().first(), doc.programs().first() }) {
        // StartScene is not told which item to start, so the current item has to be set first.
        // Both the scene and the program are started before the first tick, so the output covers
        // them playing together.
        doc.SetCurrentItem(item);
        QVERIFY(doc.Player().StartScene(item == doc.programs().first(), true));
    }
    for (int tick = 0; tick < 150; ++tick) {
        // The order matters: Tick moves the players on by 40, MixOutput then works out the levels,
        // and only after that is the bank read. 150 ticks cover 6000 time units.
        doc.Player().Tick(40);
        doc.Player().MixOutput();
        const QByteArray bank(reinterpret_cast<const char*>(doc.output().Data()),
            CDmxBank::UniverseCount * CDmxBank::ChannelCount);
        // One line per tick holds the hash of all universes, so the golden file stays small and
        // the first line that differs tells the tick at which the output changed.
        played += QCryptographicHash::hash(bank, QCryptographicHash::Sha256).toHex() + '\n';
    }

    if (qEnvironmentVariableIsSet("BV_WRITE_GOLDEN")) {
        QDir().mkpath(golden);
        for (const auto& [name, bytes] :
            { std::pair { "rich-show.vx1", show }, std::pair { "rich-show-output.txt", played } }) {
            // The file object ends with each pass, which closes the file and flushes it before the
            // comparison below opens it. A run that writes the golden files therefore also checks
            // that they can be read back.
            QFile file(golden + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
    }
    for (const auto& [name, bytes] :
        { std::pair { "rich-show.vx1", show }, std::pair { "rich-show-output.txt", played } }) {
        QFile file(golden + QLatin1String(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), name);
        QVERIFY2(file.readAll() == bytes, name);
    }
}

// The class with Q_OBJECT is defined in a source file and not in a header, so the code moc
// generates for it has to be included after the definition.
BV_TEST_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
