// How an effect reaches the fixtures, without a window: which group and dimmer a beam plays
// on, the one bounded writer of a track's colour, and the tracks built from a selection.

#include "common/bvtest.h"
#include "effects/effectgenerator.h"
#include "effects/effectlevels.h"
#include "effects/effecttracks.h"
#include "effectsdoc.h"

using namespace EffectsDoc;
using namespace EffectLevels;

// Each test builds its own CProjectDoc, so fixtures and selections from one row cannot affect the
// next.
class TestEffectLevels : public QObject
{
    Q_OBJECT

private slots:
    // A beams value of 0 builds a plain profile from whole. Otherwise whole gives the channels
    // shared by the fixture and perBeam those repeated for each beam. The expected bytes list the
    // shared channels first, then beam after beam.
    void writesATrackColour_data()
    {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("perBeam");
        QTest::addColumn<int>("beams");
        QTest::addColumn<int>("beam");
        QTest::addColumn<bool>("dimmerMode");
        QTest::addColumn<QList<int>>("expected"); // the fixture's channels, in order
        // The colour written also has a white of 40, which must not show up in a group without a
        // white channel.
        QTest::newRow("RGB") << "R G B"
                             << "" << 0 << 0 << false << QList { 10, 20, 30 };
        QTest::newRow("white only where the group has it")
            << "R G B W"
            << "" << 0 << 0 << false << QList { 10, 20, 30, 40 };
        // Red 10 becomes cyan 245, green 20 becomes magenta 235 and blue 30 becomes yellow 225.
        QTest::newRow("CMY takes 255 minus each")
            << "C M Y"
            << "" << 0 << 0 << false << QList { 245, 235, 225 };
        // The mean of 10, 20 and 30 is 20. Counting the white of 40 as well would give 25.
        QTest::newRow("dimmer mode: the grey of red, green and blue")
            << "D"
            << "" << 0 << 0 << true << QList { 20 };
        // Beam 0 takes offsets 0 to 2, so the colour of beam 1 starts at offset 3.
        QTest::newRow("second beam: its own group")
            << ""
            << "R G B" << 2 << 1 << false << QList { 0, 0, 0, 10, 20, 30 };
        QTest::newRow("second beam: its own dimmer") << ""
                                                     << "D" << 3 << 1 << true << QList { 0, 20, 0 };
        // One shared dimmer plus two beams of three channels makes seven bytes. The grey lands at
        // offset 0 and the colour channels stay dark in dimmer mode.
        QTest::newRow("the dimmer of the whole fixture follows beam 0")
            << "D"
            << "R G B" << 2 << 0 << true << QList { 20, 0, 0, 0, 0, 0, 0 };
        // Beam 1 has no dimmer of its own, and the shared one answers to beam 0 only. Otherwise
        // the last beam written would set the level of the whole fixture.
        QTest::newRow("and no other beam")
            << "D"
            << "R G B" << 2 << 1 << true << QList { 0, 0, 0, 0, 0, 0, 0 };
        QTest::newRow("a beam past the colour groups writes nothing")
            << "R G B"
            << "" << 0 << 1 << false << QList { 0, 0, 0 };
        QTest::newRow("a colour fixture has no dimmer to play on")
            << "R G B"
            << "" << 0 << 0 << true << QList { 0, 0, 0 };
    }
    void writesATrackColour()
    {
        QFETCH(QString, whole);
        QFETCH(QString, perBeam);
        QFETCH(int, beams);
        QFETCH(int, beam);
        QFETCH(bool, dimmerMode);
        QFETCH(QList<int>, expected);
        CProjectDoc doc;
        CProjectProfile* profile
            = beams > 0 ? BeamProfile(doc, whole, perBeam, beams) : AddProfile(doc, whole);
        CPatchFixture* fixture = Patch(doc, profile, 2, 100, 1);
        CDmxBank bank;
        // The four components differ, so a swapped or shifted channel shows up in the comparison.
        WriteTrackColor(bank, fixture, beam, MakeRgbw(10, 20, 30, 40), dimmerMode);
        QList<int> written;
        for (int c = 0; c < expected.size(); ++c)
            written << bank.At(2, 100 + c);
        QCOMPARE(written, expected);
        // Nothing lands outside the fixture's channels.
        int lit = 0;
        // The whole bank is scanned. The fixture's own bytes already match at this point, so a
        // higher count means that a byte was written elsewhere.
        for (int i = 0; i < CDmxBank::Size; ++i)
            lit += bank.Data()[i] != 0;
        QCOMPARE(lit,
            int(std::count_if(expected.begin(), expected.end(), [](int v) { return v != 0; })));
    }

