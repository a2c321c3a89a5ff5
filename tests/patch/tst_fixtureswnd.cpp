// The main window's 2D view, painted offscreen and read back at beam centres: where fixtures
// and matrix members stand, the colours they take from selection and live levels, the repaint
// divider, scene and zoom from the show, and shows with damaged places; then the tool bar: the
// zoom ladder, the document's selection in identifier order, the actions that follow the
// selection, the lock and the colours, Draw picture, the tool bar's sides and the options.

#include "base/settings.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "patch/fixtureitem.h"
#include "patch/fixturesview.h"
#include "patch/fixtureswnd.h"
#include "patch/matrixitem.h"
#include "patch/viewoptionsdlg.h"
#include "viewrig.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolBar>
#include <cmath>
#include <functional>
#include <limits>

using namespace PictureProfiles;
using namespace ViewRig;

namespace {
// Colours that a beam cell takes while no live levels are drawn. Pixels are compared with them
// exactly, so the sample points have to stay clear of outlines and labels.
const QColor Normal(138, 168, 228);
const QColor Selected(247, 182, 131);
// The outline around a matrix with a selected beam; its cells keep Normal or Selected underneath.
const QColor Frame(229, 121, 72);
const QColor Background(255, 255, 255);

// A show of an RGB par at (40, 60), an RGB par whose matrix is missing at (100, 60) and a 2 x 1
// matrix of RGB pixels at (200, 100); the pars on universe 0, the pixels on universe 1.
struct CShow
{
    // Builds the show in an order the later lines depend on: the profile before the fixtures that
    // use it, and the matrix before the members added to it.
    CShow()
    {
        rgb = Adopt(Make(QStringLiteral("R G B")));
        par = doc.AddPatchFixture(0, 0, 1, -1, "Par.1", rgb, false, false);
        par->SetPosition(QPoint(40, 60));
        // Names matrix 9, which this show lacks. The view still has to draw the par, as a fixture
        // standing alone.
        orphan = doc.AddPatchFixture(3, 0, 2, 9, "Par.2", rgb, false, false);
        orphan->SetPosition(QPoint(100, 60));
        matrix = doc.AddMatrix(rgb, 4, 2, 1);
        matrix->SetPosition(QPoint(200, 100));
        for (int k = 0; k < 2; ++k) {
            // The two pixels take addresses 0 and 3 on universe 1, and name matrix 4, the number
            // the matrix was added with.
            CPatchFixture* member
                = doc.AddPatchFixture(k * 3, 1, 10 + k, 4, "Pixel", rgb, false, false);
            // A member's position counts from its matrix, not from the scene: x = 0 and 20 in a
            // matrix at x = 200 put the cells at 200 and 220. Y is left as the document set it.
            member->SetPosition(QPoint(k * 20, member->Y()));
            matrix->AddMember(member);
            pixels << member;
        }
        matrix->SortMembers();
    }
    // Hands the profile over to the document and returns a plain pointer, which the fixtures and
    // matrices then refer to.
    CProjectProfile* Adopt(std::unique_ptr<CProjectProfile> profile)
    {
        return doc.AdoptProfile(std::move(profile));
    }
    // A point of the beam cell at scene point `corner`, in canvas pixels, clear of its outline
    // and of the label that plain pictograms write into their centre.
    static QPoint Inside(const QPoint& corner, float zoom)
    {
        // The offset of two units is added before scaling, so it grows and shrinks with the cell.
        // Corner (40, 60) gives (84, 124) at zoom 2 and (21, 31) at zoom 0.5.
        return QPoint(int((corner.x() + 2) * zoom), int((corner.y() + 2) * zoom));
    }

    // The pointers below refer to objects of this document and free nothing. After doc.Clear()
    // they still hold the old addresses, so a test that clears the show has to work with new ones.
    CProjectDoc doc;
    CProjectProfile* rgb = nullptr;
    CPatchFixture* par = nullptr;
    CPatchFixture* orphan = nullptr;
    CMatrix* matrix = nullptr;
    QList<CPatchFixture*> pixels;
};

// Grabs the canvas rather than the window, so a pixel is scene point times zoom, with no tool bar
// or scroll offset in it. grab() also paints a widget that was never shown, which lets most tests
// run without a visible window. Pixel and widget coordinates agree at a device pixel ratio of 1.
QImage Shot(const CFixturesWnd& view)
{
    return view.Canvas()->grab().toImage();
}

// Writes red, green and blue to three consecutive addresses, which fits the "R G B" profile and no
// other channel order.
void SetRgb(CProjectDoc& doc, const CPatchFixture& fixture, const QColor& color)
{
    doc.edit().Set(fixture.Universe(), fixture.Address(), quint8(color.red()));
    doc.edit().Set(fixture.Universe(), fixture.Address() + 1, quint8(color.green()));
    doc.edit().Set(fixture.Universe(), fixture.Address() + 2, quint8(color.blue()));
}

// Counts the paintings of a widget.
class CPaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the widget still paints; true would swallow the
        // painting that is being counted.
        return false;
    }
    int paints = 0;
};

}

// Each test builds its own document, settings and view, so no state passes from one to the next. A
// slot ending in _data supplies the rows for the test of the same name, which runs once per row.
class TestFixturesWnd : public QObject
{
    Q_OBJECT

private slots:
    void itemsStandWhereTheShowPutsThem_data();
    void itemsStandWhereTheShowPutsThem();
    void coloursByMode_data();
    void coloursByMode();
    void effectModeShowsTheSelectedBeams();
    void selectedMatrixIsFramed();
    void repaintsEveryDividerTick_data();
    void repaintsEveryDividerTick();
    void sceneAndZoomFromTheShow_data();
    void sceneAndZoomFromTheShow();
    void gridWhenTheShowAsks();
    void newShowReplacesThePictures();
    void damagedPlacesReadNothingOutside();
    void zoomLadder_data();
    void zoomLadder();
    void selectionInIdentifierOrder();
    void actionsFollowTheSelection_data();
    void actionsFollowTheSelection();
    void drawPictureTakesTheMatrixFlag();
    void drawColorsAndLock();
    void defaultLevels();
    void toolBarSides_data();
    void toolBarSides();
    void optionsAppliedOnOk();
    void optionsLimits();
};

