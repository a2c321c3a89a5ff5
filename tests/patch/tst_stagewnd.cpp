// The main window's stage view, painted offscreen and read back at beam centres: where fixtures
// and matrix members stand, the colours they take from selection and live levels, the repaint
// divider, zoom and scene from the show, and shows with damaged places.

#include "base/settings.h"
#include "common/bvtest.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "patch/stagewnd.h"
#include "pictureprofiles.h"

#include <QImage>
#include <cmath>
#include <limits>

using namespace PictureProfiles;

namespace {
const QColor Normal(138, 168, 228);
const QColor Selected(247, 182, 131);
const QColor Frame(229, 121, 72);
const QColor Background(255, 255, 255);

// A show of an RGB par at (40, 60), an RGB par whose matrix is missing at (100, 60) and a 2 x 1
// matrix of RGB pixels at (200, 100); the pars on universe 0, the pixels on universe 1.
struct CShow
{
    CShow()
    {
        rgb = Adopt(Make(QStringLiteral("R G B")));
        par = doc.AddPatchFixture(0, 0, 1, -1, "Par.1", rgb, false, false, nullptr);
        par->x = 40;
        par->y = 60;
        orphan = doc.AddPatchFixture(3, 0, 2, 9, "Par.2", rgb, false, false, nullptr);
        orphan->x = 100;
        orphan->y = 60;
        matrix = doc.AddMatrix(rgb, 4, 2, 1, nullptr);
        matrix->x = 200;
        matrix->y = 100;
        for (int k = 0; k < 2; ++k) {
            CPatchFixture* member
                = doc.AddPatchFixture(k * 3, 1, 10 + k, 4, "Pixel", rgb, false, false, nullptr);
            member->x = k * 20;
            matrix->AddMember(member);
            pixels << member;
        }
        matrix->SortMembers();
    }
    CProjectProfile* Adopt(std::unique_ptr<CProjectProfile> profile)
    {
        return doc.AdoptProfile(std::move(profile));
    }
    // A point of the beam cell at scene point `corner`, in canvas pixels, clear of its outline
    // and of the label that plain pictograms write into their centre.
    static QPoint Inside(const QPoint& corner, float zoom)
    {
        return QPoint(int((corner.x() + 2) * zoom), int((corner.y() + 2) * zoom));
    }

    CProjectDoc doc;
    CProjectProfile* rgb = nullptr;
    CPatchFixture* par = nullptr;
    CPatchFixture* orphan = nullptr;
    CMatrix* matrix = nullptr;
    QList<CPatchFixture*> pixels;
};

QImage Shot(const CStageWnd& view)
{
    return view.Canvas()->grab().toImage();
}

void SetRgb(CProjectDoc& doc, const CPatchFixture& fixture, const QColor& color)
{
    doc.edit().Set(fixture.universe, fixture.address, quint8(color.red()));
    doc.edit().Set(fixture.universe, fixture.address + 1, quint8(color.green()));
    doc.edit().Set(fixture.universe, fixture.address + 2, quint8(color.blue()));
}

// Counts the paintings of a widget.
class CPaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};
}

class TestStageWnd : public QObject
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
};

void TestStageWnd::itemsStandWhereTheShowPutsThem_data()
{
    QTest::addColumn<float>("zoom");
    QTest::newRow("zoom 1") << 1.0f;
    QTest::newRow("zoom 2") << 2.0f;
    QTest::newRow("zoom 0.5") << 0.5f;
}

void TestStageWnd::itemsStandWhereTheShowPutsThem()
{
    QFETCH(float, zoom);
    CShow show;
    C2DViewSettings settingsOfShow;
    settingsOfShow.zoom = zoom;
    show.doc.SetViewSettings(settingsOfShow);
    CSettings settings;
    CStageWnd view(show.doc, settings);
    QCOMPARE(view.Zoom(), zoom);
    const QImage shot = Shot(view);
    for (const QPoint& corner :
        { QPoint(40, 60), QPoint(100, 60), QPoint(200, 100), QPoint(220, 100) })
        QCOMPARE(QColor(shot.pixel(CShow::Inside(corner, zoom))), Normal);
    // Between them the scene shows through.
    for (const QPoint& empty : { QPoint(80, 70), QPoint(150, 110), QPoint(250, 110) })
        QCOMPARE(QColor(shot.pixel(empty * zoom)), Background);
}

