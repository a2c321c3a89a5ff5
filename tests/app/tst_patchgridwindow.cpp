// The patch page's grids from the main window: a fixture dragged in universe 1's grid onto the
// tab of universe 3 and two rows down lands there once the dialog is accepted, the program that
// drives it follows with its activation, and the saved show reads back the same.

#include "common/bvtest.h"
#include "mainwindowrig.h"
#include "patch/patchtab.h"
#include "patch/patchwnd.h"
#include "profileeditor/addfixturesdlg.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

namespace {
// A wash (six channels) on channels 1..6 of universe 1, another on universe 3, and a program
// that drives the first.
QString WriteShow(const QString& name)
{
    CProjectDoc doc;
    CProjectProfile* wash = DocFixtures::AddProfile(doc, "R G B W D X", "Wash.vxp");
    CPatchFixture* moved = DocFixtures::Patch(doc, wash, 0, 0, 1);
    DocFixtures::Patch(doc, wash, 2, 0, 2);
    CScene* program = DocFixtures::AddScene(doc, "Chase", true, { moved }, { 200 });
    program->FillDrivenRange(0, 0, 1, 6);
    if (!doc.Save(name))
        qFatal("cannot write %s", qPrintable(name));
    return QFileInfo(name).canonicalFilePath();
}

QList<int> Activated(const CScene& program)
{
    QList<int> places;
    for (int u = 0; u < CDmxBank::UniverseCount; ++u) {
        for (int c = 0; c < CDmxBank::ChannelCount; ++c) {
            if (program.Activation().At(u, c))
                places << u * 512 + c;
        }
    }
    return places;
}
}

class TestPatchGridWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove("Brivane.ini"); }
    void dragToAnotherUniverse();
    void removingAProgramHeldFixture();
};

void TestPatchGridWindow::dragToAnotherUniverse()
{
    const QString file = WriteShow("grid.vx1");
    CRig rig(CSimulatedDriver::WithDefaultInterfaces(2), file);
    BVProject& window = *rig.window;
    CProjectDoc& doc = *window.Document();
    QCOMPARE(doc.patched().size(), 2);
    bool moved = false;
    rig.dialogs.handlers << [&](QDialog* dialog) {
        auto* tab = dynamic_cast<CPatchTab*>(qobject_cast<CAddFixturesDlg*>(dialog)->PatchPage());
        dialog->resize(1300, 800);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return int(QDialog::Rejected);
        // The events go to the dialog's window, which routes them as a desktop's.
        QWindow* window = dialog->windowHandle();
        CPatchWnd* first = tab->Grid(0);
        CPatchWnd* third = tab->Grid(2);
        const QTabBar* bar = tab->UniverseTabs()->tabBar();
        const QPoint onTab = bar->mapTo(dialog, bar->tabRect(2).center());
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier,
            first->mapTo(dialog, first->CellRect(2).center()));
        QTest::mouseMove(window, onTab);
        // On universe 3 it would lie over the other wash: two rows further down it is free.
        const QPoint below = third->mapTo(dialog, third->CellRect(66).center());
        QTest::mouseMove(window, below);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, below);
        moved = tab->Working().items.size() == 2 && tab->Selection().size() == 1
            && tab->Selection().first()->universe == 2
            && tab->Selection().first()->firstChannel == 64;
        dialog->accept();
        return dialog->result();
    };
    window.Action("AddFixturesAct")->trigger();
    QVERIFY(moved);
    CPatchFixture* fixture = doc.FindFixtureById(1);
    QVERIFY(fixture);
    QCOMPARE(QPoint(fixture->Universe(), fixture->Address()), QPoint(2, 64));
    QCOMPARE(doc.programs().size(), 1);
    QList<int> expected;
    for (int c = 0; c < 6; ++c)
        expected << 2 * 512 + 64 + c;
    QCOMPARE(Activated(*doc.programs().first()), expected);
    QVERIFY(window.IsModified());

    QVERIFY(window.Save());
    CProjectDoc reread;
    QVERIFY(reread.Load(file));
    QCOMPARE(reread.patched().size(), 2);
    CPatchFixture* back = reread.FindFixtureById(1);
    QVERIFY(back);
    QCOMPARE(QPoint(back->Universe(), back->Address()), QPoint(2, 64));
    QCOMPARE(back->Name(), fixture->Name());
    QCOMPARE(Activated(*reread.programs().first()), expected);
}

void TestPatchGridWindow::removingAProgramHeldFixture()
{
    CRig rig(CSimulatedDriver::WithDefaultInterfaces(2), WriteShow("held.vx1"));
    BVProject& window = *rig.window;
    CProjectDoc& doc = *window.Document();
    rig.dialogs.handlers << [&](QDialog* dialog) {
        auto* tab = dynamic_cast<CPatchTab*>(qobject_cast<CAddFixturesDlg*>(dialog)->PatchPage());
        for (const auto& item : tab->Working().items) {
            if (item->id == 1)
                tab->AddToSelection(item.get());
        }
        tab->UpdateActions();
        tab->RemoveAction()->trigger();
        dialog->accept();
        return dialog->result();
    };
    window.Action("AddFixturesAct")->trigger();
    // The program still holds its levels: the fixture is detached, not lost.
    QCOMPARE(doc.patched().size(), 1);
    QCOMPARE(doc.detached().size(), 1);
    QCOMPARE(doc.detached().first()->Name(), QStringLiteral("F1")); // with an id of its own
    QVERIFY(DocFixtures::RecordsAreSound(doc));
}

BV_TEST_MAIN(TestPatchGridWindow)
#include "tst_patchgridwindow.moc"
