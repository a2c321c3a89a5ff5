// The preset palettes of the channel-edit dialog and the channel-type palette.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "controls/colorslist.h"
#include "controls/halfcolorautolist.h"
#include "controls/halfcolorctrl.h"
#include "controls/halfcolorlist.h"
#include "controls/presetslistwnd.h"
#include "controls/themepalette.h"
#include "profileeditor/channelslist.h"
#include "profileeditor/colortab.h"
#include "profileeditor/editchanneldlg.h"
#include "profileeditor/gobotab.h"
#include "profileeditor/othercatalogue.h"
#include "profileeditor/othertab.h"
#include "profiles/profilechannel.h"

#include <QAction>
#include <QMimeData>
#include <QTabWidget>

namespace {

// Creates the folders on the way as needed. A failed QVERIFY leaves only this helper: the test is
// marked as failed, but the calling function runs on.
void WritePng(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    QVERIFY(image.save(path, "PNG"));
}

// The page must exist and hold a CPresetsListWnd. The cast is unchecked, and QTabWidget returns
// null for an index out of range.
CPresetsList* PageList(CPresetPagesTab& tab, int page)
{
    return static_cast<CPresetsListWnd*>(tab.Pages()->widget(page))->List();
}

}

// The palettes are tested on their own where possible, and inside the dialog only where its
// actions matter. The gobo tests share picture folders and caches that outlive a single tab, so
// they reset the caches before building one and again at the end.
class TestPresetTabs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { SetLanguage(LangEnglish); }
    void catalogueByPage_data();
    void catalogueByPage();
    void catalogueNamesAndPictures();
    void goboPagesComeFromTheFolders();
    void emptyGoboPageDisablesAdd();
    void clickingAListClearsTheOthers();
    void pickerRecoloursOnlyTheCurrentColourList();
    void halfColourListsShowTheTheme();
    void channelPalette_data();
    void channelPalette();
    void channelPaletteWithoutChoice();
};

void TestPresetTabs::catalogueByPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");
    // Each count is the full number of items on that page, so adding or removing a catalogue entry
    // means changing its row here.
    QTest::newRow("Beam") << 0 << "Beam" << 23;
    QTest::newRow("Rotation") << 1 << "Rotation" << 24;
    QTest::newRow("Prism") << 2 << "Prism" << 11;
    QTest::newRow("Colors") << 3 << "Colors" << 20;
    QTest::newRow("Other") << 4 << "Other" << 24;
}

void TestPresetTabs::catalogueByPage()
{
    QFETCH(int, page);
    QFETCH(QString, title);
    QFETCH(int, count);
    COtherTab tab;
    QCOMPARE(tab.Pages()->tabText(page), title);
    CPresetsList* list = PageList(tab, page);
    QCOMPARE(list->count(), count);
    // A fresh tab has the Beam list as its current one, whichever page this data row looks at.
    QCOMPARE(tab.CurrentList(), PageList(tab, 0));
    for (int i = 0; i < list->count(); ++i) {
        const BVDrag::CPresetPayload item = CPresetsList::ItemPayload(*list->item(i));
        QVERIFY(item.icon.startsWith("System/Presets/"));
        QVERIFY(item.icon.endsWith(".png"));
        QCOMPARE(list->item(i)->toolTip(), item.name);
        // The variant follows the position: item 0 carries 1 and item 10, the last of the eleven,
        // carries 11. Reordering this page would therefore change what a dropped prism means.
        if (page == 2) { // prisms carry their type 1..11
            QCOMPARE(item.kind, 31);
            QCOMPARE(item.variant, i + 1);
        }
    }
}

void TestPresetTabs::catalogueNamesAndPictures()
{
    // A few entries that are easy to get wrong.
    struct CExpected
    {
        const char* name;
        int kind;
        int variant;
        const char* picture;
    };
    // The pictures are given without the common "System/Presets/" prefix, which is added in the
    // comparison. Several entries share kind 0 and variant 0, so only name and picture tell them
    // apart.
    const CExpected expected[] = {
        { "Counter clockwise Color wheel Rotation", 3, 1, "Rotation/ColorRotLeft.png" },
        { "Double Frost pulse", 39, 2, "Frost/FrostPulsDouble.png" },
        { "Roller Index", 36, 3, "Rotation/RollerIndex.png" },
        { "Prism 5FCL", 31, 10, "Prism/Prism5FCL.png" },
        { "Undef Color #20", 0, 0, "Colors/Color20.png" },
        { "Auto #10", 0, 0, "Auto/Auto10.png" },
        { "Fan 100", 0, 0, "Fan100.png" },
    };
    QSet<QString> pictures;
    // The set keeps equal paths once, so a picture used by two entries makes it smaller than the
    // catalogue.
    for (const COtherPreset& item : OtherCatalogue())
        pictures.insert(item.picture);
    QCOMPARE(pictures.size(), OtherCatalogue().size()); // every entry has its own picture
    for (const CExpected& entry : expected) {
        const auto found = std::find_if(OtherCatalogue().begin(), OtherCatalogue().end(),
            [&](const COtherPreset& item) { return item.name == entry.name; });
        // Ends the test before the end iterator could be dereferenced, and prints the name that
        // was not found.
        QVERIFY2(found != OtherCatalogue().end(), entry.name);
        QCOMPARE(found->kind, entry.kind);
        QCOMPARE(found->variant, entry.variant);
        QCOMPARE(found->picture, QString("System/Presets/") + entry.picture);
    }
}

