// The range rules of a channel's presets, on the model alone.

#include "common/bvtest.h"
#include "profiles/presetranges.h"

namespace {

// "0-99,100-199" <-> the channel's presets
CPresetList MakePresets(const QString& ranges)
{
    CPresetList presets;
    // An empty string gives an empty list because empty parts are skipped, which is how the rows
    // for the first preset start.
    for (const QString& range : ranges.split(',', Qt::SkipEmptyParts)) {
        auto preset = std::make_unique<CProfilePreset>();
        preset->SetDmxStart(quint8(range.section('-', 0, 0).toInt()));
        preset->SetDmxEnd(quint8(range.section('-', 1, 1).toInt()));
        // The default level is worked out from the range, so both ends must be set first. The
        // edits test later requires each default to lie inside its range.
        preset->DefaultLevel();
        presets.push_back(std::move(preset));
    }
    return presets;
}

// Writes the list back in the notation MakePresets reads, so a refused insertion can be checked by
// comparing with the row's own input string.
QString Ranges(const CPresetList& presets)
{
    QStringList ranges;
    for (const auto& preset : presets)
        ranges << QString("%1-%2").arg(preset->DmxStart()).arg(preset->DmxEnd());
    return ranges.join(',');
}

}

class TestPresetRanges : public QObject
{
    Q_OBJECT
private slots:
    void edits_data();
    void edits();
    void defaultLevelFollowsEveryMove();
    void defaultValueIsClampedIntoTheRange_data();
    void defaultValueIsClampedIntoTheRange();
    void oneDefaultPreset();
    void newPresetIsDefaultByKind_data();
    void newPresetIsDefaultByKind();
    void autoHalfColorsComeFromColorNeighbours();
    void updateKeepsNameAndRange();
    void takeAndPutBackRestoresTheList();
};

