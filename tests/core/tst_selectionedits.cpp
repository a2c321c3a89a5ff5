/*
 * Checks what happens when a level, colour, position or mode is applied to the selected fixtures
 * of a CProjectDoc. A test patches fixtures, sets the selection, calls one operation and reads the
 * result back from the edit bank. With a step selected, the step's records are read as well, and
 * with a program current, its driven channels. A recording host is attached where the test also
 * has to see whether the document reported a modification. The current item, step and selection
 * must be set before the operation, because it works on them.
 */
#include "common/bvtest.h"
#include "docfixtures.h"

#include <optional>

using namespace DocFixtures;

namespace {

// Reads count neighbouring cells as ints, so they can be compared with a plain list and a failed
// comparison involves numbers, not characters. The caller must keep address + count inside the
// universe.
QList<int> Levels(const CDmxBank& bank, int universe, int address, int count)
{
    QList<int> levels;
    for (int i = 0; i < count; ++i)
        levels << bank.At(universe, address + i);
    return levels;
}

// Gives the record's levels in channel order. The record must not be null, so a test that may have
// none checks first.
QList<int> Values(const CStepFixture* record)
{
    QList<int> values;
    for (quint8 v : record->Values())
        values << v;
    return values;
}

// Narrows the first dimmer preset of the profile to start..end, both within 0 to 255. QVERIFY
// returns from this helper alone: the test is marked as failed, but its body goes on.
void SetRange(CProjectProfile* profile, int start, int end)
{
    CProfilePreset* preset = profile->BeamDimmerPresets().value(0);
    QVERIFY(preset);
    preset->SetDmxStart(quint8(start));
    preset->SetDmxEnd(quint8(end));
}

} // namespace