void TestPresetTabs::goboPagesComeFromTheFolders()
{
    const QString data = QDir::currentPath();
    WritePng(data + "/System/Gobos/Gobo0001.png");
    WritePng(data + "/System/Gobos/Classic/Classic0034.png");
    WritePng(data + "/System/Gobos/Classic/Classic0048.png");
    // Another tab in this process may already have read the folders, so the caches are dropped
    // after the pictures are written and before the tab is built.
    CGoboTab::ClearCaches();
    CGoboTab tab;
    const QStringList titles = { "Generic", "Classic", "Color", "Filter", "Glass" };
    for (int page = 0; page < titles.size(); ++page)
        QCOMPARE(tab.Pages()->tabText(page), titles[page]);
    // Generic reads the Gobos folder itself and does not descend: the two pictures in Classic
    // count only for the Classic page.
    QCOMPARE(PageList(tab, 0)->count(), 1);
    QCOMPARE(PageList(tab, 1)->count(), 2);
    const BVDrag::CPresetPayload gobo = CPresetsList::ItemPayload(*PageList(tab, 0)->item(0));
    QCOMPARE(gobo.kind, 7);
    // The name is the file name without its extension, while the icon is kept as a path relative
    // to the data folder.
    QCOMPARE(gobo.name, QString("Gobo0001"));
    QCOMPARE(gobo.icon, QString("System/Gobos/Gobo0001.png"));

    // The folders are read once per run: a later picture shows only after the caches are reset.
    WritePng(data + "/System/Gobos/Gobo0002.png");
    CGoboTab second;
    QCOMPARE(PageList(second, 0)->count(), 1);
    // Keeps the list without Gobo0002 from leaking into the tests that follow.
    CGoboTab::ClearCaches();
}

void TestPresetTabs::emptyGoboPageDisablesAdd()
{
    WritePng(QDir::currentPath() + "/System/Gobos/Gobo0001.png");
    CGoboTab::ClearCaches();
    CProfileChannel channel;
    // Type 8 is the gobo wheel, for which the dialog opens the gobo tab.
    channel.SetType(8);
    CEditChannelDlg dialog(channel, nullptr);
    CPresetPagesTab& tab = *BVTest::Child<CGoboTab>(dialog, "GoboTab");
    PageList(tab, 0)->setCurrentRow(0);
    dialog.OnSelPresetChanged(true);
    QVERIFY(BVTest::Child<QAction>(dialog, "AddPreset")->isEnabled());
    // Created after the first choice, so that only the signal caused by the page change is
    // counted.
    QSignalSpy chosen(&tab, &CPresetTab::selChanged);
    // The page has no item that could be chosen, so the tab has to report "nothing chosen" by
    // itself. Otherwise Add would stay enabled for an item on a page no longer shown.
    tab.Pages()->setCurrentIndex(4); // Glass: no pictures
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toBool(), false);
    QVERIFY(!BVTest::Child<QAction>(dialog, "AddPreset")->isEnabled());
    CGoboTab::ClearCaches();
}

void TestPresetTabs::clickingAListClearsTheOthers()
{
    CColorTab tab(nullptr);
    QSignalSpy chosen(&tab, &CPresetTab::selChanged);
    // The emitted itemClicked below only runs the handlers and selects nothing, so the state a
    // real click leaves behind is set up first.
    tab.ColorList()->setCurrentRow(3);
    tab.ColorList()->item(3)->setSelected(true);
    emit tab.ColorList()->itemClicked(tab.ColorList()->item(3));
    QCOMPARE(tab.CurrentList(), tab.ColorList());
    emit tab.HalfColorCtrl()->List()->itemClicked(tab.HalfColorCtrl()->List()->item(0));
    QCOMPARE(tab.CurrentList(), tab.HalfColorCtrl()->List());
    QVERIFY(tab.ColorList()->selectedItems().isEmpty());
    // One signal for each click: clearing the other list must not send one of its own, which could
    // report "nothing chosen" after the new choice.
    QCOMPARE(chosen.count(), 2);
    QVERIFY(chosen.last().first().toBool());
}