void TestFixturesWnd::itemsStandWhereTheShowPutsThem_data()
{
    QTest::addColumn<float>("zoom");
    QTest::newRow("zoom 1") << 1.0f;
    QTest::newRow("zoom 2") << 2.0f;
    QTest::newRow("zoom 0.5") << 0.5f;
}

void TestFixturesWnd::itemsStandWhereTheShowPutsThem()
{
    QFETCH(float, zoom);
    CShow show;
    C2DViewSettings settingsOfShow;
    // The zoom reaches the view by way of the show's settings and LoadProject, not by a call on
    // the canvas, so loading is tested along with painting.
    settingsOfShow.zoom = zoom;
    show.doc.SetViewSettings(settingsOfShow);
    CSettings settings;
    CFixturesWnd view(show.doc, settings, nullptr);
    view.LoadProject();
    QCOMPARE(view.Canvas()->Zoom(), zoom);
    const QImage shot = Shot(view);
    // The four corners are the par, the par with the missing matrix and both matrix cells. Nothing
    // is selected and no levels are drawn, so all have the same colour.
    for (const QPoint& corner :
        { QPoint(40, 60), QPoint(100, 60), QPoint(200, 100), QPoint(220, 100) })
        QCOMPARE(QColor(shot.pixel(CShow::Inside(corner, zoom))), Normal);
    // Between them the scene shows through.
    for (const QPoint& empty : { QPoint(80, 70), QPoint(150, 110), QPoint(250, 110) })
        QCOMPARE(QColor(shot.pixel(empty * zoom)), Background);
    // Every item is found from what it stands for.
    QCOMPARE(view.Canvas()->FixtureItems().size(), 2);
    // Three items stand for four fixtures: the two pixels have no items of their own and are drawn
    // by their matrix.
    QCOMPARE(view.Canvas()->MatrixItems().size(), 1);
    QCOMPARE(view.ItemOf(*show.par), view.Canvas()->FixtureItems()[0]);
    QCOMPARE(view.ItemOf(*show.orphan), view.Canvas()->FixtureItems()[1]);
    QCOMPARE(view.ItemOf(*show.matrix), view.Canvas()->MatrixItems()[0]);
    // A matrix member leads to the item of its matrix, so callers can look up any fixture without
    // first asking whether it belongs to one.
    QCOMPARE(view.ItemOf(*show.pixels[1]), view.ItemOf(*show.matrix));
}

void TestFixturesWnd::coloursByMode_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("drawColors");
    QTest::addColumn<bool>("live");
    // In these rows live is playing or drawColors: either one is enough to replace the selection
    // colours by the levels.
    QTest::newRow("editing") << false << false << false;
    QTest::newRow("playing") << true << false << true;
    QTest::newRow("draw colours while editing") << false << true << true;
    QTest::newRow("playing with draw colours") << true << true << true;
}

void TestFixturesWnd::coloursByMode()
{
    QFETCH(bool, playing);
    QFETCH(bool, drawColors);
    QFETCH(bool, live);
    CShow show;
    // Selects the par's single beam, so that editing shows Selected and the live rows show that
    // levels take precedence over the selection.
    show.par->SetBeamSelection({ true });
    const QColor parLevels(200, 10, 30);
    const QColor pixelLevels(0, 128, 255);
    SetRgb(show.doc, *show.par, parLevels);
    // This pixel has address 3 on universe 1, and the orphan has address 3 on universe 0. Levels
    // read from the wrong universe would therefore give the orphan this colour instead of black.
    SetRgb(show.doc, *show.pixels[1], pixelLevels);
    CSettings settings;
    settings.drawColors2D = drawColors;
    CFixturesWnd view(show.doc, settings, nullptr);
    view.LoadProject();
    if (playing)
        view.DisableEditing();
    QCOMPARE(view.IsPlaying(), playing);
    const QImage shot = Shot(view);
    const QColor par = shot.pixel(CShow::Inside(QPoint(40, 60), 1));
    const QColor orphan = shot.pixel(CShow::Inside(QPoint(100, 60), 1));
    const QColor pixel = shot.pixel(CShow::Inside(QPoint(220, 100), 1));
    QCOMPARE(par, live ? parLevels : Selected);
    // No levels were written for the orphan, so its channels are 0 and the live colour is black,
    // not a fallback to Normal.
    QCOMPARE(orphan, live ? QColor(Qt::black) : Normal);
    QCOMPARE(pixel, live ? pixelLevels : Normal);
    view.EnableEditing();
    QVERIFY(!view.IsPlaying());
}

// While an effect editor previews with colours on, only the channels of selected beams colour
// their beams.
void TestFixturesWnd::effectModeShowsTheSelectedBeams()
{
    // The bar has two beams side by side, the first fed by channels 0 to 2 and the second by
    // channels 3 to 5. With all six at 255 both would be white, so a black beam can come only from
    // the selection filter.
    CProjectDoc doc;
    CProjectProfile* bar
        = doc.AdoptProfile(Make(QStringLiteral("R:0 G:0 B:0 R:1 G:1 B:1"), { { 0, 0 }, { 1, 0 } }));
    CPatchFixture* fixture = doc.AddPatchFixture(10, 2, 1, -1, "Bar", bar, false, false);
    fixture->SetPosition(QPoint(100, 100));
    // Leaves the first beam out, so its cell at x = 100 must turn black while the second, at x =
    // 120, stays lit.
    fixture->SetBeamSelection({ false, true });
    for (int channel = 0; channel < 6; ++channel)
        doc.edit().Set(2, 10 + channel, 255);
    CSettings settings;
    settings.drawColors2D = true;
    // The view is built while the effect mode is already on, so it has to ask the document for the
    // mode and cannot count on seeing it change.
    doc.EnterEffectMode();
    CFixturesWnd view(doc, settings, nullptr);
    view.LoadProject();
    QImage shot = Shot(view);
    QCOMPARE(QColor(shot.pixel(110, 110)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(130, 110)), QColor(Qt::white));
    doc.LeaveEffectMode();
    // The test makes no call on the view after leaving the mode; the new painting has to pick up
    // the change by itself.
    shot = Shot(view);
    QCOMPARE(QColor(shot.pixel(110, 110)), QColor(Qt::white));
}

