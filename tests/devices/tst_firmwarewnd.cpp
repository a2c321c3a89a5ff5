/*
 * Checks the small window that reports a firmware update, first by itself for its size, flags and
 * starting text, then through a whole update on a simulated interface. In the second test the
 * manager drives the window while a timer samples its visibility and status line, so the texts are
 * gathered from inside the running update.
 */
#include "base/bvpaths.h"
#include "common/bvtest.h"
#include "controls/firmwarewnd.h"
#include "simulatedrig.h"

#include <QFile>
#include <QTimer>

class TestFirmwareWnd : public QObject
{
    Q_OBJECT

private slots:
    void windowLooks()
    {
        CFirmwareWnd window;
        QCOMPARE(window.size(), QSize(240, 100));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(window.windowFlags() & Qt::WindowTitleHint));
        QCOMPARE(window.Status(), QStringLiteral("..."));
    }

    // The window is up while the update runs, repaints its line, and is gone at the end.
    void windowFollowsAnUpdate()
    {
        CSimulatedRig rig;
        rig.Attach("VX02-A", "BVSIM0A00001", { 1, 1, 2, 4 }, FtdiProductTwoFamily);
        QVERIFY(rig.OpenAll());
        QFile file(BVPaths::DataFolder() + "/VX02.aeb");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, 'x'));
        file.close();

        CFirmwareWnd window;
        QStringList seen;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (window.isVisible() && (seen.isEmpty() || seen.last() != window.Status()))
                seen.append(window.Status());
        });
        // A zero interval fires on each pass of the event loop, and nothing here runs that loop,
        // so texts are seen only if UpdateFirmware lets events run while it works.
        watch.start(0);
        QVERIFY(rig.manager->UpdateFirmware(0, nullptr, &window));
        watch.stop();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.Status(), QStringLiteral("Successfully downloaded to device"));
        QVERIFY(seen.contains(QStringLiteral("Erasing Flash...")));
        QVERIFY(seen.contains(QStringLiteral("Successfully downloaded to device")));
        QFile::remove(file.fileName());
    }
};

BV_TEST_MAIN(TestFirmwareWnd)
#include "tst_firmwarewnd.moc"
