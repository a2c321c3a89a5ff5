/*
 * Pins down the profile model, from the tables of names, icons and defaults for each type number
 * up to the links between channels and what a copy keeps. A slot ending in _data fills a table,
 * and Qt Test runs the slot of the same name once per row, with QFETCH reading the columns by
 * name. The link tests fill a mode through the helpers below, store plain indexes in channels and
 * presets, then call a link step that turns those indexes into pointers, so the indexes have to be
 * in place first. Tests build their own objects and share no state.
 */
#include "common/bvtest.h"
#include "profiles/profile.h"

namespace {
// The mode owns the channel and the caller gets a plain pointer to it. That pointer stays good
// while the mode grows, because only the unique_ptr moves, not the channel.
CProfileChannel* AddChannel(CProfileMode& mode, int type)
{
    auto channel = std::make_unique<CProfileChannel>();
    channel->SetType(type);
    // Read before the push, so it is the position the channel is about to take: 0 in an empty
    // mode, 3 in a mode of three.
    channel->SetIndex(int(mode.size()));
    mode.push_back(std::move(channel));
    return mode.back().get();
}

// Levels are narrowed to one byte, so callers must stay within 0 to 255; 256 would silently become
// 0. As with channels, the returned pointer is owned by the container it was added to.
CProfilePreset* AddPreset(CProfileChannel& channel, int kind, int start, int end)
{
    auto preset = std::make_unique<CProfilePreset>();
    preset->SetKind(kind);
    preset->SetDmxStart(quint8(start));
    preset->SetDmxEnd(quint8(end));
    preset->SetIndex(int(channel.Presets().size()));
    channel.AddPreset(std::move(preset));
    return channel.Presets().back().get();
}

QByteArray Beams(std::initializer_list<int> indexes)
{
    // Each index takes one byte. An index above 127, such as 200, reads back as a negative number
    // where char is signed, so it has to be converted to unsigned before it is compared.
    QByteArray beams;
    for (const int index : indexes)
        beams.append(char(index));
    return beams;
}

// Whether a link points at a channel owned by this profile.
bool OwnedBy(const CProfile& profile, const CProfileChannel* channel)
{
    // Searches every mode, not just the current one, and compares addresses without reading
    // through the pointer.
    for (const CProfileMode& mode : profile.Modes()) {
        for (const auto& owned : mode) {
            if (owned.get() == channel)
                return true;
        }
    }
    return false;
}
}

