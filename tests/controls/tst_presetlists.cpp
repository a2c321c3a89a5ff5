// The preset, colour and half-colour lists and the drag payload they share.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "controls/colorslist.h"
#include "controls/dragpayload.h"
#include "controls/halfcolorautolist.h"
#include "controls/halfcolorctrl.h"
#include "controls/halfcolorlist.h"
#include "controls/halfcolorselect.h"
#include "controls/presetslistwnd.h"

#include <QDataStream>
#include <QMimeData>

namespace {

QPixmap Picture(int size, const QColor& colour)
{
    QPixmap picture(size, size);
    picture.fill(colour);
    return picture;
}

// Missing parent folders are created first, because saving a pixmap does not create them. A failed
// QVERIFY marks the running test as failed but returns only from this helper, so the calling test
// goes on.
void WritePng(const QString& path, int size = 16)
{
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(Picture(size, Qt::gray).save(path, "PNG"));
}

}

// Tests which widget state ends up in a drag payload and which bytes are accepted back. A slot
// whose name ends in _data fills a table, and the slot without the suffix runs once for each row.
// QFETCH looks columns up by name and type, so both must agree between the two functions.
class TestPresetLists : public QObject
{
    Q_OBJECT
private slots:
    // Expected texts such as "Half color" are English, so the language is fixed once before the
    // first test runs.
    void initTestCase() { SetLanguage(LangEnglish); }
    void itemsTravelWhole_data();
    void itemsTravelWhole();
    void damagedPayloadsAreRefused_data();
    void damagedPayloadsAreRefused();
    void otherPayloadsRoundTrip();
    void standardColors();
    void pickerRecoloursTheCurrentItem();
    void halfColorFollowsItsSelector();
    void zoom_data();
    void zoom();
    void dragPictures_data();
    void dragPictures();
    void loadImagesReadsAFolderOnce();
};

// The list column selects the widget that itemsTravelWhole builds; the other columns are what must
// come out after the round trip. For the preset row they also serve as input.
void TestPresetLists::itemsTravelWhole_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("variant");
    QTest::addColumn<uint>("color");
    QTest::addColumn<uint>("color2");
    // Colours are held as QRgb with alpha in the top byte, so opaque white has all bits set.
    const uint white = 0xFFFFFFFF;
    QTest::newRow("preset") << "preset" << 31 << "Prism 3F"
                            << "System/Presets/Prism/Prism3F.png" << 2 << 0u << 0u;
    QTest::newRow("gobo") << "gobo" << 7 << "Gobo0001"
                          << "System/Gobos/Gobo0001.png" << 0 << 0u << 0u;
    // 0xB2 is 178, the third level of the grey family that standardColors checks, which matches
    // the row selected for this case.
    QTest::newRow("colour") << "colour" << 1 << "Color"
                            << "" << 0 << 0xFFB2B2B2u << 0u;
    QTest::newRow("half colour") << "half" << 2 << "Half color"
                                 << "" << 0 << 0xFFFF0000u << 0xFF0000FFu;
    // Variant 1 is what sets this row apart from the plain half colour, which has the same kind
    // and name but variant 0.
    QTest::newRow("automatic half colour") << "auto" << 2 << "Half color"
                                           << "" << 1 << white << white;
}

// Takes the current item out of a list as a payload, packs it as MIME data, unpacks it into a
// fresh payload and compares field by field. All cases go through a CPresetsList pointer, so the
// derived lists must deliver their colours through the same CurrentPixmap call.
void TestPresetLists::itemsTravelWhole()
{
    QFETCH(QString, list);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QFETCH(int, variant);
    QFETCH(uint, color);
    QFETCH(uint, color2);

    std::unique_ptr<CPresetsList> widget;
    if (list == "preset") {
        widget = std::make_unique<CPresetsList>(48);
        widget->AddPreset(kind, name, icon, variant);
    } else if (list == "gobo") {
        widget = std::make_unique<CPresetsList>(48);
        // AddImage is given neither a kind nor a variant, yet the table expects 7 and 0, so the
        // list itself has to supply them.
        widget->AddImage(QIcon(), Picture(96, Qt::black), name, icon);
    } else if (list == "colour") {
        widget = std::make_unique<CColorsList>(24, true);
        widget->setCurrentRow(2); // the third grey
    } else if (list == "half") {
        widget = std::make_unique<CHalfColorList>();
    } else {
        widget = std::make_unique<CHalfColorAutoList>();
    }
    // Selects the first item where a list has no current row: -1 becomes 0, while row 2 of the
    // colour list stays 2.
    widget->setCurrentRow(widget->currentRow() < 0 ? 0 : widget->currentRow());

    BVDrag::CPresetPayload item;
    QVERIFY(widget->CurrentPixmap(item));
    // The test owns the returned MIME object, since no drag takes it over here.
    const std::unique_ptr<QMimeData> mime(BVDrag::MakePresetMime(item));
    BVDrag::CPresetPayload read;
    QVERIFY(BVDrag::ReadPresetMime(mime.get(), read));
    QCOMPARE(read.kind, kind);
    QCOMPARE(read.name, name);
    QCOMPARE(read.icon, icon);
    QCOMPARE(read.variant, variant);
    QCOMPARE(uint(read.color), color);
    QCOMPARE(uint(read.color2), color2);
    // Only the size of the picture is compared; its pixels are checked in the colour tests.
    QCOMPARE(read.picture.size(), item.picture.size());
}

