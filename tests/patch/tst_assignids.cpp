// The Assign IDs dialog: its cells' layout, the order they start in, the exchange of two cells
// by a drop, the sorts by place, the identifiers handed out from the cells' order (an unchanged
// grid renumbers nothing), and Play's bytes on the output bank, given back on Stop and close.

#include "base/dmxbank.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "controls/bvslider.h"
#include "core/projectdoc.h"
#include "patch/assignidsdlg.h"
#include "patch/assignidswnd.h"
#include "patch/patchtab.h"
#include "patchlibrary.h"

#include <QAction>
#include <QDropEvent>
#include <QMimeData>

using namespace PictureProfiles;

namespace {
// Entries of four channels: (id, universe, first channel).
struct CEntries
{
    // Each inner list is read by position, so it must hold at least three numbers: id, universe
    // and first channel, the last two counted from 0. Every entry shares the one profile, which is
    // made before the loop because each item is built with a pointer to it.
    explicit CEntries(const QList<QList<int>>& made)
        : profile(Make("X X X X"))
    {
        for (const QList<int>& m : made) {
            auto item = std::make_unique<CPatchItem>(profile.get(), m[1], m[2], -1);
            item->id = m[0];
            item->name = QStringLiteral("F.%1").arg(m[0]);
            // The plain pointer is taken before the move, which leaves the local item empty.
            list << item.get();
            owned.push_back(std::move(item));
        }
    }
    // Members are destroyed in reverse order, so the items in owned go before the profile they
    // were built with. Keep profile declared above owned.
    std::unique_ptr<CProjectProfile> profile;
    CPatchItemList owned;
    QList<CPatchItem*> list;
};

QList<int> CellIds(const CAssignIdsWnd& grid)
{
    return grid.Ids();
}

// The id each entry would take, in the entries' own order.
QList<int> Result(const CAssignIdsWnd& grid, const QList<CPatchItem*>& entries)
{
    // ResultIds runs parallel to grid.Entries(), which need not be in the caller's order. With
    // entries made as ids 5, 2, 9 the grid lists 2, 5, 9, so the first entry is looked up at index
    // 1 and yields 5. Every entry passed must belong to the grid, since indexOf gives -1 for a
    // stranger.
    const QList<int> ids = grid.ResultIds();
    QList<int> result;
    for (CPatchItem* entry : entries)
        result << ids[grid.Entries().indexOf(entry)];
    return result;
}

// Plays a whole drag by sending the events straight to the grid: pick the source cell, enter,
// move, drop, end. A failed check in here returns from this helper only, and the calling test goes
// on to its next line.
void DropOn(CAssignIdsWnd& grid, int from, const QPoint& at)
{
    QVERIFY(grid.PickSource(grid.Rectangles()[from].center()));
    QMimeData mime;
    mime.setData(QString::fromLatin1(CAssignIdsWnd::DragFormat), QByteArray("")); // no data
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &move);
    // This has to be read between move and drop, because the drop clears the target. It also holds
    // for a point over no cell, as CellRectAt gives a square there too.
    QCOMPARE(grid.TargetRect(), grid.CellRectAt(at));
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(grid.DropTargetCell(), -1);
    grid.EndDrag();
}

// Lists the channels that are not at zero as one running number, universe * 512 + channel, in
// rising order. Universe 5, channel 5 comes out as 2565. The level itself is not part of the
// result.
QList<int> Lit(const CDmxBank& bank)
{
    QList<int> lit;
    for (int u = 0; u < CDmxBank::UniverseCount; ++u) {
        for (int c = 0; c < CDmxBank::ChannelCount; ++c) {
            if (bank.At(u, c))
                lit << u * 512 + c;
        }
    }
    return lit;
}

QList<int> Range(int from, int count)
{
    QList<int> range;
    for (int k = 0; k < count; ++k)
        range << from + k;
    return range;
}
}

class TestAssignIds : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the language is set before any dialog is
    // built.
    void initTestCase() { SetLanguage(LangEnglish); }
    void layout_data();
    void layout();
    void startsByIdAndUnchangedKeepsIds();
    void sortsByPlace();
    void dropsExchangeCells();
    void playLightsAndGivesTheBankBack();
    void throughThePatchTab();
};

void TestAssignIds::layout_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("cells");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("1") << 1 << QSize(1, 1) << QSize(30, 30);
    QTest::newRow("7") << 7 << QSize(7, 1) << QSize(210, 30);
    QTest::newRow("20") << 20 << QSize(20, 1) << QSize(600, 30);
    // The first entry past a full row of 20 opens a second row: the width stays 20 * 30 = 600 and
    // the height doubles to 60.
    QTest::newRow("21") << 21 << QSize(20, 2) << QSize(600, 60);
}

