// The universe grids of the patch page, offscreen: the cell geometry and the colours painted at
// cell centres, selecting by click, Ctrl and band, moves clamped at the universe's end and
// handed over to another universe's tab (the events given to the window, which Qt routes to the
// grid that holds the mouse), the context menu's inversion switches, and profiles dropped in
// from the library list through the drop handlers with synthetic events (the drags themselves,
// which need an X server, are tst_patchdrags').

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "controls/dragpayload.h"
#include "controls/themepalette.h"
#include "core/projectdoc.h"
#include "patch/patchtab.h"
#include "patch/patchwnd.h"
#include "patchlibrary.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

using namespace PictureProfiles;

namespace {
const QColor Free(138, 168, 228);
const QColor InMatrix(154, 191, 180);
const QColor Selected(247, 182, 131);
const QColor Conflict(240, 158, 159);
const QColor Theme(204, 231, 240);

// A grid of its own window with the theme palette, of that size, showing universe 0 of the tab.
std::unique_ptr<CPatchWnd> LooseGrid(CPatchTab& tab, int width, int height)
{
    auto grid = std::make_unique<CPatchWnd>(0, 512, &tab);
    grid->setParent(nullptr);
    grid->setPalette(ThemePalette(Theme));
    grid->resize(width, height);
    grid->show();
    return grid;
}

// Away from the address (top) and the name (bottom) of the cell.
QColor ColorInCell(const QImage& image, const CPatchWnd& grid, int channel)
{
    const QRect cell = grid.CellRect(channel);
    return image.pixelColor(cell.left() + 3, cell.center().y());
}

bool CellHas(const QImage& image, const CPatchWnd& grid, int channel, const QColor& color)
{
    const QRect cell = grid.CellRect(channel).adjusted(2, 2, -2, -2);
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (image.pixelColor(x, y) == color)
                return true;
        }
    }
    return false;
}

void Press(QWidget* grid, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
    Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(grid, button, modifiers, at);
}

void MoveTo(QWidget* grid, const QPoint& at)
{
    QMouseEvent move(
        QEvent::MouseMove, at, grid->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
}

void Release(QWidget* grid, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseRelease(grid, Qt::LeftButton, modifiers, at);
}
}

class TestPatchGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetLanguage(LangEnglish); }
    void init();
    void geometry_data();
    void geometry();
    void pointsOutsideTheGrid();
    void coloursAtCellCentres();
    void wrappingItemIsOneShape();
    void selectingWithTheMouse();
    void movesClampAndRestore();
    void handOverToAnotherUniverse();
    void unfinishedMoveGoesHomeOnOk();
    void inversionFromTheContextMenu();
    void profileDrops();
    void damagedOrForeignPayloads();
    void namesFitTheirCells_data();
    void namesFitTheirCells();

private:
    std::unique_ptr<CScriptedDialogs> m_dialogs;
};

void TestPatchGrid::init()
{
    m_dialogs.reset();
    m_dialogs = std::make_unique<CScriptedDialogs>();
    QDir("Profiles").removeRecursively();
    QVERIFY(PatchLibrary::Write());
}

void TestPatchGrid::geometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<bool>("numbers");
    QTest::newRow("1000 wide") << QSize(1000, 402) << QSize(31, 25) << QPoint(3, 0) << true;
    QTest::newRow("500 wide") << QSize(500, 402) << QSize(15, 25) << QPoint(9, 0) << false;
    QTest::newRow("odd height") << QSize(1000, 420) << QSize(31, 26) << QPoint(3, 1) << true;
}

void TestPatchGrid::geometry()
{
    QFETCH(QSize, size);
    QFETCH(QSize, cell);
    QFETCH(QPoint, topLeft);
    QFETCH(bool, numbers);
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    auto grid = LooseGrid(tab, size.width(), size.height());
    QCOMPARE(QSize(grid->CellWidth(), grid->CellHeight()), cell);
    QCOMPARE(QPoint(grid->GridLeft(), grid->GridTop()), topLeft);
    QCOMPARE(grid->GridWidth(), 32 * cell.width() + 1);
    // Channel 33 (0-based) is row 1, column 1; the cell under its centre is itself.
    QCOMPARE(grid->CellRect(33).topLeft(), topLeft + QPoint(cell.width(), cell.height()));
    QCOMPARE(grid->CellAt(grid->CellRect(33).center()), 33);
    QCOMPARE(grid->CellAt(grid->CellRect(511).bottomRight()), 511);
    // Channel numbers are drawn only in cells of 16 pixels or more: look for their dark grey
    // anywhere in the first row of cells.
    const QImage image = grid->grab().toImage();
    bool dark = false;
    const QRect row(grid->CellRect(0).topLeft(), grid->CellRect(31).bottomRight());
    for (int y = row.top(); y <= row.bottom() && !dark; ++y) {
        for (int x = row.left(); x <= row.right() && !dark; ++x)
            dark = image.pixelColor(x, y).lightness() < 140;
    }
    QCOMPARE(dark, numbers);
    QCOMPARE(image.pixelColor(grid->CellRect(0).topLeft() + QPoint(cell.width(), 5)),
        QColor(160, 160, 160));
}