void TestStageWnd::coloursByMode_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("drawColors");
    QTest::addColumn<bool>("live");
    QTest::newRow("editing") << false << false << false;
    QTest::newRow("playing") << true << false << true;
    QTest::newRow("draw colours while editing") << false << true << true;
    QTest::newRow("playing with draw colours") << true << true << true;
}

void TestStageWnd::coloursByMode()
{
    QFETCH(bool, playing);
    QFETCH(bool, drawColors);
    QFETCH(bool, live);
    CShow show;
    show.par->beamSelection = { true };
    const QColor parLevels(200, 10, 30);
    const QColor pixelLevels(0, 128, 255);
    SetRgb(show.doc, *show.par, parLevels);
    SetRgb(show.doc, *show.pixels[1], pixelLevels);
    CSettings settings;
    settings.drawColors2D = drawColors;
    CStageWnd view(show.doc, settings);
    view.SetPlaying(playing);
    QCOMPARE(view.IsPlaying(), playing);
    const QImage shot = Shot(view);
    const QColor par = shot.pixel(CShow::Inside(QPoint(40, 60), 1));
    const QColor orphan = shot.pixel(CShow::Inside(QPoint(100, 60), 1));
    const QColor pixel = shot.pixel(CShow::Inside(QPoint(220, 100), 1));
    QCOMPARE(par, live ? parLevels : Selected);
    QCOMPARE(orphan, live ? QColor(Qt::black) : Normal);
    QCOMPARE(pixel, live ? pixelLevels : Normal);
}

// While an effect editor previews with colours on, only the channels of selected beams colour
// their beams.
void TestStageWnd::effectModeShowsTheSelectedBeams()
{
    CProjectDoc doc;
    CProjectProfile* bar
        = doc.AdoptProfile(Make(QStringLiteral("R:0 G:0 B:0 R:1 G:1 B:1"), { { 0, 0 }, { 1, 0 } }));
    CPatchFixture* fixture = doc.AddPatchFixture(10, 2, 1, -1, "Bar", bar, false, false, nullptr);
    fixture->x = 100;
    fixture->y = 100;
    fixture->beamSelection = { false, true };
    for (int channel = 0; channel < 6; ++channel)
        doc.edit().Set(2, 10 + channel, 255);
    CSettings settings;
    settings.drawColors2D = true;
    doc.EnterEffectMode();
    CStageWnd view(doc, settings);
    QImage shot = Shot(view);
    QCOMPARE(QColor(shot.pixel(110, 110)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(130, 110)), QColor(Qt::white));
    doc.LeaveEffectMode();
    shot = Shot(view);
    QCOMPARE(QColor(shot.pixel(110, 110)), QColor(Qt::white));
}

void TestStageWnd::selectedMatrixIsFramed()
{
    CShow show;
    CSettings settings;
    CStageWnd view(show.doc, settings);
    // The frame runs along the matrix's right edge, over the last cell's outline.
    const auto framed = [](const QImage& shot) {
        int count = 0;
        for (int x = 236; x <= 242; ++x)
            count += QColor(shot.pixel(x, 110)) == Frame;
        return count;
    };
    QCOMPARE(framed(Shot(view)), 0);
    show.pixels[0]->beamSelection = { true };
    const QImage shot = Shot(view);
    QCOMPARE(framed(shot), 2); // a pen two units wide
    QCOMPARE(QColor(shot.pixel(CShow::Inside(QPoint(200, 100), 1))), Selected);
    QCOMPARE(QColor(shot.pixel(CShow::Inside(QPoint(220, 100), 1))), Normal);
}

