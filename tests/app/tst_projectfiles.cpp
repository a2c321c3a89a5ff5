#include "common/bvtest.h"
#include "core/docfixtures.h"
#include "mainwindowrig.h"

using namespace DocFixtures;

namespace {

// A show of one fixture and one scene in the window's document.
void BuildShow(CProjectDoc& doc)
{
    CProjectProfile* par = AddProfile(doc, QStringLiteral("D R G B"));
    CPatchFixture* fixture = Patch(doc, par, 0, 0, 1);
    AddScene(doc, QStringLiteral("Intro"), false, { fixture }, { 128 });
    // The scene the 2D view gives a show that has none, so that a show saved through the
    // window writes what the document wrote.
    C2DViewSettings view;
    view.sceneWidth = 600;
    view.sceneHeight = 400;
    doc.SetViewSettings(view);
    doc.ResetView(true);
}

QByteArray ReadAll(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The main window's Open and Save with the real project file behind them.
class TestProjectFiles : public QObject
{
    Q_OBJECT

private slots:
    // No show of an earlier case is reopened at start.
    void init() { QFile::remove("Brivane.ini"); }

    void savedShowOpensAgain()
    {
        CRig rig;
        BVProject& window = *rig.window;
        BuildShow(*window.Document());
        QVERIFY(window.saveFile("show.vx1"));
        QVERIFY(ReadAll("show.vx1").startsWith("fffe"));

        QVERIFY(window.openFile("show.vx1"));
        CProjectDoc* opened = window.Document();
        QCOMPARE(opened->scenes().size(), 1);
        QCOMPARE(opened->scenes()[0]->Name(), QStringLiteral("Intro"));
        QCOMPARE(opened->scenes()[0]->Steps()[0]->Records()[0]->Values()[0], quint8(128));
        QCOMPARE(QFileInfo(window.CurrentFile()).fileName(), QStringLiteral("show.vx1"));
    }

    void fileOfAnotherVersionLeavesTheShow()
    {
        CRig rig;
        BVProject& window = *rig.window;
        BuildShow(*window.Document());
        QVERIFY(window.saveFile("show.vx1"));
        CProjectDoc* document = window.Document();
        rig.dialogs.messages.clear();

        QVERIFY(!window.openFile(
            WriteFile("newer.vx1", QByteArray("<BVFile Version=\"2.0\"/>").toHex())));
        QCOMPARE(window.Document(), document);
        QCOMPARE(document->scenes().size(), 1);
        QCOMPARE(QFileInfo(window.CurrentFile()).fileName(), QStringLiteral("show.vx1"));
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY(rig.dialogs.messages[0].contains("Bad version, open only 1.0."));
    }

    void oldShowIsSavedUnderTheNewSuffix()
    {
        CProjectDoc doc;
        BuildShow(doc);
        const QByteArray old = Saved(doc, CXmlFile::CodingShift);
        WriteFile("old.bvs", old);

        CRig rig;
        BVProject& window = *rig.window;
        QVERIFY(window.openFile("old.bvs"));
        QCOMPARE(window.Document()->scenes().size(), 1);
        QVERIFY(window.Save());
        QCOMPARE(ReadAll("old.bvs"), old);
        QCOMPARE(ReadAll("old.vx1"), Saved(doc));
    }

    // A large show is read on a worker thread while the window answers: what opens, and what
    // is refused with its reason, is the same as when it is read at once.
    void largeShowOpensInTheBackgroundAlike()
    {
        CEveryShowInTheBackground everyShowInTheBackground;
        CRig rig;
        BVProject& window = *rig.window;
        BuildShow(*window.Document());
        QVERIFY(window.saveFile("show.vx1"));
        const QByteArray saved = ReadAll("show.vx1");
        window.Document()->Clear();
        rig.dialogs.messages.clear();

        QVERIFY(window.openFile("show.vx1"));
        QCOMPARE(window.Document()->scenes().size(), 1);
        QCOMPARE(
            window.Document()->scenes()[0]->Steps()[0]->Records()[0]->Values()[0], quint8(128));
        QVERIFY(!window.openFile(
            WriteFile("newer.vx1", QByteArray("<BVFile Version=\"2.0\"/>").toHex())));
        QCOMPARE(window.Document()->scenes().size(), 1);
        QCOMPARE(QFileInfo(window.CurrentFile()).fileName(), QStringLiteral("show.vx1"));
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY(rig.dialogs.messages[0].contains("Bad version, open only 1.0."));
        QVERIFY(window.saveFile("show.vx1"));
        QCOMPARE(ReadAll("show.vx1"), saved);
    }

    // At the program's start the window is built without the show, which opens once the
    // event loop runs.
    void showNamedAtStartOpensOnceTheWindowIsUp()
    {
        {
            CProjectDoc doc;
            BuildShow(doc);
            QVERIFY(doc.Save(QStringLiteral("start.vx1")));
        }
        CRig rig(CRig::Attached({}), QFileInfo("start.vx1").absoluteFilePath(),
            BVProject::StartShow::OpenWhenShown);
        QVERIFY(rig.window->Document()->scenes().isEmpty());
        QTRY_COMPARE(rig.window->Document()->scenes().size(), 1);
        QCOMPARE(QFileInfo(rig.window->CurrentFile()).fileName(), QStringLiteral("start.vx1"));
    }
};

BV_TEST_MAIN(TestProjectFiles)
#include "tst_projectfiles.moc"