void TestPatchGrid::pointsOutsideTheGrid()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    auto grid = LooseGrid(tab, 1000, 402);
    // The right margin is not the next row's first cell; the bottom margin is nothing.
    QCOMPARE(grid->CellAt(QPoint(995, 10)), -1);
    QCOMPARE(grid->CellAt(QPoint(500, 401)), -1);
    QCOMPARE(grid->CellAt(QPoint(2, 10)), -1);
    QCOMPARE(grid->ClampToGrid(QPoint(2000, -50)),
        QPoint(grid->GridLeft() + grid->GridWidth() - 3, grid->GridTop()));
    // Too narrow for cells: nothing is hit, and a press there does no harm.
    grid->setMinimumSize(0, 0);
    grid->resize(30, 10);
    QTRY_COMPARE(grid->CellWidth(), 0);
    QCOMPARE(grid->CellAt(QPoint(0, 0)), -1);
    Press(grid.get(), QPoint(1, 1));
    Release(grid.get(), QPoint(1, 1));
    QVERIFY(tab.Selection().isEmpty());
}

void TestPatchGrid::coloursAtCellCentres()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    CPatchItem* free = tab.Working().AddItem(four, 0, 0, -1);
    CPatchItem* member = tab.Working().AddItem(four, 0, 40, 1);
    CPatchItem* chosen = tab.Working().AddItem(four, 0, 80, -1);
    CPatchItem* clash = tab.Working().AddItem(four, 0, 120, -1);
    tab.Working().AddItem(four, 1, 160, -1); // another universe: not drawn here
    tab.AddToSelection(chosen);
    tab.AddToSelection(clash);
    clash->conflict = true;
    auto grid = LooseGrid(tab, 1000, 700);
    const QImage image = grid->grab().toImage();
    QCOMPARE(ColorInCell(image, *grid, free->firstChannel + 1), Free);
    QCOMPARE(ColorInCell(image, *grid, member->firstChannel + 1), InMatrix);
    QCOMPARE(ColorInCell(image, *grid, chosen->firstChannel + 1), Selected);
    QVERIFY(CellHas(image, *grid, clash->firstChannel + 1, Conflict));
    QVERIFY(!CellHas(image, *grid, clash->firstChannel + 1, Selected));
    QCOMPARE(ColorInCell(image, *grid, 161), QColor(Qt::white));
    QCOMPARE(ColorInCell(image, *grid, 4), QColor(Qt::white));
    // The margins take the theme colour.
    QCOMPARE(image.pixelColor(1, 300), Theme);
}

void TestPatchGrid::wrappingItemIsOneShape()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* six = doc.AdoptProfile(Make("X X X X X X"));
    CPatchItem* item = tab.Working().AddItem(six, 0, 30, -1);
    QCOMPARE(item->lastChannel, 35);
    auto grid = LooseGrid(tab, 1000, 700);
    const QImage image = grid->grab().toImage();
    for (int channel : { 30, 31, 32, 33, 34, 35 })
        QVERIFY2(CellHas(image, *grid, channel, Free), qPrintable(QString::number(channel)));
    QVERIFY(!CellHas(image, *grid, 29, Free));
    QVERIFY(!CellHas(image, *grid, 36, Free));
    // One path: the inner line between columns 31 and 0 of the next row is not drawn over the
    // fill inside the item (the row break at channel 31/32 is a shape edge, not a grid line).
    const QRect a = grid->CellRect(33);
    QCOMPARE(image.pixelColor(a.left(), a.center().y()), Free);
}