void TestStageWnd::repaintsEveryDividerTick_data()
{
    QTest::addColumn<int>("divider");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<int>("paints"); // over 12 ticks
    QTest::newRow("every tick") << 1 << true << 12;
    QTest::newRow("every second tick") << 2 << true << 6;
    QTest::newRow("every third tick") << 3 << true << 4;
    QTest::newRow("every fourth tick") << 4 << true << 3;
    QTest::newRow("a divider of 0 repaints every tick") << 0 << true << 12;
    QTest::newRow("a negative divider too") << -3 << true << 12;
    QTest::newRow("not playing") << 2 << false << 0;
}

void TestStageWnd::repaintsEveryDividerTick()
{
    QFETCH(int, divider);
    QFETCH(bool, playing);
    QFETCH(int, paints);
    CShow show;
    CSettings settings;
    settings.refreshDivisor2D = divider;
    CStageWnd view(show.doc, settings);
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.SetPlaying(playing);
    QCoreApplication::processEvents();
    CPaintCounter counter;
    view.Canvas()->installEventFilter(&counter);
    for (int tick = 0; tick < 12; ++tick) {
        view.OnTimer();
        QCoreApplication::processEvents();
    }
    QCOMPARE(counter.paints, paints);
    // Levels changed by the palettes repaint only when colours are drawn.
    counter.paints = 0;
    view.RefreshView();
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    settings.drawColors2D = true;
    view.RefreshView();
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 1);
}

void TestStageWnd::sceneAndZoomFromTheShow_data()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::addColumn<float>("zoom");
    QTest::addColumn<QSizeF>("scene");
    QTest::addColumn<float>("shownZoom");
    QTest::addColumn<QSize>("canvas");
    QTest::newRow("a new show") << 1.0f << QSizeF(nan, nan) << 1.0f << QSize(600, 400);
    QTest::newRow("its own scene") << 1.0f << QSizeF(800, 300) << 1.0f << QSize(800, 300);
    QTest::newRow("zoomed in") << 2.0f << QSizeF(300, 200) << 2.0f << QSize(600, 400);
    QTest::newRow("zoomed out") << 0.25f << QSizeF(800, 400) << 0.25f << QSize(200, 100);
    QTest::newRow("a side below 1") << 1.0f << QSizeF(800, 0) << 1.0f << QSize(600, 400);
    QTest::newRow("zoom past the ladder") << 10.0f << QSizeF(100, 100) << 3.0f << QSize(300, 300);
    QTest::newRow("zoom below the ladder") << 0.0f << QSizeF(1000, 1000) << 0.1f << QSize(100, 100);
    QTest::newRow("zoom unreadable") << nan << QSizeF(100, 50) << 1.0f << QSize(100, 50);
    QTest::newRow("a scene past any stage")
        << 1.0f << QSizeF(1e30, 200) << 1.0f << QSize(100000, 200);
}

void TestStageWnd::sceneAndZoomFromTheShow()
{
    QFETCH(float, zoom);
    QFETCH(QSizeF, scene);
    QFETCH(float, shownZoom);
    QFETCH(QSize, canvas);
    CProjectDoc doc;
    CSettings settings;
    CStageWnd view(doc, settings);
    QCOMPARE(view.Canvas()->size(), QSize(600, 400));
    C2DViewSettings show;
    show.zoom = zoom;
    show.sceneWidth = float(scene.width());
    show.sceneHeight = float(scene.height());
    show.background = QColor(10, 20, 30);
    doc.SetViewSettings(show);
    view.RefreshAll();
    QCOMPARE(view.Zoom(), shownZoom);
    QCOMPARE(view.Canvas()->size(), canvas);
    const QImage corner = view.Canvas()->grab(QRect(0, 0, 60, 40)).toImage();
    QCOMPARE(QColor(corner.pixel(30, 20)), QColor(10, 20, 30));
}

