/*
 * Checks that a profile survives the way from memory to a file and back. Most tests build a
 * profile or a scrap of XML, send it through the writer or the reader, and compare the result as
 * bytes, as a written tree or field by field. Channels refer to each other by index in the file,
 * and LinkChannels turns the indexes into pointers, so it has to run after the channels are in
 * place. A loaded profile ends with one empty mode, which profiles built by hand must also have
 * before their trees can match. Damaged input is expected either to be refused with the profile
 * reset or to load with its values brought into bounds.
 */
#include "base/bvpaths.h"
#include "base/xmlfile.h"
#include "common/bvtest.h"
#include "profiles/profilexml.h"
#include "profiles/projectprofile.h"

namespace {
const QString Version = QStringLiteral("1.0");
// In UTF-8 this character is the bytes C2 B5, and the reader drops U+00C2 from names, so a name
// holding it shows that the character itself comes through intact.
const QString Micro = QString::fromUtf8("\u00B5");

// Appends a channel and returns it. The mode owns the channel through a pointer, so the returned
// address stays good while more channels are added.
CProfileChannel* AddChannel(CProfileMode& mode, int type, const QString& name = QString())
{
    auto channel = std::make_unique<CProfileChannel>();
    channel->SetType(type);
    channel->SetName(name.isEmpty() ? ChannelTypeName(type) : name);
    // Taken before the push, so the index equals the channel's position in the mode, as the links
    // between channels require.
    channel->SetIndex(int(mode.size()));
    channel->SetTypeIndex(type * 10);
    mode.push_back(std::move(channel));
    return mode.back().get();
}

// A preset of the kind with every field away from its default, so that each stored attribute
// shows in the file.
CProfilePreset* AddPreset(CProfileChannel& channel, int kind)
{
    auto preset = std::make_unique<CProfilePreset>();
    preset->SetKind(kind);
    preset->SetName(QStringLiteral("Kind %1").arg(kind));
    preset->SetIcon(QStringLiteral("System/Presets/Kind%1.png").arg(kind));
    preset->SetIndex(int(channel.Presets().size()));
    // Six values for each kind, so the ranges follow on without overlap. Kind 41 gets 246 to 251
    // and still fits a byte.
    preset->SetDmxStart(quint8(kind * 6));
    preset->SetDmxEnd(quint8(kind * 6 + 5));
    // Two above the start, so the stored default differs from both ends and a mix-up of the three
    // would show.
    preset->SetDmxDefault(quint8(kind * 6 + 2));
    preset->SetDefault(true);
    preset->SetShowDimmer(kind % 2);
    CPresetParameters parameters;
    parameters.color = QColor(kind, 2 * kind, 3 * kind);
    parameters.color2 = QColor(255 - kind, kind, 7);
    // Channel 5 exists in the first mode of FullProfile, so the target can be linked there. Tests
    // with fewer channels have to set another one.
    parameters.target = 5;
    parameters.paramMin = kind + 1;
    parameters.paramMax = kind + 100;
    parameters.levelMin = quint8(kind);
    parameters.levelMax = quint8(200 + kind);
    // Cycles through 1, 2 and 3, so no preset is left with effect 0, for which kind 17 stores
    // less.
    parameters.effectType = 1 + kind % 3;
    parameters.priority = true;
    parameters.rotary = true;
    parameters.shake = true;
    parameters.indexFlag = true;
    parameters.selfRotary = true;
    preset->SetParameters(parameters);
    channel.AddPreset(std::move(preset));
    return channel.Presets().back().get();
}

// Links two channels as one 16-bit value. Both sides carry the other's index, and both must
// already have their own, which AddChannel gives them.
void Pair(CProfileChannel* coarse, CProfileChannel* fine)
{
    coarse->SetCoarse(true);
    coarse->SetPartnerIndex(fine->Index());
    fine->SetFine(true);
    fine->SetPartnerIndex(coarse->Index());
}

// Every channel type and preset kind, a 16-bit pair, a two-set channel with its selector and
// ranges, beams, a second mode and the empty mode a loaded profile ends with.
std::unique_ptr<CProfile> FullProfile()
{
    auto profile = std::make_unique<CProfile>(":/BVProject/Images/Fixtures/");
    profile->SetProperties(
        { "Test/All.vxp", FixtureMovingHead, 2, 4, 20, 540, 270, 3, 4, 100, 90 });
    profile->SetBeams({ { 0.29f, 0.1f }, { 1.5f, 0.5f }, { 0.75f, 0.25f } });
    // A new profile already holds one empty mode. It is dropped so that the full mode comes first,
    // at index 0.
    profile->KeepModes(0);
    // The edits through this reference are finished before the next AddMode, so it need not
    // survive the list of modes growing.
    CProfileMode& mode = profile->AddMode();
    // Fills places 0 to 3 in the order coarse, fine, coarse, fine.
    for (const int type : { ChannelPan, ChannelTilt }) {
        CProfileChannel* coarse = AddChannel(mode, type);
        Pair(coarse, AddChannel(mode, type, ChannelTypeName(type) + " fine"));
    }
    AddPreset(*mode[1], 0); // a fine channel keeps no presets
    // From here on a type's place is type - 3 + 4, since the four pan and tilt channels come
    // first. The lookups below use that sum.
    for (int type = 3; type <= ChannelTypeLast; ++type)
        AddChannel(mode, type);
    // Type 8 is at place 9 and type 33 at place 34, the numbers the loading test uses.
    CProfileChannel* gobo = mode[8 - 3 + 4].get();
    CProfileChannel* macro = mode[33 - 3 + 4].get();
    CProfileChannel* control = mode.back().get();
    gobo->SetName("Gobo " + Micro);
    gobo->SetTwoSets(true);
    gobo->SetSelectorIndex(control->Index());
    // The lengths are given because a zero byte is part of the data and would otherwise end the
    // string.
    gobo->SetRanges(QByteArray("\x00\x80", 2), QByteArray("\x7f\xff", 2));
    // The second set is a channel of its own that serves only as a holder of presets.
    gobo->SetSecondSet(std::make_unique<CProfileChannel>());
    AddPreset(*gobo->SecondSet(), PresetKindGobo);
    AddPreset(*gobo->SecondSet(), 8);
    mode[25 - 3 + 4]->SetBeams(QByteArray("\x00\x02", 2));
    mode[31 - 3 + 4]->SetColorMin(QColor(10, 20, 30));
    mode[32 - 3 + 4]->SetColorMax(QColor(40, 50, 60));
    // The loop runs in order of kind, so a preset's position in this channel is its kind.
    for (int kind = 0; kind <= PresetKindLast; ++kind)
        AddPreset(*macro, kind);
    mode[7 - 3 + 4]->AddDimmerPreset(0, 255, true);

    CProfileMode& small = profile->AddMode();
    AddChannel(small, ChannelDimmer)->AddDimmerPreset(0, 255, true);
    AddChannel(small, ChannelRed);
    // Stands for the empty mode that loading adds. Without it the trees of this profile and its
    // loaded copy would differ.
    profile->AddMode();
    // Comes last because partner, selector and target indexes can be resolved only when the
    // channels exist.
    profile->LinkChannels();
    return profile;
}

// A file that cannot be opened gives no bytes, so the comparison in the test fails instead of the
// helper.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failure here marks the test as failed but leaves only this helper; the caller carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The tree a profile writes, as hex text: two profiles are equal when these are.
QByteArray TreeOf(const CProfile& profile, bool allModes = true)
{
    // A new document for each call, so that nothing from an earlier tree gets into the comparison.
    CXmlFile xml(Version);
    xml.CreateRoot();
    WriteProfile(xml, profile, allModes);
    return xml.ToBytes(CXmlFile::CodingHex);
}

QDomElement ProfileElement(const CProfile& profile, bool allModes)
{
    // Static so that the document outlives the call and the returned element stays part of a tree.
    // The next call replaces the document, so finish with one element before asking for another.
    static CXmlFile xml(Version);
    xml = CXmlFile(Version);
    xml.CreateRoot();
    WriteProfile(xml, profile, allModes);
    return xml.Root().firstChildElement("BVProfile");
}

// Reads a "BVProfile" body given as plain XML.
bool ReadBody(CProfile& profile, const QString& body, bool propertiesOnly = false)
{
    // Adds the two outer elements the reader insists on, so a test spells out only the part it is
    // about.
    QByteArray xml = QStringLiteral("<BVFile Version=\"1.0\"><BVProfile>%1</BVProfile></BVFile>")
                         .arg(body)
                         .toUtf8();
    // The buffer reads from xml without copying it, so the array has to live until parsing is
    // done.
    QBuffer buffer(&xml);
    buffer.open(QIODevice::ReadOnly);
    return profile.ParseProfile(&buffer, CXmlFile::CodingPlain, propertiesOnly);
}

// Gives count channel elements of type 7, each with the same extra attributes.
QString Channels(int count, const QString& attributes = QString())
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("<BVChannel BVChannelType=\"7\" %1/>").arg(attributes);
    return text;
}