void TestFixturesWnd::selectedMatrixIsFramed()
{
    CShow show;
    CSettings settings;
    CFixturesWnd view(show.doc, settings, nullptr);
    view.LoadProject();
    // The frame runs along the matrix's right edge, over the last cell's outline.
    const auto framed = [](const QImage& shot) {
        int count = 0;
        // Two cells 20 wide starting at x = 200 put the right edge at 240. The scan covers both
        // sides of it, so the count gives the width of the frame without fixing which columns it
        // takes.
        for (int x = 236; x <= 242; ++x)
            count += QColor(shot.pixel(x, 110)) == Frame;
        return count;
    };
    QCOMPARE(framed(Shot(view)), 0);
    // Hits the first cell, x = 200 to 219. One selected beam is enough to frame the whole matrix,
    // while the second cell keeps its normal colour.
    Click(view.Canvas(), QPoint(205, 105));
    const QImage shot = Shot(view);
    QCOMPARE(framed(shot), 2); // a pen two units wide
    QCOMPARE(QColor(shot.pixel(CShow::Inside(QPoint(200, 100), 1))), Selected);
    QCOMPARE(QColor(shot.pixel(CShow::Inside(QPoint(220, 100), 1))), Normal);
}

void TestFixturesWnd::repaintsEveryDividerTick_data()
{
    QTest::addColumn<int>("divider");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<int>("paints"); // over 12 ticks
    // The expected count is 12 divided by the divider, and 12 divides evenly by 1, 2, 3 and 4, so
    // the result doesn't depend on which tick of a round repaints.
    QTest::newRow("every tick") << 1 << true << 12;
    QTest::newRow("every second tick") << 2 << true << 6;
    QTest::newRow("every third tick") << 3 << true << 4;
    QTest::newRow("every fourth tick") << 4 << true << 3;
    // Values below 1 act like 1 and give 12 paintings, so a bad setting neither stops the view nor
    // breaks the counting.
    QTest::newRow("a divider of 0 repaints every tick") << 0 << true << 12;
    QTest::newRow("a negative divider too") << -3 << true << 12;
    // Outside playing the timer causes no painting at all, whatever the divider.
    QTest::newRow("not playing") << 2 << false << 0;
}

void TestFixturesWnd::repaintsEveryDividerTick()
{
    QFETCH(int, divider);
    QFETCH(bool, playing);
    QFETCH(int, paints);
    CShow show;
    CSettings settings;
    settings.refreshDivisor2D = divider;
    CFixturesWnd view(show.doc, settings, nullptr);
    view.LoadProject();
    view.resize(800, 600);
    view.show();
    // A widget gets paint events only once its window is on the screen, so counting before this
    // point could miss some.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    if (playing)
        view.DisableEditing();
    // Lets the paintings asked for by showing the window and by DisableEditing run out before the
    // counter is installed; they would otherwise be added to those of the ticks.
    QCoreApplication::processEvents();
    CPaintCounter counter;
    view.Canvas()->installEventFilter(&counter);
    for (int tick = 0; tick < 12; ++tick) {
        view.OnTimer();
        // Qt merges update requests that are still waiting. Without handling events after each
        // tick, twelve requests could end as a single painting.
        QCoreApplication::processEvents();
    }
    QCOMPARE(counter.paints, paints);
    // Levels changed by the palettes repaint only when colours are drawn.
    counter.paints = 0;
    view.RefreshView();
    QCoreApplication::processEvents();
    // Holds in the playing rows too: RefreshView looks at the colour setting, not at the playing
    // state.
    QCOMPARE(counter.paints, 0);
    // Changed in place, with no call to the view, which therefore has to read the settings object
    // it was given and not a copy of this value.
    settings.drawColors2D = true;
    view.RefreshView();
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 1);
}

void TestFixturesWnd::sceneAndZoomFromTheShow_data()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::addColumn<float>("zoom");
    QTest::addColumn<QSizeF>("scene");
    QTest::addColumn<float>("shownZoom");
    QTest::addColumn<QSize>("canvas");
    // NaN stands for a scene size that the show doesn't carry; the view then takes 600 x 400.
    QTest::newRow("a new show") << 1.0f << QSizeF(nan, nan) << 1.0f << QSize(600, 400);
    QTest::newRow("its own scene") << 1.0f << QSizeF(800, 300) << 1.0f << QSize(800, 300);
    QTest::newRow("zoomed in") << 2.0f << QSizeF(300, 200) << 2.0f << QSize(600, 400);
    // The canvas is the scene times the zoom: 800 x 0.25 = 200 and 400 x 0.25 = 100.
    QTest::newRow("zoomed out") << 0.25f << QSizeF(800, 400) << 0.25f << QSize(200, 100);
    // One bad side discards both: the usable width of 800 is dropped too, and the default scene is
    // taken whole.
    QTest::newRow("a side below 1") << 1.0f << QSizeF(800, 0) << 1.0f << QSize(600, 400);
    // The zoom is limited first and the canvas follows from the limited value: 100 x 3 = 300, not
    // 100 x 10.
    QTest::newRow("zoom past the ladder") << 10.0f << QSizeF(100, 100) << 3.0f << QSize(300, 300);
    QTest::newRow("zoom below the ladder") << 0.0f << QSizeF(1000, 1000) << 0.1f << QSize(100, 100);
    // NaN fails every comparison, so a plain limit to the range can let it through; it has to be
    // caught separately and becomes 1.
    QTest::newRow("zoom unreadable") << nan << QSizeF(100, 50) << 1.0f << QSize(100, 50);
    // The width is cut to 10000 and then scaled, 10000 x 0.1 = 1000. The height is in range and
    // stays, 200 x 0.1 = 20.
    QTest::newRow("a scene past any stage") << 0.1f << QSizeF(1e9, 200) << 0.1f << QSize(1000, 20);
    // 1e30 fits a float but not an int, and converting it would be undefined, so the limit has to
    // be applied before the conversion.
    QTest::newRow("an endless scene") << 1.0f << QSizeF(1e30, 200) << 1.0f << QSize(10000, 200);
}

