// The curve editor offscreen: the rows the selection gives, a new editor's values, the preview
// tick by tick, the levels given back when a row is unticked, the direction on an LED matrix,
// and the edges: mixed 8- and 16-bit pan, no tracks, no rows, a duration of 0.

#include "common/bvtest.h"
#include "controls/bvtimeedit.h"
#include "controls/sliderctrl.h"
#include "effects/curveeffect.h"
#include "effects/curveeffectwnd.h"
#include "effects/drawcurvectrl.h"
#include "effects/effectgenerator.h"
#include "effects/effecttracks.h"
#include "effectsdoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

using namespace EffectsDoc;

namespace {

// A scene and fixtures of one or more profiles, patched one after the other in universe 0.
struct CCurveRig
{
    CCurveRig() { doc.CreateScene(0, "Scene"); }
    QList<CPatchFixture*> Add(const QString& codes, int count)
    {
        CProjectProfile* profile = AddProfile(doc, codes, codes + ".vxp");
        const QList<CPatchFixture*> added = PatchRow(doc, profile, count, 0, next);
        next += count * profile->AnalysedChannelCount();
        fixtures += added;
        return added;
    }
    // Selects the fixtures (and the matrix), builds the tracks as the effects pane does and
    // opens the editor.
    CCurveEffectWnd& Open(CMatrix* matrix = nullptr, bool tracks = true)
    {
        Select(doc, fixtures, matrix ? QList<CMatrix*> { matrix } : QList<CMatrix*> {});
        if (tracks)
            EffectTracks::Build(generator, doc.selectedFixtures(), matrix, false, false);
        else
            generator.SetTrackCount(0);
        CEffectContext context;
        context.document = &doc;
        context.generator = &generator;
        context.matrix = matrix;
        editor = std::make_unique<CCurveEffectWnd>(context, nullptr);
        return *editor;
    }
    int At(const CPatchFixture* fixture, int channel) const
    {
        return doc.edit().At(fixture->Universe(), fixture->Address() + channel);
    }
    void Tick(int row, bool on) { editor->RowBox(row)->setChecked(on); }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            editor->PreviewTick(40);
    }

    CProjectDoc doc;
    QList<CPatchFixture*> fixtures;
    int next = 0;
    CEffectGenerator generator;
    std::unique_ptr<CCurveEffectWnd> editor;
};

QList<int> RowTypes(const CCurveEffectWnd& editor)
{
    QList<int> types;
    for (const CProfileChannel* channel : editor.RowChannels())
        types << channel->Type();
    return types;
}

}

class TestCurveEditor : public QObject
{
    Q_OBJECT

private slots:
    void rowsFromTheSelection_data()
    {
        QTest::addColumn<QStringList>("profiles");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("colour, 16-bit pan/tilt and others")
            << QStringList { "R G B P p T t X D" } << QList<int> { 25, 26, 27, 1, 2, 10, 7 };
        QTest::newRow("two profiles: no others")
            << QStringList { "R G B P T X", "P T R G B X" } << QList<int> { 25, 26, 27, 1, 2 };
        QTest::newRow("white") << QStringList { "R G B W" } << QList<int> { 25, 26, 27, 31 };
        QTest::newRow("CMY") << QStringList { "C M Y" } << QList<int> { 28, 29, 30 };
        QTest::newRow("colour and no colour") << QStringList { "R G B X", "D X" } << QList<int> {};
    }
    void rowsFromTheSelection()
    {
        QFETCH(QStringList, profiles);
        QFETCH(QList<int>, types);
        CCurveRig rig;
        for (const QString& codes : profiles)
            rig.Add(codes, 2);
        CCurveEffectWnd& editor = rig.Open();
        QCOMPARE(RowTypes(editor), types);
        QCOMPARE(editor.RowCount(), types.size());
        QCOMPARE(editor.Table()->rowCount(), types.size());
        QCOMPARE(int(editor.Effect()->rows.size()), types.size());
        QCOMPARE(editor.Filling(), types.isEmpty());
        for (int row = 0; row < types.size(); ++row)
            QCOMPARE(editor.Effect()->RowChannel(row), editor.RowChannels()[row]);
    }