    // Universes and addresses come from project files: a fixture at the end of a universe
    // never spills into the next, one outside the banks writes nothing.
    void writesStayInsideTheFixturesUniverse()
    {
        CProjectDoc doc;
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        CDmxBank bank;
        // Three channels from address 510 would need 510, 511 and 512. The last would be channel 0
        // of the next universe, so blue is dropped while red and green are still written.
        WriteTrackColor(bank, Patch(doc, rgb, 0, 510, 1), 0, MakeRgbw(10, 20, 30), false);
        QCOMPARE(bank.At(0, 510), 10);
        QCOMPARE(bank.At(0, 511), 20);
        QCOMPARE(bank.At(1, 0), 0);
        // The same bank is used again with universe 10, universe -1 and a null fixture. None may
        // add a byte, so the count at the end is still the two from the first write.
        WriteTrackColor(bank, Patch(doc, rgb, 10, 0, 2), 0, MakeRgbw(10, 20, 30), false);
        WriteTrackColor(bank, Patch(doc, rgb, -1, 0, 3), 0, MakeRgbw(10, 20, 30), false);
        WriteTrackColor(bank, nullptr, 0, MakeRgbw(10, 20, 30), false);
        int lit = 0;
        for (int i = 0; i < CDmxBank::Size; ++i)
            lit += bank.Data()[i] != 0;
        QCOMPARE(lit, 2);
    }

    // A beam plays on the group whose channels name it, whatever the order of the groups.
    void aBeamPlaysOnTheGroupThatNamesIt()
    {
        CProjectDoc doc;
        CProjectProfile* bar = BeamProfile(doc, "", "R G B", 2);
        // As built, the groups follow the beams in order, which is the starting point for the swap
        // below.
        QCOMPARE(ColorGroupOfBeam(*bar, 0), 0);
        QCOMPARE(ColorGroupOfBeam(*bar, 1), 1);
        // QByteArray(1, 1) is one byte with the value 1, not text, so the first group now names
        // beam 1 and the second beam 0. A lookup by position would still give the old answers.
        bar->FirstColors()[0]->SetBeams(QByteArray(1, 1));
        bar->FirstColors()[1]->SetBeams(QByteArray(1, 0));
        QCOMPARE(ColorGroupOfBeam(*bar, 0), 1);
        QCOMPARE(ColorGroupOfBeam(*bar, 1), 0);
        // The bar has beams 0 and 1, so the beam just past the end and a negative one both give
        // -1.
        QCOMPARE(ColorGroupOfBeam(*bar, 2), -1);
        QCOMPARE(ColorGroupOfBeam(*bar, -1), -1);
    }