class TestSelectionEdits : public QObject
{
    Q_OBJECT

private slots:
    // The level is scaled into the preset's range: for 10 to 200, level 128 gives 10 + 128 * 190 /
    // 255 = 105. Level 0 gives the start, 10, and not zero.
    void dimmerPresetLevels_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("expected");
        QTest::newRow("top of a part range") << 10 << 200 << 255 << 200;
        QTest::newRow("middle of a part range") << 10 << 200 << 128 << 105;
        QTest::newRow("bottom of a part range") << 10 << 200 << 0 << 10;
        QTest::newRow("whole range passes the level") << 0 << 255 << 77 << 77;
    }
    void dimmerPresetLevels()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, level);
        QFETCH(int, expected);
        CProjectDoc doc;
        CRecordingHost host;
        doc.SetHost(&host);
        CProjectProfile* profile = AddProfile(doc, "D");
        SetRange(profile, start, end);
        CPatchFixture* f = Patch(doc, profile, 0, 5, 1);
        CScene* scene = AddScene(doc, "S", false, { f }, { 3 });
        doc.SetCurrentItem(scene);
        // Without a selected step the operation would have no record to write to, and the check on
        // the record would still find the 3 it was made with.
        scene->SelectStep(0);
        doc.SetSelection({ f });
        doc.ApplyDimmerPreset(quint8(level), true);
        // The fixture sits at address 5 and its dimmer is its first channel, so the same value
        // must show in that cell and in the record.
        QCOMPARE(int(doc.edit().At(0, 5)), expected);
        QCOMPARE(int(scene->Steps()[0]->Records()[0]->Values()[0]), expected);
        QVERIFY(host.calls.contains("modified"));
        // The busy state must be released once the operation is over, or later edits would be
        // refused.
        QVERIFY(!doc.busy());
    }

    // The reverse of the preset scaling, with the fraction dropped: 105 in 10 to 200 gives 95 *
    // 255 / 190 = 127.5, so 127. Values outside the range are clamped first.
    void dimmerDmxInStep_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("inside the range") << 10 << 200 << 105 << 127;
        QTest::newRow("below the range clamps") << 10 << 200 << 5 << 0;
        QTest::newRow("above the range clamps") << 10 << 200 << 250 << 255;
        // Start and end are equal, so the width is 0 and cannot be divided by. A match on the
        // single value counts as full.
        QTest::newRow("single value") << 50 << 50 << 50 << 255;
        QTest::newRow("whole range") << 0 << 255 << 128 << 128;
    }
    void dimmerDmxInStep()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, value);
        QFETCH(int, expected);
        CProjectDoc doc;
        // The dimmer is the second channel here. The expected 0 in front shows that the value goes
        // to the dimmer's channel and leaves the other one alone.
        CProjectProfile* profile = AddProfile(doc, "X D");
        SetRange(profile, start, end);
        CPatchFixture* f = Patch(doc, profile, 0, 0, 1);
        CStepFixture record(f, nullptr, nullptr);
        SetDimmerDmxInStep(*f, record, quint8(value));
        QCOMPARE(Values(&record), (QList<int> { 0, expected }));
    }

    // Channels: 0 R, 1 G, 2 B, 3 Pan, 4 Tilt, 5 Dimmer, 6 gobo.
    void filtersAndBusy_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QList<int>>("expected");
        // The bank is filled with 1 beforehand, a level that none of the operations writes, so any
        // cell that was touched stands out.
        const QList<int> untouched { 1, 1, 1, 1, 1, 1, 1 };
        QTest::newRow("colour") << ""
                                << "color" << QList<int> { 10, 20, 30, 1, 1, 1, 1 };
        QTest::newRow("colour filter blocks colour") << "color"
                                                     << "color" << untouched;
        // A filter blocks its own kind of channel and no other, so a preset on channel 6 passes
        // the colour filter.
        QTest::newRow("colour filter lets a gobo through")
            << "color"
            << "gobo" << QList<int> { 1, 1, 1, 1, 1, 1, 99 };
        QTest::newRow("dimmer filter blocks a dimmer preset") << "dimmer"
                                                              << "dimmer" << untouched;
        QTest::newRow("dimmer filter blocks a dimmer level") << "dimmer"
                                                             << "level" << untouched;
        QTest::newRow("movement filter blocks pan/tilt") << "movement"
                                                         << "pantilt" << untouched;
        // The movement filter stops ApplyPanTilt but not ApplyPosition, although both write to
        // channels 3 and 4.
        QTest::newRow("movement filter lets a position through")
            << "movement"
            << "position" << QList<int> { 1, 1, 1, 40, 50, 1, 1 };
        QTest::newRow("busy refuses") << "busy"
                                      << "gobo" << untouched;
    }
    void filtersAndBusy()
    {
        QFETCH(QString, filter);
        QFETCH(QString, operation);
        QFETCH(QList<int>, expected);
        CProjectDoc doc;
        CPatchFixture* f = Patch(doc, AddProfile(doc, "R G B P T D X"), 2, 100, 1);
        doc.SetSelection({ f });
        doc.edit().FillRange(2, 100, 1, 7);
        // True means blocked. In the busy row all three are false, so a refusal there can come
        // from the busy state alone.
        doc.SetChannelFilters(filter == "color", filter == "dimmer", filter == "movement");
        // The optional allows the scope to be opened in one row only and still last to the end of
        // the test. Made inside the if, it would close before the operation ran.
        std::optional<CProjectDoc::CBusyScope> busy;
        if (filter == "busy")
            busy.emplace(doc);
        if (operation == "color")
            doc.ApplyColor(10, 20, 30, 40);
        else if (operation == "gobo")
            doc.ApplyPreset(6, 99);
        else if (operation == "dimmer")
            doc.ApplyPreset(5, 99);
        else if (operation == "level")
            doc.ApplyDimmerPreset(99, true);
        else if (operation == "pantilt")
            doc.ApplyPanTilt(40, 50, 0, 0);
        else
            doc.ApplyPosition(40, 50, 0, 0);
        QCOMPARE(Levels(doc.edit(), 2, 100, 7), expected);
        QCOMPARE(doc.busy(), filter == "busy");
    }

    // Fixture A has a record in the edited step, B has none.
    void writtenIntoEditedSteps_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QList<int>>("recordA"); // R G B P p T t
        QTest::addColumn<QList<int>>("recordB"); // empty: no record
        QTest::addColumn<bool>("modified");
        QTest::newRow("colour") << "color" << QList<int> { 10, 20, 30, 0, 0, 0, 0 }
                                << QList<int> { 10, 20, 30, 0, 0, 0, 0 } << true;
        // The arguments are pan, tilt, fine pan, fine tilt, while the channels run P p T t. So 40,
        // 50, 41, 51 is stored as 40, 41, 50, 51.
        QTest::newRow("pan/tilt") << "pantilt" << QList<int> { 0, 0, 0, 40, 41, 50, 51 }
                                  << QList<int> { 0, 0, 0, 40, 41, 50, 51 } << true;
        QTest::newRow("preset") << "preset" << QList<int> { 0, 0, 0, 0, 0, 0, 77 }
                                << QList<int> { 0, 0, 0, 0, 0, 0, 77 } << true;
        QTest::newRow("position is never recorded")
            << "position" << QList<int> { 0, 0, 0, 0, 0, 0, 0 } << QList<int> {} << false;
        // Nothing reached the show: the show stays unmodified.
        QTest::newRow("held by an effect")
            << "held" << QList<int> { 0, 0, 0, 0, 0, 0, 0 } << QList<int> {} << false;
    }
    void writtenIntoEditedSteps()
    {
        QFETCH(QString, operation);
        QFETCH(QList<int>, recordA);
        QFETCH(QList<int>, recordB);
        QFETCH(bool, modified);
        CProjectDoc doc;
        CRecordingHost host;
        doc.SetHost(&host);
        CProjectProfile* profile = AddProfile(doc, "R G B P p T t");
        CPatchFixture* a = Patch(doc, profile, 0, 0, 1);
        // The profile has seven channels, so A covers addresses 0 to 6 and B at 10 does not
        // overlap it.
        CPatchFixture* b = Patch(doc, profile, 0, 10, 2);
        // Records A alone. B is selected but has no record, so the rows show whether an operation
        // creates one, with zeros in the channels it does not set.
        CScene* scene = AddScene(doc, "S", false, { a }, { 0 });
        doc.SetCurrentItem(scene);
        scene->SelectStep(0);
        doc.SetSelection({ a, b });
        doc.SetHold(operation == "held");
        if (operation == "color" || operation == "held")
            doc.ApplyColor(10, 20, 30, 40);
        else if (operation == "pantilt")
            doc.ApplyPanTilt(40, 50, 41, 51);
        else if (operation == "preset")
            doc.ApplyPreset(6, 77);
        else
            doc.ApplyPosition(40, 50, 41, 51);
        const CStep* step = scene->Steps()[0];
        QCOMPARE(Values(step->FindRecord(a)), recordA);
        // An empty list stands for a missing record, which keeps it apart from a record full of
        // zeros. The check also keeps null away from Values.
        QCOMPARE(step->FindRecord(b) ? Values(step->FindRecord(b)) : QList<int> {}, recordB);
        QCOMPARE(host.calls.contains("modified"), modified);
    }

    void editBankPlaces_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("expected");
        // The bank is one flat array with 512 cells per universe: 2 * 512 + 100 + 3 = 1127.
        QTest::newRow("red at index 3 of universe 2, address 100") << "D X X R G B" << 1127 << 255;
        QTest::newRow("cyan takes the inverse of red") << "C M Y" << 1124 << 0;
        // Cyan, magenta and yellow take away light, so they get 255 minus the colour: red 255
        // gives cyan 0, green 100 gives magenta 155.
        QTest::newRow("magenta takes the inverse of green") << "C M Y" << 1125 << 155;
    }
    void editBankPlaces()
    {
        QFETCH(QString, codes);
        QFETCH(int, cell);
        QFETCH(int, expected);
        CProjectDoc doc;
        CPatchFixture* f = Patch(doc, AddProfile(doc, codes), 2, 100, 1);
        doc.SetSelection({ f });
        doc.edit().Fill(7);
        doc.ApplyColor(255, 100, 0, 0);
        QCOMPARE(int(doc.edit().Data()[cell]), expected);
    }

    void programModes_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QList<int>>("driven");
        QTest::addColumn<QList<int>>("levels");
        // Switching a colour on marks its channel as driven and leaves the level at 9. Switching
        // it off clears the mark and sets the level to 0, so no old level stays behind.
        QTest::newRow("red on") << "R G B W"
                                << "red" << true << QList<int> { 1, 0, 0, 0 }
                                << QList<int> { 9, 9, 9, 9 };
        QTest::newRow("red off zeroes its level")
            << "R G B W"
            << "red" << false << QList<int> { 0, 0, 0, 0 } << QList<int> { 0, 9, 9, 9 };
        QTest::newRow("white without a white channel")
            << "R G B"
            << "white" << true << QList<int> { 0, 0, 0 } << QList<int> { 9, 9, 9 };
        // The fine channel has to follow the coarse one, or the program would drive half of a
        // 16-bit value.
        QTest::newRow("16-bit pan with its fine")
            << "P p T t"
            << "pan" << true << QList<int> { 1, 1, 0, 0 } << QList<int> { 9, 9, 9, 9 };
        // The fixture has two channels but three cells are compared. The third lies just behind it
        // and must stay undriven, since there is no fine tilt to mark.
        QTest::newRow("8-bit tilt")
            << "P T"
            << "tilt" << true << QList<int> { 0, 1, 0 } << QList<int> { 9, 9, 9 };
    }
    void programModes()
    {
        QFETCH(QString, codes);
        QFETCH(QString, mode);
        QFETCH(bool, on);
        QFETCH(QList<int>, driven);
        QFETCH(QList<int>, levels);
        CProjectDoc doc;
        CPatchFixture* f = Patch(doc, AddProfile(doc, codes), 0, 0, 1);
        CScene* program = doc.CreateProgram(0, "P");
        // Marks the first channel, red, as driven beforehand, so that switching it off has
        // something to clear.
        if (!on)
            program->FillDrivenRange(0, 0, 1, 1);
        doc.SetCurrentItem(program);
        doc.SetSelection({ f });
        doc.edit().FillRange(0, 0, 9, int(levels.size()));
        // The position in this list is the number passed to SetColorMode, so the order matters:
        // red 0, green 1, blue 2, white 3.
        const QStringList modes { "red", "green", "blue", "white" };
        if (modes.contains(mode))
            doc.SetColorMode(int(modes.indexOf(mode)), on);
        else
            doc.SetPanTiltMode(mode == "pan" ? 0 : 1, on);
        QCOMPARE(Levels(program->Activation(), 0, 0, int(driven.size())), driven);
        QCOMPARE(Levels(doc.edit(), 0, 0, int(levels.size())), levels);
    }

    void knownLook_data()
    {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<bool>("white");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<QList<int>>("expected");
        // Centring puts 127 in the coarse and the fine channels alike. The W channel is 255 in
        // this row and in the dark one, so the white flag decides over R, G and B alone.
        QTest::newRow("white, centred") << "R G B W P p T t" << true << true
                                        << QList<int> { 255, 255, 255, 255, 127, 127, 127, 127 };
        QTest::newRow("dark, home")
            << "R G B W P p T t" << false << false << QList<int> { 0, 0, 0, 255, 0, 0, 0, 0 };
        // These channels filter light out, so white means 0 in each of them, the opposite of R, G
        // and B.
        QTest::newRow("cyan magenta yellow stay open")
            << "C M Y" << true << false << QList<int> { 0, 0, 0 };
    }
    void knownLook()
    {
        QFETCH(QString, codes);
        QFETCH(bool, white);
        QFETCH(bool, centre);
        QFETCH(QList<int>, expected);
        CProjectDoc doc;
        CRecordingHost host;
        doc.SetHost(&host);
        CPatchFixture* f = Patch(doc, AddProfile(doc, codes), 0, 0, 1);
        doc.SetSelection({ f });
        // Starts from 9, a level that no row expects, so a channel that was skipped cannot pass
        // for one set to 0.
        doc.edit().Fill(9);
        doc.ApplyToSelection(white, centre, false);
        QCOMPARE(Levels(doc.edit(), 0, 0, int(expected.size())), expected);
        // No step is edited: the edit bank alone is no change of the show.
        QCOMPARE(host.calls, (QStringList { "view" }));
    }
};

BV_TEST_MAIN(TestSelectionEdits)
#include "tst_selectionedits.moc"