void TestPresetRanges::edits_data()
{
    QTest::addColumn<QString>("before");
    // The width is end minus start, so 9 means ten values, and -1 means that no width has been
    // remembered from an earlier edit.
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("action");
    // For an insertion this is the place in the list and -1 appends; for the other actions it
    // names the preset to edit.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("after");

    // Insertions: the new preset's range is in the list at its place; "fail" leaves the list.
    QTest::newRow("first preset takes everything") << "" << -1 << "insert" << -1 << 0 << "0-255";
    QTest::newRow("first preset after an edit") << "" << 9 << "insert" << -1 << 0 << "0-9";
    // The new range starts one above the last end, at 100, and ends at 100 + 9 = 109.
    QTest::newRow("append above 99") << "0-99" << 9 << "insert" << -1 << 0 << "0-99,100-109";
    // With no width to go by, the new preset takes what is left, 100 to 255.
    QTest::newRow("append halves the rest")
        << "0-99" << -1 << "insert" << -1 << 0 << "0-99,100-255";
    // Nothing is free above 255, so the last preset gives up its top ten values: 255 - 9 = 246
    // starts the new range and the old one ends at 245.
    QTest::newRow("append shrinks a last range at 255")
        << "200-255" << 9 << "insert" << -1 << 0 << "200-245,246-255";
    // Without a width the cut is at the midpoint, (200 + 255) / 2 = 227 rounded down, which stays
    // with the old preset.
    QTest::newRow("append splits a last range at 255 in the middle")
        << "200-255" << -1 << "insert" << -1 << 0 << "200-227,228-255";
    // A range of one value cannot be split, and the preset before it is not asked for room when
    // appending.
    QTest::newRow("append on 255-255 fails")
        << "0-254,255-255" << 9 << "insert" << -1 << 0 << "fail";
    QTest::newRow("index past the end appends")
        << "0-99" << 9 << "insert" << 7 << 0 << "0-99,100-109";
    // There is no gap, so the upper neighbour pays: the new preset starts at its old start, 100,
    // and pushes it to 110.
    QTest::newRow("between touching ranges takes the lower part of next")
        << "0-99,100-199" << 9 << "insert" << 1 << 0 << "0-99,100-109,110-199";
    // A gap is filled whole, 50 values here, and the width of 9 plays no part.
    QTest::newRow("between ranges with a gap fills it")
        << "0-99,150-199" << 9 << "insert" << 1 << 0 << "0-99,100-149,150-199";
    // The midpoint (100 + 199) / 2 = 149 stays with the next preset, and the new one ends just
    // below it at 148.
    QTest::newRow("between, next halved")
        << "0-99,100-199" << -1 << "insert" << 1 << 0 << "0-99,100-148,149-199";
    // The midpoint of 100 and 101 is 100, so the new range would run from 100 to 99. That is
    // empty, and the insertion is refused.
    QTest::newRow("between, next of two values not halved to nothing")
        << "0-99,100-101" << -1 << "insert" << 1 << 0 << "fail";
    // The next preset has one value and cannot give any, so the previous one loses its top ten, 99
    // - 9 = 90 up to 99.
    QTest::newRow("between, single-value next splits prev")
        << "0-99,100-100" << 9 << "insert" << 1 << 0 << "0-89,90-99,100-100";
    QTest::newRow("between single values fails") << "5-5,6-6" << 9 << "insert" << 1 << 0 << "fail";
    QTest::newRow("below a range starting above 0")
        << "10-99" << 9 << "insert" << 0 << 0 << "0-9,10-99";
    QTest::newRow("below a range at 0 by width")
        << "0-99" << 9 << "insert" << 0 << 0 << "0-9,10-99";
    // The midpoint 49 becomes the old preset's start, leaving 0 to 48 for the new one.
    QTest::newRow("below a range at 0 in the middle")
        << "0-99" << -1 << "insert" << 0 << 0 << "0-48,49-99";
    // The midpoint of 0 and 1 is 0, so the new range would have to end at -1.
    QTest::newRow("below 0-1 in the middle fails") << "0-1" << -1 << "insert" << 0 << 0 << "fail";
    QTest::newRow("below 0-0 fails") << "0-0" << 9 << "insert" << 0 << 0 << "fail";

    // Start edits push the lower neighbours down.
    QTest::newRow("start of the third raised to 2")
        << "0-9,10-19,20-29" << -1 << "start" << 2 << 0 << "0-0,1-1,2-29";
    QTest::newRow("start pushes one neighbour")
        << "0-39,40-80,81-100" << -1 << "start" << 2 << 50 << "0-39,40-49,50-100";
    // The second preset would end at 29, below its start of 40, so it collapses to 29-29 and the
    // push goes on to the first, which ends at 28.
    QTest::newRow("start pushes through a neighbour")
        << "0-39,40-80,81-100" << -1 << "start" << 2 << 30 << "0-28,29-29,30-100";
    // Only a start below the neighbour's end pushes it; at 80 against an end of 80 both presets
    // keep the value.
    QTest::newRow("start equal to the lower end shares the value")
        << "0-39,40-80,81-100" << -1 << "start" << 2 << 80 << "0-39,40-80,80-100";
    // The upper end never moves for a start edit here; 200 is cut to 80 and the values 40 to 79
    // are left free.
    QTest::newRow("start above the end lowered to it")
        << "0-39,40-80" << -1 << "start" << 1 << 200 << "0-39,80-80";
    QTest::newRow("start clamped to 0..255")
        << "0-39,40-80" << -1 << "start" << 0 << -7 << "0-39,40-80";
    // The minimum start for index 2 is 2, which lies above the end of 0, so the end has to be
    // raised with it to keep start <= end.
    QTest::newRow("start raised above a file's end never inverts")
        << "0-0,0-0,0-0" << -1 << "start" << 2 << 0 << "0-0,0-0,2-2";

    // End edits push the upper neighbours up.
    QTest::newRow("end of the first lowered to 253")
        << "0-9,10-19,20-29" << -1 << "end" << 0 << 255 << "0-253,254-254,255-255";
    QTest::newRow("end pushes one neighbour")
        << "0-39,40-80,81-100" << -1 << "end" << 0 << 60 << "0-60,61-80,81-100";
    QTest::newRow("end below the start raised to it")
        << "0-39,40-80" << -1 << "end" << 1 << 3 << "0-39,40-40";
    // One preset lies above, so the end may reach only 254. The start of 255 comes down with it,
    // otherwise the range would be inverted.
    QTest::newRow("end lowered below a file's start never inverts")
        << "0-9,255-255,255-255" << -1 << "end" << 1 << 255 << "0-9,254-254,255-255";
    QTest::newRow("end clamped to 0..255")
        << "0-39,40-80" << -1 << "end" << 1 << 999 << "0-39,40-255";
}