void TestPatchGrid::selectingWithTheMouse()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    CPatchItem* a = tab.Working().AddItem(four, 0, 0, -1);
    CPatchItem* b = tab.Working().AddItem(four, 0, 8, -1);
    CPatchItem* m1 = tab.Working().AddItem(four, 0, 64, 1);
    CPatchItem* m2 = tab.Working().AddItem(four, 0, 100, 1);
    auto grid = LooseGrid(tab, 1000, 700);
    const auto at = [&grid](int channel) { return grid->CellRect(channel).center(); };
    const auto click = [&](int channel, Qt::KeyboardModifiers modifiers) {
        Press(grid.get(), at(channel), modifiers);
        Release(grid.get(), at(channel), modifiers);
    };

    click(1, Qt::NoModifier);
    QCOMPARE(tab.Selection(), QList<CPatchItem*>({ a }));
    QVERIFY(tab.CopyAction()->isEnabled() && !tab.EditAction()->isEnabled());
    click(9, Qt::ControlModifier);
    QCOMPARE(tab.Selection(), QList<CPatchItem*>({ a, b }));
    click(1, Qt::ControlModifier);
    QCOMPARE(tab.Selection(), QList<CPatchItem*>({ b }));
    // A band down the first column, over a and the first member; Shift takes the whole matrix.
    Press(grid.get(), at(160));
    MoveTo(grid.get(), at(0));
    Release(grid.get(), at(0));
    QCOMPARE(tab.Selection(), QList<CPatchItem*>({ a, m1 })); // b lies right of the band
    Press(grid.get(), at(65), Qt::ShiftModifier); // Shift on an item starts a band
    QCOMPARE(grid->CurrentGesture(), int(CPatchWnd::BandGesture));
    MoveTo(grid.get(), at(66));
    Release(grid.get(), at(66), Qt::ShiftModifier);
    QCOMPARE(tab.Selection(), QList<CPatchItem*>({ m1, m2 }));
    QVERIFY(tab.EditAction()->isEnabled());
    // A band that touches nothing empties the selection, even with Ctrl.
    Press(grid.get(), at(200), Qt::ControlModifier);
    MoveTo(grid.get(), at(230));
    Release(grid.get(), at(230), Qt::ControlModifier);
    QVERIFY(tab.Selection().isEmpty());
    QVERIFY(!tab.CopyAction()->isEnabled());
}

void TestPatchGrid::movesClampAndRestore()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    CPatchItem* a = tab.Working().AddItem(four, 0, 492, -1);
    CPatchItem* b = tab.Working().AddItem(four, 0, 500, -1);
    CPatchItem* other = tab.Working().AddItem(four, 0, 32, -1);
    auto grid = LooseGrid(tab, 1000, 700);
    const auto at = [&grid](int channel) { return grid->CellRect(channel).center(); };
    tab.AddToSelection(a);
    Press(grid.get(), at(501), Qt::ControlModifier);
    Release(grid.get(), at(501), Qt::ControlModifier);
    QCOMPARE(tab.Selection().size(), 2);
    // Dragged far right of the grid: clamped to the last column, and further to the universe's
    // end, the pair keeping its spacing.
    Press(grid.get(), at(501));
    MoveTo(grid.get(), QPoint(5000, at(501).y()));
    QCOMPARE(b->lastChannel, 511);
    QCOMPARE(b->firstChannel - a->firstChannel, 8);
    Release(grid.get(), QPoint(5000, at(501).y()));
    QCOMPARE(QPoint(a->firstChannel, b->firstChannel), QPoint(500, 508));
    QCOMPARE(tab.SavedFirstChannels(), QList<int>({ 500, 508 }));
    // Onto `other`: released in conflict, both go back without a message.
    Press(grid.get(), at(509));
    MoveTo(grid.get(), at(33));
    QVERIFY(b->conflict && !a->conflict);
    Release(grid.get(), at(33));
    QCOMPARE(QPoint(a->firstChannel, b->firstChannel), QPoint(500, 508));
    QVERIFY(!a->conflict && !b->conflict);
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(other->firstChannel, 32);
}