    void newEditor()
    {
        CCurveRig rig;
        rig.Add("R G B", 3);
        CCurveEffectWnd& editor = rig.Open();
        QVERIFY(!editor.Filling());
        QVERIFY(rig.doc.effectMode());
        QCOMPARE(editor.ShapeBox()->currentIndex(), int(CCurveParams::Sine));
        QCOMPARE(editor.ShapeBox()->count(), 4);
        QCOMPARE(editor.AmpliControl()->Value(), 255);
        QCOMPARE(editor.PhaseControl()->Value(), 0);
        QCOMPARE(editor.RatioControl()->Value(), 5);
        QCOMPARE(editor.OffsetControl()->Value(), 127);
        QCOMPARE(editor.PhiControl()->Value(), 0);
        QCOMPARE(editor.PrecControl()->Value(), 2);
        QCOMPARE(editor.TimeEdit()->GetTime(), QTime(0, 0, 10, 0));
        QVERIFY(!editor.DirectionPicker());
        QCOMPARE(editor.Drawing()->Segments(), 50);
        QVERIFY(editor.Drawing()->Picture());
        // The first computation closes the cycle: the ratio is adjusted, and shows whole.
        QVERIFY(qAbs(editor.Effect()->rows[0]->ratio - 5.025134f) < 1e-5f);
        editor.Table()->setCurrentCell(1, 0);
        editor.Table()->setCurrentCell(0, 0);
        QCOMPARE(editor.RatioControl()->Value(), 5);
        // The selected row's values follow the controls; no other row changes.
        editor.AmpliControl()->SetValue(100);
        QCOMPARE(editor.Effect()->rows[0]->amplitude, 100);
        QCOMPARE(editor.Effect()->rows[1]->amplitude, 255);
    }

    // Precision 2 over 10 s: a step of 200 ms moves 4 frames; ticks of 40 ms go through it.
    void previewTicks()
    {
        CCurveRig rig;
        const QList<CPatchFixture*> fixtures = rig.Add("R G B", 2);
        rig.doc.edit().Set(0, 1, 77);
        CCurveEffectWnd& editor = rig.Open();
        rig.Tick(0, true);
        QVERIFY(editor.Drawing()->IsMarkerShown());
        QCOMPARE(editor.Effect()->stepTime, 200.0f);
        const CEffectTrack& track = editor.Effect()->RowTracks(0)[0];
        for (float t : { 0.2f, 0.4f, 0.6f, 0.8f }) {
            rig.Ticks(1);
            QCOMPARE(editor.LastFraction(), t);
            QCOMPARE(editor.CurrentFrame(), 0);
            QCOMPARE(editor.NextFrame(), 1);
            QCOMPARE(rig.At(fixtures[0], 0),
                int(float(track.coarse[0]) * (1.0f - t) + float(track.coarse[1]) * t));
        }
        rig.Ticks(1);
        QCOMPARE(editor.LastFraction(), 0.0f);
        QCOMPARE(editor.Position(), 4.0f);
        QCOMPARE(editor.CurrentFrame(), 4);
        QCOMPARE(editor.NextFrame(), 8);
        QCOMPARE(rig.At(fixtures[0], 0), int(track.coarse[4]));
        QCOMPARE(rig.At(fixtures[0], 1), 77); // green is not ticked
        QCOMPARE(editor.Drawing()->MarkerX(), 4);
        // The second fixture lags by the phasing only: with none it shows the same.
        QCOMPARE(rig.At(fixtures[1], 0), rig.At(fixtures[0], 0));
        // The whole cycle comes round to frame 0.
        rig.Ticks(5 * 49);
        QCOMPARE(editor.CurrentFrame(), 0);
    }