// Qt Test runs the private slots in the order they are declared, on one object. The class has no
// data members, so slots can be moved or run singly.
class TestProfileModel : public QObject
{
    Q_OBJECT

private slots:
    void channelTypesHaveNamesAndIcons_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        // The position of a row is the type number it describes, from 0 for Undef to 34 for
        // Control. A row inserted in the middle renumbers those after it. The second string is the
        // icon's file name without its extension.
        const char* const rows[][2] = {
            { "Undef", "Undef" },
            { "Pan", "Pan" },
            { "Tilt", "Tilt" },
            { "Roller X", "RollerX" },
            { "Roller Y", "RollerY" },
            { "Color wheel", "ColorWheel" },
            { "Color Wheel Rot", "ColorWheelRot" },
            { "Dimmer", "Dimmer" },
            { "Gobo wheel", "GoboWheel" },
            { "Gobo Rot", "GoboRot" },
            { "Gobo Index", "GoboIndex" },
            { "Gobo Shake", "GoboShake" },
            { "Gobo Wheel Rot", "GoboWheelRot" },
            { "Iris", "Iris" },
            { "Zoom", "Zoom" },
            { "Shutter", "Shutter" },
            { "Focus", "Focus" },
            { "Frost", "Frost" },
            { "Speed", "Speed" },
            { "Prism", "Prism" },
            { "Prism Rot", "PrismRot" },
            { "Prism Index", "PrismIndex" },
            { "Lamp", "Lamp" },
            { "Filter", "Filter" },
            { "Smoke", "Smoke" },
            { "Red", "Red" },
            { "Green", "Green" },
            { "Blue", "Blue" },
            { "Cyan", "Cyan" },
            { "Magenta", "Magenta" },
            { "Yellow", "Yellow" },
            { "White / Amber", "White" },
            { "Color Dimmer", "ColorDimmer" },
            { "Macro", "Macro" },
            { "Control", "Control" },
        };
        int type = 0;
        for (const auto& row : rows) {
            QTest::addRow("%d", type) << type << row[0] << QString(row[1]) + ".png";
            ++type;
        }
        // 35 is one past the last row and -1 one below the first. Both must give the Undef entry
        // instead of reading outside a table.
        QTest::newRow("35") << 35 << "Undef"
                            << "Undef.png";
        QTest::newRow("-1") << -1 << "Undef"
                            << "Undef.png";
    }
    void channelTypesHaveNamesAndIcons()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, icon);
        QCOMPARE(ChannelTypeName(type), name);
        QCOMPARE(ChannelTypeIconFile(type, ":/Channels/"), ":/Channels/" + icon);
    }

    void typeDefaultsByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("showDimmer");
        QTest::addColumn<int>("paramMin");
        QTest::addColumn<int>("paramMax");
        // -7 and -9 stand for "left as it was", false for show dimmer untouched.
        struct Group
        {
            std::initializer_list<int> kinds;
            bool showDimmer;
            int min;
            int max;
        };
        // Kinds with the same expected result share a group, and the loop below unfolds them to
        // one row per kind, so a failure names the kind. Kinds 0 to 41 each appear exactly once; a
        // new kind needs a place in one of the groups.
        const Group groups[] = {
            { { 3, 4, 6, 8, 10, 11, 12, 14, 24, 26, 28, 29, 32, 36, 37, 39 }, true, 0, 100 },
            { { 5, 13, 25, 27, 30, 38 }, false, 50, -9 },
            { { 9, 33 }, true, 0, 720 },
            { { 15 }, true, 0, 16 },
            { { 16 }, false, 8, -9 },
            { { 17, 18 }, false, 10, 10 },
            { { 21, 22 }, true, 0, 250 },
            { { 34 }, true, 1, 22 },
            { { 35 }, false, 7, -9 },
            { { 0, 1, 2, 7, 19, 20, 23, 31, 40, 41 }, false, 0, 100 },
        };
        for (const Group& group : groups) {
            for (const int kind : group.kinds)
                QTest::addRow("kind %d", kind)
                    << kind << group.showDimmer << group.min << group.max;
        }
    }
    void typeDefaultsByKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, showDimmer);
        QFETCH(int, paramMin);
        QFETCH(int, paramMax);
        CProfilePreset preset;
        preset.SetKind(kind);
        CPresetParameters parameters;
        // Marker values that no default in the table uses, so a field left alone can be told from
        // one that was set. Kind 5, for example, must end with 50 and the untouched -9. No group
        // expects -7, so the minimum has to be set for each kind listed.
        parameters.paramMin = -7;
        parameters.paramMax = -9;
        preset.SetParameters(parameters);
        // Must come after SetParameters, which would otherwise overwrite the defaults with the
        // markers. Every row passes 16, so the expected numbers are checked for that argument
        // only.
        preset.SetTypeDefaults(16);
        QCOMPARE(preset.ShowDimmer(), showDimmer);
        QCOMPARE(preset.ParamMin(), paramMin);
        QCOMPARE(preset.ParamMax(), paramMax);
    }

    void onlySomeKindsStayDefaultWhenCopied_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("canBeDefault");
        // The kinds whose default flag survives copy construction. The loop runs from one below
        // the first kind to one above the last, so numbers outside the range must be refused as
        // well.
        const QList<int> accepted { 0, 4, 5, 6, 12, 13, 15, 16, 19, 20, 26, 27 };
        for (int kind = -1; kind <= PresetKindLast + 1; ++kind)
            QTest::addRow("kind %d", kind) << kind << accepted.contains(kind);
    }
    // Copy construction and assignment behave differently here. The constructor keeps the default
    // flag only if the kind allows it and drops the target link; assignment takes over both the
    // flag and the link.
    void onlySomeKindsStayDefaultWhenCopied()
    {
        QFETCH(int, kind);
        QFETCH(bool, canBeDefault);
        CProfileMode mode;
        mode.push_back(std::make_unique<CProfileChannel>());
        mode.push_back(std::make_unique<CProfileChannel>());
        const CProfileChannel& target = *mode[1];
        // The last argument marks the preset as default. The flag stays set when the kind is
        // replaced on the next line, so each kind starts the copy as a default.
        CProfilePreset& preset = *mode[0]->AddDimmerPreset(0, 255, true);
        preset.SetKind(kind);
        preset.SetName("Open");
        preset.SetTarget(1);
        CProfile::LinkMode(mode);
        QCOMPARE(preset.CanBeDefault(), canBeDefault);
        const CProfilePreset copy(preset);
        QCOMPARE(copy.IsDefault(), canBeDefault);
        QCOMPARE(copy.Name(), preset.Name());
        QVERIFY(!copy.TargetChannel());
        // Declared first and assigned afterwards, so that the assignment operator runs. Written as
        // an initialiser, it would call the copy constructor and lose the link.
        CProfilePreset assigned;
        assigned = preset;
        QVERIFY(assigned.IsDefault());
        QCOMPARE(assigned.TargetChannel(), &target);
    }

    void defaultLevelByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("level");
        QTest::newRow("dimmer: top") << 4 << 10 << 200 << 200;
        QTest::newRow("12: top") << 12 << 10 << 200 << 200;
        QTest::newRow("zoom: top") << 15 << 0 << 99 << 99;
        // The middle is rounded down: 10 + 201 is 211, and half of that gives 105.
        QTest::newRow("two colours: middle") << 2 << 10 << 201 << 105;
        // The sum of the two ends is 510, which does not fit in a byte. Computed in eight bits it
        // would wrap to 254 and give 127 instead of 255.
        QTest::newRow("full range, no overflow") << 7 << 255 << 255 << 255;
    }
    void defaultLevelByKind()
    {
        QFETCH(int, kind);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, level);
        CProfilePreset preset;
        preset.SetKind(kind);
        preset.SetDmxStart(quint8(start));
        preset.SetDmxEnd(quint8(end));
        QCOMPARE(preset.DefaultLevel(), level);
        // No default level was set on this preset, so the byte it reports has to match the
        // computed level.
        QCOMPARE(int(preset.DmxDefault()), level);
    }

    void newProfileHasOneEmptyMode()
    {
        CProfile profile("pictures/");
        QCOMPARE(profile.Modes().size(), size_t(1));
        QCOMPARE(profile.ChannelCount(), 0);
        QCOMPARE(profile.BeamCount(), 1);
        AddChannel(profile.EditMode(0), ChannelDimmer);
        QCOMPARE(profile.ChannelCount(), 1);
        // An index outside the list is accepted and not clamped to a valid mode. The profile then
        // has no current mode and counts no channels; 1 is already out of range, as there is one
        // mode.
        for (const int mode : { -1, 1, 5 }) {
            profile.SetCurrentModeIndex(mode);
            QCOMPARE(profile.ChannelCount(), 0);
            QVERIFY(!profile.CurrentMode());
        }
    }

    // The flag decides what happens to the modes: false keeps them and appends an empty one, true
    // leaves a single empty mode. The other properties go back to their defaults.
    void resetRestoresDefaults()
    {
        CProfile profile;
        CProfileProperties properties;
        properties.kind = FixtureScanner;
        properties.panAmplitude = 540;
        properties.panCenter = 3;
        properties.path = "a.vxp";
        profile.SetProperties(properties);
        profile.SetBeams({ { 1, 2 }, { 3, 4 } });
        AddChannel(profile.EditMode(0), ChannelPan);
        profile.Reset(false);
        QCOMPARE(profile.Kind(), int(FixtureLed));
        QCOMPARE(profile.PanAmplitude(), 360);
        QCOMPARE(int(profile.PanCenter()), 127);
        QVERIFY(profile.Beams().empty() && profile.Path().isEmpty());
        QCOMPARE(profile.Modes().size(), size_t(2)); // the old mode kept, a new one appended
        profile.Reset(true);
        QCOMPARE(profile.Modes().size(), size_t(1));
        // The first mode held a pan channel, so finding it empty shows that the modes were
        // replaced, not just cut down to one.
        QVERIFY(profile.Modes()[0].empty());
    }

    // The path is cut after the last folder named exactly Profiles and is left whole if there is
    // none. The display name is the file name up to its first dot, so Wash.v2.vxp gives Wash.
    void pathIsRelativeToTheLibrary_data()
    {
        QTest::addColumn<QString>("fullPath");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("displayName");
        QTest::newRow("one library") << "/opt/Profiles/LED/Par.vxp"
                                     << "LED/Par.vxp"
                                     << "Par";
        QTest::newRow("last library wins") << "/a/Profiles/b/Profiles/c/Wash.v2.vxp"
                                           << "c/Wash.v2.vxp"
                                           << "Wash";
        QTest::newRow("lower case is no library") << "/a/profiles/Par.vxp"
                                                  << "/a/profiles/Par.vxp"
                                                  << "Par";
        QTest::newRow("no folder") << "Spot.bvp"
                                   << "Spot.bvp"
                                   << "Spot";
    }
    void pathIsRelativeToTheLibrary()
    {
        QFETCH(QString, fullPath);
        QFETCH(QString, path);
        QFETCH(QString, displayName);
        CProfile profile;
        profile.SetPath(fullPath);
        QCOMPARE(profile.Path(), path);
        QCOMPARE(profile.DisplayName(), displayName);
    }

    // The index counts from 0 and the file names from 1, so index 11 gives MH12. Laser and other
    // share a folder but keep separate file names.
    void pictureFollowsKindAndIndex_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("picture");
        QTest::newRow("LED") << 0 << 0 << "F/LED/LED1.png";
        QTest::newRow("traditional") << 1 << 0 << "F/TRAD/TRAD1.png";
        QTest::newRow("scanner") << 2 << 0 << "F/SCAN/SCAN1.png";
        QTest::newRow("moving head") << 3 << 11 << "F/MH/MH12.png";
        QTest::newRow("laser") << 4 << 1 << "F/OTHER/LASER2.png";
        QTest::newRow("other") << 7 << 0 << "F/OTHER/OTHER1.png";
    }
    void pictureFollowsKindAndIndex()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(QString, picture);
        CProfile profile("F/");
        profile.SetKind(kind);
        profile.SetPictureIndex(index);
        // The path is worked out from the kind and index held at this moment, so both are set
        // before the call.
        profile.UpdatePicture();
        QCOMPARE(profile.PicturePath(), picture);
    }

    // The largest x and the largest y are taken separately, so the result need not be the position
    // of a beam: (0.2, 0.9) and (0.7, 0.1) give (0.7, 0.9). With fewer than two beams the extent
    // is zero, wherever the single beam lies.
    void beamExtentIsTheLargestCoordinates_data()
    {
        QTest::addColumn<QList<QPointF>>("beams");
        QTest::addColumn<QPointF>("extent");
        QTest::newRow("none") << QList<QPointF>() << QPointF(0, 0);
        QTest::newRow("one beam") << QList<QPointF> { { 0.5, 0.5 } } << QPointF(0, 0);
        QTest::newRow("two beams")
            << QList<QPointF> { { 0.2, 0.9 }, { 0.7, 0.1 } } << QPointF(0.7, 0.9);
        // Guards against a search that starts from zero, which would give (0, 0) here instead of
        // (-1, -1).
        QTest::newRow("negative") << QList<QPointF> { { -1, -2 }, { -3, -1 } } << QPointF(-1, -1);
    }
    void beamExtentIsTheLargestCoordinates()
    {
        QFETCH(QList<QPointF>, beams);
        QFETCH(QPointF, extent);
        CProfile profile;
        for (const QPointF& beam : beams)
            profile.AddBeam({ float(beam.x()), float(beam.y()) });
        profile.ComputeBeamExtent();
        QCOMPARE(profile.BeamExtentX(), float(extent.x()));
        QCOMPARE(profile.BeamExtentY(), float(extent.y()));
    }

    void linksFollowIndexesInsideTheMode()
    {
        CProfile profile;
        CProfileMode& mode = profile.EditMode(0);
        CProfileChannel* pan = AddChannel(mode, ChannelPan);
        CProfileChannel* panFine = AddChannel(mode, ChannelPan);
        CProfileChannel* gobo = AddChannel(mode, 8);
        CProfileChannel* selector = AddChannel(mode, 34);
        CProfileChannel* broken = AddChannel(mode, ChannelTilt);
        pan->SetCoarse(true);
        // Each half of a pair names the other by position, and each link depends on that channel's
        // own flag and index. That is why the fine channel still has its partner at the end, after
        // pan has given up its side.
        pan->SetPartnerIndex(1);
        panFine->SetFine(true);
        panFine->SetPartnerIndex(0);
        // Only this side describes the relation. Linking also sets the pointer back from channel 3
        // and marks that channel as the selector.
        gobo->SetTwoSets(true);
        gobo->SetSelectorIndex(3);
        CProfilePreset* panPreset = AddPreset(*pan, 3, 0, 255);
        panPreset->SetTarget(2);
        CProfilePreset* stray = AddPreset(*gobo, 3, 0, 10);
        // The mode has positions 0 to 4, so 5 points nowhere until a sixth channel is added.
        stray->SetTarget(5);
        broken->SetCoarse(true);
        broken->SetPartnerIndex(5); // one past the end of a mode of five

        // Links left from elsewhere must not survive a relink: a sixth channel, linked and
        // then taken out of the mode, leaves links behind.
        mode.push_back(std::make_unique<CProfileChannel>());
        // With six channels, position 5 exists and both out-of-range links resolve. The check that
        // follows makes sure there really are old links for the next relink to clear.
        profile.LinkChannels();
        QVERIFY(broken->Partner() && stray->TargetChannel());
        // The channel is taken out but kept alive in a local, so the old links still point to a
        // live object and the test is about clearing them, not about freed memory. The pop then
        // removes the empty slot left by the move.
        const std::unique_ptr<CProfileChannel> elsewhere = std::move(mode.back());
        mode.pop_back();
        profile.LinkChannels();

        QCOMPARE(pan->Partner(), panFine);
        QCOMPARE(panFine->Partner(), pan);
        // The preset was given no partner of its own; it gets the partner of the channel it sits
        // in.
        QCOMPARE(panPreset->Partner(), panFine);
        QCOMPARE(panPreset->TargetChannel(), gobo);
        QCOMPARE(gobo->Selector(), selector);
        QCOMPARE(selector->Selector(), gobo);
        QVERIFY(selector->IsSelector() && !gobo->IsSelector());
        QVERIFY(!broken->Partner());
        QVERIFY(!stray->TargetChannel());

        // A pairing or a second set given up leaves no link behind.
        pan->SetCoarse(false);
        gobo->SetTwoSets(false);
        profile.LinkChannels();
        QVERIFY(!pan->Partner() && !panPreset->Partner());
        // Turning off two sets on one channel has to undo three things: its own link, the link
        // back and the selector mark on the other channel.
        QVERIFY(!gobo->Selector() && !selector->Selector() && !selector->IsSelector());
        QCOMPARE(panFine->Partner(), pan);
    }

    void linksNeverPointToThemselves()
    {
        CProfile profile;
        CProfileChannel* channel = AddChannel(profile.EditMode(0), ChannelPan);
        channel->SetCoarse(true);
        // Position 0 is the channel itself. The index is within range, so a bounds check alone
        // would let the link through.
        channel->SetPartnerIndex(0);
        channel->SetTwoSets(true);
        channel->SetSelectorIndex(0);
        profile.LinkChannels();
        QVERIFY(!channel->Partner());
        QVERIFY(!channel->Selector() && !channel->IsSelector());
    }

    // A copy has to build its links from the indexes and its own channels. Taking over the
    // pointers would leave it tied to the source.
    void copyLinksIntoItselfOnly()
    {
        auto source = std::make_unique<CProfile>("F/");
        source->SetKind(FixtureMovingHead);
        // Mode 1 does not exist yet; the index is stored as given and becomes valid with AddMode
        // below.
        source->SetCurrentModeIndex(1);
        source->SetBeams({ { 0.1f, 0.2f }, { 0.3f, 0.4f } });
        source->AddMode();
        CProfileMode& mode = source->EditMode(1);
        CProfileChannel* pan = AddChannel(mode, ChannelPan);
        AddChannel(mode, ChannelPan)->SetFine(true);
        CProfileChannel* broken = AddChannel(mode, ChannelTilt);
        pan->SetCoarse(true);
        pan->SetPartnerIndex(1);
        mode[1]->SetPartnerIndex(0);
        AddPreset(*pan, 3, 0, 255)->SetTarget(2);
        broken->SetCoarse(true);
        // A one-sided link: this channel names pan, while pan names channel 1. Position 0 is
        // valid, so a real link exists before the index is changed to 9.
        broken->SetPartnerIndex(0);
        source->LinkChannels();
        QCOMPARE(broken->Partner(), pan);
        broken->SetPartnerIndex(9); // the link into the source is now stale

        const CProfile copy(*source);
        // The source is gone before the checks, so a pointer taken over from it would no longer
        // lead to a live channel.
        source.reset();

        QCOMPARE(copy.Kind(), int(FixtureMovingHead));
        QCOMPARE(copy.CurrentModeIndex(), 1);
        QCOMPARE(copy.Beams().size(), size_t(2));
        QCOMPARE(copy.ChannelCount(), 3);
        const CProfileMode& copied = copy.Modes()[1];
        // First that the link leads into the copy at all, then that it leads to the right channel.
        QVERIFY(OwnedBy(copy, copied[0]->Partner()));
        QCOMPARE(copied[0]->Partner(), copied[1].get());
        QCOMPARE(copied[0]->Presets()[0]->TargetChannel(), copied[2].get());
        QCOMPARE(copied[0]->Presets()[0]->Partner(), copied[1].get());
        QVERIFY(!copied[2]->Partner());
        // An index that leads nowhere is still kept as data; only the link is missing.
        QCOMPARE(copied[2]->PartnerIndex(), 9);
    }

    void channelCopyIsDeep()
    {
        CProfileChannel source;
        source.SetType(8);
        source.SetName("Gobo");
        source.SetTwoSets(true);
        source.SetRanges(Beams({ 0 }), Beams({ 127 }));
        source.SetBeams(Beams({ 1, 2 }));
        AddPreset(source, 7, 0, 10)->SetDefault(true);
        // The channel takes ownership, so the next line reaches the second set through its getter.
        source.SetSecondSet(std::make_unique<CProfileChannel>());
        AddPreset(*source.SecondSet(), 7, 11, 20);

        const CProfileChannel copy(source);
        QCOMPARE(copy.Name(), source.Name());
        QCOMPARE(copy.Beams(), source.Beams());
        QCOMPARE(copy.RangeMax(), source.RangeMax());
        QCOMPARE(copy.Presets().size(), size_t(1));
        QVERIFY(copy.Presets()[0].get() != source.Presets()[0].get());
        QVERIFY(!copy.Presets()[0]->IsDefault()); // a gobo is never the default
        QVERIFY(copy.SecondSet() && copy.SecondSet() != source.SecondSet());
        QCOMPARE(int(copy.SecondSet()->Presets()[0]->DmxStart()), 11);

        // The second set is copied only while two sets is on. Empty ranges must come out empty as
        // well.
        source.SetTwoSets(false);
        source.SetRanges(QByteArray(), QByteArray());
        const CProfileChannel single(source);
        QVERIFY(!single.SecondSet());
        QVERIFY(single.RangeMin().isEmpty() && single.RangeMax().isEmpty());
    }

    // An empty list stands for the whole fixture, so the beam count decides: 1 gives false, 4
    // gives true. Once beams are listed, the length of the list decides, and one listed beam out
    // of four is not several.
    void beamsOfAChannel_data()
    {
        QTest::addColumn<QByteArray>("beams");
        QTest::addColumn<int>("beamCount");
        QTest::addColumn<bool>("several");
        QTest::newRow("no list, one beam") << QByteArray() << 1 << false;
        QTest::newRow("no list, four beams") << QByteArray() << 4 << true;
        QTest::newRow("one listed") << Beams({ 2 }) << 4 << false;
        QTest::newRow("two listed") << Beams({ 0, 2 }) << 4 << true;
    }
    void beamsOfAChannel()
    {
        QFETCH(QByteArray, beams);
        QFETCH(int, beamCount);
        QFETCH(bool, several);
        CProfileChannel channel;
        channel.SetBeams(beams);
        QCOMPARE(channel.DrivesSeveralBeams(beamCount), several);
    }

    // Asks whether the first countA beams of one channel all occur among the first countB of the
    // other, in whatever order. Asking for none is always met, even by an empty list.
    void beamsContainedIn_data()
    {
        QTest::addColumn<QByteArray>("mine");
        QTest::addColumn<int>("countA");
        QTest::addColumn<QByteArray>("others");
        QTest::addColumn<int>("countB");
        QTest::addColumn<bool>("contained");
        QTest::newRow("nothing asked") << Beams({ 1 }) << 0 << QByteArray() << 0 << true;
        QTest::newRow("nothing to look in") << Beams({ 1 }) << 1 << Beams({ 1 }) << 0 << false;
        QTest::newRow("same") << Beams({ 1, 2 }) << 2 << Beams({ 2, 1 }) << 2 << true;
        QTest::newRow("one missing") << Beams({ 1, 3 }) << 2 << Beams({ 1, 2 }) << 2 << false;
        // Beam 2 is in the other list, but at its second place, and only the first place counts
        // here.
        QTest::newRow("beyond countB") << Beams({ 2 }) << 1 << Beams({ 1, 2 }) << 1 << false;
        QTest::newRow("only first countA") << Beams({ 1, 9 }) << 1 << Beams({ 1 }) << 1 << true;
    }
    void beamsContainedIn()
    {
        QFETCH(QByteArray, mine);
        QFETCH(int, countA);
        QFETCH(QByteArray, others);
        QFETCH(int, countB);
        QFETCH(bool, contained);
        CProfileChannel a;
        CProfileChannel b;
        a.SetBeams(mine);
        b.SetBeams(others);
        QCOMPARE(a.BeamsContainedIn(countA, b, countB), contained);
    }

    void removeBeamsFromDropsHighIndexes()
    {
        CProfileChannel channel;
        // Entries of 3 and above go and the rest keep their order. Read as a signed char, 200
        // would be -56 and would wrongly stay; the 3 at each end shows that repeats are removed
        // too.
        channel.SetBeams(Beams({ 3, 0, 200, 2, 3 }));
        channel.RemoveBeamsFrom(3);
        QCOMPARE(channel.Beams(), Beams({ 0, 2 }));
    }

    void presetsOfAChannel()
    {
        CProfileChannel channel;
        channel.SetType(ChannelDimmer);
        AddPreset(channel, 0, 0, 9);
        CProfilePreset* dimmer = channel.AddDimmerPreset(10, 255, true);
        QCOMPARE(dimmer->Kind(), int(PresetKindDimmer));
        QCOMPARE(dimmer->Name(), QStringLiteral("Dimmer"));
        QCOMPARE(dimmer->Icon(), QStringLiteral("System/Presets/Dimmer/Dimmer.png"));
        QCOMPARE(int(dimmer->DmxDefault()), 255);
        QVERIFY(dimmer->IsDefault() && dimmer->ShowDimmer());
        QCOMPARE(dimmer->ParamMax(), 100);

        // Both ends of a range belong to it: 0 to 9 is the first preset, 10 to 255 the second.
        QCOMPARE(channel.PresetForLevel(0), channel.Presets()[0].get());
        QCOMPARE(channel.PresetForLevel(10), dimmer);
        QCOMPARE(channel.PresetForLevel(255), dimmer);
        // Leaves a gap from 10 to 19, so level 15 belongs to no preset and gives null. The
        // comparison below relies on this new start.
        channel.Presets()[1]->SetDmxStart(20);
        QVERIFY(!channel.PresetForLevel(15));

        CProfileChannel other;
        // The kinds differ from those of the first channel, so equality can come only from the
        // ranges, 0 to 9 and 20 to 255.
        AddPreset(other, 1, 0, 9);
        AddPreset(other, 1, 20, 255);
        QVERIFY(channel.HasSamePresetRanges(other));
        other.Presets()[1]->SetDmxEnd(254);
        QVERIFY(!channel.HasSamePresetRanges(other));
        // Its one range matches the first range of the other channel, so only the number of
        // presets tells them apart.
        CProfileChannel shorter;
        AddPreset(shorter, 1, 0, 9);
        QVERIFY(!channel.HasSamePresetRanges(shorter));
    }

    void colourAndMovementTypes()
    {
        CProfileChannel channel;
        // Sweeps one step past both ends. Colours are Red to White / Amber, which leaves out Color
        // Dimmer at 32; movement is Pan, Tilt and Roller X, but not Roller Y at 4.
        for (int type = -1; type <= ChannelTypeLast + 1; ++type) {
            channel.SetType(type);
            QCOMPARE(channel.IsColor(), type >= 25 && type <= 31);
            QCOMPARE(channel.IsMovement(), type >= 1 && type <= 3);
        }
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file
// needs its meta-object code compiled in the same unit.
BV_TEST_MAIN(TestProfileModel)
#include "tst_profilemodel.moc"