void TestPatchGrid::handOverToAnotherUniverse()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    CPatchItem* item = tab.Working().AddItem(four, 0, 100, -1);
    CPatchItem* blocker = tab.Working().AddItem(four, 3, 100, -1);
    tab.resize(1200, 700);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QWindow* window = tab.windowHandle();
    CPatchWnd* first = tab.Grid(0);
    CPatchWnd* fourth = tab.Grid(3);
    const QTabBar* bar = tab.UniverseTabs()->tabBar();
    const QPoint onTab = bar->mapTo(&tab, bar->tabRect(3).center());
    const auto cell = [&tab](CPatchWnd* grid, int channel) {
        return grid->mapTo(&tab, grid->CellRect(channel).center());
    };

    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, cell(first, 101));
    QTest::mouseMove(window, cell(first, 200));
    QTest::mouseMove(window, onTab);
    QCOMPARE(tab.ShownUniverse(), 3);
    QCOMPARE(item->universe, 3);
    // Followed on universe 3 onto the blocker: released there, it goes home.
    QTest::mouseMove(window, cell(fourth, 102));
    QVERIFY(item->conflict);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, cell(fourth, 102));
    QCOMPARE(item->universe, 0);
    QCOMPARE(item->firstChannel, 100);
    QVERIFY(!item->conflict);

    // Again, released two rows further down in universe 3: it stays there.
    tab.ShowUniverse(0);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, cell(first, 101));
    QTest::mouseMove(window, onTab);
    QTest::mouseMove(window, cell(fourth, 165));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, cell(fourth, 165));
    QCOMPARE(item->universe, 3);
    QCOMPARE(item->firstChannel, 164);
    QVERIFY(!item->conflict);
    QCOMPARE(blocker->firstChannel, 100);
}

// Ok while a move lies in conflict, its release never come: the working patch handed over has
// the fixture at home, not on the other's channels.
void TestPatchGrid::unfinishedMoveGoesHomeOnOk()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    tab.Working().AddItem(four, 0, 100, -1);
    tab.Working().AddItem(four, 3, 100, -1);
    tab.resize(1200, 700);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QWindow* window = tab.windowHandle();
    CPatchWnd* first = tab.Grid(0);
    const QTabBar* bar = tab.UniverseTabs()->tabBar();
    const QPoint start = first->mapTo(&tab, first->CellRect(101).center());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(window, bar->mapTo(&tab, bar->tabRect(3).center()));
    QVERIFY(tab.Selection().first()->conflict);

    const std::unique_ptr<CWorkingPatch> taken = tab.TakeWorkingPatch();
    QCOMPARE(taken->items.size(), size_t(2));
    for (const std::unique_ptr<CPatchItem>& item : taken->items) {
        QCOMPARE(item->firstChannel, 100);
        QVERIFY(!item->conflict);
    }
    QCOMPARE(taken->items.front()->universe, 0);
    QCOMPARE(taken->items.back()->universe, 3);
    // The late release finds nothing left to move.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start);
    QVERIFY(tab.Working().items.empty());
}

void TestPatchGrid::inversionFromTheContextMenu()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    CPatchItem* a = tab.Working().AddItem(four, 0, 0, -1);
    CPatchItem* b = tab.Working().AddItem(four, 0, 4, -1);
    auto grid = LooseGrid(tab, 1000, 700);
    tab.AddToSelection(a);
    tab.AddToSelection(b);
    QMenu* menu = grid->MakeContextMenu(a);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    QCOMPARE(texts,
        QStringList({ "Copy", "Rename", "Remove", "Import", "Update", "|", "Assign IDs", "Edit",
            "|", "Invert Pan", "Invert Tilt" }));
    QAction* invertTilt = menu->actions().last();
    QVERIFY(invertTilt->isCheckable() && !invertTilt->isChecked());
    invertTilt->trigger();
    QVERIFY(a->invertTilt && b->invertTilt && !a->invertPan);
    delete menu;
    // A right press on an item opens it on the press, with the item's state checked.
    Press(grid.get(), grid->CellRect(1).center(), Qt::NoModifier, Qt::RightButton);
    Release(grid.get(), grid->CellRect(1).center());
    const QList<QMenu*> menus = grid->findChildren<QMenu*>();
    QCOMPARE(menus.size(), 1);
    QVERIFY(menus.first()->actions().last()->isChecked());
    menus.first()->close();
}

