// The 2D pane's Add in the main window over two simulated interfaces: the add-fixtures dialog
// opens with the engine paused, the matrix editor's preview lights one fixture at a time on
// the interfaces' frames, and OK writes the matrix into the project, which the stage view
// shows; the output is dark again and the engine runs on.

#include "common/bvtest.h"
#include "core/matrix.h"
#include "core/showoutput.h"
#include "mainwindowrig.h"
#include "patch/fixtureswnd.h"
#include "patch/matrixdlg.h"
#include "patch/matrixwnd.h"
#include "patch/patchlibrary.h"
#include "patch/patchtab.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/profileslist.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace {
// The channels at 255 in the last frame of every output port, as (universe, channel).
QList<QPoint> LitOnThePorts(CRig& rig)
{
    QList<QPoint> lit;
    CDeviceManager& devices = rig.window->Devices();
    for (int d = 0; d < devices.DeviceCount(); ++d) {
        const CDeviceRecord* record = devices.Device(d);
        for (int port = 1; port <= (record->hasPortB ? 2 : 1); ++port) {
            const QList<CSimRequest> frames = rig.driver->Interface(d).FramesOnPort(port);
            if (frames.isEmpty())
                continue;
            const int universe = port == 1 ? record->portAUniverse : record->portBUniverse;
            const QByteArray& levels = frames.last().payload;
            for (int c = 0; c < std::min<int>(levels.size(), 512); ++c) {
                if (quint8(levels[c]) == 255)
                    lit << QPoint(universe, c);
            }
        }
    }
    std::sort(lit.begin(), lit.end(), [](const QPoint& a, const QPoint& b) {
        return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y());
    });
    return lit;
}

QList<QPoint> Range(int universe, int first, int count)
{
    QList<QPoint> places;
    for (int c = first; c < first + count; ++c)
        places << QPoint(universe, c);
    return places;
}

}

class TestAddFixturesPane : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove("Brivane.ini"); }
    void previewOnTheInterfacesThenOk();
};

void TestAddFixturesPane::previewOnTheInterfacesThenOk()
{
    CRig rig(CSimulatedDriver::WithDefaultInterfaces(2), QString());
    BVProject& window = *rig.window;
    QVERIFY(PatchLibrary::Write());
    QAction* add = window.Action("AddFixturesAct");
    QVERIFY(add && add->isEnabled());
    CDeviceManager& devices = window.Devices();
    QVERIFY(devices.DeviceCount() == 2 && devices.Device(0)->hasPortB);
    QCOMPARE(devices.Device(0)->portAUniverse, 0);
    QCOMPARE(devices.Device(0)->portBUniverse, 1);

    QList<QList<QPoint>> seen;
    bool paused = false;
    rig.dialogs.handlers << [&](QDialog* dialog) {
        auto* tab = dynamic_cast<CPatchTab*>(qobject_cast<CAddFixturesDlg*>(dialog)->PatchPage());
        paused = window.Output().EngineSuspended();
        PatchLibrary::ChooseProfile(*tab, "Acme", "Wash");
        tab->UniverseCombo()->setCurrentIndex(0);
        PatchLibrary::Choose(tab->FirstChannelCombo(), "501");
        tab->MatrixButton()->click();
        dialog->accept();
        return dialog->result();
    };
    // Three washes from channel 501: 500 and 506 in the first universe, 0 in the second.
    rig.dialogs.handlers << [&](QDialog* dialog) {
        auto* editor = qobject_cast<CMatrixDlg*>(dialog);
        editor->ColumnsEdit()->setValue(3);
        editor->RowsEdit()->setValue(1);
        editor->Play();
        for (int step = 0; step < 4; ++step) {
            editor->OnTimer();
            rig.Tick();
            seen << LitOnThePorts(rig);
        }
        editor->accept();
        return editor->result();
    };
    add->trigger();
    QCOMPARE(rig.dialogs.executed, QStringList({ "CAddFixturesDlg", "CMatrixDlg" }));
    QVERIFY(paused);
    QCOMPARE(seen,
        QList<QList<QPoint>>(
            { Range(0, 506, 6), Range(1, 0, 6), Range(0, 500, 6), Range(0, 506, 6) }));

    // Written back: one matrix of three washes, shown on the stage; the output is dark.
    CProjectDoc& doc = *window.Document();
    QCOMPARE(doc.matrices().size(), 1);
    const CMatrix& matrix = *doc.matrices().first();
    QCOMPARE(matrix.Members().size(), 3);
    QCOMPARE(matrix.Members().last()->Universe(), 1);
    QVERIFY(window.IsModified());
    QVERIFY(!window.Output().EngineSuspended());
    rig.Tick();
    QVERIFY(LitOnThePorts(rig).isEmpty());
    // The 2D view shows the new matrix where the write-back placed it.
    auto* view = qobject_cast<CFixturesWnd*>(window.CentralWindow("FixturesWnd"));
    QVERIFY(view);
    QVERIFY(view->MatrixRect(matrix).isValid());

    // No Add while the engine's editing is off (a scene plays).
    window.SetViewEditing(false);
    QVERIFY(!add->isEnabled());
    window.SetViewEditing(true);
    QVERIFY(add->isEnabled());
}

BV_TEST_MAIN(TestAddFixturesPane)
#include "tst_addfixturespane.moc"