void TestFixturesWnd::sceneAndZoomFromTheShow()
{
    QFETCH(float, zoom);
    QFETCH(QSizeF, scene);
    QFETCH(float, shownZoom);
    QFETCH(QSize, canvas);
    CProjectDoc doc;
    C2DViewSettings show;
    show.zoom = zoom;
    show.sceneWidth = float(scene.width());
    show.sceneHeight = float(scene.height());
    show.background = QColor(10, 20, 30);
    doc.SetViewSettings(show);
    CSettings settings;
    CFixturesWnd view(doc, settings, nullptr);
    view.LoadProject();
    QCOMPARE(view.Canvas()->Zoom(), shownZoom);
    QCOMPARE(view.Canvas()->size(), canvas);
    // A corner is enough for the background and avoids an image of a canvas up to 10000 pixels
    // wide. Point (15, 15) still lies inside the lowest canvas, which is 20 pixels high.
    const QImage corner = view.Canvas()->grab(QRect(0, 0, 60, 40)).toImage();
    QCOMPARE(QColor(corner.pixel(15, 15)), QColor(10, 20, 30));
}

// Grid lines every 10 units of the scene, also when only a part of the view is painted.
void TestFixturesWnd::gridWhenTheShowAsks()
{
    CProjectDoc doc;
    C2DViewSettings show;
    // At zoom 2 the lines are 20 pixels apart, so a grid drawn in canvas pixels instead of scene
    // units would miss the sampled places.
    show.zoom = 2.0f;
    show.showGrid = true;
    doc.SetViewSettings(show);
    CSettings settings;
    CFixturesWnd view(doc, settings, nullptr);
    view.LoadProject();
    const QColor line(200, 200, 200);
    QImage shot = Shot(view);
    QCOMPARE(QColor(shot.pixel(20, 7)), line); // x = 10
    QCOMPARE(QColor(shot.pixel(30, 7)), Background);
    QCOMPARE(QColor(shot.pixel(7, 40)), line); // y = 20
    // The part starts at (101, 41), which is no multiple of 20, so lines counted from the painted
    // area instead of the scene's origin would be shifted. Pixel 19 is canvas x = 120, scene x =
    // 60; pixel 19 downwards is canvas y = 60, scene y = 30.
    shot = view.Canvas()->grab(QRect(101, 41, 50, 50)).toImage();
    QCOMPARE(QColor(shot.pixel(19, 5)), line); // x = 60
    QCOMPARE(QColor(shot.pixel(5, 19)), line); // y = 30
    QCOMPARE(QColor(shot.pixel(9, 9)), Background);
}

// Opening another show drops the items built for the old one.
void TestFixturesWnd::newShowReplacesThePictures()
{
    CShow show;
    CSettings settings;
    CFixturesWnd view(show.doc, settings, nullptr);
    view.LoadProject();
    // Paints the old show once, so that anything the view prepares while painting exists before
    // the show is replaced.
    Shot(view);
    // The view still has the items of the old show from here until LoadProject, so nothing may
    // paint or click it in between.
    show.doc.Clear(); // the document tells its host; here the test does
    CProjectProfile* column
        = show.doc.AdoptProfile(Make(QStringLiteral("R G B R G B"), { { 0, 0 }, { 0, 1 } }));
    CPatchFixture* fixture = show.doc.AddPatchFixture(0, 0, 1, -1, "Column", column, false, false);
    fixture->SetPosition(QPoint(40, 60));
    view.LoadProject();
    const QImage shot = Shot(view);
    // The new column takes the place of the old par at (40, 60). Its second beam starts 20 lower,
    // at y = 80, where the old show had only background.
    QCOMPARE(QColor(shot.pixel(45, 65)), Normal);
    QCOMPARE(QColor(shot.pixel(45, 85)), Normal); // its second beam, below the first
    QCOMPARE(QColor(shot.pixel(210, 110)), Background); // the old matrix is gone
    QCOMPARE(view.Canvas()->FixtureItems().size(), 1);
    QVERIFY(view.Canvas()->MatrixItems().isEmpty());
}

// Fixtures at the end of the last universe, beams far off, places far off the scene and a
// profile without a mode: painted without reading outside the bank or the lists, and every item
// brought onto the scene.
void TestFixturesWnd::damagedPlacesReadNothingOutside()
{
    CProjectDoc doc;
    CProjectProfile* rgb = doc.AdoptProfile(Make(QStringLiteral("R G B")));
    // The channels name beams 0, 5 and -3 while the profile has two beams, so two of the three
    // indices lie outside the list. The second beam is placed a billion cells away.
    CProjectProfile* far
        = doc.AdoptProfile(Make(QStringLiteral("R:0 G:5 B:-3"), { { 0, 0 }, { 1e9, -1e9 } }));
    CProjectProfile* empty = doc.AdoptProfile(Make(QString()));
    // The profile has no channels, and mode index 7 points at nothing.
    empty->SetCurrentModeIndex(7);
    // Three channels from address 511 would take 511, 512 and 513, but a universe ends at 511. The
    // missing two have to count as 0, not as whatever follows in memory.
    CPatchFixture* last = doc.AddPatchFixture(511, 9, 1, -1, "Last", rgb, false, false);
    last->SetPosition(QPoint(20, 20));
    CPatchFixture* wild = doc.AddPatchFixture(0, 0, 2, -1, "Wild", far, false, false);
    wild->SetPosition(QPoint(-500, 2000000000));
    CPatchFixture* none = doc.AddPatchFixture(5, 0, 3, -1, "None", empty, false, false);
    none->SetPosition(QPoint(60, 20));
    CPatchFixture* lost = doc.AddPatchFixture(8, 0, 5, -1, "Lost", rgb, false, false);
    // Adding the item's width to the largest int, or negating the smallest, overflows, so the
    // position has to be limited before any calculation with it.
    lost->SetPosition(QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::min()));
    CMatrix* matrix = doc.AddMatrix(rgb, 1, 1, 1);
    CPatchFixture* member = doc.AddPatchFixture(20, 0, 4, 1, "Off", rgb, false, false);
    // The member is far to the left of its matrix, so the matrix item also gets a cell outside the
    // scene.
    member->SetPosition(QPoint(-40000, 30));
    matrix->AddMember(member);
    matrix->SetPosition(QPoint(100, 20));
    // The one channel of the last fixture that exists; the expected colour below is therefore pure
    // red at 180.
    doc.edit().Set(9, 511, 180);
    CSettings settings;
    CFixturesWnd view(doc, settings, nullptr);
    view.LoadProject();
    // Playing makes the painting read levels, which is where the bad addresses and beam indices
    // take effect.
    view.DisableEditing();
    const QRect scene = view.Canvas()->SceneRect();
    QVERIFY(scene.width() <= CFixturesView::MaxSceneSide);
    // The top left corner of each fixture item must lie on the scene, so that it can be seen and
    // reached again; the item may extend past the right or bottom edge.
    for (const CFixtureItem* item : view.Canvas()->FixtureItems()) {
        QVERIFY(item->rect.left() >= 0 && item->rect.top() >= 0);
        QVERIFY(item->rect.left() <= scene.right() && item->rect.top() <= scene.bottom());
    }
    // The distant fixtures can stretch the scene to its limit, and an image of all of it could
    // take hundreds of megabytes. The two fixtures compared below stand in this corner.
    const QImage shot = view.Canvas()->grab(QRect(0, 0, 100, 60)).toImage();
    QCOMPARE(QColor(shot.pixel(30, 30)), QColor(180, 0, 0));
    // A fixture without channels is still drawn, in black, instead of being left out.
    QCOMPARE(QColor(shot.pixel(70, 30)), QColor(Qt::black));
    // Nothing is compared from here on. The three calls run hit testing and selection over the
    // damaged items and pass if they come through without a crash.
    Click(view.Canvas(), QPoint(105, 25));
    view.Canvas()->SelectAll();
    view.Canvas()->SelectActive();
}

