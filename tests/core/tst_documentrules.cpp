// The document keeps its own rules: whatever a window calls, edits are refused while a scene
// plays, nothing plays while an effect editor holds it, and every reference it keeps points at
// a record of its lists.

#include "base/clock.h"
#include "common/bvtest.h"
#include "core/matrix.h"
#include "docfixtures.h"

#include <optional>

using namespace DocFixtures;

namespace {

// A dimmer and a head with colour and pan/tilt in universe 0, the scene "S" holding both at 40 in
// one long step, the step selected for editing, both fixtures selected.
struct CPlayingShow
{
    CPlayingShow()
    {
        dimmer = Patch(doc, AddProfile(doc, "D", "Dim.vxp"), 0, 0, 1);
        rgb = Patch(doc, AddProfile(doc, "R G B P T", "Head.vxp"), 0, 10, 2);
        doc.ResetView(false);
        scene = AddScene(doc, "S", false, { dimmer, rgb }, { 40 });
        scene->Steps()[0]->SetHold(60000);
        scene->UpdateDuration();
        scene->SelectStep(0);
        doc.SetSelection({ dimmer, rgb });
    }
    QList<int> StepLevels() const
    {
        QList<int> levels;
        for (const CStepFixture* record : scene->Steps()[0]->Records())
            levels += QList<int>(record->Values().begin(), record->Values().end());
        return levels;
    }

    CProjectDoc doc;
    CPatchFixture* dimmer = nullptr;
    CPatchFixture* rgb = nullptr;
    CScene* scene = nullptr;
};

} // namespace