// Each row is a byte array plus the format it is filed under, and each must be refused. The
// damaged bytes derive from a real payload, so a change in the written layout carries over to
// them, except for the stream written by hand.
void TestPresetLists::damagedPayloadsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    BVDrag::CPresetPayload good;
    good.kind = 4;
    good.name = "Dimmer";
    const std::unique_ptr<QMimeData> mime(BVDrag::MakePresetMime(good));
    const QByteArray whole = mime->data(BVDrag::PresetFormat);

    QByteArray badKind;
    {
        QDataStream stream(&badKind, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_0);
        // The fields must be streamed in this order and with these widths, with the kind second.
        // The stream is complete, so the kind of 999 is the only thing meant to get it refused.
        stream << QPixmap() << qint32(999) << QString("x") << QString() << qint32(0) << qint32(0)
               << qint32(0);
    }
    // Dropping the last three bytes gives a payload that begins correctly but ends too early.
    QTest::newRow("cut short") << whole.left(whole.size() - 3) << QString(BVDrag::PresetFormat);
    QTest::newRow("empty") << QByteArray() << QString(BVDrag::PresetFormat);
    QTest::newRow("kind out of range") << badKind << QString(BVDrag::PresetFormat);
    // The bytes are intact here, so the refusal has to come from the format name alone.
    QTest::newRow("other format") << whole << QString("text/plain");
}

// Reading must be all or nothing: the target gets a marker name beforehand and must still carry it
// after the refusal, so a reader may not fill the target field by field. A null MIME pointer is
// refused in the same way.
void TestPresetLists::damagedPayloadsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    QMimeData mime;
    mime.setData(format, bytes);
    BVDrag::CPresetPayload payload;
    payload.name = "untouched";
    QVERIFY(!BVDrag::ReadPresetMime(&mime, payload));
    QCOMPARE(payload.name, QString("untouched"));
    QVERIFY(!BVDrag::ReadPresetMime(nullptr, payload));
}

// Round trips for the channel and profile payloads. The last check hands profile data to the
// channel reader, which must refuse it, so a drop target can try one reader after another.
void TestPresetLists::otherPayloadsRoundTrip()
{
    const std::unique_ptr<QMimeData> channel(BVDrag::MakeChannelMime({ Picture(24, Qt::red), 25 }));
    BVDrag::CChannelPayload readChannel;
    QVERIFY(BVDrag::ReadChannelMime(channel.get(), readChannel));
    QCOMPARE(readChannel.type, 25);
    QCOMPARE(readChannel.picture.size(), QSize(24, 24));

    const std::unique_ptr<QMimeData> profile(
        BVDrag::MakeProfileMime({ "Wash", "Profiles/Wash.vxp" }));
    BVDrag::CProfilePayload readProfile;
    QVERIFY(BVDrag::ReadProfileMime(profile.get(), readProfile));
    QCOMPARE(readProfile.path, QString("Profiles/Wash.vxp"));
    QVERIFY(!BVDrag::ReadChannelMime(profile.get(), readChannel));
}

