// Beam arithmetic of the profile page and the links the editor keeps in step: automatic beam
// assignment, the preview grid and the beam positions it stores, and relinking a mode after
// channels were moved, removed or pasted.

#include "common/bvtest.h"
#include "profileeditor/beamlayout.h"
#include "profileeditor/channellinks.h"

namespace {

// "R,G,B,Dim,Sh,Pan,Panf,..." : a token is a type name, "f" at its end makes it fine, paired
// with the channel before it.
CProfileMode MakeMode(const QString& tokens)
{
    static const QHash<QString, int> types = { { "Pan", 1 }, { "Tilt", 2 }, { "RollX", 3 },
        { "Dim", 7 }, { "Gobo", 8 }, { "Sh", 15 }, { "R", 25 }, { "G", 26 }, { "B", 27 },
        { "C", 28 }, { "M", 29 }, { "Y", 30 }, { "CDim", 32 } };
    CProfileMode mode;
    for (QString token : tokens.split(',', Qt::SkipEmptyParts)) {
        const bool fine = token.endsWith('f');
        if (fine)
            token.chop(1);
        auto channel = std::make_unique<CProfileChannel>();
        channel->SetType(types.value(token));
        channel->SetName(token);
        channel->SetBeams(QByteArray("\x7f", 1)); // a stale assignment to be overwritten
        if (fine) {
            const int coarse = int(mode.size()) - 1;
            channel->SetFine(true);
            channel->SetPartnerIndex(coarse);
            mode[coarse]->SetCoarse(true);
            mode[coarse]->SetPartnerIndex(coarse + 1);
        }
        mode.push_back(std::move(channel));
    }
    CProfile::LinkMode(mode);
    return mode;
}

// "0,1,*": each channel's beams, "*" for every beam, "+" between several.
QString Beams(const CProfileMode& mode)
{
    QStringList out;
    for (const auto& channel : mode) {
        QStringList beams;
        for (char beam : channel->Beams())
            beams << QString::number(quint8(beam));
        out << (beams.isEmpty() ? QString("*") : beams.join('+'));
    }
    return out.join(',');
}

}

class TestBeamLayout : public QObject
{
    Q_OBJECT
private slots:
    void autoAssign_data();
    void autoAssign();
    void autoAssignStopsAtTheLargestBeamCount();
    void gridRowsOfTen();
    void beamsOfPixels_data();
    void beamsOfPixels();
    void relinkFollowsMovesAndRemovals();
    void pasteCopyIsPlain();
};

void TestBeamLayout::autoAssign_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("beams");
    QTest::addColumn<int>("count");
    QTest::newRow("two RGB groups and a dimmer") << "R,G,B,R,G,B,Dim"
                                                 << "0,0,0,1,1,1,*" << 2;
    QTest::newRow("surplus gobos share the last beam") << "Sh,Sh,Sh,Gobo,Gobo,Gobo,Gobo"
                                                       << "0,1,2,0,1,2,2" << 3;
    QTest::newRow("16-bit pan, single tilt") << "Pan,Panf,Tilt"
                                             << "*,*,*" << 1;
    QTest::newRow("two 16-bit heads") << "Pan,Panf,Tilt,Tiltf,Pan,Panf,Tilt,Tiltf"
                                      << "0,0,0,0,1,1,1,1" << 2;
    QTest::newRow("fine halves follow their coarse ones in order") << "Dim,Dimf,Dim,Dimf,Dim"
                                                                   << "0,0,1,1,2" << 3;
    QTest::newRow("nothing counted") << "Gobo,Gobo"
                                     << "0,0" << 1;
    QTest::newRow("colour dimmers count with dimmers") << "Dim,CDim,CDim"
                                                       << "*,0,1" << 3;
    QTest::newRow("cyan groups and roller X count") << "C,M,Y,C,M,Y,RollX"
                                                    << "0,0,0,1,1,1,*" << 2;
    QTest::newRow("empty mode") << ""
                                << "" << 1;
}

void TestBeamLayout::autoAssign()
{
    QFETCH(QString, mode);
    QFETCH(QString, beams);
    QFETCH(int, count);
    CProfileMode channels = MakeMode(mode);
    QCOMPARE(BVBeamLayout::AutoAssignBeams(channels), count);
    QCOMPARE(Beams(channels), beams);
}

void TestBeamLayout::autoAssignStopsAtTheLargestBeamCount()
{
    // More dimmers than the page offers beams: none may name a beam past the last one, and
    // indexes must not wrap round as bytes.
    CProfileMode mode = MakeMode(QStringList(300, "Dim").join(','));
    QCOMPARE(BVBeamLayout::AutoAssignBeams(mode), BVBeamLayout::MaxBeams);
    for (int i = 0; i < int(mode.size()); ++i) {
        QCOMPARE(mode[i]->Beams().size(), 1);
        QCOMPARE(int(quint8(mode[i]->Beams()[0])), std::min(i, BVBeamLayout::MaxBeams - 1));
    }
}