void TestAssignIds::layout()
{
    QFETCH(int, count);
    QFETCH(QSize, cells);
    QFETCH(QSize, pixels);
    QList<QList<int>> made;
    // First channels lie four apart, the width of the profile, so the entries do not overlap: 21
    // entries take channels 0 to 83.
    for (int k = 0; k < count; ++k)
        made << QList<int> { k + 1, 0, 4 * k };
    CEntries entries(made);
    CDmxBank bank;
    CAssignIdsWnd grid(entries.list, bank);
    QCOMPARE(QSize(grid.Columns(), grid.Rows()), cells);
    QCOMPARE(QSize(grid.GridWidth(), grid.GridHeight()), pixels);
    // QRect's bottomRight is inclusive, hence the 29. For 21 entries the last cell is in column 20
    // % 20 = 0 and row 20 / 20 = 1, ending at (29, 59).
    QCOMPARE(grid.Rectangles().last().bottomRight(),
        QPoint(30 * ((count - 1) % 20) + 29, 30 * ((count - 1) / 20) + 29));
    // The square is worked out from the point alone: even with a single cell, (59, 31) gives the
    // one in column 1, row 1.
    QCOMPARE(grid.CellRectAt(QPoint(59, 31)), QRect(QPoint(30, 30), QPoint(59, 59)));
    QCOMPARE(grid.IndexOfRect(grid.CellRectAt(QPoint(1, 1))), 0);
    // y 95 falls in the fourth row, 90 to 119, which no data row reaches, so the square has no
    // index.
    QCOMPARE(grid.IndexOfRect(grid.CellRectAt(QPoint(1, 95))), -1);
    // A cell is painted blue inside its frame.
    const QImage shot = grid.grab().toImage();
    QCOMPARE(shot.pixelColor(3, 15), QColor(138, 168, 228));
}

void TestAssignIds::startsByIdAndUnchangedKeepsIds()
{
    CEntries entries({ { 5, 0, 0 }, { 2, 0, 10 }, { 9, 0, 20 } });
    CDmxBank bank;
    CAssignIdsWnd grid(entries.list, bank);
    QCOMPARE(CellIds(grid), QList<int>({ 2, 5, 9 }));
    QCOMPARE(
        grid.Entries(), QList<CPatchItem*>({ entries.list[1], entries.list[0], entries.list[2] }));
    QCOMPARE(Result(grid, entries.list), QList<int>({ 5, 2, 9 }));
}

void TestAssignIds::sortsByPlace()
{
    // A (id 1, channel 30), B (id 2, channel 10), C (id 3, channel 20), D in universe 2.
    CEntries entries({ { 1, 0, 30 }, { 2, 0, 10 }, { 3, 0, 20 }, { 4, 1, 0 } });
    CDmxBank bank;
    CAssignIdsWnd grid(entries.list, bank);
    grid.SortCells(true);
    // Universe weighs before channel: channel 0 of the second universe comes after channel 30 of
    // the first.
    QCOMPARE(grid.Addresses(), QList<int>({ 10, 20, 30, 0 }));
    // Ids go out in cell order, B, C, A, D taking 1, 2, 3, 4. Read back in the order A, B, C, D
    // that is 3, 1, 2, 4.
    QCOMPARE(Result(grid, entries.list), QList<int>({ 3, 1, 2, 4 }));
    grid.SortCells(false);
    // The other direction reverses the whole order, universes included: D, A, C, B take 1, 2, 3,
    // 4.
    QCOMPARE(grid.Universes(), QList<int>({ 1, 0, 0, 0 }));
    QCOMPARE(grid.Addresses(), QList<int>({ 0, 30, 20, 10 }));
    QCOMPARE(Result(grid, entries.list), QList<int>({ 2, 4, 3, 1 }));
}