// The 42 standard colours are seven families of six brightness levels, stored family by family.
void TestPresetLists::standardColors()
{
    const CColorsList list(24, true);
    QCOMPARE(list.count(), 42);
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(list.width(), 240);
    const QList<int> levels = { 255, 216, 178, 140, 102, 64 };
    // Each family is a mask of zeros and ones that is multiplied by the level: (1, 0, 1) at level
    // 178 gives (178, 0, 178).
    const QList<QColor> families = { QColor(1, 1, 1), QColor(1, 0, 0), QColor(1, 0, 1),
        QColor(0, 0, 1), QColor(0, 1, 1), QColor(0, 1, 0), QColor(1, 1, 0) };
    // The quotient selects the family and the remainder the level. Item 8 gives 8 / 6 = 1, red,
    // and 8 % 6 = 2, level 178, so it must be (178, 0, 0) with the tooltip "R:178 G:0 B:0".
    for (int i = 0; i < 42; ++i) {
        const QColor& family = families[i / 6];
        const int v = levels[i % 6];
        const QColor expected(family.red() * v, family.green() * v, family.blue() * v);
        // An opaque colour is negative when read as int, because alpha fills the top byte; the
        // cast to QRgb restores the unsigned value.
        QCOMPARE(
            QColor::fromRgb(QRgb(list.item(i)->data(CPresetsList::ColorRole).toInt())), expected);
        QCOMPARE(list.item(i)->toolTip(),
            QString("R:%1 G:%2 B:%3")
                .arg(expected.red())
                .arg(expected.green())
                .arg(expected.blue()));
    }
}

// A picked colour has to reach the item's colour, its picture and its tooltip together. Row 7
// starts as red at level 216 and must become (10, 20, 30) in all three places.
void TestPresetLists::pickerRecoloursTheCurrentItem()
{
    CColorsList list(24, true);
    list.setCurrentRow(7);
    list.SetCurrentColor(QColor(10, 20, 30));
    BVDrag::CPresetPayload item;
    QVERIFY(list.CurrentPixmap(item));
    QCOMPARE(QColor::fromRgb(item.color), QColor(10, 20, 30));
    QCOMPARE(item.picture.toImage().pixelColor(5, 5), QColor(10, 20, 30));
    QCOMPARE(list.item(7)->toolTip(), QString("R:10 G:20 B:30"));

    // The automatic list takes the same call but must keep its white.
    CHalfColorAutoList automatic;
    automatic.setCurrentRow(0);
    automatic.SetCurrentColor(Qt::green);
    QVERIFY(automatic.CurrentPixmap(item));
    QCOMPARE(item.color, QColor(Qt::white).rgb());
}

// The selector decides which half the next SetCurrentColor changes, so the order of the steps
// matters: green goes to the left half, the click switches halves, and yellow must then leave
// green alone.
void TestPresetLists::halfColorFollowsItsSelector()
{
    CHalfColorCtrl control;
    control.show();
    control.List()->setCurrentRow(0);
    // The left half is chosen first; a press on the right square chooses the right half.
    control.List()->SetCurrentColor(Qt::green);
    QTest::mouseClick(
        control.Select(), Qt::LeftButton, {}, control.Select()->SquareRect(1).center());
    QCOMPARE(control.Select()->Selected(), 1);
    control.List()->SetCurrentColor(Qt::yellow);
    BVDrag::CPresetPayload item;
    QVERIFY(control.List()->CurrentPixmap(item));
    QCOMPARE(QColor::fromRgb(item.color), QColor(Qt::green));
    QCOMPARE(QColor::fromRgb(item.color2), QColor(Qt::yellow));
    const QImage picture = item.picture.toImage();
    // The halves meet between columns 23 and 24. Testing the two neighbouring pixels catches a
    // split that is off by a single column.
    QCOMPARE(picture.pixelColor(23, 10), QColor(Qt::green));
    QCOMPARE(picture.pixelColor(24, 10), QColor(Qt::yellow));
    // A press beside both squares chooses nothing new.
    QTest::mouseClick(control.Select(), Qt::LeftButton, {}, QPoint(29, 28));
    QCOMPARE(control.Select()->Selected(), 1);
}

// Each row is one zoom step from a given size. The smallest normal size is 24 and the largest 48;
// a large window goes down to 48 and up to 128, and a step past an end changes nothing.
void TestPresetLists::zoom_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("in");
    QTest::addColumn<int>("to");
    QTest::newRow("normal in at 48 stays") << false << 48 << true << 48;
    QTest::newRow("large in at 48") << true << 48 << true << 96;
    QTest::newRow("large in at 128 stays") << true << 128 << true << 128;
    QTest::newRow("normal out at 32") << false << 32 << false << 24;
    QTest::newRow("normal out at 24 stays") << false << 24 << false << 24;
    QTest::newRow("large out at 96") << true << 96 << false << 48;
    // 96 is not a normal size, so zooming out must leave it as it is instead of jumping to the
    // nearest step.
    QTest::newRow("normal, size off the range") << false << 96 << false << 96;
}