void TestFixturesWnd::zoomLadder_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<bool>("in");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<bool>("inEnabled");
    QTest::addColumn<bool>("outEnabled");
    // The steps met in these rows are 0.1, 0.25, 0.5, 1, 2 and 3. The last two columns tell
    // whether a further step exists in either direction afterwards.
    QTest::newRow("in from 2 to the top") << 2.0f << true << 3.0f << false << true;
    QTest::newRow("out from the top") << 3.0f << false << 2.0f << true << true;
    // From between two steps the zoom passes the nearest one in its direction: 1.5 goes to 3 and
    // not to 2, and in the next row 0.3 goes to 0.1 and not to 0.25.
    QTest::newRow("in from off the ladder") << 1.5f << true << 3.0f << false << true;
    QTest::newRow("out from off the ladder") << 0.3f << false << 0.1f << true << false;
    QTest::newRow("in from the bottom") << 0.1f << true << 0.25f << true << true;
    QTest::newRow("out to the bottom") << 0.25f << false << 0.1f << true << false;
    QTest::newRow("in from 0.5") << 0.5f << true << 1.0f << true << true;
    QTest::newRow("out from 1") << 1.0f << false << 0.5f << true << true;
    QTest::newRow("in at the top stays") << 3.0f << true << 3.0f << false << true;
    QTest::newRow("out at the bottom stays") << 0.1f << false << 0.1f << true << false;
}

void TestFixturesWnd::zoomLadder()
{
    QFETCH(float, start);
    QFETCH(bool, in);
    QFETCH(float, zoom);
    QFETCH(bool, inEnabled);
    QFETCH(bool, outEnabled);
    CProjectDoc doc;
    C2DViewSettings show;
    show.zoom = start;
    doc.SetViewSettings(show);
    CSettings settings;
    CFixturesWnd view(doc, settings, nullptr);
    view.LoadProject();
    view.Action(in ? CFixturesWnd::ActZoomIn : CFixturesWnd::ActZoomOut)->trigger();
    QCOMPARE(view.Canvas()->Zoom(), zoom);
    QCOMPARE(view.Action(CFixturesWnd::ActZoomIn)->isEnabled(), inEnabled);
    QCOMPARE(view.Action(CFixturesWnd::ActZoomOut)->isEnabled(), outEnabled);
    // This show has no scene size, so the default 600 x 400 is scaled: 1800 x 1200 at zoom 3, 150
    // x 100 at 0.25.
    QCOMPARE(view.Canvas()->size(), QSize(int(600 * zoom), int(400 * zoom)));
    // The show's settings still hold the starting zoom; ReadViewSettings has to give the one now
    // on the canvas.
    C2DViewSettings read;
    view.ReadViewSettings(read);
    QCOMPARE(read.zoom, zoom);
}

void TestFixturesWnd::selectionInIdentifierOrder()
{
    CWindowRig rig;
    // The identifiers differ from both the order of adding (7, 3, 5) and the order of clicking, so
    // a list kept in either of those orders fails the comparison.
    CPatchFixture* seven = rig.Fixture(7, QPoint(20, 20));
    CPatchFixture* three = rig.Fixture(3, QPoint(60, 20));
    CPatchFixture* five = rig.Fixture(5, QPoint(100, 20));
    CMatrix* matrix = rig.Matrix(1, QPoint(200, 20), 3, 1, 20);
    CFixturesWnd& view = rig.Open();
    QWidget* canvas = view.Canvas();
    Click(canvas, rig.Centre(seven));
    // Control adds to the selection, where a plain click would replace it.
    Click(canvas, rig.Centre(three), Qt::ControlModifier);
    Click(canvas, rig.Centre(five), Qt::ControlModifier);
    QCOMPARE(rig.doc.selectedFixtures(), (QList<CPatchFixture*> { three, five, seven }));
    QVERIFY(rig.doc.selectedMatrices().isEmpty());
    // A matrix adds its members with a selected beam, in member order, after the fixtures.
    Click(canvas, QPoint(245, 25), Qt::ControlModifier);
    // The third cell was clicked before this first one, yet members 0 and 2 are expected in that
    // order.
    Click(canvas, QPoint(205, 25), Qt::ControlModifier);
    QCOMPARE(rig.doc.selectedFixtures(),
        (QList<CPatchFixture*> { three, five, seven, matrix->Members()[0], matrix->Members()[2] }));
    QCOMPARE(rig.doc.selectedMatrices(), QList<CMatrix*> { matrix });
    // The first in the sorted list, not the one clicked first, which was seven.
    QCOMPARE(rig.doc.firstSelected(), three);
    // The commands end with the same lists.
    view.Action(CFixturesWnd::ActInvertSelection)->trigger();
    // Inversion works on beams, not on whole matrices: all three fixtures and the outer two cells
    // were selected, so the middle cell is left.
    QCOMPARE(rig.doc.selectedFixtures(), QList<CPatchFixture*> { matrix->Members()[1] });
    view.Action(CFixturesWnd::ActSelectAll)->trigger();
    // Three fixtures and the three matrix members.
    QCOMPARE(rig.doc.selectedFixtures().size(), 6);
    // A plain click on an empty part of the scene clears the selection, and the document's lists
    // have to follow.
    Click(canvas, QPoint(500, 300));
    QVERIFY(rig.doc.selectedFixtures().isEmpty());
    QVERIFY(rig.doc.selectedMatrices().isEmpty());
}

