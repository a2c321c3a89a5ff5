// The main window's 2D view with a saved show: opened from its file, it shows the fixtures and
// the matrix where the show put them; while a scene plays their beams take the colours of the
// edit bank, tick after tick, and stopping the scene brings the plain pictograms back. Items
// dragged are saved where they were left, also across stand-alone mode; the selection reaches
// the document; the tool bar takes the window's side; Add runs its dialog under the pause.

#include "common/bvtest.h"
#include "core/matrix.h"
#include "core/showoutput.h"
#include "mainwindowrig.h"
#include "patch/fixtureitem.h"
#include "patch/fixturesview.h"
#include "patch/fixtureswnd.h"
#include "patch/presetcolor.h"
#include "patch/viewrig.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"
#include "tools/stageshow/stageshow.h"

#include <QAction>
#include <QImage>
#include <QToolBar>

namespace {
const QColor PlainBeam(138, 168, 228);

// The colour a fixture's colour group makes from the edit bank, its white mixed in.
QColor BankColor(const CProjectDoc& doc, const CPatchFixture& fixture, int group)
{
    const CProjectProfile& profile = *fixture.Profile();
    const auto level = [&](const CProfileChannel* channel) {
        return doc.edit().At(fixture.Universe(), fixture.Address() + channel->Index());
    };
    const QColor color(level(profile.FirstColors()[group]), level(profile.SecondColors()[group]),
        level(profile.ThirdColors()[group]));
    const CProfileChannel* white = profile.Whites().value(group);
    return white ? PresetColor(color, level(white)) : color;
}

struct CProbe
{
    const CPatchFixture* fixture;
    int group; // the colour group of the beam looked at
    QPoint centre; // the beam's centre on the scene
};

CFixturesWnd* Pane(const BVProject& window)
{
    return qobject_cast<CFixturesWnd*>(window.CentralWindow("FixturesWnd"));
}

}

class TestView2dPane : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove("Brivane.ini"); }
    void beamsFollowTheEditBank();
    void draggedItemsAreSaved();
    void selectionReachesTheDocument();
    void toolBarTakesTheWindowsSide();
    void addRunsUnderThePause();
};

void TestView2dPane::beamsFollowTheEditBank()
{
    QVERIFY(StageShow::Save("show.vx1"));
    CRig rig({ Interface("Brivane 512", 1) });
    BVProject& window = *rig.window;
    QVERIFY(window.openFile(QFileInfo("show.vx1").absoluteFilePath()));
    CFixturesWnd* pane = Pane(window);
    QVERIFY(pane);
    CProjectDoc& doc = *window.Document();
    QCOMPARE(doc.matrices().size(), 1);
    const CMatrix& matrix = *doc.matrices().first();
    const auto fixtureById = [&doc](int id) { return doc.FindFixtureById(id); };
    // A par, the third beam of the second bar and the matrix's last pixel.
    const CPatchFixture* bar = fixtureById(StageShow::ParCount + 2);
    const CPatchFixture* pixel = matrix.Members().last();
    const QList<CProbe> probes { { fixtureById(1), 0, QPoint(50, 50) },
        { bar, 2, QPoint(bar->X() + 50, bar->Y() + 10) },
        { pixel, 0, QPoint(matrix.X(), matrix.Y()) + matrix.MemberCell(pixel) + QPoint(10, 10) } };
    QCOMPARE(probes[0].centre,
        QPoint(StageShow::ParsX + 10, StageShow::ParsY + 10)); // where the show put it

    // Editing: plain pictograms.
    QImage shot = pane->Canvas()->grab().toImage();
    for (const CProbe& probe : probes)
        QCOMPARE(QColor(shot.pixel(probe.centre + QPoint(-6, 0))), PlainBeam);

    // Playing: every few ticks the beams show the bank, which the fade keeps changing.
    QVERIFY(doc.SetCurrentItem(doc.scenes().first()));
    QVERIFY(doc.Player().StartScene(false, false));
    QVERIFY(pane->IsPlaying());
    QVERIFY(!pane->Action(CFixturesWnd::ActAdd)->isEnabled());
    QList<QColor> seen;
    for (int tick = 1; tick <= 60; ++tick) {
        rig.Tick();
        if (tick % 10)
            continue;
        shot = pane->Canvas()->grab().toImage();
        for (const CProbe& probe : probes) {
            const QColor expected = BankColor(doc, *probe.fixture, probe.group);
            QCOMPARE(QColor(shot.pixel(probe.centre)), expected);
        }
        seen << QColor(shot.pixel(probes[0].centre));
    }
    QVERIFY2(seen.first() != seen.last(), "the par's colour never changed");

    doc.Player().QueueStop(nullptr, false);
    rig.Tick();
    QVERIFY(!doc.Player().playing());
    QVERIFY(!pane->IsPlaying());
    QVERIFY(pane->Action(CFixturesWnd::ActAdd)->isEnabled());
    shot = pane->Canvas()->grab().toImage();
    QCOMPARE(QColor(shot.pixel(probes[0].centre + QPoint(-6, 0))), PlainBeam);
    // An effect editor's mode shows the live colours too.
    doc.EnterEffectMode();
    QVERIFY(pane->IsPlaying());
    doc.LeaveEffectMode();
    QVERIFY(!pane->IsPlaying());
}