void TestBeamLayout::gridRowsOfTen()
{
    const QList<QPoint> grid = BVBeamLayout::GridPositions(24);
    QCOMPARE(grid.size(), 24);
    QCOMPARE(grid[0], QPoint(10, 10));
    QCOMPARE(grid[9], QPoint(190, 10));
    QCOMPARE(grid[10], QPoint(10, 30));
    QCOMPARE(grid[20], QPoint(10, 50));
    QCOMPARE(grid[23], QPoint(70, 50));
    QVERIFY(BVBeamLayout::GridPositions(0).isEmpty());
}

void TestBeamLayout::beamsOfPixels_data()
{
    QTest::addColumn<QList<QPoint>>("pixels");
    QTest::addColumn<QString>("beams");
    QTest::newRow("moved to the origin")
        << QList<QPoint> { { 30, 50 }, { 50, 50 }, { 70, 90 } } << "0:0 1:0 2:2";
    QTest::newRow("half units kept") << QList<QPoint> { { 10, 10 }, { 20, 10 } } << "0:0 0.5:0";
    QTest::newRow("a single item is no layout") << QList<QPoint> { { 30, 30 } } << "";
    QTest::newRow("order kept") << QList<QPoint> { { 50, 10 }, { 10, 10 } } << "2:0 0:0";
}

void TestBeamLayout::beamsOfPixels()
{
    QFETCH(QList<QPoint>, pixels);
    QFETCH(QString, beams);
    const std::vector<CBeamPosition> stored = BVBeamLayout::BeamsOfPixels(pixels);
    QStringList text;
    for (const CBeamPosition& beam : stored)
        text << QString("%1:%2").arg(beam.x).arg(beam.y);
    QCOMPARE(text.join(' '), beams);
    // What is stored comes back to the same layout, moved to the origin.
    if (!stored.empty())
        QCOMPARE(
            BVBeamLayout::BeamsOfPixels(BVBeamLayout::PixelsOfBeams(stored)).size(), stored.size());
    if (stored.size() == 3)
        QCOMPARE(BVBeamLayout::PixelsOfBeams(stored),
            (QList<QPoint> { { 0, 0 }, { 20, 0 }, { 40, 40 } }));
}

void TestBeamLayout::relinkFollowsMovesAndRemovals()
{
    // Pan (coarse of 1), fine pan, gobo whose preset targets the pan, tilt.
    CProfileMode mode = MakeMode("Pan,Panf,Gobo,Tilt");
    auto preset = std::make_unique<CProfilePreset>();
    preset->SetTarget(3);
    mode[2]->AddPreset(std::move(preset));
    CProfile::LinkMode(mode);
    CProfileChannel* tilt = mode[3].get();

    // The tilt moves to the front: the preset's target and the pair's indexes follow.
    std::unique_ptr<CProfileChannel> moved = std::move(mode[3]);
    mode.erase(mode.begin() + 3);
    mode.insert(mode.begin(), std::move(moved));
    BVChannelLinks::RelinkMode(mode);
    QCOMPARE(mode[3]->Presets()[0]->Target(), 0);
    QCOMPARE(mode[3]->Presets()[0]->TargetChannel(), tilt);
    QCOMPARE(mode[1]->PartnerIndex(), 2);
    QCOMPARE(mode[2]->PartnerIndex(), 1);
    QCOMPARE(mode[2]->Partner(), mode[1].get());

    // The fine pan goes: the pan is a plain channel; the tilt goes: the target is dropped.
    for (int at : { 2, 0 }) {
        BVChannelLinks::ForgetChannel(mode, mode[at].get());
        mode.erase(mode.begin() + at);
        BVChannelLinks::RelinkMode(mode);
    }
    QCOMPARE(int(mode.size()), 2);
    QVERIFY(!mode[0]->Coarse());
    QCOMPARE(mode[0]->Partner(), nullptr);
    QCOMPARE(mode[0]->PartnerIndex(), -1);
    QCOMPARE(mode[1]->Presets()[0]->Target(), -1);
    QCOMPARE(mode[1]->Presets()[0]->TargetChannel(), nullptr);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(mode[i]->Index(), i);
}

void TestBeamLayout::pasteCopyIsPlain()
{
    CProfileMode mode = MakeMode("Pan,Panf");
    auto preset = std::make_unique<CProfilePreset>();
    preset->SetTarget(1);
    mode[0]->AddPreset(std::move(preset));
    CProfile::LinkMode(mode);
    for (const auto& source : mode) {
        const std::unique_ptr<CProfileChannel> copy = BVChannelLinks::PlainCopy(*source);
        QVERIFY(!copy->Coarse() && !copy->Fine());
        QCOMPARE(copy->Partner(), nullptr);
        QCOMPARE(copy->PartnerIndex(), -1);
        for (const auto& p : copy->Presets()) {
            QCOMPARE(p->Target(), -1);
            QCOMPARE(p->Partner(), nullptr);
        }
    }
    // The source pair is untouched.
    QCOMPARE(mode[0]->Partner(), mode[1].get());
    QCOMPARE(mode[1]->Partner(), mode[0].get());
}

BV_TEST_MAIN(TestBeamLayout)
#include "tst_beamlayout.moc"