// Grid lines every 10 units of the scene, also when only a part of the view is painted.
void TestStageWnd::gridWhenTheShowAsks()
{
    CProjectDoc doc;
    C2DViewSettings show;
    show.zoom = 2.0f;
    show.showGrid = true;
    doc.SetViewSettings(show);
    CSettings settings;
    CStageWnd view(doc, settings);
    const QColor line(200, 200, 200);
    QImage shot = Shot(view);
    QCOMPARE(QColor(shot.pixel(20, 7)), line); // x = 10
    QCOMPARE(QColor(shot.pixel(30, 7)), Background);
    QCOMPARE(QColor(shot.pixel(7, 40)), line); // y = 20
    shot = view.Canvas()->grab(QRect(101, 41, 50, 50)).toImage();
    QCOMPARE(QColor(shot.pixel(19, 5)), line); // x = 60
    QCOMPARE(QColor(shot.pixel(5, 19)), line); // y = 30
    QCOMPARE(QColor(shot.pixel(9, 9)), Background);
}

// Opening another show drops the pictures built for the old one's profiles.
void TestStageWnd::newShowReplacesThePictures()
{
    CShow show;
    CSettings settings;
    CStageWnd view(show.doc, settings);
    Shot(view);
    show.doc.Clear(); // the document tells its host; here the test does
    CProjectProfile* column
        = show.doc.AdoptProfile(Make(QStringLiteral("R G B R G B"), { { 0, 0 }, { 0, 1 } }));
    CPatchFixture* fixture
        = show.doc.AddPatchFixture(0, 0, 1, -1, "Column", column, false, false, nullptr);
    fixture->x = 40;
    fixture->y = 60;
    view.RefreshAll();
    const QImage shot = Shot(view);
    QCOMPARE(QColor(shot.pixel(45, 65)), Normal);
    QCOMPARE(QColor(shot.pixel(45, 85)), Normal); // its second beam, below the first
    QCOMPARE(QColor(shot.pixel(210, 110)), Background); // the old matrix is gone
}

// Fixtures at the end of the last universe, beams far off, cells off the grid and a profile
// without a mode: painted without reading outside the bank or the lists.
void TestStageWnd::damagedPlacesReadNothingOutside()
{
    CProjectDoc doc;
    CProjectProfile* rgb = doc.AdoptProfile(Make(QStringLiteral("R G B")));
    CProjectProfile* far
        = doc.AdoptProfile(Make(QStringLiteral("R:0 G:5 B:-3"), { { 0, 0 }, { 1e9, -1e9 } }));
    CProjectProfile* empty = doc.AdoptProfile(Make(QString()));
    empty->currentMode = 7;
    CPatchFixture* last = doc.AddPatchFixture(511, 9, 1, -1, "Last", rgb, false, false, nullptr);
    last->x = 20;
    last->y = 20;
    CPatchFixture* wild = doc.AddPatchFixture(0, 0, 2, -1, "Wild", far, false, false, nullptr);
    wild->x = -500;
    wild->y = 2000000000;
    CPatchFixture* none = doc.AddPatchFixture(5, 0, 3, -1, "None", empty, false, false, nullptr);
    none->x = 60;
    none->y = 20;
    CMatrix* matrix = doc.AddMatrix(rgb, 1, 1, 1, nullptr);
    CPatchFixture* member = doc.AddPatchFixture(20, 0, 4, 1, "Off", rgb, false, false, nullptr);
    member->x = -40000;
    member->y = 30;
    matrix->AddMember(member);
    matrix->cells.append(QRect(0, 0, 20, 20)); // a cell list out of step with the members
    matrix->x = 100;
    matrix->y = 20;
    doc.edit().Set(9, 511, 180);
    CSettings settings;
    CStageWnd view(doc, settings);
    view.SetPlaying(true);
    const QImage shot = Shot(view);
    QCOMPARE(QColor(shot.pixel(30, 30)), QColor(180, 0, 0));
    QCOMPARE(QColor(shot.pixel(70, 30)), QColor(Qt::black));
}

BV_TEST_MAIN(TestStageWnd)
#include "tst_stagewnd.moc"