void TestFixturesWnd::actionsFollowTheSelection_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("drawColors");
    QTest::addColumn<bool>("playing");
    // Remove, Default levels, Draw picture, the Pos actions, Add.
    QTest::addColumn<QList<bool>>("enabled");
    // Add needs no selection, so it alone of the five is on here.
    QTest::newRow("nothing selected")
        << false << false << false << false << QList<bool> { false, false, false, false, true };
    QTest::newRow("a selection") << true << false << false << false
                                 << QList<bool> { true, true, true, true, true };
    // The lock holds positions and nothing else: the selected fixture can still be removed or
    // given its default levels.
    QTest::newRow("locked") << true << true << false << false
                            << QList<bool> { true, true, true, false, true };
    // With levels drawn as colours, Draw picture is the one action that goes off.
    QTest::newRow("drawing colours")
        << true << false << true << false << QList<bool> { true, true, false, true, true };
    // Playing overrules the selection and switches off Add as well.
    QTest::newRow("playing") << true << false << false << true
                             << QList<bool> { false, false, false, false, false };
}

void TestFixturesWnd::actionsFollowTheSelection()
{
    QFETCH(bool, select);
    QFETCH(bool, locked);
    QFETCH(bool, drawColors);
    QFETCH(bool, playing);
    QFETCH(QList<bool>, enabled);
    CWindowRig rig;
    rig.settings.drawColors2D = drawColors;
    CPatchFixture* par = rig.Fixture(1, QPoint(20, 20));
    CFixturesWnd& view = rig.Open();
    // Locks before the click, so the expected Remove in that row also shows that a locked view can
    // still be selected in.
    if (locked)
        view.Action(CFixturesWnd::ActLock)->trigger();
    if (select)
        Click(view.Canvas(), rig.Centre(par));
    if (playing)
        view.DisableEditing();
    const auto on = [&view](CFixturesWnd::ActionId id) { return view.Action(id)->isEnabled(); };
    QCOMPARE(on(CFixturesWnd::ActRemove), enabled[0]);
    QCOMPARE(on(CFixturesWnd::ActDefaultLevels), enabled[1]);
    QCOMPARE(on(CFixturesWnd::ActDrawPicture), enabled[2]);
    for (auto id :
        { CFixturesWnd::ActPosLine, CFixturesWnd::ActPosCircle, CFixturesWnd::ActPosMatrix })
        QCOMPARE(on(id), enabled[3]);
    QCOMPARE(on(CFixturesWnd::ActAdd), enabled[4]);
    QCOMPARE(view.Canvas()->isEnabled(), !playing);
    // Selecting changes nothing in the show, so this action stays on in each row, also while
    // playing.
    QVERIFY(on(CFixturesWnd::ActSelectAll));
    // Back to editing, the actions follow the selection again.
    view.EnableEditing();
    // Remove is on again without another click, so playing has kept the selection.
    QCOMPARE(on(CFixturesWnd::ActRemove), select);
    QVERIFY(on(CFixturesWnd::ActAdd));
    // A second way to switch editing off, tested apart from playing; it too keeps the selection,
    // as the last line checks.
    view.SetEditEnabled(false);
    QVERIFY(!on(CFixturesWnd::ActRemove) && !on(CFixturesWnd::ActAdd));
    QVERIFY(!view.Canvas()->isEnabled());
    view.SetEditEnabled(true);
    QCOMPARE(on(CFixturesWnd::ActRemove), select);
}

void TestFixturesWnd::drawPictureTakesTheMatrixFlag()
{
    CWindowRig rig;
    CPatchFixture* par = rig.Fixture(1, QPoint(20, 20));
    CMatrix* matrix = rig.Matrix(2, QPoint(100, 20), 2, 1, 10);
    par->SetDrawPicture(false);
    matrix->SetDrawPicture(false);
    CFixturesWnd& view = rig.Open();
    view.Action(CFixturesWnd::ActDrawPicture)->trigger(); // nothing selected: nothing
    QVERIFY(!par->DrawPicture());
    // A trigger without effect must not report the show as modified, or the user would be asked to
    // save nothing.
    QVERIFY(rig.host.calls.isEmpty());
    Click(view.Canvas(), rig.Centre(par));
    // Now the par is on and the matrix off. The action inverts the matrix's flag and gives the
    // result to both: not off is on. Had it started from the par, both would end up off.
    par->SetDrawPicture(true); // the fixture's flag differs from the matrix's
    Click(view.Canvas(), QPoint(105, 25), Qt::ControlModifier);
    view.Action(CFixturesWnd::ActDrawPicture)->trigger();
    QVERIFY(par->DrawPicture());
    QVERIFY(matrix->DrawPicture());
    // One report for the whole action, not one per changed item.
    QCOMPARE(rig.host.calls, QStringList { "modified" });
    // The matrix is on by now, so the same rule switches both off.
    view.Action(CFixturesWnd::ActDrawPicture)->trigger();
    QVERIFY(!par->DrawPicture() && !matrix->DrawPicture());
}