void TestAssignIds::dropsExchangeCells()
{
    CEntries entries({ { 1, 0, 0 }, { 2, 0, 4 }, { 3, 0, 8 }, { 4, 0, 12 } });
    CDmxBank bank;
    CAssignIdsWnd grid(entries.list, bank);
    grid.show();
    // Kept to show that a cell's picture travels with it to its new place.
    const QImage before = grid.CellPictures()[0].toImage();
    DropOn(grid, 0, grid.Rectangles()[3].center());
    QCOMPARE(grid.Addresses(), QList<int>({ 12, 4, 8, 0 }));
    QCOMPARE(grid.CellPictures()[3].toImage(), before);
    QCOMPARE(Result(grid, entries.list), QList<int>({ 4, 2, 3, 1 }));
    // On itself, or on a square without a cell: nothing changes.
    DropOn(grid, 1, grid.Rectangles()[1].center());
    // x 200 is in column 6, while the four cells end at x 119. DropOn still expects such a drop to
    // be accepted.
    DropOn(grid, 1, QPoint(200, 10));
    QCOMPARE(grid.Addresses(), QList<int>({ 12, 4, 8, 0 }));
    // A foreign drop is refused and clears the target.
    QMimeData foreign;
    foreign.setText("x");
    QDropEvent drop(
        grid.Rectangles()[2].center(), Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(grid.DropTargetCell(), -1);
}

void TestAssignIds::playLightsAndGivesTheBankBack()
{
    // The first entry fills channels 508 to 511, the very end of its universe, so a step too far
    // would show up in Lit as channel 512.
    CEntries entries({ { 1, 0, 508 }, { 2, 3, 0 }, { 3, 9, 100 } });
    CDmxBank bank;
    bank.Set(5, 5, 77); // a level of the show, there before Play
    {
        // The inner block ends the dialog's life while the bank is still there to be checked.
        CAssignIdsDlg dialog(entries.list, bank);
        QVERIFY(!dialog.Slider()->isEnabled());
        QCOMPARE(dialog.Slider()->maximum(), 2);
        dialog.Play();
        QVERIFY(dialog.Grid()->Playing() && dialog.Slider()->isEnabled());
        QVERIFY(dialog.Timer() && dialog.Timer()->interval() == CAssignIdsDlg::PlayMs);
        dialog.OnTimer(); // the first tick shows cell 1
        // The whole bank is compared, so this also shows that the level at universe 5 is out of
        // the way while playing.
        QCOMPARE(Lit(bank), Range(3 * 512, 4));
        QCOMPARE(dialog.Slider()->value(), 1);
        dialog.OnTimer();
        QCOMPARE(Lit(bank), Range(9 * 512 + 100, 4));
        dialog.OnTimer(); // wraps to cell 0: the last channels of the first universe
        QCOMPARE(Lit(bank), Range(508, 4));
        dialog.Slider()->setSliderDown(true); // held: the timer does not step
        dialog.OnTimer();
        QCOMPARE(dialog.Grid()->Current(), 0);
        // A moved slider shows its cell at once, even while it is held down.
        dialog.OnSliderMoved(2);
        QCOMPARE(Lit(bank), Range(9 * 512 + 100, 4));
        dialog.Slider()->setSliderDown(false);
        // Play is a toggle: the same call that started the playing ends it.
        dialog.Play(); // Stop: the bank is as Play found it
        QVERIFY(!dialog.Grid()->Playing() && !dialog.Slider()->isEnabled());
        QCOMPARE(Lit(bank), QList<int>({ 5 * 512 + 5 }));
        dialog.Play();
        dialog.OnTimer();
        dialog.reject(); // Cancel while playing gives it back too
        QCOMPARE(Lit(bank), QList<int>({ 5 * 512 + 5 }));
        dialog.Play();
        dialog.OnTimer();
    } // and closing
    QCOMPARE(Lit(bank), QList<int>({ 5 * 512 + 5 }));
}

void TestAssignIds::throughThePatchTab()
{
    CScriptedDialogs dialogs;
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    QList<CPatchItem*> items;
    for (const QList<int>& m : QList<QList<int>> { { 1, 30 }, { 2, 10 }, { 3, 20 } }) {
        CPatchItem* item = tab.Working().AddItem(four, 0, m[1], -1);
        // The ids are set by hand and the names end in the same number, so a new id can be seen in
        // the name as well.
        item->id = m[0];
        item->name = QStringLiteral("Spot.Left.%1").arg(m[0]);
        items << item;
        // The entries are selected before UpdateActions, after which the action is expected to be
        // enabled.
        tab.AddToSelection(item);
    }
    tab.UpdateActions();
    QVERIFY(tab.AssignIdsAction()->isEnabled());
    // The handler stands in for the user while the dialog runs: it sorts, accepts and returns the
    // dialog's result code.
    dialogs.handlers << [](QDialog* dialog) {
        auto* assign = qobject_cast<CAssignIdsDlg*>(dialog);
        assign->LeftToRightAction()->trigger();
        assign->accept();
        return assign->result();
    };
    tab.AssignIdsAction()->trigger();
    QCOMPARE(dialogs.executed, QStringList({ "CAssignIdsDlg" }));
    QStringList names;
    for (CPatchItem* item : items)
        names << item->name;
    // Channels 30, 10, 20 rank third, first and second, and the number at the end of each name
    // follows the new id.
    QCOMPARE(names, QStringList({ "Spot.Left.3", "Spot.Left.1", "Spot.Left.2" }));
    // Cancel changes nothing.
    dialogs.results << QDialog::Rejected;
    tab.AssignIDs();
    // Id 3 is what the accepted run gave the first entry, so it must survive the cancelled one.
    QCOMPARE(items[0]->id, 3);
}

BV_TEST_MAIN(TestAssignIds)
#include "tst_assignids.moc"