void TestPresetRanges::edits()
{
    QFETCH(QString, before);
    QFETCH(int, width);
    QFETCH(QString, action);
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(QString, after);

    CPresetList presets = MakePresets(before);
    // The object edits the caller's list in place, so the results are read from presets and the
    // list has to outlive it.
    CPresetRanges ranges(presets);
    ranges.SetLastWidth(width);
    if (action == "insert") {
        auto preset = std::make_unique<CProfilePreset>();
        const bool ok = ranges.Insert(index, preset, false);
        QCOMPARE(ok, after != "fail");
        // A refusal must leave the neighbours untouched too, so the whole list is compared with
        // the input.
        QCOMPARE(Ranges(presets), ok ? after : before);
        QCOMPARE(preset == nullptr, ok); // a refused preset stays with the caller
        return;
    }
    if (action == "start")
        ranges.SetStart(index, value);
    else
        ranges.SetEnd(index, value);
    QCOMPARE(Ranges(presets), after);
    const CProfilePreset& edited = *presets[index];
    // An edit sets the width that the next insertion uses: moving 81-100 to start at 30 leaves 100
    // - 30 = 70.
    QCOMPARE(ranges.LastWidth(), edited.DmxEnd() - edited.DmxStart());
    for (const auto& preset : presets) {
        // These two rules hold for each preset after an edit, the pushed neighbours as well as the
        // edited one.
        QVERIFY(preset->DmxStart() <= preset->DmxEnd());
        QVERIFY(preset->Contains(preset->DmxDefault()));
    }
}

void TestPresetRanges::defaultLevelFollowsEveryMove()
{
    CPresetList presets = MakePresets("0-99,100-199");
    presets[1]->SetKind(PresetKindDimmer); // a dimmer's level is its top
    CPresetRanges ranges(presets);
    ranges.SetLastWidth(9);
    int index = 1;
    auto preset = std::make_unique<CProfilePreset>();
    QVERIFY(ranges.Insert(index, preset, false));
    // The new preset covers 100 to 109 and its level is the middle, 104.5 rounded down.
    QCOMPARE(presets[1]->DmxDefault(), quint8(104));
    QCOMPARE(presets[2]->DmxStart(), quint8(110));
    // The dimmer's start moved from 100 to 110, yet its level is still its top.
    QCOMPARE(presets[2]->DmxDefault(), quint8(199));
}

void TestPresetRanges::defaultValueIsClampedIntoTheRange_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("below the start") << 3 << 40;
    QTest::newRow("inside") << 55 << 55;
    QTest::newRow("above the end") << 200 << 80;
    QTest::newRow("outside 0..255") << 4000 << 80;
}

void TestPresetRanges::defaultValueIsClampedIntoTheRange()
{
    QFETCH(int, typed);
    QFETCH(int, stored);
    CPresetList presets = MakePresets("0-39,40-80");
    CPresetRanges ranges(presets);
    QCOMPARE(ranges.SetDefault(1, typed), stored);
    QCOMPARE(int(presets[1]->DmxDefault()), stored);
    // An index past the end is answered with 0 and no preset is touched.
    QCOMPARE(ranges.SetDefault(5, typed), 0); // no such preset
}

void TestPresetRanges::oneDefaultPreset()
{
    CPresetList presets = MakePresets("0-9,10-19,20-29");
    presets[1]->SetKind(17); // Lamp On: the file cannot keep its mark
    CPresetRanges ranges(presets);
    QVERIFY(ranges.SetDefaultFlag(0, true));
    // The refusal must come before the old mark is cleared, or the channel would lose its default.
    QVERIFY(!ranges.SetDefaultFlag(1, true));
    QVERIFY(presets[0]->IsDefault() && !presets[1]->IsDefault());
    // Setting the mark on one preset takes it from the other, so there is at most one default.
    QVERIFY(ranges.SetDefaultFlag(2, true));
    QVERIFY(!presets[0]->IsDefault() && presets[2]->IsDefault());
    QVERIFY(ranges.SetDefaultFlag(2, false));
    QVERIFY(!ranges.HasDefault());
}

void TestPresetRanges::newPresetIsDefaultByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withDefault");
    QTest::addColumn<bool>("isDefault");
    // These kinds become the default on their own, but only while the channel has no default yet.
    for (int kind : { 4, 12, 15, 19 }) {
        QTest::addRow("kind %d alone", kind) << kind << false << true;
        QTest::addRow("kind %d beside a default", kind) << kind << true << false;
    }
    // These kinds are not made the default even when the channel has none.
    QTest::newRow("lamp on") << 17 << false << false;
    QTest::newRow("focus") << 24 << false << false;
    QTest::newRow("gobo") << 7 << false << false;
}