    // Unticked, a row's channels get back what they had when the editor opened (a 16-bit
    // channel's fine partner too), and the preview leaves them alone from then on.
    void untickRestores()
    {
        CCurveRig rig;
        const QList<CPatchFixture*> fixtures = rig.Add("P p T t R G B", 2);
        CDmxBank& bank = rig.doc.edit();
        bank.Set(0, 0, 33);
        bank.Set(0, 1, 44);
        bank.Set(0, 4, 17);
        CCurveEffectWnd& editor = rig.Open();
        QCOMPARE(RowTypes(editor), QList<int>({ 25, 26, 27, 1, 2 }));
        QVERIFY(editor.Effect()->rows[3]->fine);
        rig.Tick(3, true);
        rig.Tick(0, true);
        QCOMPARE(editor.Effect()->currentRow, 0);
        bool fine = false;
        for (int tick = 0; tick < 30; ++tick) {
            rig.Ticks(1);
            fine = fine || rig.At(fixtures[0], 1) != 44;
        }
        QVERIFY(fine);
        QVERIFY(rig.At(fixtures[0], 0) != 33);
        rig.Tick(3, false);
        QCOMPARE(editor.Effect()->currentRow, 3);
        QCOMPARE(rig.At(fixtures[0], 0), 33);
        QCOMPARE(rig.At(fixtures[0], 1), 44);
        rig.Ticks(20);
        QCOMPARE(rig.At(fixtures[0], 0), 33);
        QCOMPARE(rig.At(fixtures[0], 1), 44);
        QVERIFY(rig.At(fixtures[0], 4) != 17);
        rig.Tick(0, false);
        QCOMPARE(rig.At(fixtures[0], 4), 17);
        QCOMPARE(rig.At(fixtures[1], 4), 0);
    }

    void directionOnAMatrix()
    {
        CCurveRig rig;
        CProjectProfile* rgb = AddProfile(rig.doc, "R G B", "Rgb.vxp");
        CMatrix* matrix = AddMatrix(rig.doc, rgb, 1, 3, 2, { { 0, 0 }, { 1, 0 }, { 2, 1 } });
        rig.fixtures = matrix->Members();
        CCurveEffectWnd& editor = rig.Open(matrix);
        QVERIFY(editor.DirectionPicker());
        QCOMPARE(editor.Effect()->matrixMode, quint8(1));
        QCOMPARE(rig.generator.TrackCount(), 6);
        QCOMPARE(rig.generator.Rows(), 2);
        QCOMPARE(rig.generator.Columns(), 3);
        editor.PhiControl()->SetValue(5);
        editor.OnDirectionChanged(FullCenter);
        QCOMPARE(editor.Effect()->rows[0]->phasing, 5);
        editor.OnDirectionChanged(FullUp);
        QCOMPARE(editor.Effect()->rows[0]->direction, 3);
        QCOMPARE(editor.Effect()->rows[0]->phasing, 20);
        QCOMPARE(editor.PhiControl()->Value(), 20);
        // Phasing at or above 20 stays.
        editor.PhiControl()->SetValue(50);
        editor.OnDirectionChanged(FullLeft);
        QCOMPARE(editor.Effect()->rows[0]->phasing, 50);
        // Cells without a member are skipped by the preview.
        rig.Tick(0, true);
        rig.Ticks(7);
    }