void TestPresetLists::zoom()
{
    QFETCH(bool, large);
    QFETCH(int, from);
    QFETCH(bool, in);
    QFETCH(int, to);
    CPresetsListWnd window("Beam", large);
    window.SetIconSize(from);
    in ? window.OnZoomIn() : window.OnZoomOut();
    // The window and its list each report an icon size, and the two must not drift apart.
    QCOMPARE(window.IconSize(), to);
    QCOMPARE(window.List()->IconSize(), to);
}

// The hot spot is the centre of the picture as shown, not of the source: 96 pixels shown at 48
// give (24, 24), and 30 left at 30 give (15, 15).
void TestPresetLists::dragPictures_data()
{
    QTest::addColumn<bool>("colourList");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::newRow("gobo of 96 shown at 48") << false << 96 << QSize(48, 48) << QPoint(24, 24);
    QTest::newRow("preset of 48") << false << 48 << QSize(48, 48) << QPoint(24, 24);
    QTest::newRow("colour of 48") << true << 48 << QSize(48, 48) << QPoint(24, 24);
    QTest::newRow("colour never scaled") << true << 30 << QSize(30, 30) << QPoint(15, 15);
}

void TestPresetLists::dragPictures()
{
    QFETCH(bool, colourList);
    QFETCH(int, size);
    QFETCH(QSize, shown);
    QFETCH(QPoint, hotSpot);
    const std::unique_ptr<CPresetsList> list(
        colourList ? new CColorsList(24, false) : new CPresetsList(48));
    QPoint at;
    // DragPicture returns the picture and writes the hot spot into its second argument, so at is
    // valid only after this call.
    QCOMPARE(list->DragPicture(Picture(size, Qt::blue), at).size(), shown);
    QCOMPARE(at, hotSpot);
}

// The four lists passed to LoadImages are caches owned by the caller. Filled caches are used
// without looking at the folder; empty ones cause a read. The steps depend on each other, since
// later calls reuse the lists filled earlier.
void TestPresetLists::loadImagesReadsAFolderOnce()
{
    const QString data = QDir::currentPath();
    const QString folder = "System/Gobos/Test";
    WritePng(data + "/" + folder + "/Star.png");
    // The doubled suffix must vanish completely, giving the name "Twice".
    WritePng(data + "/" + folder + "/Twice.png.png");
    // The link must not show up as a third picture: only "Star" and "Twice" are expected.
    QFile::link(data + "/" + folder + "/Star.png", data + "/" + folder + "/Link.png");
    QDir().mkpath(data + "/System/Gobos/Empty");

    QStringList names, paths;
    QList<QIcon> icons;
    QList<QPixmap> pictures;
    CPresetsListWnd window("Generic", true);
    window.LoadImages(folder, names, paths, icons, pictures);
    // Sorting makes the comparison independent of the folder order. It reorders the names alone,
    // so from here on an index into names need not match the same index in paths, icons or
    // pictures.
    names.sort();
    QCOMPARE(names, QStringList({ "Star", "Twice" }));
    QCOMPARE(window.List()->count(), 2);
    for (const QString& path : paths)
        QVERIFY2(path.startsWith(folder + "/"), qPrintable(path));
    BVDrag::CPresetPayload item = CPresetsList::ItemPayload(*window.List()->item(0));
    QCOMPARE(item.kind, 7);

    // Read once: a picture added later is not seen through the same caches.
    WritePng(data + "/" + folder + "/Later.png");
    // A new window proves that the pictures come from the caches and not from the first window's
    // list: the count stays 2 although the folder now holds Later.png.
    CPresetsListWnd again("Generic", true);
    again.LoadImages(folder, names, paths, icons, pictures);
    QCOMPARE(again.List()->count(), 2);

    // An empty folder leaves the caches empty, so the next call looks again.
    QStringList emptyNames, emptyPaths;
    QList<QIcon> emptyIcons;
    QList<QPixmap> emptyPictures;
    window.LoadImages("System/Gobos/Empty", emptyNames, emptyPaths, emptyIcons, emptyPictures);
    QVERIFY(emptyNames.isEmpty() && emptyPictures.isEmpty());
    WritePng(data + "/System/Gobos/Empty/New.png");
    CPresetsListWnd third("Generic", true);
    third.LoadImages("System/Gobos/Empty", emptyNames, emptyPaths, emptyIcons, emptyPictures);
    QCOMPARE(emptyNames, QStringList({ "New" }));
}

// The class with Q_OBJECT lives in a source file, so the generated moc code has to be included
// below it.
BV_TEST_MAIN(TestPresetLists)
#include "tst_presetlists.moc"