void TestPresetTabs::halfColourListsShowTheTheme()
{
    // The tab is built before it is put in a themed window, as the editors are.
    QWidget window;
    CColorTab tab(nullptr);
    // The lists get the window's palette only through this late change of parent, so they cannot
    // settle on colours at construction.
    tab.setParent(&window);
    const QList<CPresetsList*> lists { tab.HalfColorCtrl()->List(),
        tab.HalfColorAutoCtrl()->List() };
    // The second colour shows that a list follows a later palette change and does not keep the
    // picture drawn for the first.
    for (const QColor& theme : { QColor(255, 208, 209), QColor(178, 208, 255) }) {
        window.setPalette(ThemePalette(theme));
        // The list is drawn into an image without being shown, and the point (76, 76) must have
        // exactly the theme colour.
        for (CPresetsList* list : lists)
            QCOMPARE(list->grab().toImage().pixelColor(76, 76), theme);
    }
}

void TestPresetTabs::pickerRecoloursOnlyTheCurrentColourList()
{
    CColorTab tab(nullptr);
    // The role holds the colour as an int. fromRgb ignores the alpha part, so the result compares
    // equal to a plain opaque QColor.
    const auto colourOf = [&](int row) {
        return QColor::fromRgb(
            QRgb(tab.ColorList()->item(row)->data(CPresetsList::ColorRole).toInt()));
    };
    tab.ColorList()->setCurrentRow(3);
    // A current row alone is not enough: until a list has been clicked the picker has no target,
    // and the item keeps its grey.
    tab.OnColorChanged(1, 2, 3, 4); // no list chosen yet
    QCOMPARE(colourOf(3), QColor(140, 140, 140));
    emit tab.ColorList()->itemClicked(tab.ColorList()->item(3));
    tab.OnColorChanged(1, 2, 3, 4);
    QCOMPARE(colourOf(3), QColor(1, 2, 3));
    // The click makes the automatic half-colour list the current one. The next picked colour must
    // then leave the colour list alone, although its row 3 is still the current row there.
    emit tab.HalfColorAutoCtrl()->List()->itemClicked(tab.HalfColorAutoCtrl()->List()->item(0));
    tab.OnColorChanged(9, 9, 9, 0);
    QCOMPARE(colourOf(3), QColor(1, 2, 3));
}

void TestPresetTabs::channelPalette_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tip");
    // Positions run from 0 to 21. An entry that stands for a group still carries a single type,
    // such as 25 for RGB or 1 for Pan / Tilt.
    QTest::newRow("Dimmer first") << 0 << 7 << "Dimmer";
    QTest::newRow("RGB group") << 2 << 25 << "RGB";
    QTest::newRow("CMY group") << 3 << 28 << "CMY";
    QTest::newRow("white") << 4 << 31 << "White / Amber";
    QTest::newRow("Pan / Tilt group") << 7 << 1 << "Pan / Tilt";
    QTest::newRow("gobo wheel rotation") << 12 << 12 << "Gobo Wheel Rot";
    QTest::newRow("Undef last") << 21 << 0 << "Undef";
}

void TestPresetTabs::channelPalette()
{
    QFETCH(int, position);
    QFETCH(int, type);
    QFETCH(QString, tip);
    CChannelsList palette;
    QCOMPARE(palette.count(), 22);
    palette.setCurrentRow(position);
    QCOMPARE(palette.item(position)->toolTip(), tip);
    QVERIFY(!palette.item(position)->data(CChannelsList::PictureRole).value<QPixmap>().isNull());
    // CurrentMime hands ownership to the caller. Reading the data back through the payload tests
    // what a drop target would receive, and not just what the list holds.
    const std::unique_ptr<QMimeData> mime(palette.CurrentMime());
    BVDrag::CChannelPayload payload;
    QVERIFY(BVDrag::ReadChannelMime(mime.get(), payload));
    QCOMPARE(payload.type, type);
    QVERIFY(!payload.picture.isNull());
}

void TestPresetTabs::channelPaletteWithoutChoice()
{
    CChannelsList palette;
    QPixmap icon(3, 3);
    // Values the palette would not deliver by itself, so the checks below can tell that a failed
    // call left both output arguments untouched.
    int type = -5;
    QVERIFY(!palette.CurrentType(icon, type));
    QCOMPARE(type, -5);
    QCOMPARE(icon.size(), QSize(3, 3));
    // Without a choice there is no mime object at all, so a caller must test for null before
    // starting a drag.
    QVERIFY(!palette.CurrentMime());
}

BV_TEST_MAIN(TestPresetTabs)
#include "tst_presettabs.moc"