void TestFixturesWnd::drawColorsAndLock()
{
    CWindowRig rig;
    CPatchFixture* par = rig.Fixture(1, QPoint(20, 20));
    CFixturesWnd& view = rig.Open();
    // Draw picture is off without a selection, so the checks on it below would tell nothing about
    // the colours if no fixture were selected.
    Click(view.Canvas(), rig.Centre(par));
    QAction* colors = view.Action(CFixturesWnd::ActDrawColors);
    QVERIFY(colors->isCheckable() && !colors->isChecked());
    colors->trigger();
    QVERIFY(rig.settings.drawColors2D);
    QVERIFY(colors->isChecked());
    QVERIFY(!view.Action(CFixturesWnd::ActDrawPicture)->isEnabled());
    colors->trigger();
    QVERIFY(!rig.settings.drawColors2D);
    QVERIFY(view.Action(CFixturesWnd::ActDrawPicture)->isEnabled());
    QVERIFY(rig.host.calls.isEmpty()); // a setting of the program, not of the show
    view.Action(CFixturesWnd::ActLock)->trigger();
    QVERIFY(view.Canvas()->Locked());
    QVERIFY(view.Action(CFixturesWnd::ActLock)->isChecked());
    QVERIFY(!view.Action(CFixturesWnd::ActPosLine)->isEnabled());
    // Exactly one report: the lock is stored with the show, and the two colour switches before it
    // added none.
    QCOMPARE(rig.host.calls, QStringList { "modified" });
    C2DViewSettings read;
    view.ReadViewSettings(read);
    QVERIFY(read.locked);
    view.Action(CFixturesWnd::ActLock)->trigger();
    QVERIFY(view.Action(CFixturesWnd::ActPosLine)->isEnabled());
}

void TestFixturesWnd::defaultLevels()
{
    CWindowRig rig;
    CPatchFixture* par = rig.Fixture(1, QPoint(20, 20), nullptr, 30);
    CPatchFixture* other = rig.Fixture(2, QPoint(60, 20), nullptr, 40);
    CFixturesWnd& view = rig.Open();
    Click(view.Canvas(), rig.Centre(par));
    view.Action(CFixturesWnd::ActDefaultLevels)->trigger();
    for (int channel = 0; channel < 3; ++channel) {
        // Nothing was written to the bank before, so 255 comes from the action, and the 0 in the
        // other fixture shows that unselected fixtures are left alone.
        QCOMPARE(int(rig.doc.edit().At(0, par->Address() + channel)), 255);
        QCOMPARE(int(rig.doc.edit().At(0, other->Address() + channel)), 0);
    }
}

void TestFixturesWnd::toolBarSides_data()
{
    QTest::addColumn<int>("position");
    // The position read back afterwards. It can differ from how the bar is shown: 4 and 5 are
    // drawn above like 0 but keep their own number, while 9 becomes 3.
    QTest::addColumn<int>("kept");
    QTest::addColumn<QPoint>("toolBarCell"); // column, row
    QTest::addColumn<QPoint>("canvasCell");
    QTest::addColumn<int>("orientation");
    QTest::newRow("0 above") << 0 << 0 << QPoint(0, 0) << QPoint(0, 1) << int(Qt::Horizontal);
    QTest::newRow("1 below") << 1 << 1 << QPoint(0, 1) << QPoint(0, 0) << int(Qt::Horizontal);
    QTest::newRow("2 left") << 2 << 2 << QPoint(0, 0) << QPoint(1, 0) << int(Qt::Vertical);
    QTest::newRow("3 right") << 3 << 3 << QPoint(1, 0) << QPoint(0, 0) << int(Qt::Vertical);
    QTest::newRow("4 above") << 4 << 4 << QPoint(0, 0) << QPoint(0, 1) << int(Qt::Horizontal);
    QTest::newRow("5 above") << 5 << 5 << QPoint(0, 0) << QPoint(0, 1) << int(Qt::Horizontal);
    QTest::newRow("another value: right")
        << 9 << 3 << QPoint(1, 0) << QPoint(0, 0) << int(Qt::Vertical);
}

void TestFixturesWnd::toolBarSides()
{
    QFETCH(int, position);
    QFETCH(int, kept);
    QFETCH(QPoint, toolBarCell);
    QFETCH(QPoint, canvasCell);
    QFETCH(int, orientation);
    CProjectDoc doc;
    CSettings settings;
    CFixturesWnd view(doc, settings, nullptr, 1);
    view.SetToolBarPos(position);
    QCOMPARE(view.ToolBarPos(), kept);
    auto* layout = qobject_cast<QGridLayout*>(view.layout());
    QVERIFY(layout);
    // Moving the bar has to take the old entries out of the layout; otherwise widgets would be
    // listed twice.
    QCOMPARE(layout->count(), 2);
    // A widget that isn't in the layout leaves row and column at -1, so the comparison fails
    // plainly instead of reading a stray cell.
    const auto cellOf = [layout](QWidget* widget) {
        int row = -1, column = -1, rows = 0, columns = 0;
        layout->getItemPosition(layout->indexOf(widget), &row, &column, &rows, &columns);
        return QPoint(column, row);
    };
    QCOMPARE(cellOf(view.ToolBar()), toolBarCell);
    // The canvas isn't in the layout itself. As in a scroll area, a viewport lies between it and
    // the outer widget that takes the cell.
    QCOMPARE(cellOf(view.Canvas()->parentWidget()->parentWidget()), canvasCell);
    QCOMPARE(int(view.ToolBar()->orientation()), orientation);
    // A separator is an action of the tool bar too, so three are added to the number of real
    // actions.
    QCOMPARE(view.ToolBar()->actions().size(), CFixturesWnd::ActionCount + 3); // separators
}