    // A beam moves on its own pan/tilt pair; fine bytes go only where that pair has them.
    void writesATrackPosition_data()
    {
        QTest::addColumn<QString>("perBeam");
        QTest::addColumn<int>("beam");
        QTest::addColumn<QList<int>>("expected");
        // Pan 0x1234 and tilt 0xabcd keep only their high bytes, 0x12 and 0xab. The two zeros are
        // the other beam's pair.
        QTest::newRow("8-bit pair") << "P T" << 0 << QList { 0x12, 0xab, 0, 0 };
        // The lower-case letters are the fine channels and take the low bytes 0x34 and 0xcd. The
        // four values cover the first beam only.
        QTest::newRow("16-bit pair") << "P p T t" << 0 << QList { 0x12, 0x34, 0xab, 0xcd };
        QTest::newRow("second beam") << "P T" << 1 << QList { 0, 0, 0x12, 0xab };
        // The profile is always built with two beams, so beam 2 has no pair and nothing may be
        // written.
        QTest::newRow("a beam without a pair") << "P T" << 2 << QList { 0, 0, 0, 0 };
    }
    void writesATrackPosition()
    {
        QFETCH(QString, perBeam);
        QFETCH(int, beam);
        QFETCH(QList<int>, expected);
        CProjectDoc doc;
        CProjectProfile* heads = BeamProfile(doc, "", perBeam, 2);
        QCOMPARE(PanTiltPairOfBeam(*heads, 1), 1);
        CDmxBank bank;
        WriteTrackPosition(bank, Patch(doc, heads, 1, 20, 1), beam, 0x1234, 0xabcd);
        QList<int> written;
        for (int c = 0; c < expected.size(); ++c)
            written << bank.At(1, 20 + c);
        QCOMPARE(written, expected);
        // Nothing is compared here: a null fixture just has to be accepted without a crash.
        WriteTrackPosition(bank, nullptr, 0, 1, 1);
    }

    void dimmersOfTheWholeFixture_data()
    {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("perBeam");
        QTest::addColumn<int>("beams");
        QTest::addColumn<bool>("expected");
        QTest::newRow("one beam, one dimmer") << "D"
                                              << "" << 0 << true;
        // The dimmer counts by being shared, not by the number of beams: one over four beams is
        // enough, while the next row's four separate dimmers are not.
        QTest::newRow("one dimmer over four beams") << "D"
                                                    << "R G B" << 4 << true;
        QTest::newRow("a dimmer per beam only") << ""
                                                << "D" << 4 << false;
        QTest::newRow("colour only") << "R G B"
                                     << "" << 0 << false;
    }
    void dimmersOfTheWholeFixture()
    {
        QFETCH(QString, whole);
        QFETCH(QString, perBeam);
        QFETCH(int, beams);
        QFETCH(bool, expected);
        CProjectDoc doc;
        CProjectProfile* profile
            = beams > 0 ? BeamProfile(doc, whole, perBeam, beams) : AddProfile(doc, whole);
        QCOMPARE(HasWholeFixtureDimmer(*profile), expected);
    }