class TestDocumentRules : public QObject
{
    Q_OBJECT

private slots:
    void editsAreRefusedWhileAScenePlays_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char* edit : { "channel", "dmx", "preset", "color", "pantilt", "position",
                 "dimmer preset", "selection look", "release", "clear channel", "show step" })
            QTest::newRow(edit) << QString(edit);
    }
    void editsAreRefusedWhileAScenePlays()
    {
        QFETCH(QString, edit);
        CPlayingShow show;
        CProjectDoc& doc = show.doc;
        CRecordingHost host;
        doc.SetHost(&host);
        doc.SetCurrentItem(show.scene);
        QVERIFY(doc.Player().StartScene(false, false));
        QVERIFY(doc.busy());
        const CDmxBank before = doc.edit();
        const QList<int> stepBefore = show.StepLevels();
        const CDmxBank activation = show.scene->Activation();
        auto apply = [&] {
            if (edit == "channel")
                doc.SetChannel(show.dimmer, 0, 200);
            else if (edit == "dmx")
                doc.SetDmx(0, 0, 200);
            else if (edit == "preset")
                doc.ApplyPreset(0, 200);
            else if (edit == "color")
                doc.ApplyColor(200, 0, 0, 0);
            else if (edit == "pantilt")
                doc.ApplyPanTilt(200, 200, 0, 0);
            else if (edit == "position")
                doc.ApplyPosition(200, 200, 0, 0);
            else if (edit == "dimmer preset")
                doc.ApplyDimmerPreset(200, false);
            else if (edit == "selection look")
                doc.ApplyToSelection(true, true, false);
            else if (edit == "release")
                doc.ReleaseChannel(show.dimmer, 0);
            else if (edit == "clear channel")
                doc.ClearDmxChannel(0, 0);
            else
                doc.ShowCurrentStep(true);
        };
        apply();
        QCOMPARE(doc.edit(), before);
        QCOMPARE(show.StepLevels(), stepBefore);
        QCOMPARE(show.scene->Activation(), activation);
        QVERIFY(host.calls.isEmpty());

        // A window's own busy scope ends without ending the rule while the scene plays.
        {
            CProjectDoc::CBusyScope scope(doc);
        }
        QVERIFY(doc.busy());

        // Once the queued stop has run, the same edit goes through again.
        doc.Player().QueueStop(nullptr, false);
        doc.Player().Tick(TickMs);
        QVERIFY(!doc.busy());
        apply();
        QVERIFY(doc.edit() != before || show.StepLevels() != stepBefore
            || show.scene->Activation() != activation || !host.calls.isEmpty());
    }

    void nothingPlaysWhileAnEffectEditorHolds()
    {
        CPlayingShow show;
        CProjectDoc& doc = show.doc;
        doc.SetCurrentItem(show.scene);
        doc.SetHold(true);
        QVERIFY(!doc.Player().StartScene(false, false));
        QVERIFY(!doc.Player().StartScene(false, true));
        QVERIFY(!doc.Player().playing() && !doc.busy());
        QCOMPARE(doc.edit(), CDmxBank());
        doc.SetHold(false);
        QVERIFY(doc.Player().StartScene(false, false));
    }

    void aBusyScopeRefusesEditsUntilItEnds()
    {
        CPlayingShow show;
        CProjectDoc& doc = show.doc;
        {
            CProjectDoc::CBusyScope scope(doc);
            CProjectDoc::CBusyScope nested(doc);
            doc.SetDmx(0, 0, 99);
            QVERIFY(doc.busy());
        }
        QVERIFY(!doc.busy());
        QCOMPARE(doc.edit().At(0, 0), quint8(0));
        doc.SetDmx(0, 0, 99);
        QCOMPARE(doc.edit().At(0, 0), quint8(99));
    }

    void referencesPointIntoTheLists()
    {
        CPlayingShow show;
        CProjectDoc& doc = show.doc;
        CScene* program = doc.CreateProgram(0, "P");
        CScene stranger("Elsewhere", false);
        QVERIFY(!doc.SetCurrentItem(&stranger));
        QCOMPARE(doc.currentItem(), program);
        QVERIFY(doc.SetCurrentItem(show.scene));
        QVERIFY(!doc.SetDefaultStartScene(program)); // programs never start an interface
        QVERIFY(!doc.SetDefaultStartScene(&stranger));
        QVERIFY(doc.SetDefaultStartScene(show.scene));

        // The selection holds patched fixtures and listed matrices only, each once.
        CPatchFixture loose(5, 0);
        CMatrix* matrix = doc.AddMatrix(show.rgb->Profile(), 0, 1, 1);
        CMatrix foreign(show.rgb->Profile(), 1, 1, 1);
        doc.SetSelection(
            { show.rgb, &loose, show.rgb, nullptr, show.dimmer }, { &foreign, matrix, matrix });
        QCOMPARE(doc.selectedFixtures(), (QList<CPatchFixture*> { show.rgb, show.dimmer }));
        QCOMPARE(doc.selectedMatrices(), QList<CMatrix*> { matrix });
        QCOMPARE(doc.firstSelected(), show.rgb);
        QVERIFY(!doc.selectionGroups()[CProjectDoc::SelColor]); // the dimmer has no colour
        doc.RemoveMatrix(matrix);
        QVERIFY(doc.selectedMatrices().isEmpty());
    }

    void inversionFollowsTheFixture()
    {
        CProjectDoc doc;
        CPatchFixture* head = Patch(doc, AddProfile(doc, "P T"), 0, 0, 1);
        doc.ResetView(false);
        doc.edit().Set(0, 0, 10);
        doc.SetInversion(head, true, false);
        QCOMPARE(doc.inversions(), QList<CPatchFixture*> { head });
        doc.SetInversion(head, true, true); // listed once
        QCOMPARE(doc.inversions().size(), 1);
        doc.Player().MixOutput();
        QCOMPARE(doc.output().At(0, 0), quint8(245));
        doc.SetInversion(head, false, false);
        QVERIFY(!doc.inversionPresent());
        doc.Player().MixOutput();
        QCOMPARE(doc.output().At(0, 0), quint8(10));
        CPatchFixture loose(0, 0);
        doc.SetInversion(&loose, true, true); // not in the patch: nothing changes
        QVERIFY(!loose.InvertPan() && doc.inversions().isEmpty());
    }

    void liveControlsStayInTheirRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("kept");
        QTest::newRow("below") << -20 << 0;
        QTest::newRow("inside") << 75 << 75;
        QTest::newRow("above") << 180 << 100;
    }
    void liveControlsStayInTheirRange()
    {
        QFETCH(int, value);
        QFETCH(int, kept);
        CProjectDoc doc;
        doc.Player().SetSpeed(value);
        doc.Player().SetDimmer(value);
        QCOMPARE(doc.Player().speed(), kept);
        QCOMPARE(doc.Player().dimmer(), kept);
        QCOMPARE(doc.Player().LiveControls().dimmer, kept);
    }

    void profilesAreOwnedOnce()
    {
        CProjectDoc doc;
        CProjectProfile* a = doc.AdoptProfile(std::make_unique<CProjectProfile>());
        CProjectProfile* b = doc.AdoptNewProfile(std::make_unique<CProjectProfile>());
        QCOMPARE(doc.profiles(), (QList<CProjectProfile*> { a, b }));
        QCOMPARE(doc.newProfiles(), QList<CProjectProfile*> { b });
        doc.ClearNewProfiles();
        QVERIFY(doc.newProfiles().isEmpty());
        QCOMPARE(doc.profiles().size(), 2); // still owned by the document
    }
};

BV_TEST_MAIN(TestDocumentRules)
#include "tst_documentrules.moc"
