// The main window's stage view with a saved show: opened from its file, it shows the fixtures and
// the matrix where the show put them; while a scene plays their beams take the colours of the
// edit bank, tick after tick, and stopping the scene brings the plain pictograms back.

#include "common/bvtest.h"
#include "mainwindowrig.h"
#include "patch/presetcolor.h"
#include "patch/stagewnd.h"
#include "tools/stageshow/stageshow.h"

#include <QImage>

namespace {
const QColor PlainBeam(138, 168, 228);

// The colour a fixture's colour group makes from the edit bank, its white mixed in.
QColor BankColor(const CProjectDoc& doc, const CPatchFixture& fixture, int group)
{
    const CProjectProfile& profile = *fixture.profile;
    const auto level = [&](const CProfileChannel* channel) {
        return doc.edit().At(fixture.universe, fixture.address + channel->index);
    };
    const QColor color(level(profile.firstColors[group]), level(profile.secondColors[group]),
        level(profile.thirdColors[group]));
    const CProfileChannel* white = profile.whites.value(group);
    return white ? PresetColor(color, level(white)) : color;
}

struct CProbe
{
    const CPatchFixture* fixture;
    int group; // the colour group of the beam looked at
    QPoint centre; // the beam's centre on the scene
};
}

class TestStagePane : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove("Brivane.ini"); }
    void beamsFollowTheEditBank();
};

void TestStagePane::beamsFollowTheEditBank()
{
    QVERIFY(StageShow::Save("show.vx1"));
    CRig rig({ Interface("Brivane 512", 1) });
    BVProject& window = *rig.window;
    QVERIFY(window.openFile(QFileInfo("show.vx1").absoluteFilePath()));
    auto* pane = qobject_cast<CStageWnd*>(window.CentralWindow("FixturesWnd"));
    QVERIFY(pane);
    CProjectDoc& doc = *window.Document();
    QCOMPARE(doc.matrices().size(), 1);
    const CMatrix& matrix = *doc.matrices().first();
    const auto fixtureById = [&doc](int id) { return doc.FindFixtureById(id); };
    // A par, the third beam of the second bar and the matrix's last pixel.
    const CPatchFixture* bar = fixtureById(StageShow::ParCount + 2);
    const CPatchFixture* pixel = matrix.members.last();
    const QList<CProbe> probes { { fixtureById(1), 0, QPoint(50, 50) },
        { bar, 2, QPoint(bar->x + 50, bar->y + 10) },
        { pixel, 0, QPoint(matrix.x, matrix.y) + matrix.MemberCell(pixel) + QPoint(10, 10) } };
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
    shot = pane->Canvas()->grab().toImage();
    QCOMPARE(QColor(shot.pixel(probes[0].centre + QPoint(-6, 0))), PlainBeam);
}

BV_TEST_MAIN(TestStagePane)
#include "tst_stagepane.moc"