void TestView2dPane::draggedItemsAreSaved()
{
    QVERIFY(StageShow::Save("show.vx1"));
    const QString path = QFileInfo("show.vx1").absoluteFilePath();
    QPoint moved;
    {
        CRig rig({ Interface("Brivane 512", 1) });
        BVProject& window = *rig.window;
        QVERIFY(window.openFile(path));
        CPatchFixture* par = window.Document()->FindFixtureById(1);
        const QPoint at = Pane(window)->FixtureRect(*par).topLeft() + QPoint(5, 5);
        QVERIFY(!window.IsModified());
        ViewRig::Drag(Pane(window)->Canvas(), at, at + QPoint(33, 44));
        QVERIFY(window.IsModified());
        moved = Pane(window)->FixtureRect(*par).topLeft();
        QCOMPARE(moved, QPoint(StageShow::ParsX + 33, StageShow::ParsY + 44));
        // Stand-alone mode takes the 2D view away and brings a new one back, items in place.
        window.EnterStandAlone();
        QVERIFY(!Pane(window));
        window.LeaveStandAlone();
        QVERIFY(Pane(window));
        QCOMPARE(Pane(window)->FixtureRect(*par).topLeft(), moved);
        QVERIFY(window.saveFile(path));
    }
    CRig rig({ Interface("Brivane 512", 1) });
    QVERIFY(rig.window->openFile(path));
    QCOMPARE(Pane(*rig.window)->FixtureRect(*rig.window->Document()->FindFixtureById(1)).topLeft(),
        moved);
}

void TestView2dPane::selectionReachesTheDocument()
{
    QVERIFY(StageShow::Save("show.vx1"));
    CRig rig({ Interface("Brivane 512", 1) });
    BVProject& window = *rig.window;
    QVERIFY(window.openFile(QFileInfo("show.vx1").absoluteFilePath()));
    CProjectDoc& doc = *window.Document();
    CFixturesWnd* pane = Pane(window);
    pane->Action(CFixturesWnd::ActSelectAll)->trigger();
    QCOMPARE(doc.selectedFixtures().size(), doc.patched().size());
    QCOMPARE(doc.selectedMatrices().size(), 1);
    QVERIFY(doc.selectionGroups()[CProjectDoc::SelColor]);
    // Leaving stand-alone mode builds the selection again from the beams.
    window.EnterStandAlone();
    window.LeaveStandAlone();
    QCOMPARE(doc.selectedFixtures().size(), doc.patched().size());
    rig.dialogs.buttons.enqueue(CDialogService::Ok);
    Pane(window)->Action(CFixturesWnd::ActRemove)->trigger();
    QVERIFY(doc.patched().isEmpty());
    QVERIFY(doc.matrices().isEmpty());
    QVERIFY(Pane(window)->Canvas()->FixtureItems().isEmpty());
}

void TestView2dPane::toolBarTakesTheWindowsSide()
{
    CRig rig;
    BVProject& window = *rig.window;
    QCOMPARE(window.ToolBarPosition(), 4);
    QCOMPARE(Pane(window)->ToolBarPos(), 4);
    window.SetToolBarPosition(2);
    QCOMPARE(Pane(window)->ToolBarPos(), 2);
    QCOMPARE(Pane(window)->ToolBar()->orientation(), Qt::Vertical);
}

void TestView2dPane::addRunsUnderThePause()
{
    CRig rig;
    BVProject& window = *rig.window;
    ViewRig::CHookedDialogs dialogs;
    bool suspendedWhileOpen = false;
    dialogs.hook = [&](QDialog*) { suspendedWhileOpen = window.Output().EngineSuspended(); };
    dialogs.results << QDialog::Rejected;
    Pane(window)->Action(CFixturesWnd::ActAdd)->trigger();
    QCOMPARE(dialogs.executed, QStringList { "CAddFixturesDlg" });
    QVERIFY(suspendedWhileOpen);
    QVERIFY(!window.Output().EngineSuspended());
    QVERIFY(!window.IsModified());
}

BV_TEST_MAIN(TestView2dPane)
#include "tst_view2dpane.moc"
