// The starter library of generic profiles: offered in the user's library only where its folder
// is missing, and every profile in it patched, saved, reopened and played on an interface.

#include "common/bvtest.h"
#include "core/matrix.h"
#include "core/showoutput.h"
#include "devices/simulatedrig.h"
#include "docfixtures.h"
#include "profiles/profilexml.h"
#include "profiles/starterprofiles.h"

#include <QDir>
#include <QFile>
#include <QSet>

using namespace DocFixtures;

namespace {

// Joined without a separator, so ProfileLibraryFolder() has to end in a slash. The result itself
// has none, and callers add it before a file name.
QString GenericFolder()
{
    return ProfileLibraryFolder() + QString::fromLatin1(StarterFolderName);
}

// Sorted without regard to case because FilesIn() lists a folder that way and the tests compare
// the two lists element by element.
QStringList StarterNames()
{
    QStringList names;
    for (const CStarterProfile& starter : StarterProfiles())
        names << starter.fileName;
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Subfolders are not listed, and a folder that does not exist gives an empty list rather than an
// error.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// True only if the file opens and takes every byte. It creates no folders, so the caller makes the
// path first.
bool Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that cannot be opened reads as empty, which still fails a comparison with the non-empty
// bytes the tests write.
QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The level a fixture's channel gets in the test step: distinct per fixture and channel.
quint8 StepLevel(int fixture, int channel)
{
    // The result lies in 1 to 250, so a channel left at 0 cannot pass for a played one. Fixture 2,
    // channel 3 gives 74 + 33 = 107, hence 108; fixture 7, channel 0 gives 259, which wraps to 9,
    // hence 10.
    return quint8(1 + (fixture * 37 + channel * 11) % 250);
}

// Looks in the profile's first mode only. The pointer is borrowed from the profile, and at()
// throws on an index past the last channel.
const CProfileChannel* Channel(const CProfile& profile, int index)
{
    return profile.Modes().front().at(size_t(index)).get();
}

} // namespace

class TestStarterLibrary : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so each starts without a
    // library and has to offer the starter profiles itself.
    void init() { QDir(ProfileLibraryFolder()).removeRecursively(); }