// The state of a fresh profile: one empty mode, kind 0, a pan of 360 and no beams. A failed load
// has to return to it.
bool IsReset(const CProfile& profile)
{
    return profile.Modes().size() == 1 && profile.Modes()[0].empty() && profile.Kind() == 0
        && profile.PanAmplitude() == 360 && profile.Beams().empty();
}
}

class TestProfileFile : public QObject
{
    Q_OBJECT

private slots:
    // Compares bytes first, which catches any loss or reordering, and then looks at single values
    // to show that the links were made and not just the indexes kept.
    void saveLoadSaveGivesTheSameBytes()
    {
        const QString folder = ProfileLibraryFolder() + "Test/";
        // Saving does not create folders on the way, so the target folder has to be there first.
        QVERIFY(QDir().mkpath(folder));
        const auto original = FullProfile();
        QVERIFY(original->SaveToFile(folder + "All.vxp"));
        const QByteArray first = FileBytes(folder + "All.vxp");
        // The file is hex text, and these are the digits of the UTF-16 little-endian byte order
        // mark, FF FE.
        QVERIFY(first.startsWith("fffe"));

        CProfile loaded(":/BVProject/Images/Fixtures/");
        QVERIFY(loaded.LoadFromFile(folder + "All.vxp", false));
        // The stored path is relative to the library folder.
        QCOMPARE(loaded.Path(), QStringLiteral("Test/All.vxp"));
        QVERIFY(loaded.SaveToFile(folder + "All.vxp"));
        QCOMPARE(FileBytes(folder + "All.vxp"), first);

        // The two modes with channels and the empty one at the end.
        QCOMPARE(loaded.Modes().size(), size_t(3));
        const CProfileMode& mode = loaded.Modes()[0];
        // Four pan and tilt channels and one for each type from 3 to 34 make 36.
        QCOMPARE(mode.size(), size_t(36));
        QCOMPARE(mode[0]->Partner(), mode[1].get());
        QCOMPARE(mode[1]->Partner(), mode[0].get());
        // A preset was added to this fine channel before saving, and none may come back.
        QVERIFY(mode[1]->Presets().empty());
        const CProfileChannel* gobo = mode[9].get();
        QCOMPARE(gobo->Name(), "Gobo " + Micro);
        QCOMPARE(gobo->Selector(), mode[35].get());
        QVERIFY(mode[35]->IsSelector());
        QCOMPARE(gobo->RangeCount(), 2);
        QCOMPARE(gobo->SecondSet()->Presets().size(), size_t(2));
        QCOMPARE(mode[26]->Beams(), QByteArray("\x00\x02", 2));
        const CProfileChannel* macro = mode[34].get();
        QCOMPARE(macro->Presets().size(), size_t(PresetKindLast + 1));
        for (int kind = 0; kind <= PresetKindLast; ++kind) {
            const CProfilePreset& preset = *macro->Presets()[kind];
            QCOMPARE(preset.Kind(), kind);
            QCOMPARE(int(preset.DmxEnd()), kind * 6 + 5);
            // The mark was requested for every kind, but only kinds that can be the default have
            // it after loading.
            QCOMPARE(preset.IsDefault(), CProfilePreset::CanBeDefault(kind));
        }
        // The file holds the number 5; the pointer is made again while loading.
        QCOMPARE(macro->Presets()[3]->TargetChannel(), mode[5].get());
        // The beams lie at 0.29, 1.5 and 0.75 along x, so the extent is the largest of them.
        QCOMPARE(loaded.BeamExtentX(), 1.5f);
        QCOMPARE(loaded.PicturePath(), QStringLiteral(":/BVProject/Images/Fixtures/MH/MH5.png"));
    }

