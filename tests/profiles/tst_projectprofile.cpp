/*
 * Checks how a fixture profile sorts the channels of its first mode into colour groups, pan and
 * tilt pairs, dimmers and preset channels, and what depends on that sorting. BuildMode turns a
 * short code string into channels, AnalyseMode does the sorting, and the tests compare either the
 * text Summary makes of the counters or the channel indexes. Slots ending in _data supply the rows
 * for the slot of the same name without that ending. The picture tests rely on the image files
 * initTestCase writes to the data folder before the first test runs. The last tests cover copying
 * a profile and the beam selection a patched fixture derives from it.
 */
#include "base/bvpaths.h"
#include "common/bvtest.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <sys/stat.h>

namespace {
// A mode written as codes separated by spaces, each with optional beams after a colon:
// R G B C M Y W colours, P T pan and tilt (p t their fine halves, which follow them),
// D a dimmer with a dimmer preset, d one without, K a colour dimmer, X an unknown type.
// "R:0,1" is a red channel driving beams 0 and 1.
void BuildMode(CProfile& profile, const QString& codes, int beamCount)
{
    // Beams are listed only for a count above 1, so 0 and 1 build the same profile: one with no
    // beam added here.
    for (int i = 0; i < beamCount && beamCount > 1; ++i)
        profile.AddBeam({ float(i), 0.0f });
    CProfileMode& mode = profile.EditMode(0);
    // A fine half shares the type number of its coarse half, and both dimmer codes share 7; what
    // tells them apart is set further down. A letter missing from the table would get type 0, the
    // default of value().
    const QHash<QChar, int> types { { 'R', 25 }, { 'G', 26 }, { 'B', 27 }, { 'C', 28 }, { 'M', 29 },
        { 'Y', 30 }, { 'W', 31 }, { 'P', 1 }, { 'T', 2 }, { 'p', 1 }, { 't', 2 }, { 'D', 7 },
        { 'd', 7 }, { 'K', 32 }, { 'X', 99 } };
    for (const QString& code : codes.split(' ', Qt::SkipEmptyParts)) {
        auto channel = std::make_unique<CProfileChannel>();
        const QChar kind = code[0];
        channel->SetType(types.value(kind));
        // The index is the channel's position in the mode, taken before it is appended, so the
        // first channel gets 0. Partner indexes and the expected values in the tests count the
        // same way.
        channel->SetIndex(int(mode.size()));
        // Without a colon the section is empty and no beam is added. Such a channel counts as
        // driving all beams, as the drivesSelectedBeam rows show.
        for (const QString& beam : code.section(':', 1).split(',', Qt::SkipEmptyParts))
            channel->AddBeam(beam.toInt());
        // A fine half pairs with the channel just before it: in "P p", p has index 1 and partner
        // 0, while P becomes coarse with partner 1. The new channel is not in the mode yet, so
        // back() is still the coarse one. A code string must therefore never start with p or t.
        if (kind == 'p' || kind == 't') {
            channel->SetFine(true);
            channel->SetPartnerIndex(channel->Index() - 1);
            mode.back()->SetCoarse(true);
            mode.back()->SetPartnerIndex(channel->Index());
        }
        if (kind == 'D' || kind == 'd') {
            auto preset = std::make_unique<CProfilePreset>();
            // Kind 0 leaves the d channel with a preset that is not a dimmer one, so the analysis
            // counts it as a preset channel but not as a beam dimmer.
            preset->SetKind(kind == 'D' ? int(PresetKindDimmer) : 0);
            channel->AddPreset(std::move(preset));
        }
        mode.push_back(std::move(channel));
    }
    // Linking comes after the loop because a coarse channel's partner index points at a channel
    // appended after it.
    profile.LinkChannels();
}

// Puts the counters into one string, so that a data row states a whole analysis and a failure
// shows all of it. The two optional words bring their own leading space: one RGBW group gives
// "groups 1 white pairs 0 ...", a plain RGB group "groups 1 pairs 0 ...".
QString Summary(const CProjectProfile& p)
{
    return QStringLiteral("groups %1%2%3 pairs %4 presets %5 beam %6 master %7 colour %8")
        .arg(p.ColorGroupCount())
        .arg(p.ColorsAreCmy() ? " cmy" : "")
        .arg(p.EveryGroupHasWhite() ? " white" : "")
        .arg(p.PanTiltCount())
        .arg(p.PresetChannelCount())
        .arg(p.BeamDimmerCount())
        .arg(p.MasterDimmerCount())
        .arg(p.ColorDimmerCount());
}

// A null entry becomes -1 instead of being skipped, so positions in the result still match
// positions in the list.
QList<int> Indexes(const QList<CProfileChannel*>& channels)
{
    QList<int> indexes;
    for (const CProfileChannel* channel : channels)
        indexes.append(channel ? channel->Index() : -1);
    return indexes;
}

// The mode keeps ownership; the pointer is good only as long as the profile holds the channel. The
// index is not checked.
CProfileChannel* Channel(CProjectProfile& profile, int index)
{
    return profile.Modes()[0][index].get();
}
}