    // What stands in the library before the start, and what the library holds after it.
    void offeredOnlyWhereMissing_data()
    {
        // A path below the library folder: empty for nothing at all, with a trailing slash for a
        // bare folder, otherwise a file to be written there.
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("offered");
        QTest::newRow("first start") << "" << true;
        QTest::newRow("another maker's folder only") << "Other/Mine.vxp" << true;
        QTest::newRow("the user's own Generic folder") << "Generic/Mine.vxp" << false;
        QTest::newRow("a starter profile the user changed") << "Generic/Strobe.vxp" << false;
        QTest::newRow("an emptied Generic folder") << "Generic/" << false;
        // Here the name is taken by a plain file, so no folder can be made. The offer must still
        // report success and leave the file alone.
        QTest::newRow("a file named Generic") << "Generic" << false;
    }
    void offeredOnlyWhereMissing()
    {
        QFETCH(QString, before);
        QFETCH(bool, offered);
        const QString library = ProfileLibraryFolder();
        const QByteArray mine("the user's own bytes");
        if (!before.isEmpty()) {
            // QFileInfo::path() cuts after the last slash: "Generic/Mine.vxp" and "Generic/" both
            // create the Generic folder, while "Generic" creates just the library.
            QDir(library).mkpath(QFileInfo(library + before).path());
            if (!before.endsWith('/'))
                QVERIFY(Write(library + before, mine));
        }
        QString error;
        // Declining to offer is no error: the call returns true in the rows with nothing to write
        // as well.
        QVERIFY(OfferStarterProfiles(library, &error));
        QVERIFY(error.isEmpty());
        if (offered) {
            QCOMPARE(FilesIn(GenericFolder()), StarterNames());
        } else if (QFileInfo(GenericFolder()).isDir()) {
            // The folder must hold just what the user had. The row with a file named Generic
            // enters neither branch and is covered by the content check below.
            const QStringList left = FilesIn(GenericFolder());
            QCOMPARE(left,
                before.endsWith('/') ? QStringList()
                                     : QStringList { QFileInfo(before).fileName() });
        }
        if (!before.isEmpty() && !before.endsWith('/'))
            QCOMPARE(Content(library + before), mine);
        // Nothing of the writing is left beside the library's folders.
        const QStringList hidden
            = QDir(library).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot);
        // QDir::Hidden above matters here, since names with a leading dot are hidden on Unix and
        // would otherwise not be listed.
        for (const QString& entry : hidden)
            QVERIFY2(!entry.startsWith('.'), qPrintable(entry));
    }

    // The profiles are what their names promise: a spot's pan and tilt are 16-bit pairs, its
    // wheels carry their presets and pictures, the bar has eight cells of three colours.
    void profilesHoldWhatTheirNamesSay()
    {
        QVERIFY(OfferStarterProfiles(ProfileLibraryFolder()));
        CProjectProfile spot(GenericFolder() + "/Moving Head Spot.vxp");
        // AnalyseMode() comes before the questions about pairs, beams and colour groups, here and
        // for the other profiles.
        spot.AnalyseMode();
        QVERIFY(spot.HasPanTilt());
        QVERIFY(spot.PairIs16Bit(0));
        int colors = 0;
        int gobos = 0;
        for (const auto& channel : spot.Modes().front()) {
            for (const auto& preset : channel->Presets()) {
                // The comparison counts as 0 or 1, so this adds one for each colour preset.
                colors += preset->Kind() == PresetKindColor;
                if (preset->Kind() == PresetKindGobo) {
                    ++gobos;
                    QVERIFY(preset->Icon().startsWith("System/"));
                }
            }
        }
        QCOMPARE(colors, 8);
        QCOMPARE(gobos, 8);

        CProjectProfile wash(GenericFolder() + "/Moving Head Wash RGBW.vxp");
        wash.AnalyseMode();
        QVERIFY(wash.PairIs16Bit(0));
        QCOMPARE(wash.ColorGroupCount(), 1);
        QVERIFY(wash.EveryGroupHasWhite());

        CProjectProfile bar(GenericFolder() + "/LED Bar 8 RGB.vxp");
        bar.AnalyseMode();
        QCOMPARE(bar.BeamCount(), 8);
        QCOMPARE(bar.ChannelCount(), 24);
        QCOMPARE(bar.ColorGroupCount(), 8);
        // Three channels to a cell: 0 to 2 belong to cell 0 and 21 to 23 to cell 7. The expected
        // value is one byte holding the cell index, so cell 0 is a single zero byte, not an empty
        // array.
        for (int index = 0; index < 24; ++index)
            QCOMPARE(Channel(bar, index)->Beams(), QByteArray(1, char(index / 3)));
    }

    // Each starter profile patched from the library as "Patch from the list" does, one step
    // of the lot saved and reopened equal, then played on a simulated interface: the frame
    // carries every fixture's levels at its address.
    void everyStarterPatchesSavesAndPlays()
    {
        QVERIFY(OfferStarterProfiles(ProfileLibraryFolder()));
        // The order of this list fixes the fixture index f used for the levels and the addresses
        // below.
        const QStringList files = FilesIn(GenericFolder());
        QCOMPARE(files, StarterNames());

        CProjectDoc doc;
        QList<CPatchFixture*> fixtures;
        int address = 0;
        for (const QString& file : files) {
            CProjectProfile listed(GenericFolder() + '/' + file);
            QVERIFY2(listed.ChannelCount() > 0, qPrintable(file));
            // The document adopts a copy of its own, because the listed profile is gone at the end
            // of each round while the fixture goes on using its profile.
            CProjectProfile* copy = doc.AdoptNewProfile(std::make_unique<CProjectProfile>(listed));
            copy->AnalyseMode();
            fixtures << Patch(doc, copy, 0, address, int(fixtures.size()) + 1);
            QVERIFY2(fixtures.last(), qPrintable(file));
            address += copy->ChannelCount();
        }
        doc.ClearNewProfiles();
        // All fixtures go into universe 0, and a single port's frame is checked at the end, so
        // they have to fit its 512 channels.
        QVERIFY(address <= 512);

        CScene* scene = doc.CreateScene(0, QStringLiteral("Every starter"));
        auto* step = new CStep();
        for (int f = 0; f < fixtures.size(); ++f) {
            auto* record = new CStepFixture(fixtures[f], scene, nullptr);
            std::vector<quint8> levels(size_t(record->Count()));
            for (int c = 0; c < int(levels.size()); ++c)
                levels[size_t(c)] = StepLevel(f, c);
            record->CopyLevels(levels.data(), int(levels.size()));
            record->ActivateUsed();
            // Ownership moves up step by step: the record goes to the step here, and the step goes
            // to the scene below.
            step->AdoptRecord(std::unique_ptr<CStepFixture>(record));
        }
        scene->AppendStep(std::unique_ptr<CStep>(step));
        scene->UpdateDuration();
        doc.ResetView(true);

        QString error;
        QVERIFY2(doc.Save(QStringLiteral("starters.vx1"), &error), qPrintable(error));
        CProjectDoc reopened;
        QVERIFY2(reopened.Load(QStringLiteral("starters.vx1"), &error), qPrintable(error));
        QCOMPARE(reopened.patched().size(), fixtures.size());
        QCOMPARE(Saved(reopened), Saved(doc));

        CSimulatedRig devices;
        devices.Attach(QStringLiteral("Brivane 512"), QStringLiteral("BVTEST000001"));
        QVERIFY(devices.OpenAll());
        // The reopened document is played, not the one built above, so the levels in the frame
        // have been through the file.
        CShowOutput output(reopened, *devices.manager);
        QVERIFY(reopened.SetCurrentItem(reopened.scenes().first()));
        QVERIFY(reopened.Player().StartScene(false, false));
        output.SetDeviceOutput(true);
        output.Start();
        devices.driver->Interface(0).ClearRecords();
        for (int tick = 0; tick < 3; ++tick) {
            // The tick measures its length on the clock, so time has to move before each call.
            devices.clock.Advance(TickMs);
            output.Tick();
        }
        const QList<CSimRequest> frames = devices.driver->Interface(0).FramesOnPort(1);
        QVERIFY(!frames.isEmpty());
        const QByteArray frame = frames.last().payload;
        // Follows the addresses given while patching: the fixtures stand one behind the other
        // without gaps, so each starts where the previous one's channels end.
        int at = 0;
        for (int f = 0; f < fixtures.size(); ++f) {
            const int count = fixtures[f]->Profile()->ChannelCount();
            for (int c = 0; c < count; ++c) {
                // Checked first because QByteArray::at() must not be asked for an index past the
                // end.
                QVERIFY2(at + c < frame.size(), qPrintable(files[f]));
                QCOMPARE(quint8(frame.at(at + c)), StepLevel(f, c));
            }
            at += count;
        }
    }

    // The pixel cell is what LED matrices are made of: a 4 x 2 matrix of it keeps its cells
    // through a save and a reopen.
    void pixelCellsMakeAMatrix()
    {
        QVERIFY(OfferStarterProfiles(ProfileLibraryFolder()));
        CProjectDoc doc;
        CProjectProfile* pixel = doc.AdoptNewProfile(
            std::make_unique<CProjectProfile>(GenericFolder() + "/LED Pixel RGB.vxp"));
        pixel->AnalyseMode();
        doc.ClearNewProfiles();
        CMatrix* matrix = doc.AddMatrix(pixel, 0, 4, 2);
        // Cell 5, for example, takes address 15 and number 6 and stands in column 1 of row 1: 5 %
        // 4 and 5 / 4.
        for (int cell = 0; cell < 8; ++cell) {
            CPatchFixture* member = doc.AddPatchFixture(cell * 3, 1, cell + 1, 0,
                QStringLiteral("Pixel.%1").arg(cell + 1), pixel, false, false);
            member->SetPosition(
                QPoint((cell % 4) * CMatrix::UnitsPerBeam, (cell / 4) * CMatrix::UnitsPerBeam));
            matrix->AddMember(member);
        }
        // Sorted once all eight members have been added and before the document is saved.
        matrix->SortMembers();
        doc.ResetView(true);
        QString error;
        QVERIFY2(doc.Save(QStringLiteral("matrix.vx1"), &error), qPrintable(error));
        CProjectDoc reopened;
        QVERIFY2(reopened.Load(QStringLiteral("matrix.vx1"), &error), qPrintable(error));
        QCOMPARE(reopened.matrices().size(), 1);
        QCOMPARE(reopened.matrices().first()->Members().size(), 8);
        QCOMPARE(Saved(reopened), Saved(doc));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
BV_TEST_MAIN(TestStarterLibrary)
#include "tst_starterlibrary.moc"