    void tracksFollowTheSelection_data()
    {
        // The text is both a description and the key that the test compares to build the document.
        // It must match a branch there exactly, or nothing gets patched or selected.
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("perBeam");
        QTest::addColumn<bool>("dimmerMode");
        // (fixture index in the document's patch or -1, beam) per track.
        QTest::addColumn<QList<QPoint>>("expected");
        // Fixture 1 has no selected beam and gets no track. The other two get one track each, on
        // beam 0.
        QTest::newRow("per fixture: only fixtures with a selected beam")
            << "three, middle unselected" << false << false << QList<QPoint> { { 0, 0 }, { 2, 0 } };
        // Two bars of three beams give six tracks, less beam 1 of the second bar, which leaves
        // five.
        QTest::newRow("per beam: only the selected beams")
            << "two bars, one beam unselected" << true << false
            << QList<QPoint> { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 }, { 1, 2 } };
        // The grid index runs along the rows: in a grid two wide, cell (1, 1) has index 1 * 2 + 1
        // = 3. Cell (0, 1) at index 2 is empty, yet keeps a track so that later cells stay in
        // place.
        QTest::newRow("matrix grid: members on their grid index, empty cells drive nothing")
            << "2 x 2 matrix, three members" << false << false
            << QList<QPoint> { { 0, 0 }, { 1, 0 }, { -1, -1 }, { 2, 0 } };
        // The member at (5, 3) lies outside the 2 x 1 grid and gets no track, while the unoccupied
        // second cell still has its empty one.
        QTest::newRow("matrix grid: a cell off the grid is left out")
            << "2 x 1 matrix, one member off the grid" << false << false
            << QList<QPoint> { { 0, 0 }, { -1, -1 } };
        QTest::newRow("matrix pixels: every beam of every member")
            << "2 x 1 matrix of two-beam bars" << true << false
            << QList<QPoint> { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } };
        QTest::newRow("matrix pixels in dimmer mode: the beams' dimmers")
            << "2 x 1 matrix of two-beam dimmers" << true << true
            << QList<QPoint> { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } };
        // The four pixels keep their tracks although none has a dimmer to drive, so the track
        // count still fits the matrix.
        QTest::newRow("matrix pixels in dimmer mode: beams without dimmers drive nothing")
            << "2 x 1 matrix of two-beam bars" << true << true
            << QList<QPoint> { { -1, -1 }, { -1, -1 }, { -1, -1 }, { -1, -1 } };
    }
    void tracksFollowTheSelection()
    {
        QFETCH(QString, selection);
        QFETCH(bool, perBeam);
        QFETCH(bool, dimmerMode);
        QFETCH(QList<QPoint>, expected);
        CProjectDoc doc;
        // Stays null for the selections of plain fixtures, and Build is then given no matrix.
        CMatrix* matrix = nullptr;
        if (selection == "three, middle unselected") {
            const QList<CPatchFixture*> row = PatchRow(doc, AddProfile(doc, "R G B"), 3);
            Select(doc, row);
            // The beams are taken out after Select has run, so the fixture stays in the document
            // with none of its beams selected.
            row[1]->SetAllBeams(false);
        } else if (selection == "two bars, one beam unselected") {
            const QList<CPatchFixture*> row = PatchRow(doc, BeamProfile(doc, "", "R G B", 3), 2);
            Select(doc, row);
            row[1]->SetBeamSelected(1, false);
        } else if (selection == "2 x 2 matrix, three members") {
            matrix = AddMatrix(
                doc, AddProfile(doc, "R G B"), 1, 2, 2, { { 0, 0 }, { 1, 0 }, { 1, 1 } });
        } else if (selection == "2 x 1 matrix, one member off the grid") {
            matrix = AddMatrix(doc, AddProfile(doc, "R G B"), 1, 2, 1, { { 0, 0 }, { 5, 3 } });
        } else if (selection == "2 x 1 matrix of two-beam bars") {
            matrix
                = AddMatrix(doc, BeamProfile(doc, "", "R G B", 2), 1, 2, 1, { { 0, 0 }, { 1, 0 } });
        } else if (selection == "2 x 1 matrix of two-beam dimmers") {
            matrix = AddMatrix(doc, BeamProfile(doc, "", "D", 2), 1, 2, 1, { { 0, 0 }, { 1, 0 } });
        }
        // The matrix's members are selected together with the matrix itself, so Build receives
        // them as the selected fixtures.
        if (matrix)
            Select(doc, matrix->Members(), { matrix });

        CEffectGenerator generator;
        EffectTracks::Build(generator, doc.selectedFixtures(), matrix, perBeam, dimmerMode);
        QList<QPoint> tracks;
        for (int i = 0; i < generator.TrackCount(); ++i) {
            // Tracks are reduced to a patch index and a beam so that they can be compared as
            // points. A track that drives nothing has a fixture that is not in the patch, for
            // which indexOf gives -1.
            const CPatchFixture* fixture = generator.TrackFixtures()[size_t(i)];
            tracks << QPoint(
                int(doc.patched().indexOf(fixture)), generator.TrackBeams()[size_t(i)]);
        }
        QCOMPARE(tracks, expected);
    }
};

BV_TEST_MAIN(TestEffectLevels)
#include "tst_effectlevels.moc"