void TestFixturesWnd::optionsAppliedOnOk()
{
    // The picture goes into the working directory, and the dialog is later given the same relative
    // name; HasImage needs a file that can really be loaded.
    QVERIFY(QImage(40, 20, QImage::Format_RGB32).save("stage.png"));
    CWindowRig rig;
    rig.Fixture(1, QPoint(20, 20));
    CFixturesWnd& view = rig.Open();
    CFixturesView& canvas = *view.Canvas();
    CCanvasLook look = canvas.Look();
    // The grid has to be on at first, because the hook checks that the magnetic box is enabled
    // before it unticks the grid.
    look.gridShown = look.magneticGrid = true;
    canvas.SetLook(look);
    CHookedDialogs dialogs;
    // Runs for every dialog opened, including the colour chooser that OnColor opens from inside
    // this hook. The cast fails for that one, and the early return keeps the hook from calling
    // itself again.
    dialogs.hook = [](QDialog* dialog) {
        auto* options = qobject_cast<CViewOptionsDlg*>(dialog);
        if (!options)
            return;
        auto* grid = BVTest::Child<QCheckBox>(*options, "DrawGrid");
        auto* magnetic = BVTest::Child<QCheckBox>(*options, "MagneticGrid");
        auto* image = BVTest::Child<QCheckBox>(*options, "ShowImage");
        auto* file = BVTest::Child<QLineEdit>(*options, "ImageFile");
        auto* mode = BVTest::Child<QComboBox>(*options, "ImageMode");
        QVERIFY(magnetic->isEnabled());
        grid->setChecked(false); // the pull keeps its tick, disabled
        QVERIFY(!magnetic->isEnabled());
        QVERIFY(magnetic->isChecked());
        // The file and mode boxes depend on the image tick, which is off at first.
        QVERIFY(!file->isEnabled());
        image->setChecked(true);
        QVERIFY(file->isEnabled() && mode->isEnabled());
        file->setText("stage.png");
        mode->setCurrentIndex(2);
        BVTest::Child<QSpinBox>(*options, "SceneWidth")->setValue(1250);
        BVTest::Child<QSpinBox>(*options, "SceneHeight")->setValue(700);
        options->OnColor(); // the colour chooser, cancelled: the colour stays
        QCOMPARE(BVTest::Child<QLabel>(*options, "ColorSwatch")->text(), QStringLiteral("#ffffff"));
    };
    // Results are used in the order needed: the first answers the colour chooser, which ends while
    // the options dialog is still open, the second the options dialog. The executed list has the
    // same order.
    dialogs.results << QDialog::Rejected << QDialog::Rejected;
    view.Action(CFixturesWnd::ActOptions)->trigger();
    QCOMPARE(dialogs.executed, (QStringList { "QColorDialog", "CViewOptionsDlg" }));
    // The hook changed every box, but a rejected dialog leaves the canvas as it was and reports
    // nothing. The next round can therefore start from the same state.
    QVERIFY(canvas.Look().gridShown && !canvas.Look().imageShown);
    QCOMPARE(canvas.SceneRect().size(), QSize(600, 400));
    QVERIFY(rig.host.calls.isEmpty());

    // The same hook fills in the same values; this time the colour is cancelled and the options
    // are accepted.
    dialogs.results << QDialog::Rejected << QDialog::Accepted;
    view.Action(CFixturesWnd::ActOptions)->trigger();
    QVERIFY(!canvas.Look().gridShown);
    QVERIFY(canvas.Look().magneticGrid);
    QVERIFY(canvas.Look().imageShown);
    QCOMPARE(canvas.Look().imageFile, QStringLiteral("stage.png"));
    QCOMPARE(canvas.Look().imageMode, int(CFixturesView::ImageCenter));
    // Beyond the stored name, the picture itself has been loaded.
    QVERIFY(canvas.HasImage());
    QCOMPARE(canvas.Look().background, QColor(Qt::white));
    QCOMPARE(canvas.SceneRect().size(), QSize(1250, 700));
    // At zoom 1 canvas and scene have the same size, so the canvas must have been resized along
    // with the scene.
    QCOMPARE(canvas.size(), QSize(1250, 700));
    QCOMPARE(rig.host.calls, QStringList { "modified" });
    // The show keeps them.
    rig.doc.StoreViewSettings();
    const C2DViewSettings& kept = rig.doc.viewSettings();
    QVERIFY(!kept.showGrid && kept.magneticGrid && kept.showImage);
    QCOMPARE(kept.sceneWidth, 1250.0f);
    QCOMPARE(kept.imageMode, 2);

    // Unticking Image keeps the file and the mode; nothing is drawn.
    dialogs.hook = [](QDialog* dialog) {
        if (auto* options = qobject_cast<CViewOptionsDlg*>(dialog))
            BVTest::Child<QCheckBox>(*options, "ShowImage")->setChecked(false);
    };
    // One result is enough, as the new hook doesn't open the colour chooser.
    dialogs.results << QDialog::Accepted;
    view.Action(CFixturesWnd::ActOptions)->trigger();
    QVERIFY(!canvas.Look().imageShown);
    QCOMPARE(canvas.Look().imageFile, QStringLiteral("stage.png"));
    QCOMPARE(canvas.Look().imageMode, 2);
}

void TestFixturesWnd::optionsLimits()
{
    CWindowRig rig;
    // The bar is 60 wide: QRect's right edge is 740 + 60 - 1 = 799.
    CPatchFixture* wide = rig.Fixture(1, QPoint(740, 100), rig.bar); // right edge 799
    CFixturesWnd& view = rig.Open();
    QCOMPARE(view.FixtureRect(*wide).right(), 799);
    CViewOptionsDlg options(*view.Canvas());
    auto* width = BVTest::Child<QSpinBox>(options, "SceneWidth");
    // The scene may not be made smaller than what stands on it: width 799 + 1 = 800, height 100 +
    // 20 = 120.
    QCOMPARE(width->minimum(), 800);
    QCOMPARE(BVTest::Child<QSpinBox>(options, "SceneHeight")->minimum(), 120);
    QCOMPARE(width->maximum(), CFixturesView::MaxSceneSide);
    QCOMPARE(width->value(), 800); // the scene grew to hold the bar
    QCOMPARE(width->singleStep(), 50);
    // The spin box itself raises the value to its minimum, so no fixture can be cut off from the
    // scene by typing.
    width->setValue(100);
    QCOMPARE(width->value(), 800);
    CHookedDialogs dialogs;
    // One name for two calls: the first browse takes it, and the second finds none, which counts
    // as cancelled.
    dialogs.fileNames << "/shows/stage.jpg";
    options.OnBrowseImage();
    QCOMPARE(options.ImageFile(), QStringLiteral("/shows/stage.jpg"));
    options.OnBrowseImage(); // cancelled: the name stays
    QCOMPARE(options.ImageFile(), QStringLiteral("/shows/stage.jpg"));
}

BV_TEST_MAIN(TestFixturesWnd)
#include "tst_fixtureswnd.moc"