void TestPresetRanges::newPresetIsDefaultByKind()
{
    QFETCH(int, kind);
    QFETCH(bool, withDefault);
    QFETCH(bool, isDefault);
    CPresetList presets = MakePresets("0-9");
    presets[0]->SetDefault(withDefault);
    // The list is only looked at here: MakePreset checks for an existing default but adds nothing,
    // which is left to Insert.
    const CPresetRanges ranges(presets);
    const auto preset = ranges.MakePreset(kind, "P", "System/Presets/Undef.png", 0, 0, 0);
    QCOMPARE(preset->IsDefault(), isDefault);
    QCOMPARE(preset->Kind(), kind);
}

void TestPresetRanges::autoHalfColorsComeFromColorNeighbours()
{
    CPresetList presets = MakePresets("0-99,100-199");
    presets[0]->SetKind(PresetKindColor);
    presets[1]->SetKind(PresetKindColor);
    presets[0]->SetColor(Qt::red);
    presets[1]->SetColor(Qt::blue);
    CPresetRanges ranges(presets);
    const QRgb white = QColor(Qt::white).rgb();
    // The 1 asks for automatic colours. The two whites are placeholders that Insert replaces once
    // the neighbours are known.
    auto preset = ranges.MakePreset(PresetKindTwoColors, "Half color", "", 1, white, white);
    int index = 1;
    QVERIFY(ranges.Insert(index, preset, true));
    // The first colour comes from the preset below and the second from the one above.
    QCOMPARE(presets[1]->Color(), QColor(Qt::red));
    QCOMPARE(presets[1]->Color2(), QColor(Qt::blue));

    // An update to an automatic half colour takes them again; a plain one takes its own.
    QVERIFY(ranges.Update(1, PresetKindTwoColors, "", 0, QColor(Qt::green).rgb(), white));
    QCOMPARE(presets[1]->Color(), QColor(Qt::green));
    QVERIFY(ranges.Update(1, PresetKindTwoColors, "", 1, white, white));
    QCOMPARE(presets[1]->Color(), QColor(Qt::red));
    QCOMPARE(presets[1]->Color2(), QColor(Qt::blue));
}

void TestPresetRanges::updateKeepsNameAndRange()
{
    CPresetList presets = MakePresets("0-99,100-199");
    presets[1]->SetName("Open");
    presets[1]->SetKind(PresetKindDimmer);
    presets[1]->SetDefault(true);
    CPresetRanges ranges(presets);
    // Indexes just past the end and below 0 are refused, with two presets in the list.
    QVERIFY(!ranges.Update(2, 7, "x.png", 0, 0, 0));
    QVERIFY(!ranges.Update(-1, 7, "x.png", 0, 0, 0));
    QVERIFY(ranges.Update(1, 7, "System/Gobos/Gobo0001.png", 0, 0, 0));
    QCOMPARE(presets[1]->Name(), QString("Open"));
    // Update takes neither a name nor a range, so both have to survive a change of kind.
    QCOMPARE(Ranges(presets), QString("0-99,100-199"));
    QCOMPARE(presets[1]->Icon(), QString("System/Gobos/Gobo0001.png"));
    QVERIFY(!presets[1]->IsDefault()); // a gobo cannot be the default
}

void TestPresetRanges::takeAndPutBackRestoresTheList()
{
    CPresetList presets = MakePresets("0-99,100-100,101-255");
    CPresetRanges ranges(presets);
    auto taken = ranges.Take(1);
    QVERIFY(taken);
    // The neighbours do not close up over the freed value 100. That is what lets PutBack restore
    // the list without any repair.
    QCOMPARE(Ranges(presets), QString("0-99,101-255"));
    ranges.PutBack(1, std::move(taken));
    QCOMPARE(Ranges(presets), QString("0-99,100-100,101-255"));
    // A bad index gives a null preset from Take and false from Remove.
    QVERIFY(!ranges.Take(3));
    QVERIFY(!ranges.Remove(3));
    QVERIFY(ranges.Remove(0));
    QCOMPARE(Ranges(presets), QString("100-100,101-255"));
}

BV_TEST_MAIN(TestPresetRanges)
#include "tst_presetranges.moc"