    // A selection mixing 8- and 16-bit pan: fine bytes exist only for a 16-bit row channel.
    void mixedPanWidths_data()
    {
        QTest::addColumn<bool>("sixteenFirst");
        QTest::newRow("8-bit first") << false;
        QTest::newRow("16-bit first") << true;
    }
    void mixedPanWidths()
    {
        QFETCH(bool, sixteenFirst);
        CCurveRig rig;
        const QString narrow = "P T R G B";
        const QString wide = "P p T t R G B";
        const CPatchFixture* first = rig.Add(sixteenFirst ? wide : narrow, 1)[0];
        const CPatchFixture* second = rig.Add(sixteenFirst ? narrow : wide, 1)[0];
        const CPatchFixture* sixteen = sixteenFirst ? first : second;
        const CPatchFixture* eight = sixteenFirst ? second : first;
        rig.doc.edit().Set(0, eight->Address() + 1, 99); // the 8-bit tilt
        rig.doc.edit().Set(0, sixteen->Address() + 1, 98); // the 16-bit pan's fine byte
        CCurveEffectWnd& editor = rig.Open();
        QCOMPARE(RowTypes(editor), QList<int>({ 25, 26, 27, 1, 2 }));
        rig.Tick(3, true);
        QCOMPARE(bool(editor.Effect()->rows[3]->fine), sixteenFirst);
        bool fineMoved = false;
        for (int tick = 0; tick < 60; ++tick) {
            rig.Ticks(1);
            QCOMPARE(rig.At(eight, 1), 99);
            if (!sixteenFirst)
                QCOMPARE(rig.At(sixteen, 1), 0);
            fineMoved = fineMoved || (rig.At(sixteen, 1) != 0 && rig.At(sixteen, 1) != 98);
        }
        QCOMPARE(fineMoved, sixteenFirst);
        if (!sixteenFirst)
            QCOMPARE(rig.At(eight, 0), rig.At(sixteen, 0));
    }

    void noTracksNoRows()
    {
        CCurveRig rig;
        rig.Add("R G B", 2);
        CCurveEffectWnd& editor = rig.Open(nullptr, false);
        QCOMPARE(editor.RowCount(), 3);
        QVERIFY(!editor.Filling());
        rig.Tick(1, true);
        editor.AmpliControl()->SetValue(20);
        editor.PrecControl()->SetValue(4);
        rig.Ticks(10);
        rig.Tick(1, false);

        // Nothing selected: no rows, and the editor stays busy and writes nothing.
        CCurveRig empty;
        CCurveEffectWnd& none = empty.Open();
        QCOMPARE(none.RowCount(), 0);
        QVERIFY(none.Filling());
        none.PrecControl()->SetValue(1);
        none.OnTimeChanged(QTime(0, 0, 1));
        empty.Ticks(10);
        QCOMPARE(none.Effect()->precision, 2);
    }

    void durationAndPrecision()
    {
        CCurveRig rig;
        rig.Add("R G B", 2);
        CCurveEffectWnd& editor = rig.Open();
        rig.Tick(0, true);
        rig.Tick(1, true);
        editor.OnTimeChanged(QTime(0, 0, 0, 0));
        QCOMPARE(editor.Effect()->duration, 40);
        QCOMPARE(editor.Effect()->stepTime, 0.8f);
        rig.Ticks(10);
        QVERIFY(editor.NextFrame() < 200);
        editor.OnTimeChanged(QTime(2, 1, 2, 40));
        QCOMPARE(editor.Effect()->duration, 62040);
        // A new precision recomputes every ticked row.
        editor.PrecControl()->SetValue(4);
        QCOMPARE(editor.Effect()->steps, 200);
        QCOMPARE(editor.Drawing()->Segments(), 200);
        QCOMPARE(editor.Effect()->stepTime, 62040.0f / 200.0f);
        QCOMPARE(editor.Effect()->RowTracks(1)[0].coarse.size(), size_t(200));
        // A check box outside the rows is ignored.
        QCheckBox stray;
        stray.setProperty("curveindex", 9);
        QObject::connect(&stray, &QCheckBox::stateChanged, &editor, &CCurveEffectWnd::OnCheckCurve);
        stray.setChecked(true);
        QCOMPARE(editor.Effect()->currentRow, 1);
    }
};

BV_TEST_MAIN(TestCurveEditor)
#include "tst_curveeditor.moc"