    void oldCodingLoadsTheSameProfile()
    {
        const auto original = FullProfile();
        CXmlFile xml(Version);
        xml.CreateRoot();
        WriteProfile(xml, *original, true);
        // The writer has to return to the root, or whatever is written next would land inside the
        // profile.
        QCOMPARE(xml.Current(), xml.Root());
        WriteFile("Old.bvp", xml.ToBytes(CXmlFile::CodingShift));
        WriteFile("New.vxp", xml.ToBytes(CXmlFile::CodingHex));
        CProfile old;
        CProfile current;
        QVERIFY(old.LoadFromFile("Old.bvp", false));
        QVERIFY(current.LoadFromFile("New.vxp", false));
        // Loading sets the path from the file name, which differs for the two files. Both get the
        // original's path so that only the remaining content is compared.
        old.SetLibraryPath(original->Path());
        current.SetLibraryPath(original->Path());
        QCOMPARE(TreeOf(old), TreeOf(current));
        QCOMPARE(TreeOf(current), TreeOf(*original));
    }

    // The coding is read from the first bytes; a profile saved under an old suffix, or an old
    // one renamed, loads all the same, and a project file is not taken for a profile.
    void bothCodingsLoadUnderEverySuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("coding");
        // Each suffix is paired with both codings, eight rows in all, so a reader that went by the
        // suffix would fail half of them.
        for (const QString suffix : { "vxp", "bvp", "bvs", "vx1" }) {
            QTest::addRow("hex as %s", qPrintable(suffix))
                << "x." + suffix << int(CXmlFile::CodingHex);
            QTest::addRow("old as %s", qPrintable(suffix))
                << "x." + suffix << int(CXmlFile::CodingShift);
        }
    }
    void bothCodingsLoadUnderEverySuffix()
    {
        QFETCH(QString, name);
        QFETCH(int, coding);
        const auto original = FullProfile();
        CXmlFile xml(Version);
        xml.CreateRoot();
        WriteProfile(xml, *original, true);
        WriteFile(name, xml.ToBytes(coding));
        CProfile loaded;
        QVERIFY(loaded.LoadFromFile(name, false));
        loaded.SetLibraryPath(original->Path());
        QCOMPARE(TreeOf(loaded), TreeOf(*original));
        // The root element is right but there is no BVProfile in it, and that alone has to make
        // the load fail.
        WriteFile(
            "project.vxp", QByteArray("<BVFile Version=\"1.0\"><BVParams/></BVFile>").toHex());
        QVERIFY(!loaded.LoadFromFile("project.vxp", false));
    }

    void kindsStoreTheirAttributes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("flags");
        QTest::addColumn<int>("effectType");
        QTest::addColumn<QString>("stored");
        // These six attributes are written together by many kinds, so they are named once. A row
        // lists only what comes on top of the attributes common to all presets.
        const QString block = "ParamMin ParamMax LevelMin LevelMax EffectType Priority";
        const auto add
            = [](int kind, const QString& stored, bool flags = true, int effectType = 1) {
                  QTest::addRow("kind %d%s", kind, flags ? "" : ", flags clear")
                      << kind << flags << effectType << stored;
              };
        add(1, "Color");
        add(2, "Color Color2");
        for (const int kind : { 3, 8, 9, 10, 11, 28, 29, 30, 32, 33 })
            add(kind, "Target " + block);
        for (const int kind : { 6, 14, 21, 22, 36, 39 })
            add(kind, block);
        for (const int kind : { 4, 12, 15, 26, 34, 37 })
            add(kind, "ParamMin ParamMax");
        for (const int kind : { 5, 13, 16, 27, 38 })
            add(kind, "ParamMin");
        // The test clears Rotary, Shake and SelfRotary together but leaves the index flag set.
        // With them clear, Index, SelfRotary and the block are left out all the same, while Rotary
        // and Shake are still written.
        add(7, "Color Rotary Shake SelfRotary Index " + block);
        add(7, "Color Rotary Shake", false);
        add(31, "PrismType Rotary SelfRotary Index " + block);
        // Follows the rule of kind 7, except that this kind has no Shake or Color and stores
        // PrismType.
        add(31, "PrismType Rotary", false);
        add(35, "ParamMin Color");
        // Nothing beyond the common attributes, even though the preset has a value in each field.
        for (const int kind : { 0, 19, 20, 23, 24, 25, 40, 41 })
            add(kind, "");
        // For this kind the effect decides whether ParamMin is written: not with 0, but with 2.
        QTest::newRow("kind 17, effect 0") << 17 << true << 0 << "EffectType";
        QTest::newRow("kind 17, effect 2") << 17 << true << 2 << "EffectType ParamMin";
        QTest::newRow("kind 18, effect 1") << 18 << true << 1 << "EffectType ParamMin";
    }
    void kindsStoreTheirAttributes()
    {
        QFETCH(int, kind);
        QFETCH(bool, flags);
        QFETCH(int, effectType);
        QFETCH(QString, stored);
        CProfile profile;
        CProfileChannel* channel = AddChannel(profile.EditMode(0), 33);
        // Gives target index 1 a channel to point at.
        AddChannel(profile.EditMode(0), 7);
        CProfilePreset* preset = AddPreset(*channel, kind);
        // AddPreset has filled the parameters with values away from their defaults. Only those the
        // row varies, and the target, are changed.
        CPresetParameters parameters = preset->Parameters();
        parameters.effectType = effectType;
        parameters.target = 1;
        parameters.rotary = parameters.shake = parameters.selfRotary = flags;
        preset->SetParameters(parameters);
        profile.AddMode(); // as a loaded profile ends
        profile.LinkChannels();

        const QDomElement element = ProfileElement(profile, true)
                                        .firstChildElement("BVModes")
                                        .firstChildElement("BVMode")
                                        .firstChildElement("BVChannel")
                                        .firstChildElement("BVPresets")
                                        .firstChildElement("BVPreset");
        QStringList names;
        for (int i = 0; i < element.attributes().count(); ++i)
            names.append(element.attributes().item(i).nodeName());
        const QStringList common { "BVPresetType", "BVPresetName", "BVPresetIcon",
            "BVPresetDmxStart", "BVPresetDmxEnd", "BVPresetDmxDefault", "BVPresetShowDimmer",
            "BVPresetDefaultPreset" };
        // Removing the common names proves that they are there and leaves just those that belong
        // to the kind.
        for (const QString& name : common)
            QVERIFY2(names.removeOne(name), qPrintable(name));
        QStringList expected;
        for (const QString& name : stored.split(' ', Qt::SkipEmptyParts))
            expected.append("BVPreset" + name);
        // The order of attributes in a DOM element is not fixed, so both lists are sorted before
        // they are compared.
        names.sort();
        expected.sort();
        // An exact match, so an attribute written needlessly fails the row just as a missing one
        // does.
        QCOMPARE(names, expected);
        if (expected.contains("BVPresetTarget"))
            QCOMPARE(element.attribute("BVPresetTarget"), QStringLiteral("1"));

        // What is stored comes back.
        CXmlFile xml(Version);
        // The reader starts from the document's current element, so it can read this tree only
        // because the writer went back to the root.
        xml.CreateRoot();
        WriteProfile(xml, profile, true);
        CProfile read;
        read.Reset(true);
        QVERIFY(ReadProfile(xml, read));
        QCOMPARE(xml.Current(), xml.Root());
        // ReadProfile is called directly here, so the pointers have to be made by hand.
        read.LinkChannels();
        QCOMPARE(TreeOf(read), TreeOf(profile));
    }

    void emptyModesAreNotWritten()
    {
        CProfile profile;
        for (int i = 0; i < 3; ++i)
            AddChannel(profile.EditMode(0), ChannelDimmer);
        profile.AddMode();
        const QDomElement modes = ProfileElement(profile, true).firstChildElement("BVModes");
        // The count includes the empty mode although no element is written for it, so it is one
        // more than the number of BVMode elements.
        QCOMPARE(modes.attribute("BVNbMode"), QStringLiteral("2"));
        QCOMPARE(modes.elementsByTagName("BVMode").count(), 1);

        CProfile read;
        // No BVNbMode is given, so the modes must come from the elements themselves.
        QVERIFY(ReadBody(
            read, "<BVProperties/><BVModes><BVMode>" + Channels(3) + "</BVMode></BVModes>"));
        QCOMPARE(read.Modes().size(), size_t(2));
        QCOMPARE(read.Modes()[0].size(), size_t(3));
        QVERIFY(read.Modes()[1].empty());
    }

    void modeElementsGiveOneModeMore()
    {
        CProfile read;
        QVERIFY(ReadBody(read,
            "<BVProperties/><BVModes><BVMode>" + Channels(2) + "</BVMode><BVMode>" + Channels(1)
                + "</BVMode></BVModes>"));
        // Two elements and the added empty mode make three.
        QCOMPARE(read.Modes().size(), size_t(3));
        QCOMPARE(read.Modes()[0].size(), size_t(2));
        QCOMPARE(read.Modes()[1].size(), size_t(1));
        QVERIFY(read.Modes()[2].empty());
        QCOMPARE(read.CurrentModeIndex(), 0);
        // Channel indexes start again at 0 in each mode; they do not run on from the mode before.
        QCOMPARE(read.Modes()[1][0]->Index(), 0);
    }

    // With allModes false the writer takes just the current mode, here the small one with two
    // channels.
    void currentModeFormWritesOneMode()
    {
        const auto profile = FullProfile();
        profile->SetCurrentModeIndex(1);
        const QDomElement modes = ProfileElement(*profile, false).firstChildElement("BVModes");
        QCOMPARE(modes.attribute("BVNbMode"), QStringLiteral("1"));
        QCOMPARE(modes.elementsByTagName("BVMode").count(), 1);
        QCOMPARE(modes.elementsByTagName("BVChannel").count(), 2);
        // Writing one mode must not move the profile to another.
        QCOMPARE(profile->CurrentModeIndex(), 1);
    }

    void beamPositionsAreHundredths_data()
    {
        QTest::addColumn<float>("position");
        QTest::addColumn<QString>("written");
        QTest::addColumn<float>("read");
        // As a float 0.29 lies slightly below its decimal value, so cutting off 28.99... instead
        // of rounding could write 28.
        QTest::newRow("0.29") << 0.29f << "29" << 0.29f;
        QTest::newRow("0.57") << 0.57f << "57" << 0.57f;
        QTest::newRow("1.5") << 1.5f << "150" << 1.5f;
        // Rounding has to work below zero too, where -4 and not -3 is right.
        QTest::newRow("-0.04") << -0.04f << "-4" << -0.04f;
        QTest::newRow("-0.5") << -0.5f << "-50" << -0.5f;
        // Digits past the hundredths are lost: 28.4 is written as 28 and comes back as 0.28.
        QTest::newRow("0.284") << 0.284f << "28" << 0.28f;
    }
    void beamPositionsAreHundredths()
    {
        QFETCH(float, position);
        QFETCH(QString, written);
        QFETCH(float, read);
        CProfile profile;
        profile.SetBeams({ { position, 0.0f }, { 0.0f, position } });
        const QDomElement beams = ProfileElement(profile, true)
                                      .firstChildElement("BVProperties")
                                      .firstChildElement("BVBeams");
        QCOMPARE(beams.firstChildElement("BVBeam").attribute("BVBeamPosX"), written);
        CProfile loaded;
        QVERIFY(ReadBody(loaded,
            QStringLiteral("<BVProperties><BVBeams><BVBeam BVBeamPosX="
                           "\"%1\"/><BVBeam BVBeamPosY=\"7\"/></BVBeams>"
                           "</BVProperties>")
                .arg(written)));
        QCOMPARE(loaded.Beams().size(), size_t(2));
        QCOMPARE(loaded.Beams()[0].x, read);
        QCOMPARE(loaded.Beams()[0].y, 0.0f); // a missing coordinate reads as 0
        QCOMPARE(loaded.Beams()[1].y, 0.07f);
        // Saving what was read writes the same hundredths again.
        const QDomElement again = ProfileElement(loaded, true)
                                      .firstChildElement("BVProperties")
                                      .firstChildElement("BVBeams");
        // After the first rounding the value is stable, so repeated saving does not let a beam
        // drift.
        QCOMPARE(again.firstChildElement("BVBeam").attribute("BVBeamPosX"), written);
    }

    void readerRules_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("expected");
        // A UTF-8 micro sign read as Latin-1 shows up with U+00C2 in front of it. The reader takes
        // that character out wherever it stands, also before x and at the end of the name.
        QTest::newRow("U+00C2 removed from names")
            << "<BVChannel BVChannelName=\"\u00C2\u00B5s \u00C2x\u00C2\"/>"
            << "name" << QString::fromUtf8("\u00B5s x");
        QTest::newRow("kind 9 is no default")
            << "<BVChannel><BVPresets><BVPreset BVPresetType=\"9\" BVPresetDefaultPreset=\"1\"/>"
               "</BVPresets></BVChannel>"
            << "default"
            << "0";
        QTest::newRow("kind 4 stays default")
            << "<BVChannel><BVPresets><BVPreset BVPresetType=\"4\" BVPresetDefaultPreset=\"1\"/>"
               "</BVPresets></BVChannel>"
            << "default"
            << "1";
        QTest::newRow("fine channel keeps no presets")
            << "<BVChannel BVChannelLSB=\"1\" BVChannel16BitsIndex=\"0\"><BVPresets><BVPreset/>"
               "</BVPresets></BVChannel>"
            << "presets"
            << "0";
        // BVChannel2Presets is absent, so the second list is passed over although it has a preset.
        QTest::newRow("second set only with two sets")
            << "<BVChannel><BVPresets/><BVPresets2><BVPreset/></BVPresets2></BVChannel>"
            << "second"
            << "none";
        QTest::newRow("second set read")
            << "<BVChannel BVChannel2Presets=\"1\"><BVPresets2><BVPreset/><BVPreset/>"
               "</BVPresets2></BVChannel>"
            << "second"
            << "2";
        // A missing bound counts as 0, and the range itself is still kept, so the count is 2.
        QTest::newRow("range without bounds reads 0")
            << "<BVChannel BVChannel2Presets=\"1\"><BVChannelDmxRanges><BVChannelDmxRange/>"
               "<BVChannelDmxRange BVChannelRangeMax=\"9\"/></BVChannelDmxRanges></BVChannel>"
            << "ranges"
            << "2: 0-0 0-9";
        // Type 7 is not a white, so the attribute is ignored and the colour stays black.
        QTest::newRow("colours only for whites")
            << "<BVChannel BVChannelType=\"7\" BVChannelColorMin=\"255\"/>"
            << "colorMin"
            << "#000000";
        // The lowest byte of the number is red, so 255 becomes #ff0000 and not blue.
        QTest::newRow("colours of a white")
            << "<BVChannel BVChannelType=\"31\" BVChannelColorMin=\"255\"/>"
            << "colorMin"
            << "#ff0000";
        // The defaults are kind 0, range 0-0, a top level of 255 and -1 for no target.
        QTest::newRow("absent attributes keep defaults")
            << "<BVChannel><BVPresets><BVPreset/></BVPresets></BVChannel>"
            << "preset"
            << "0 0-0 max 255 target -1";
    }
    void readerRules()
    {
        QFETCH(QString, channel);
        QFETCH(QString, probe);
        QFETCH(QString, expected);
        CProfile profile;
        // A plain channel follows the one under test, and the probes look at the first.
        QVERIFY(ReadBody(profile,
            "<BVProperties/><BVModes><BVMode>" + channel + "<BVChannel/></BVMode></BVModes>"));
        const CProfileChannel& read = *profile.Modes()[0][0];
        // Only the probed field is read, since the others may not exist; asking for the first
        // preset of a channel without any would be out of bounds.
        QString actual;
        if (probe == "name")
            actual = read.Name();
        else if (probe == "default")
            actual = QString::number(read.Presets()[0]->IsDefault());
        else if (probe == "presets")
            actual = QString::number(read.Presets().size());
        else if (probe == "second")
            actual
                = read.SecondSet() ? QString::number(read.SecondSet()->Presets().size()) : "none";
        else if (probe == "ranges")
            actual = QStringLiteral("%1: 0-%2 %3-%4")
                         .arg(read.RangeCount())
                         .arg(int(quint8(read.RangeMax()[0])))
                         .arg(int(quint8(read.RangeMin()[1])))
                         .arg(int(quint8(read.RangeMax()[1])));
        else if (probe == "colorMin")
            actual = read.ColorMin().name();
        else if (probe == "preset")
            actual = QStringLiteral("%1 %2-%3 max %4 target %5")
                         .arg(read.Presets()[0]->Kind())
                         .arg(read.Presets()[0]->DmxStart())
                         .arg(read.Presets()[0]->DmxEnd())
                         .arg(read.Presets()[0]->LevelMax())
                         .arg(read.Presets()[0]->Target());
        QCOMPARE(actual, expected);
    }

    void failedLoadLeavesAResetProfile_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<bool>("reset");
        const QByteArray properties = "<BVProperties BVFixtType=\"2\" BVAmpliPan=\"500\"/>";
        QTest::newRow("not XML") << QByteArray("<BVFile") << false << true;
        QTest::newRow("no BVFile")
            << QByteArray("<BVProject><BVProfile>" + properties + "</BVProfile></BVProject>")
            << false << true;
        // The root and the properties are fine, so the version alone causes the refusal.
        QTest::newRow("version 2.0") << QByteArray(
            "<BVFile Version=\"2.0\"><BVProfile>" + properties + "</BVProfile></BVFile>")
                                     << false << true;
        QTest::newRow("no BVProfile")
            << QByteArray("<BVFile>" + properties + "</BVFile>") << false << true;
        QTest::newRow("no BVProperties")
            << QByteArray("<BVFile><BVProfile><BVModes><BVMode><BVChannel/></BVMode></BVModes>"
                          "</BVProfile></BVFile>")
            << false << true;
        // Modes may be missing, and so may the Version attribute, which this row does not have.
        // Only a version that is given and wrong is refused.
        QTest::newRow("no BVModes: properties only")
            << QByteArray("<BVFile><BVProfile>" + properties + "</BVProfile></BVFile>") << true
            << false;
    }
    void failedLoadLeavesAResetProfile()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, loads);
        QFETCH(bool, reset);
        QVERIFY(QDir().mkpath("Profiles"));
        // Builds the form a saved profile has, UTF-16 little-endian with its byte order mark,
        // written as hex digits.
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        WriteFile("Profiles/Bad.vxp", QByteArray(encoder.encode(QString::fromUtf8(xml))).toHex());
        CProfile profile;
        // Gives the profile a kind and a second mode beforehand, so that a load that fails without
        // clearing them is noticed.
        profile.SetKind(7);
        profile.AddMode();
        QCOMPARE(profile.LoadFromFile("Profiles/Bad.vxp", false), loads);
        QCOMPARE(IsReset(profile), reset);
        // The path is set even when the load fails, with the part up to the Profiles folder
        // removed.
        QCOMPARE(profile.Path(), QStringLiteral("Bad.vxp"));
        // One empty mode remains in either case, since the row that loads has no modes in it.
        QCOMPARE(profile.Modes().size(), size_t(1));
        if (!reset) {
            QCOMPARE(profile.Kind(), 2);
            QCOMPARE(profile.PanAmplitude(), 500);
        }
    }

    void missingFileLeavesAResetProfile()
    {
        CProfile profile(QStringLiteral("/nowhere/Profiles/LED/Par.vxp"), "F/", false);
        QVERIFY(IsReset(profile));
        // The folder does not exist. The path is cut after "Profiles/" by its text alone, without
        // looking at the disk.
        QCOMPARE(profile.Path(), QStringLiteral("LED/Par.vxp"));
        CProfile saved;
        QVERIFY(!saved.SaveToFile("/nowhere/Profiles/LED/Par.vxp"));
        // A failed save still gives the profile its new path.
        QCOMPARE(saved.Path(), QStringLiteral("LED/Par.vxp"));
    }

    void badInputLoadsWhatIsSound_data()
    {
        QTest::addColumn<QString>("modes");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("expected");
        const auto mode
            = [](const QString& channels) { return "<BVMode>" + channels + "</BVMode>"; };
        // The number is kept as read, and just its name falls back to Undef.
        QTest::newRow("unknown channel type") << mode("<BVChannel BVChannelType=\"99\"/>") << "type"
                                              << "99 Undef";
        // Values are clamped to the nearest bound, -5 to 0 and both 300 and 999 to 255. Wrapping
        // into a byte would turn 300 into 44.
        QTest::newRow("DMX values above 255 and below 0") << mode(
            "<BVChannel><BVPresets><BVPreset BVPresetDmxStart=\"-5\" "
            "BVPresetDmxEnd=\"300\" BVPresetType=\"6\" BVPresetLevelMax=\"999\"/>"
            "</BVPresets></BVChannel>") << "preset"
                                                          << "0-255 level 255";
        // The two ends change places, so no value of the range is lost and start <= end holds.
        QTest::newRow("start above end")
            << mode("<BVChannel><BVPresets><BVPreset BVPresetDmxStart=\"200\" "
                    "BVPresetDmxEnd=\"10\"/></BVPresets></BVChannel>")
            << "preset"
            << "10-200 level 255";
        QTest::newRow("partner past the channels")
            << mode("<BVChannel BVChannelMSB=\"1\" BVChannel16BitsIndex=\"99\"/>"
                    "<BVChannel BVChannelLSB=\"1\" BVChannel16BitsIndex=\"-3\"/>")
            << "links"
            << "none none";
        // With two channels the valid indexes are 0 and 1, so 2 is the first one outside.
        QTest::newRow("selector past the channels") << mode(
            "<BVChannel BVChannel2Presets=\"1\" BVChannel2PresetsIndex=\"2\"/>"
            "<BVChannel/>") << "links"
                                                    << "none none";
        // The index stays as it was in the file and only the pointer is left null, so code that
        // follows a target has to test the pointer.
        QTest::newRow("target past the channels") << mode(
            "<BVChannel><BVPresets><BVPreset BVPresetType=\"3\" BVPresetTarget=\"7\"/>"
            "</BVPresets></BVChannel>") << "target"
                                                  << "7 none";
        QTest::newRow("beam indexes outside a byte") << mode(
            "<BVChannel><BVBeams><BVBeam BVBeamIndex=\"300\"/><BVBeam/>"
            "<BVBeam BVBeamIndex=\"-1\"/><BVBeam BVBeamIndex=\"255\"/></BVBeams>"
            "</BVChannel>") << "channel beams"
                                                     << "1";
        QTest::newRow("too many channel beams") << mode("<BVChannel><BVBeams>"
            + QStringLiteral("<BVBeam BVBeamIndex=\"1\"/>").repeated(1000)
            + "</BVBeams></BVChannel>") << "channel beams"
                                                << "256";
        // Reading stops at 512 channels, the size of a DMX universe.
        QTest::newRow("too many channels") << mode(Channels(600)) << "channels"
                                           << "512";
        // A channel has 256 DMX values, and no more presets than that are kept.
        QTest::newRow("too many presets") << mode("<BVChannel><BVPresets>"
            + QStringLiteral("<BVPreset/>").repeated(300) + "</BVPresets></BVChannel>")
                                          << "presets"
                                          << "256";
        // Equal modes are not merged: two are read and the empty one is added.
        QTest::newRow("duplicate modes") << mode(Channels(2)) + mode(Channels(2)) << "modes"
                                         << "3";
    }
    void badInputLoadsWhatIsSound()
    {
        QFETCH(QString, modes);
        QFETCH(QString, probe);
        QFETCH(QString, expected);
        // A project profile is used because the analysis at the end is run on the same damaged
        // data.
        CProjectProfile profile;
        QVERIFY(ReadBody(profile, "<BVProperties/><BVModes>" + modes + "</BVModes>"));
        const CProfileChannel& first = *profile.Modes()[0][0];
        // As in the reader test, a row's probe picks the one value to look at. Rows probing links
        // supply two channels, because the second is read as well.
        QString actual;
        if (probe == "type")
            actual = QStringLiteral("%1 %2").arg(first.Type()).arg(ChannelTypeName(first.Type()));
        else if (probe == "preset")
            actual = QStringLiteral("%1-%2 level %3")
                         .arg(first.Presets()[0]->DmxStart())
                         .arg(first.Presets()[0]->DmxEnd())
                         .arg(first.Presets()[0]->LevelMax());
        else if (probe == "links")
            actual = QStringLiteral("%1 %2")
                         .arg(first.Partner() || first.Selector() ? "set" : "none")
                         .arg(profile.Modes()[0][1]->Partner() || profile.Modes()[0][1]->Selector()
                                 ? "set"
                                 : "none");
        else if (probe == "target")
            actual = QStringLiteral("%1 %2")
                         .arg(first.Presets()[0]->Target())
                         .arg(first.Presets()[0]->TargetChannel() ? "set" : "none");
        else if (probe == "channel beams")
            actual = QString::number(first.Beams().size());
        else if (probe == "channels")
            actual = QString::number(profile.Modes()[0].size());
        else if (probe == "presets")
            actual = QString::number(first.Presets().size());
        else if (probe == "modes")
            actual = QString::number(profile.Modes().size());
        QCOMPARE(actual, expected);
        profile.AnalyseMode(); // copes with whatever was read
        // The analysis covers the current mode, which is the first one after loading, and has to
        // count the channels that were kept.
        QCOMPARE(profile.AnalysedChannelCount(), int(profile.Modes()[0].size()));
    }

    void hugeBeamCountIsCapped()
    {
        CProfile profile;
        QVERIFY(ReadBody(profile,
            "<BVProperties><BVBeams>" + QStringLiteral("<BVBeam BVBeamPosX=\"5\"/>").repeated(5000)
                + "</BVBeams></BVProperties>"));
        // 5000 beams are offered. The profile still loads, and the surplus is dropped.
        QCOMPARE(profile.Beams().size(), size_t(MaxProfileBeams));
    }

    // This form reads the kind and shape and counts the channels. Pan and beams keep their reset
    // values although the body gives both.
    void propertiesOnlyCountsChannels()
    {
        CProfile profile;
        QVERIFY(ReadBody(profile,
            "<BVProperties BVFixtType=\"3\" BVShapeType=\"4\" BVAmpliPan=\"9\">"
            "<BVBeams><BVBeam/><BVBeam/></BVBeams></BVProperties>"
            "<BVModes><BVMode>"
                + Channels(4, "BVChannelName=\"x\"") + "</BVMode><BVMode>" + Channels(2)
                + "</BVMode></BVModes>",
            true));
        QCOMPARE(profile.Kind(), 3);
        QCOMPARE(profile.Shape(), 4);
        QCOMPARE(profile.PanAmplitude(), 360);
        QVERIFY(profile.Beams().empty());
        QCOMPARE(profile.Modes().size(), size_t(3));
        // The channels are there only to be counted; their attributes, such as the name, are not
        // read.
        QCOMPARE(profile.Modes()[0].size(), size_t(4));
        QCOMPARE(profile.Modes()[1].size(), size_t(2));
        QVERIFY(profile.Modes()[0][0]->Name().isEmpty());
        QVERIFY(profile.PicturePath().isEmpty());
        // With propertiesOnly the modes are required, whereas a full load accepts a profile
        // without them.
        QVERIFY(!ReadBody(profile, "<BVProperties BVFixtType=\"3\"/>", true));
        // The values from the successful read before must be gone after the failure.
        QVERIFY(IsReset(profile));
    }

    void projectProfileFromALibraryFile()
    {
        QCOMPARE(ProfileLibraryFolder(), BVPaths::WritableFolder() + "/Profiles/");
        QVERIFY(QFileInfo(ProfileLibraryFolder()).isDir());
        const auto original = FullProfile();
        QVERIFY(original->SaveToFile(ProfileLibraryFolder() + "Spot.vxp"));
        CProjectProfile profile(ProfileLibraryFolder() + "Spot.vxp");
        QCOMPARE(profile.Path(), QStringLiteral("Spot.vxp"));
        QCOMPARE(profile.DisplayName(), QStringLiteral("Spot"));
        QCOMPARE(profile.ChannelCount(), 36);
        // The test has not called AnalyseMode yet, and the pan and tilt channels of the mode are
        // not counted.
        QCOMPARE(profile.PanTiltCount(), 0);
        // The mode has to be chosen before the analysis, which then sees the two channels of the
        // small mode and not the 36 of the first.
        profile.SetCurrentModeIndex(1);
        profile.AnalyseMode();
        QCOMPARE(profile.AnalysedChannelCount(), 2);
        QCOMPARE(profile.MasterDimmerCount(), 1); // one dimmer over three beams
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a source file and
// not in a header.
BV_TEST_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