void TestPatchGrid::profileDrops()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    QVERIFY(PatchLibrary::ChooseProfile(tab, "Acme", "Wash"));
    CProjectProfile* six = doc.AdoptProfile(Make("X X X X X X"));
    tab.Working().AddItem(six, 0, 40, -1)->name = QStringLiteral("Old.1");
    tab.Working().items.back()->id = 1;
    auto grid = LooseGrid(tab, 1000, 700);
    std::unique_ptr<QMimeData> mime(BVDrag::MakeProfileMime(
        { QStringLiteral("Wash"), QStringLiteral("Profiles/Acme/Wash.vxp") }));
    const auto drop = [&](int enterChannel, const QPoint& dropAt) {
        QDragEnterEvent enter(grid->CellRect(enterChannel).center(), Qt::MoveAction, mime.get(),
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.get(), &enter);
        QDragMoveEvent move(dropAt, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.get(), &move);
        QDropEvent dropped(dropAt, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.get(), &dropped);
        return enter.isAccepted() && dropped.isAccepted();
    };

    // Entered on channel 10, dropped two cells on: a wash on channels 12..17, a project copy of
    // the library profile, named after the dropped name.
    QVERIFY(drop(10, grid->CellRect(12).center()));
    QCOMPARE(tab.Working().items.size(), size_t(2));
    const CPatchItem& placed = *tab.Working().items.back();
    QCOMPARE(QPoint(placed.firstChannel, placed.lastChannel), QPoint(12, 17));
    QCOMPARE(placed.name, QStringLiteral("Wash.2"));
    QVERIFY(doc.newProfiles().contains(placed.profile));
    QVERIFY(placed.profile != tab.ListProfile());
    QVERIFY(!grid->PendingItem());
    QVERIFY(tab.Selection().isEmpty());
    // Onto channels another fixture holds: nothing, no message.
    QVERIFY(drop(38, grid->CellRect(38).center()));
    QCOMPARE(tab.Working().items.size(), size_t(2));
    QVERIFY(!grid->PendingItem());
    // Past the end: the pending item is pulled back to end on 511, so it lands.
    QVERIFY(drop(511, grid->CellRect(511).center()));
    QCOMPARE(tab.Working().items.back()->lastChannel, 511);
    QVERIFY(m_dialogs->messages.isEmpty());
    // A drag that leaves keeps its pending item until another profile is chosen.
    QDragEnterEvent enter(
        grid->CellRect(100).center(), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.get(), &enter);
    QCOMPARE(tab.Selection().size(), 1);
    QDragLeaveEvent leave;
    QApplication::sendEvent(grid.get(), &leave);
    QVERIFY(tab.Selection().isEmpty() && grid->PendingItem());
    QVERIFY(PatchLibrary::ChooseProfile(tab, "Acme", "Spot"));
    QVERIFY(tab.Grid(0)->PendingItem() == nullptr);
    grid->FreeDragFixture(); // the loose grid is not one of the tab's
    QVERIFY(!grid->PendingItem());
}

void TestPatchGrid::damagedOrForeignPayloads()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    auto grid = LooseGrid(tab, 1000, 700);
    QMimeData damaged;
    damaged.setData(QString::fromLatin1(BVDrag::ProfileFormat), QByteArray("\x01\x02", 2));
    std::unique_ptr<QMimeData> good(BVDrag::MakeProfileMime({ "Wash", "Profiles/Acme/Wash.vxp" }));
    // Without a profile chosen in the list, even a good payload is refused.
    for (QMimeData* mime : { &damaged, good.get() }) {
        QDragEnterEvent enter(
            grid->CellRect(3).center(), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.get(), &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(
            grid->CellRect(3).center(), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.get(), &drop);
        QVERIFY(!drop.isAccepted());
    }
    QVERIFY(PatchLibrary::ChooseProfile(tab, "Acme", "Wash"));
    QDragEnterEvent enter(
        grid->CellRect(3).center(), Qt::MoveAction, &damaged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.get(), &enter);
    QVERIFY(!enter.isAccepted());
    QVERIFY(tab.Working().items.empty());
}

// A name keeps to its cells: whole at 8 points where it fits, else smaller, else shortened.
void TestPatchGrid::namesFitTheirCells_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("whole");
    QTest::newRow("short name, wide fixture") << "Par" << 200 << true;
    QTest::newRow("matrix pixel in three cells") << "LED bar 2 - pixel 14" << 45 << false;
    QTest::newRow("pixel in two narrow cells") << "LED bar 2 - pixel 14" << 22 << false;
}

void TestPatchGrid::namesFitTheirCells()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(bool, whole);
    QImage image(300, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    const QString shown = CPatchWnd::FittedName(painter, width, name);
    QVERIFY(painter.fontMetrics().horizontalAdvance(shown) <= width);
    QCOMPARE(shown == name, whole);
    if (whole)
        QCOMPARE(painter.font().pointSize(), 8);
}

BV_TEST_MAIN(TestPatchGrid)
#include "tst_patchgrid.moc"