class TestProjectProfile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots. The two pictures differ in size and colour
    // (8x8 magenta, 16x16 dark green), so a test can tell from a pixel or the size which one was
    // used.
    void initTestCase()
    {
        const QString presets = BVPaths::DataFolder() + "/System/Presets/";
        // Creates the Presets folder on the way as well; saving an image does not create missing
        // folders.
        QVERIFY(QDir().mkpath(presets + "Gobos"));
        QImage undefined(8, 8, QImage::Format_RGB32);
        undefined.fill(Qt::magenta);
        QVERIFY(undefined.save(presets + "Undef.png"));
        QImage gobo(16, 16, QImage::Format_RGB32);
        gobo.fill(Qt::darkGreen);
        QVERIFY(gobo.save(presets + "Gobos/Star.png"));
    }

    void analyseGroupsTheCurrentMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("beams");
        QTest::addColumn<QString>("summary");
        QTest::newRow("RGB") << "R G B" << 1
                             << "groups 1 pairs 0 presets 0 beam 0 master 0 colour 0";
        QTest::newRow("RGBW") << "R G B W" << 1
                              << "groups 1 white pairs 0 presets 0 beam 0 master 0 colour 0";
        QTest::newRow("CMY") << "C M Y" << 1
                             << "groups 1 cmy pairs 0 presets 0 beam 0 master 0 colour 0";
        QTest::newRow("RGB twice, two beams")
            << "R:0 G:0 B:0 R:1 G:1 B:1" << 2
            << "groups 2 pairs 0 presets 0 beam 0 master 0 colour 0";
        // Two complete groups cannot be matched to three beams, so the result is no group at all
        // rather than two.
        QTest::newRow("RGB twice, three beams: dropped")
            << "R G B R G B" << 3 << "groups 0 pairs 0 presets 0 beam 0 master 0 colour 0";
        // Red, green and blue are complete at index 3, cyan, magenta and yellow only at index 5,
        // so the group is RGB and " cmy" is absent. The left-over C, M and Y do not count as
        // preset channels either.
        QTest::newRow("first complete group wins")
            << "C R G B M Y" << 1 << "groups 1 pairs 0 presets 0 beam 0 master 0 colour 0";
        QTest::newRow("two whites, one group")
            << "R G B W W" << 1 << "groups 1 pairs 0 presets 0 beam 0 master 0 colour 0";
        QTest::newRow("one white, two groups")
            << "R:0 G:0 B:0 R:1 G:1 B:1 W" << 2
            << "groups 2 pairs 0 presets 0 beam 0 master 0 colour 0";
        // Both whites name a beam, so each finds its group although they come in reverse order;
        // whitesGoToTheGroupOfTheirBeams checks which goes where.
        QTest::newRow("whites by beam") << "R:0 G:0 B:0 R:1 G:1 B:1 W:1 W:0" << 2
                                        << "groups 2 white pairs 0 presets 0 beam 0 master 0 "
                                           "colour 0";
        QTest::newRow("pan tilt") << "P T" << 1
                                  << "groups 0 pairs 1 presets 0 beam 0 master 0 colour 0";
        QTest::newRow("16-bit pan tilt")
            << "P p T t" << 1 << "groups 0 pairs 1 presets 0 beam 0 master 0 colour 0";
        QTest::newRow("pan tilt, two beams: dropped")
            << "P T" << 2 << "groups 0 pairs 0 presets 0 beam 0 master 0 colour 0";
        QTest::newRow("beam dimmer")
            << "D" << 1 << "groups 0 pairs 0 presets 1 beam 1 master 0 colour 0";
        QTest::newRow("dimmer without dimmer preset")
            << "d" << 1 << "groups 0 pairs 0 presets 1 beam 0 master 0 colour 0";
        QTest::newRow("master over two beams")
            << "D" << 2 << "groups 0 pairs 0 presets 1 beam 0 master 1 colour 0";
        QTest::newRow("beam dimmers and a master")
            << "D:0 D:1 D" << 2 << "groups 0 pairs 0 presets 3 beam 2 master 1 colour 0";
        // Beam 1 has no dimmer of its own, so the single beam dimmer is dropped. The channel over
        // beams 0 and 1 still counts as the master, and both remain preset channels.
        QTest::newRow("one beam dimmer of two beams: dropped")
            << "D:0 D:0,1" << 2 << "groups 0 pairs 0 presets 2 beam 0 master 1 colour 0";
        QTest::newRow("colour dimmer")
            << "K" << 1 << "groups 0 pairs 0 presets 1 beam 0 master 0 colour 1";
        QTest::newRow("unknown type")
            << "X" << 1 << "groups 0 pairs 0 presets 1 beam 0 master 0 colour 0";
        // The three preset channels are D, K and X: a dimmer is counted there as well as in its
        // own group, while pan, tilt and grouped colours are not.
        QTest::newRow("everything") << "P p T t D R G B W K X" << 1
                                    << "groups 1 white pairs 1 presets 3 beam 1 master 0 colour 1";
    }
    void analyseGroupsTheCurrentMode()
    {
        QFETCH(QString, mode);
        QFETCH(int, beams);
        QFETCH(QString, summary);
        CProjectProfile profile;
        BuildMode(profile, mode, beams);
        profile.AnalyseMode();
        QCOMPARE(Summary(profile), summary);
        QCOMPARE(profile.AnalysedChannelCount(), int(profile.Modes()[0].size()));
        QCOMPARE(profile.HasColorGroups(), profile.ColorGroupCount() > 0);
        QCOMPARE(profile.HasPanTilt(), profile.PanTiltCount() > 0);
        // One picture entry is kept per preset channel, also for a channel without presets such as
        // X.
        QCOMPARE(profile.PresetPictures().size(), size_t(profile.PresetChannelCount()));
        // Only what a group holds is marked grouped.
        QList<const CProfileChannel*> held;
        // Pointers keep the five lists from being copied into the braces. Pans, tilts and colour
        // dimmers are not collected, so the loop below expects their Grouped() to be false even
        // when they were paired or counted.
        for (const auto* list : { &profile.FirstColors(), &profile.SecondColors(),
                 &profile.ThirdColors(), &profile.BeamDimmers(), &profile.MasterDimmers() })
            held += QList<const CProfileChannel*>(list->begin(), list->end());
        for (const auto& channel : profile.Modes()[0]) {
            if (channel->Type() != ChannelWhite)
                QCOMPARE(channel->Grouped(), held.contains(channel.get()));
        }
    }

    // A second analysis must replace the results of the first. If it appended instead, the sizes
    // checked below would double, for example 6 pictures instead of 3 for D, K and X.
    void analysingAgainGivesTheSameGroups()
    {
        CProjectProfile profile;
        BuildMode(profile, "P p T t D R G B W K X", 1);
        profile.AnalyseMode();
        const QString first = Summary(profile);
        const QList<int> presets = Indexes(profile.PresetChannels());
        profile.AnalyseMode();
        QCOMPARE(Summary(profile), first);
        QCOMPARE(Indexes(profile.PresetChannels()), presets);
        QCOMPARE(profile.PresetPictures().size(), size_t(3));
        QCOMPARE(profile.FirstColors().size(), 1);
        QCOMPARE(profile.Whites().size(), 1);
        QCOMPARE(profile.Pans().size(), 1);
        QCOMPARE(profile.BeamDimmerPresets().size(), 1);
        QCOMPARE(profile.ColorDimmers().size(), 1);
    }

    // Each row has one 8-bit and one 16-bit pair, in either order, so the profile-wide flag can be
    // told apart from "any pair is 16-bit" and from "the first pair is 16-bit".
    void sixteenBitFlagComesFromTheLastPair_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("first16");
        QTest::addColumn<bool>("second16");
        QTest::newRow("only the second is 16-bit")
            << "P:0 T:0 P:1 p T:1 t" << true << false << true;
        QTest::newRow("only the first is 16-bit")
            << "P:0 p T:0 t P:1 T:1" << false << true << false;
    }
    void sixteenBitFlagComesFromTheLastPair()
    {
        QFETCH(QString, mode);
        QFETCH(bool, flag);
        QFETCH(bool, first16);
        QFETCH(bool, second16);
        CProjectProfile profile;
        BuildMode(profile, mode, 2);
        profile.AnalyseMode();
        QCOMPARE(profile.PanTiltCount(), 2);
        QCOMPARE(profile.PanTilt16Bit(), flag);
        QCOMPARE(profile.PairIs16Bit(0), first16);
        QCOMPARE(profile.PairIs16Bit(1), second16);
        // The fine lists hold an entry for each pair, null where the pair is 8-bit, so one index
        // serves for coarse and fine alike.
        QCOMPARE(profile.PanFines()[0] != nullptr, first16);
        QCOMPARE(profile.TiltFines()[1] != nullptr, second16);
        // Only pairs 0 and 1 exist; an index on either side of them answers false.
        QVERIFY(!profile.PairIs16Bit(2));
        QVERIFY(!profile.PairIs16Bit(-1));
    }

    void whitesGoToTheGroupOfTheirBeams()
    {
        CProjectProfile profile;
        BuildMode(profile, "R:0 G:0 B:0 R:1 G:1 B:1 W:1 W:0", 2);
        profile.AnalyseMode();
        // W:1 is channel 6 and W:0 is channel 7. The whites are listed in group order, beam 0
        // first, which gives 7 and then 6.
        QCOMPARE(Indexes(profile.Whites()), (QList<int> { 7, 6 }));
    }

    // The partners are the other members of the channel's group in the order first, second, third
    // colour, white, with -1 for a missing one. Green in "R G B W" therefore gives 0, 2, 3.
    void colourGroupPartners_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QList<int>>("partners");
        QTest::newRow("red") << "R G B W" << 0 << QList<int> { 1, 2, 3 };
        QTest::newRow("green") << "R G B W" << 1 << QList<int> { 0, 2, 3 };
        QTest::newRow("blue") << "R G B W" << 2 << QList<int> { 0, 1, 3 };
        QTest::newRow("white") << "R G B W" << 3 << QList<int> { 0, 1, 2 };
        // The dimmer takes index 0 and moves cyan to 1, so its partners are 2 and 3; without a
        // white the last one is -1.
        QTest::newRow("cyan") << "D C M Y" << 1 << QList<int> { 2, 3, -1 };
        QTest::newRow("yellow") << "D C M Y" << 3 << QList<int> { 1, 2, -1 };
        QTest::newRow("red without white") << "R G B" << 0 << QList<int> { 1, 2, -1 };
        QTest::newRow("white never attached") << "R G B W W" << 3 << QList<int> { -1, -1, -1 };
        QTest::newRow("ungrouped red") << "R G" << 0 << QList<int> { -1, -1, -1 };
        QTest::newRow("dimmer") << "D R G B" << 0 << QList<int> { -1, -1, -1 };
    }
    void colourGroupPartners()
    {
        QFETCH(QString, mode);
        QFETCH(int, channel);
        QFETCH(QList<int>, partners);
        CProjectProfile profile;
        BuildMode(profile, mode, 1);
        profile.AnalyseMode();
        // 9 occurs in no expected row, so an output the call leaves untouched shows up as a
        // failure, also where -1 is expected.
        int a = 9;
        int b = 9;
        int c = 9;
        profile.ColorGroupPartners(Channel(profile, channel), a, b, c);
        QCOMPARE((QList<int> { a, b, c }), partners);
    }

    void drivesSelectedBeam_data()
    {
        QTest::addColumn<QString>("beams");
        QTest::addColumn<QList<bool>>("selection");
        QTest::addColumn<bool>("drives");
        QTest::newRow("all beams, none chosen") << "" << QList<bool> { false, false } << false;
        QTest::newRow("all beams, one chosen") << "" << QList<bool> { false, true } << true;
        QTest::newRow("its beam chosen") << "0,1" << QList<bool> { false, true } << true;
        QTest::newRow("its beam not chosen") << "0" << QList<bool> { false, true } << false;
        // A beam number beyond the end of the selection counts as not chosen, even when all the
        // listed flags are set.
        QTest::newRow("beam past the selection") << "7" << QList<bool> { true, true } << false;
        QTest::newRow("empty selection") << "0" << QList<bool>() << false;
    }
    // No analysis is run first: the answer has to come from the channel's own beam list and the
    // selection passed in.
    void drivesSelectedBeam()
    {
        QFETCH(QString, beams);
        QFETCH(QList<bool>, selection);
        QFETCH(bool, drives);
        CProjectProfile profile;
        BuildMode(profile, beams.isEmpty() ? "D" : "D:" + beams, 1);
        QCOMPARE(profile.DrivesSelectedBeam(Channel(profile, 0), selection), drives);
    }

    void presetPictures()
    {
        CProjectProfile profile;
        BuildMode(profile, "X", 1);
        CProfileChannel* channel = Channel(profile, 0);
        const auto add = [channel](int kind, QColor color, QColor color2, QString icon) {
            auto preset = std::make_unique<CProfilePreset>();
            preset->SetKind(kind);
            preset->SetColor(color);
            preset->SetColor2(color2);
            preset->SetIcon(icon);
            preset->SetIndex(7); // renumbered by the analysis
            channel->AddPreset(std::move(preset));
        };
        // The second colour is blue here too, although a one-colour preset must ignore it: pixel
        // (12, 12) has to be red in the first picture and blue in the second.
        add(PresetKindColor, Qt::red, Qt::blue, "");
        add(PresetKindTwoColors, Qt::red, Qt::blue, "");
        add(PresetKindGobo, Qt::white, Qt::white, "System/Presets/Gobos/Star.png");
        add(PresetKindGobo, Qt::white, Qt::white, "System/Presets/Gobos/Missing.png");
        // The presets must be in place before this call, which renumbers them from the 7 they all
        // carry to their positions and prepares their pictures.
        profile.AnalyseMode();
        QCOMPARE(channel->Presets()[3]->Index(), 3);

        // A colour preset is drawn as a 24x24 square with a grey edge, so valid coordinates run
        // from 0 to 23.
        const QImage one = profile.PresetPixmap(channel, 0);
        QCOMPARE(one.size(), QSize(24, 24));
        QCOMPARE(one.pixelColor(12, 12), QColor(Qt::red));
        QCOMPARE(one.pixelColor(0, 0), QColor(160, 160, 160));
        QCOMPARE(one.pixelColor(23, 12), QColor(160, 160, 160));
        // The halves meet between columns 11 and 12: first colour on the left, second on the
        // right.
        const QImage two = profile.PresetPixmap(channel, 1);
        QCOMPARE(two.pixelColor(11, 12), QColor(Qt::red));
        QCOMPARE(two.pixelColor(12, 12), QColor(Qt::blue));
        QCOMPARE(two.pixelColor(12, 23), QColor(160, 160, 160));
        QCOMPARE(profile.PresetPixmap(channel, 2).pixelColor(3, 3), QColor(Qt::darkGreen));
        QCOMPARE(profile.PresetPixmap(channel, 3).pixelColor(3, 3), QColor(Qt::magenta));
        // The channel has presets 0 to 3, so 4 is past the end and gives the undefined picture,
        // just like the missing file before it.
        QCOMPARE(profile.PresetPixmap(channel, 4).pixelColor(3, 3), QColor(Qt::magenta));
        // A channel the profile does not own gets the undefined picture too, recognised here by
        // its 8x8 size.
        CProfileChannel stranger;
        QCOMPARE(profile.PresetPixmap(&stranger, 0).size(), QSize(8, 8));
    }

    // Icon names come from files: a picture outside the data folder, or a pipe inside it
    // (which would hang the reader), is not read; the undefined picture stands in.
    void presetIconsComeFromTheDataFolderOnly()
    {
        QTemporaryDir outside;
        QImage green(16, 16, QImage::Format_RGB32);
        green.fill(Qt::green);
        QVERIFY(green.save(outside.filePath("Green.png")));
        // Opening a pipe for reading normally blocks until something opens it for writing, so a
        // reader that did not check the file type would hang here instead of failing.
        const QString pipe = BVPaths::DataFolder() + "/System/Presets/Gobos/Pipe.png";
        QCOMPARE(::mkfifo(qPrintable(pipe), 0600), 0);
        CProjectProfile profile;
        BuildMode(profile, "X", 1);
        CProfileChannel* channel = Channel(profile, 0);
        // Four ways to name a picture that must not be read: an absolute path, a relative one
        // climbing out of the data folder, the pipe inside it, and a device. The first two lead to
        // a real green image, so reading it would give green rather than magenta.
        for (const QString& icon : { outside.filePath("Green.png"),
                 QString("../" + QDir(BVPaths::DataFolder()).relativeFilePath(outside.path())
                     + "/Green.png"),
                 QString("System/Presets/Gobos/Pipe.png"), QString("/dev/stdin") }) {
            auto preset = std::make_unique<CProfilePreset>();
            preset->SetKind(PresetKindGobo);
            preset->SetIcon(icon);
            channel->AddPreset(std::move(preset));
        }
        profile.AnalyseMode();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(profile.PresetPixmap(channel, i).pixelColor(3, 3), QColor(Qt::magenta));
        // The pipe lies in the data folder shared by the tests, not in the temporary one, so it
        // has to be removed by hand; mkfifo fails if the name already exists.
        QFile::remove(pipe);
    }

    // A copy takes over the channels but not the analysis, and once prepared its groups must point
    // at its own channels.
    void projectCopyLinksIntoItself()
    {
        auto source = std::make_unique<CProjectProfile>();
        BuildMode(*source, "P p T t R G B", 1);
        source->Prepare();
        const CProjectProfile copy(*source);
        QCOMPARE(copy.PicturesFolder(), QStringLiteral(":/BVProject/Images/Fixtures/"));
        QCOMPARE(copy.PanTiltCount(), 0); // not analysed yet
        // The source is destroyed before the second copy is made and prepared, so nothing checked
        // afterwards may depend on its channels.
        source.reset();
        CProjectProfile analysed(copy);
        analysed.Prepare();
        QCOMPARE(analysed.PanTiltCount(), 1);
        // Comparing addresses, not indexes, proves the links stay inside the copy. In "P p T t R G
        // B" the fine pan is channel 1 and red is channel 4.
        QCOMPARE(analysed.PanFines()[0], analysed.Modes()[0][1].get());
        QCOMPARE(analysed.FirstColors()[0], analysed.Modes()[0][4].get());
    }

    // A profile that lists no beams still gives one selection flag; otherwise there is one for
    // each listed beam.
    void patchFixtureBeamSelection_data()
    {
        QTest::addColumn<int>("beams");
        QTest::addColumn<int>("flags");
        QTest::newRow("no beams listed") << 0 << 1;
        QTest::newRow("three beams") << 3 << 3;
    }
    void patchFixtureBeamSelection()
    {
        QFETCH(int, beams);
        QFETCH(int, flags);
        CProjectProfile profile;
        BuildMode(profile, "D", beams);
        const CPatchFixture added(10, 2, 5, -1, "Par", &profile, true, false);
        QCOMPARE(added.BeamSelection(), QList<bool>(flags, false));
        QCOMPARE(added.Address(), 10);
        QCOMPARE(added.Universe(), 2);
        QVERIFY(added.InvertPan() && !added.InvertTilt() && !added.DrawPicture());
        // The longer constructor, with a picture flag and a position, must size the selection in
        // the same way as the one above.
        const CPatchFixture read(0, 0, 6, 3, "Wash", &profile, false, true, true, QPoint(4, 9));
        QCOMPARE(read.BeamSelection().size(), flags);
        QCOMPARE(QPoint(read.X(), read.Y()), QPoint(4, 9));
        QVERIFY(read.DrawPicture());
        // Without a profile there are no beams to select, so the selection is empty rather than
        // one flag long, and the numbers not given read as -1.
        const CPatchFixture bare(511, 9);
        QCOMPARE(bare.Identifier(), -1);
        QCOMPARE(bare.MatrixId(), -1);
        QCOMPARE(bare.SpareNumber(), -1);
        QVERIFY(!bare.Profile() && bare.BeamSelection().isEmpty());
    }
};

BV_TEST_MAIN(TestProjectProfile)
#include "tst_projectprofile.moc"
