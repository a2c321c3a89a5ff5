/*
 * Checks how CFixturePicture turns a profile's beams and a DMX bank's live levels into painted
 * cells, and how PresetColor mixes white into a colour. Most of the drawing tests build a profile
 * with Make, place a fixture at a universe and address with Patch, write its levels into a
 * CDmxBank, paint onto a QImage and read pixels back. DrawLevels also leaves the colours it worked
 * out in the picture, so BeamColor, BeamLit and the reference painter DrawOutlines give live
 * values after a paint, not before it. Two tests compare whole images with that reference, pixel
 * for pixel.
 */
#include "base/dmxbank.h"
#include "common/bvtest.h"
#include "patch/beamgeometry.h"
#include "patch/fixturepicture.h"
#include "patch/presetcolor.h"
#include "pictureprofiles.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

using namespace PictureProfiles;

namespace {
// A dark blue that no test expects as a painted colour, so a pixel that still holds it was not
// painted over.
const QColor Background(0, 0, 64);
// Positions count in cells, not pixels: beam 1 is right of beam 0, beam 2 below it and beam 3
// diagonal. With 20 x 20 cells, beam 3 starts at (20, 20) and the four fill 40 x 40.
const QList<QPointF> FourBeams { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };

QImage Canvas(int width = 80, int height = 80)
{
    // A new QImage has undefined pixels until it is filled, and whole-image comparisons need both
    // canvases to start out equal.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Background);
    return image;
}

// A 20 x 20 picture of the profile showing the fixture.
CFixturePicture PictureOf(const CProjectProfile* profile, CPatchFixture* fixture,
    int shape = CFixturePicture::ShapeRectangle)
{
    CFixturePicture picture;
    // The 1 is the number a label shows when no fixture is set. The tests declare their profile
    // and fixture before the picture, so both outlive it; keep that order, as the picture is
    // handed plain pointers.
    picture.Setup(shape, 1, profile, 20, 20);
    picture.fixture = fixture;
    return picture;
}

// The pixel at the centre of a beam's cell, painted at zoom 1 from the origin.
QColor CentreOf(const QImage& image, const CFixturePicture& picture, int beam)
{
    // QRect::center works in whole numbers: a 20 x 20 cell at the origin gives (9, 9), well away
    // from the outline. Picture units equal pixels only at zoom 1 from the origin, so the result
    // is wrong for an image painted any other way.
    return image.pixelColor(picture.BeamRect(beam).center());
}

// Paints the fixture's live levels at zoom 1 from (0, 0).
QImage PaintLevels(CFixturePicture& picture, const CDmxBank& bank, const QList<bool>& flags = {},
    bool selectedOnly = false)
{
    QImage image = Canvas();
    QPainter painter(&image);
    // The picture is taken by non-const reference because this call updates its beam colours,
    // which the tests read afterwards with BeamColor and BeamLit.
    picture.DrawLevels(painter, QPointF(0, 0), 1.0f, flags, selectedOnly, bank);
    return image;
}

void SetLevels(CDmxBank& bank, int universe, int address, const QList<int>& levels)
{
    // The test on the address keeps address + i from overflowing when a row uses the largest int.
    // It does not keep i inside the universe: from address 511 three levels go to 511, 512 and
    // 513, and from -2 to -2, -1 and 0, so Set has to cope with places outside the bank.
    for (int i = 0; i < levels.size() && address <= CDmxBank::ChannelCount; ++i)
        bank.Set(universe, address + i, quint8(levels[i]));
}
}

// Qt Test runs the private slots in the order declared here. A slot named like another with _data
// added fills the table for it, and the test then runs once per row, so the column names there
// must match the QFETCH names.
class TestFixturePicture : public QObject
{
    Q_OBJECT

private slots:
    void presetColor_data();
    void presetColor();
    void geometry_data();
    void geometry();
    void shapes_data();
    void shapes();
    void sharedGeometryFollowsTheProfile();
    void liveLevels_data();
    void liveLevels();
    void selectedOnlyPaintsTheSelectedBeams();
    void zoomThenOrigin();
    void levelsPaintAsTheOutlinesDraw_data();
    void levelsPaintAsTheOutlinesDraw();
    void onePictureAtManyPlaces();
    void badInput_data();
    void badInput();
    void beamIndexes_data();
    void beamIndexes();
    void plainGreyAndHighlight();
    void profilePicture();
    void labels_data();
    void labels();
    void labelOnlyFromZoomOne();
    void fixtureProfileResizesBeamFlags();
};

void TestFixturePicture::presetColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("white");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("no white") << QColor(255, 0, 0) << 0 << QColor(255, 0, 0);
    // Full white lifts a channel at 0 to 225 and one at 100 to 255. In the next row half white
    // lifts 0 to 144, where a linear mix would give about 113 (225 * 128 / 255), so the white
    // level does not act in proportion.
    QTest::newRow("full white") << QColor(100, 50, 0) << 255 << QColor(255, 240, 225);
    QTest::newRow("black, half white") << QColor(0, 0, 0) << 128 << QColor(144, 144, 144);
    // Levels outside 0 to 255 are held at the nearer end: 300 must give the same colour as 255,
    // and -40 the same as 0.
    QTest::newRow("white above 255") << QColor(100, 50, 0) << 300 << QColor(255, 240, 225);
    QTest::newRow("white below 0") << QColor(255, 0, 0) << -40 << QColor(255, 0, 0);
}

void TestFixturePicture::presetColor()
{
    QFETCH(QColor, color);
    QFETCH(int, white);
    QFETCH(QColor, expected);
    QCOMPARE(PresetColor(color, white), expected);
}

void TestFixturePicture::geometry_data()
{
    QTest::addColumn<QList<QPointF>>("beams");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QList<QRect>>("cells");
    QTest::addColumn<QRect>("bounds");
    // A profile without beams still gets one cell, so the picture has something to paint and its
    // bounds are not empty.
    QTest::newRow("no beams") << QList<QPointF>() << 20 << QList<QRect> { QRect(0, 0, 20, 20) }
                              << QRect(0, 0, 20, 20);
    // A single beam is put at the origin whatever its position: (2, 3) with a cell of 20 gives (0,
    // 0), not (40, 60).
    QTest::newRow("one beam away from the origin")
        << QList<QPointF> { { 2, 3 } } << 20 << QList<QRect> { QRect(0, 0, 20, 20) }
        << QRect(0, 0, 20, 20);
    QTest::newRow("four beams") << FourBeams << 20
                                << QList<QRect> { QRect(0, 0, 20, 20), QRect(20, 0, 20, 20),
                                       QRect(0, 20, 20, 20), QRect(20, 20, 20, 20) }
                                << QRect(0, 0, 40, 40);
    // The corner is the position times the cell size, cut to whole units: 1.5 * 15 = 22.5 becomes
    // 22 and 0.5 * 15 = 7.5 becomes 7. The cell keeps its full 15, so the bounds end at 22 + 15 =
    // 37 and 7 + 15 = 22.
    QTest::newRow("half steps truncate")
        << QList<QPointF> { { 0, 0 }, { 1.5, 0.5 } } << 15
        << QList<QRect> { QRect(0, 0, 15, 15), QRect(22, 7, 15, 15) } << QRect(0, 0, 37, 22);
    // The size is raised to 1 before positions are scaled, so the beam at 2 lands on x = 2 and the
    // bounds are 3 wide. Scaling by 0 would pile both beams on one spot.
    QTest::newRow("a cell of 0 is one unit")
        << QList<QPointF> { { 0, 0 }, { 2, 0 } } << 0
        << QList<QRect> { QRect(0, 0, 1, 1), QRect(2, 0, 1, 1) } << QRect(0, 0, 3, 1);
}

void TestFixturePicture::geometry()
{
    QFETCH(QList<QPointF>, beams);
    QFETCH(int, cell);
    QFETCH(QList<QRect>, cells);
    QFETCH(QRect, bounds);
    const auto profile = Make(QStringLiteral("R G B"), beams);
    CFixturePicture picture;
    picture.Setup(CFixturePicture::ShapeRectangle, 3, profile.get(), cell, cell);
    QCOMPARE(picture.BeamCount(), cells.size());
    for (int beam = 0; beam < cells.size(); ++beam) {
        QCOMPARE(picture.BeamRect(beam), cells[beam]);
        // Before any levels are painted a beam has this plain fill and does not count as lit.
        QCOMPARE(picture.BeamColor(beam), QColor(138, 168, 228));
        QVERIFY(!picture.BeamLit(beam));
    }
    QCOMPARE(picture.BoundingRect(), bounds);
    // An index one past the last beam gives an empty rectangle.
    QCOMPARE(picture.BeamRect(cells.size()), QRect());
}

void TestFixturePicture::shapes_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QPointF>("inside");
    QTest::addColumn<QPointF>("outside");
    QTest::newRow("rectangle") << 0 << QPointF(0.5, 0.5) << QPointF(20.5, 10);
    QTest::newRow("ellipse") << 1 << QPointF(10, 0.5) << QPointF(1, 1);
    QTest::newRow("octagon") << 2 << QPointF(10, 0.5) << QPointF(2, 2);
    QTest::newRow("triangle") << 3 << QPointF(10, 19) << QPointF(3, 3);
    // The shape number comes back from Shape() as it was set, here 9, while the outline falls back
    // to the rectangle.
    QTest::newRow("unknown shape is a rectangle") << 9 << QPointF(0.5, 0.5) << QPointF(20.5, 10);
}

void TestFixturePicture::shapes()
{
    QFETCH(int, shape);
    QFETCH(QPointF, inside);
    QFETCH(QPointF, outside);
    const auto profile = Make(QStringLiteral("R G B"), { { 0, 0 }, { 1, 0 } }, shape);
    CFixturePicture picture;
    // SetProfile alone is enough to build the picture: the shape comes from the profile, and the
    // check on beam 1 relies on cells 20 wide without a Setup call.
    picture.SetProfile(profile.get());
    QCOMPARE(picture.Shape(), shape);
    QVERIFY(picture.BeamPath(0).contains(inside));
    QVERIFY(!picture.BeamPath(0).contains(outside));
    // The second beam is the same outline one cell to the right.
    QVERIFY(picture.BeamPath(1).contains(inside + QPointF(20, 0)));
    QVERIFY(!picture.BeamPath(1).contains(outside + QPointF(20, 0)));
}

void TestFixturePicture::sharedGeometryFollowsTheProfile()
{
    const auto first = Make(QStringLiteral("R G B"), FourBeams);
    const auto second = Make(QStringLiteral("C M Y"), FourBeams);
    const auto shared = SharedBeamGeometry(first.get(), 0, 20, 20);
    // This compares the shared objects themselves, not their contents. The two profiles differ in
    // their channels but have the same beams, shape and cell size, so they must get one geometry
    // between them; another shape must get its own.
    QCOMPARE(SharedBeamGeometry(second.get(), 0, 20, 20), shared);
    QVERIFY(SharedBeamGeometry(second.get(), 1, 20, 20) != shared);

    // A profile edited in place gets the geometry of its new beams on the next build.
    CFixturePicture picture;
    picture.SetProfile(second.get());
    std::vector<CBeamPosition> beams = second->Beams();
    beams[3] = { 3, 1 };
    // SetBeams, ComputeBeamExtent and Rebuild run in this order, so that the picture is built from
    // the new beams and their extent. Beam 3 at (3, 1) then starts at (60, 20), which makes the
    // bounds 80 x 40.
    second->SetBeams(beams);
    second->ComputeBeamExtent();
    picture.Rebuild();
    QCOMPARE(picture.BeamRect(3), QRect(60, 20, 20, 20));
    QCOMPARE(picture.BoundingRect(), QRect(0, 0, 80, 40));
    // The geometry was shared with the first profile, so the rebuild must take another one and not
    // change it in place; otherwise the first profile's beam 3 would move too.
    QCOMPARE(SharedBeamGeometry(first.get(), 0, 20, 20)->cells[3], QRect(20, 20, 20, 20));
}

void TestFixturePicture::liveLevels_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QList<QPointF>>("beams");
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QList<QColor>>("expected");
    const QList<QPointF> one;
    QTest::newRow("red with its dimmer at 128")
        << "R G B D" << one << QList<int> { 255, 0, 0, 128 } << QList<QColor> { QColor(128, 0, 0) };
    QTest::newRow("red with its dimmer at 0")
        << "R G B D" << one << QList<int> { 255, 0, 0, 0 } << QList<QColor> { QColor(0, 0, 0) };
    // CMY levels take light away: cyan at 255 removes the red and leaves (0, 255, 255), and all
    // three at 0 give white.
    QTest::newRow("CMY cyan") << "C M Y" << one << QList<int> { 255, 0, 0 }
                              << QList<QColor> { QColor(0, 255, 255) };
    QTest::newRow("CMY all open is white")
        << "C M Y" << one << QList<int> { 0, 0, 0 } << QList<QColor> { QColor(255, 255, 255) };
    // The same colour and white level as the "full white" row of presetColor, with the same
    // result, so live painting and PresetColor must stay in step.
    QTest::newRow("white mixed like light") << "R G B W" << one << QList<int> { 100, 50, 0, 255 }
                                            << QList<QColor> { QColor(255, 240, 225) };
    QTest::newRow("a dimmer alone")
        << "D" << one << QList<int> { 51 } << QList<QColor> { QColor(51, 51, 51) };
    QTest::newRow("colour dimmer between its colours")
        << "K" << one << QList<int> { 255 } << QList<QColor> { QColor(200, 100, 50) };
    // The colour dimmer at full is (200, 100, 50) by itself. Added channel by channel to the blue
    // of 200 it would give (200, 100, 250); the expected (225, 112, 243) shows that the mix is not
    // a plain sum.
    QTest::newRow("colour dimmer adds light to the colour")
        << "R G B K" << one << QList<int> { 0, 0, 200, 255 }
        << QList<QColor> { QColor(225, 112, 243) };
    QTest::newRow("four beams, one colour each")
        << "R:0 G:0 B:0 R:1 G:1 B:1 R:2 G:2 B:2 R:3 G:3 B:3" << FourBeams
        << QList<int> { 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0 }
        << QList<QColor> { QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255),
               QColor(255, 255, 0) };
    // Each dimmer scales its own beam: white at 128 gives 128 and at 0 gives black. The last beam
    // has its dimmer at 255 but its colours at 0, so it stays black: a dimmer makes light of its
    // own only where no colour channel drives the beam.
    QTest::newRow("four beams, one dimmer per beam")
        << "R:0 G:0 B:0 D:0 R:1 G:1 B:1 D:1 R:2 G:2 B:2 D:2 R:3 G:3 B:3 D:3" << FourBeams
        << QList<int> { 255, 255, 255, 255, 255, 255, 255, 128, 255, 255, 255, 0, 0, 0, 0, 255 }
        << QList<QColor> { QColor(255, 255, 255), QColor(128, 128, 128), QColor(0, 0, 0),
               QColor(0, 0, 0) };
    // A channel without a beam number acts on the whole fixture: at 128 it halves the red of beam
    // 0 and the cyan of beam 1.
    QTest::newRow("a master dimmer over two beams")
        << "R:0 G:0 B:0 R:1 G:1 B:1 D" << QList<QPointF> { { 0, 0 }, { 1, 0 } }
        << QList<int> { 255, 0, 0, 0, 255, 255, 128 }
        << QList<QColor> { QColor(128, 0, 0), QColor(0, 128, 128) };
    // Neither X at 40 nor the colour dimmer of beam 1 gives beam 0 any light, so it must be black
    // and not keep the plain fill.
    QTest::newRow("a beam nothing drives stays black")
        << "X K:1" << QList<QPointF> { { 0, 0 }, { 1, 0 } } << QList<int> { 40, 255 }
        << QList<QColor> { QColor(0, 0, 0), QColor(200, 100, 50) };
}

void TestFixturePicture::liveLevels()
{
    QFETCH(QString, codes);
    QFETCH(QList<QPointF>, beams);
    QFETCH(QList<int>, levels);
    QFETCH(QList<QColor>, expected);
    const auto profile = Make(codes, beams);
    const auto fixture = Patch(profile.get(), 2, 100);
    CDmxBank bank;
    bank.Fill(255); // the neighbours' channels must not count
    SetLevels(bank, 2, 100, levels);
    CFixturePicture picture = PictureOf(profile.get(), fixture.get());
    const QImage image = PaintLevels(picture, bank);
    QCOMPARE(picture.BeamCount(), expected.size());
    for (int beam = 0; beam < expected.size(); ++beam) {
        QCOMPARE(CentreOf(image, picture, beam), expected[beam]);
        // The painted pixel and the stored colour are checked apart, because DrawOutlines and
        // other tests rely on the stored one.
        QCOMPARE(picture.BeamColor(beam), expected[beam]);
    }
}

void TestFixturePicture::selectedOnlyPaintsTheSelectedBeams()
{
    const auto profile = Make(QStringLiteral("R:0 G:0 B:0 R:1 G:1 B:1 D"), { { 0, 0 }, { 1, 0 } });
    const auto fixture = Patch(profile.get(), 0, 0);
    CDmxBank bank;
    SetLevels(bank, 0, 0, { 255, 0, 0, 0, 0, 255, 255 });
    CFixturePicture picture = PictureOf(profile.get(), fixture.get());

    const QImage image = PaintLevels(picture, bank, { false, true }, true);
    // Beam 0 is not selected, so its own red at 255 is left out, but the master dimmer belongs to
    // no single beam and still counts. With no colour left it acts as a dimmer alone, and 255
    // gives white.
    QCOMPARE(CentreOf(image, picture, 0), QColor(255, 255, 255)); // only the master dimmer
    QVERIFY(picture.BeamLit(0));
    QCOMPARE(CentreOf(image, picture, 1), QColor(0, 0, 255));
    // The selected beam has the selection outline, the other the plain one.
    QCOMPARE(image.pixelColor(picture.BeamRect(1).topLeft() + QPoint(5, 0)), QColor(229, 121, 72));
    QCOMPARE(image.pixelColor(picture.BeamRect(0).topLeft() + QPoint(5, 0)), QColor(60, 60, 60));

    // With no beam selected the master dimmer is left out as well, so beam 0 turns from white to
    // black though the bank has not changed.
    const QImage none = PaintLevels(picture, bank, { false, false }, true);
    QCOMPARE(CentreOf(none, picture, 0), QColor(0, 0, 0));
    QCOMPARE(CentreOf(none, picture, 1), QColor(0, 0, 0));
    QVERIFY(!picture.BeamLit(1));
}

void TestFixturePicture::zoomThenOrigin()
{
    const auto profile = Make(QStringLiteral("R G B"));
    const auto fixture = Patch(profile.get(), 0, 0);
    CDmxBank bank;
    SetLevels(bank, 0, 0, { 0, 255, 0 });
    CFixturePicture picture = PictureOf(profile.get(), fixture.get());
    QImage image = Canvas(100, 100);
    QPainter painter(&image);
    picture.DrawLevels(painter, QPointF(10, 5), 2.0f, {}, false, bank);
    painter.end();
    // The cell covers scene (10, 5) to (30, 25), that is pixels (20, 10) to (60, 50).
    QCOMPARE(image.pixelColor(40, 30), QColor(0, 255, 0));
    QCOMPARE(image.pixelColor(22, 12), QColor(0, 255, 0));
    // Pixel (18, 8) tells the two orders apart. If the origin were counted in pixels and not
    // scaled, the cell would run from (10, 5) to (50, 45) and cover this point.
    QCOMPARE(image.pixelColor(18, 8), Background);
    QCOMPARE(image.pixelColor(62, 52), Background);
}

// What painting the levels must look like: each beam's outline drawn in its colour, in order,
// with the outline pen (the selection's on flagged beams).
void DrawOutlines(QPainter& painter, const CFixturePicture& picture, const QPointF& origin,
    float zoom, const QList<bool>& flags)
{
    painter.save();
    painter.scale(zoom, zoom);
    painter.translate(origin);
    // The colours come from the picture, so DrawLevels must have run first for the same fixture
    // and levels. Beams are drawn in index order because neighbours share an edge, and the later
    // outline covers the earlier one there.
    for (int beam = 0; beam < picture.BeamCount(); ++beam) {
        const bool flagged = beam < flags.size() && flags[beam];
        // A pen of width 0 is cosmetic in Qt: it stays one pixel wide whatever the zoom. A width
        // of 1 would be scaled with the painter.
        painter.setPen(QPen(flagged ? QColor(229, 121, 72) : QColor(60, 60, 60), 0));
        painter.setBrush(picture.BeamColor(beam));
        painter.drawPath(picture.BeamPath(beam));
    }
    painter.restore();
}

// A canvas of the format; a half-transparent one where the format keeps alpha, so that the
// pixels around the outlines must stay exactly as they were.
QImage FormatCanvas(const QSize& size, QImage::Format format)
{
    QImage image(size, format);
    image.fill(image.hasAlphaChannel() ? QColor(0, 0, 64, 128) : Background);
    return image;
}

void TestFixturePicture::levelsPaintAsTheOutlinesDraw_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<QPoint>("offset"); // of the painter, in whole pixels
    QTest::addColumn<QImage::Format>("format");
    const QList<std::pair<const char*, int>> shapes { { "rectangle",
                                                          CFixturePicture::ShapeRectangle },
        { "ellipse", CFixturePicture::ShapeEllipse }, { "octagon", CFixturePicture::ShapeOctagon },
        { "triangle", CFixturePicture::ShapeTriangle } };
    for (const auto& [name, shape] : shapes) {
        // Zooms such as 0.3 and 1.3 put cell edges between pixels, where rounding could make the
        // stored pixels differ from the drawn outlines. One decimal in the row name is enough to
        // keep these zooms apart.
        for (const float zoom : { 0.1f, 0.3f, 0.7f, 1.0f, 1.3f, 2.0f, 3.0f }) {
            QTest::addRow("%s at %.1f", name, zoom)
                << shape << zoom << QPointF(0, 0) << QPoint() << QImage::Format_RGB32;
            // The negative offset pushes small pictures over the left edge of the canvas. At zoom
            // 0.3 the four cells start at 17 * 0.3 - 7 = -1.9 and are cut; at 0.1 they lie wholly
            // outside, from -5.3 to about -1.3.
            QTest::addRow("%s at %.1f, moved", name, zoom)
                << shape << zoom << QPointF(17, 9) << QPoint(-7, 5) << QImage::Format_RGB32;
            QTest::addRow("%s at %.1f, with alpha", name, zoom)
                << shape << zoom << QPointF(17, 9) << QPoint(3, -2)
                << QImage::Format_ARGB32_Premultiplied;
        }
        QTest::addRow("%s on 24 bits", name)
            << shape << 1.3f << QPointF(17, 9) << QPoint(3, -2) << QImage::Format_RGB888;
        QTest::addRow("%s on unpremultiplied alpha", name)
            << shape << 1.3f << QPointF(17, 9) << QPoint(3, -2) << QImage::Format_ARGB32;
    }
}

// Painting the levels lays down the pixels found once per place and zoom, refilling the beams
// whose colours changed: exactly the picture that drawing the outlines makes, the first time,
// after one beam changed, after the selection changed and back.
void TestFixturePicture::levelsPaintAsTheOutlinesDraw()
{
    QFETCH(int, shape);
    QFETCH(float, zoom);
    QFETCH(QPointF, origin);
    QFETCH(QPoint, offset);
    QFETCH(QImage::Format, format);
    const auto profile
        = Make(QStringLiteral("R:0 G:0 B:0 R:1 G:1 B:1 R:2 G:2 B:2 R:3 G:3 B:3"), FourBeams);
    const auto fixture = Patch(profile.get(), 0, 0);
    // The picture is made once, outside the loop, so that what it keeps from one round is still
    // there in the next. Making it inside would test nothing but first paints.
    CFixturePicture picture = PictureOf(profile.get(), fixture.get(), shape);
    const QList<bool> selection { false, true, false, true };
    const QSize size(200, 200);
    for (int round = 0; round < 4; ++round) {
        CDmxBank bank;
        SetLevels(
            bank, 0, 0, { 255, round > 0 ? 10 : 0, 0, 0, 90, 200, 40, 40, 40, 255, 255, 255 });
        const QList<bool> flags = round == 2 ? QList<bool>() : selection;
        QImage painted = FormatCanvas(size, format);
        QPainter painter(&painted);
        painter.translate(offset);
        picture.DrawLevels(painter, origin, zoom, flags, false, bank);
        painter.end();
        QImage drawn = FormatCanvas(size, format);
        QPainter drawing(&drawn);
        drawing.translate(offset);
        // This has to follow DrawLevels, which has just stored the colours it reads. The painter
        // has the same offset, so any difference comes from the painting itself.
        DrawOutlines(drawing, picture, origin, zoom, flags);
        drawing.end();
        QCOMPARE(painted, drawn);
    }
}

// A matrix paints all its members through one picture: each place keeps its own pixels, and a
// member's colours never show at another's place.
void TestFixturePicture::onePictureAtManyPlaces()
{
    const auto profile = Make(QStringLiteral("R:0 G:0 B:0 R:1 G:1 B:1"), { { 0, 0 }, { 1, 0 } });
    const auto first = Patch(profile.get(), 0, 0);
    // Six channels per fixture: the first member reads places 0 to 5 and the second 6 to 11, so
    // one list of twelve levels serves both.
    const auto second = Patch(profile.get(), 0, 6);
    const QList<CPatchFixture*> members { first.get(), second.get() };
    const QList<QPointF> places { { 5, 5 }, { 5, 30 } };
    CFixturePicture picture = PictureOf(profile.get(), first.get());
    // Round 1 changes one level, the last channel of the second member. Round 2 gives each member
    // the colours the other had in round 0, which would show up pixels kept by colour or by member
    // instead of by place. Round 3 repeats round 2 with nothing changed.
    const QList<QList<int>> rounds { { 255, 0, 0, 0, 0, 255, 0, 255, 0, 9, 9, 9 },
        { 255, 0, 0, 0, 0, 255, 0, 255, 0, 9, 9, 10 }, { 0, 255, 0, 9, 9, 9, 255, 0, 0, 0, 0, 255 },
        { 0, 255, 0, 9, 9, 9, 255, 0, 0, 0, 0, 255 } };
    for (const QList<int>& levels : rounds) {
        CDmxBank bank;
        SetLevels(bank, 0, 0, levels);
        QImage painted = Canvas(120, 90);
        QImage drawn = Canvas(120, 90);
        QPainter painter(&painted);
        QPainter drawing(&drawn);
        for (int member = 0; member < members.size(); ++member) {
            picture.fixture = members[member];
            picture.DrawLevels(painter, places[member], 1.3f, { member == 1 }, false, bank);
            // Each reference is drawn straight after its member, because the picture holds the
            // colours of the member painted last. The single flag covers beam 0; beam 1 has no
            // flag and counts as not selected.
            DrawOutlines(drawing, picture, places[member], 1.3f, { member == 1 });
        }
        painter.end();
        drawing.end();
        QCOMPARE(painted, drawn);
    }
}

void TestFixturePicture::badInput_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QList<QPointF>>("beams");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("address");
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<bool>("selectedOnly");
    QTest::addColumn<QList<QColor>>("expected");
    const QList<QPointF> one;
    const QList<QPointF> two { { 0, 0 }, { 1, 0 } };
    const QList<int> red { 255, 0, 0 };
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // Every place of the bank but the fixture's channels holds 255.
    QTest::newRow("last channel of the last universe")
        << "R G B" << one << 9 << 511 << red << QList<bool>() << false
        << QList<QColor> { QColor(255, 0, 0) };
    QTest::newRow("universe past the bank")
        << "R G B" << one << 10 << 0 << red << QList<bool>() << false << QList<QColor> { black };
    QTest::newRow("negative universe")
        << "R G B" << one << -1 << 0 << red << QList<bool>() << false << QList<QColor> { black };
    // Red and green fall on -2 and -1, before the bank, and blue on channel 0, where SetLevels has
    // put 0. Any reading that is shifted or held at 0 must not bring in the 255 of a neighbour.
    QTest::newRow("negative address")
        << "R G B" << one << 0 << -2 << red << QList<bool>() << false << QList<QColor> { black };
    QTest::newRow("largest address") << "R G B" << one << 0 << std::numeric_limits<int>::max()
                                     << red << QList<bool>() << false << QList<QColor> { black };
    // A beam beyond the end of the flag list counts as not selected, so the green of beam 1 is
    // left out.
    QTest::newRow("flag list shorter than the beams")
        << "R:0 G:0 B:0 R:1 G:1 B:1" << two << 0 << 0 << QList<int> { 255, 0, 0, 0, 255, 0 }
        << QList<bool> { true } << true << QList<QColor> { QColor(255, 0, 0), black };
    QTest::newRow("no flags at all")
        << "R:0 G:0 B:0 R:1 G:1 B:1" << two << 0 << 0 << QList<int> { 255, 0, 0, 0, 255, 0 }
        << QList<bool>() << true << QList<QColor> { black, black };
    QTest::newRow("beams at negative positions")
        << "D" << QList<QPointF> { { -3, -1 }, { 1, 0 } } << 0 << 0 << QList<int> { 255 }
        << QList<bool> { true, false } << false << QList<QColor> { white, white };
    // 3e30 times the cell size does not fit an int, and converting such a double is undefined in
    // C++. The position must be limited before it is converted; the test allows up to 1 << 20,
    // that is 1048576, either way.
    QTest::newRow("beams at huge positions")
        << "D" << QList<QPointF> { { 0, 0 }, { 3e30, -1e12 } } << 0 << 0 << QList<int> { 255 }
        << QList<bool>() << false << QList<QColor> { white, white };
    // NaN compares false with everything, so a limit written with plain comparisons can let it
    // through. The beam must still get a cell and be painted.
    QTest::newRow("beams at positions that are not numbers")
        << "D"
        << QList<QPointF> { { 0, 0 }, { std::nan(""), std::numeric_limits<double>::infinity() } }
        << 0 << 0 << QList<int> { 255 } << QList<bool>() << false << QList<QColor> { white, white };
    QTest::newRow("beam extent below zero")
        << "D" << QList<QPointF> { { -2, -2 }, { -1, -1 } } << 0 << 0 << QList<int> { 255 }
        << QList<bool>() << false << QList<QColor> { white, white };
}

void TestFixturePicture::badInput()
{
    QFETCH(QString, codes);
    QFETCH(QList<QPointF>, beams);
    QFETCH(int, universe);
    QFETCH(int, address);
    QFETCH(QList<int>, levels);
    QFETCH(QList<bool>, flags);
    QFETCH(bool, selectedOnly);
    QFETCH(QList<QColor>, expected);
    const auto profile = Make(codes, beams);
    const auto fixture = Patch(profile.get(), universe, address);
    CDmxBank bank;
    bank.Fill(255);
    SetLevels(bank, universe, address, levels);
    CFixturePicture picture
        = PictureOf(profile.get(), fixture.get(), CFixturePicture::ShapeOctagon);
    // Far beams are held within reach of the scene; none is lost.
    QCOMPARE(picture.BeamCount(), expected.size());
    for (int beam = 0; beam < picture.BeamCount(); ++beam) {
        QVERIFY(std::abs(picture.BeamRect(beam).left()) <= (1 << 20));
        QVERIFY(std::abs(picture.BeamRect(beam).top()) <= (1 << 20));
    }
    QVERIFY(!picture.BoundingRect().isEmpty());
    QImage image = Canvas(200, 200);
    QPainter painter(&image);
    picture.DrawLevels(painter, QPointF(100, 100), 1.0f, flags, selectedOnly, bank);
    // These two calls check no pixels. They must get through the bad positions at a zoom where
    // labels and inset pictures are drawn, and must leave the beam colours as DrawLevels set them,
    // since those are compared below.
    picture.DrawFixture(painter, QPointF(100, 100), 3.0f);
    picture.DrawProfilePicture(painter, QPointF(100, 100), 3.0f, flags);
    painter.end();
    for (int beam = 0; beam < expected.size(); ++beam)
        QCOMPARE(picture.BeamColor(beam), expected[beam]);
}

void TestFixturePicture::beamIndexes_data()
{
    QTest::addColumn<QByteArray>("dimmerBeams");
    QTest::addColumn<QList<QColor>>("expected");
    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    const QColor black(0, 0, 0);
    // An empty list means the dimmer acts on the whole fixture, so its level of 0 blacks out both
    // beams.
    QTest::newRow("every beam") << QByteArray() << QList<QColor> { black, black };
    // The numbers in the list count from 0: 1 is the second beam, so green goes dark and red
    // stays.
    QTest::newRow("beam 1") << QByteArray(1, char(1)) << QList<QColor> { red, black };
    // A list whose entries are all outside the profile reaches no beam. It must not be taken for
    // an empty list, which would black out both.
    QTest::newRow("past the profile") << QByteArray(1, char(7)) << QList<QColor> { red, green };
    QTest::newRow("negative") << QByteArray(1, char(-1)) << QList<QColor> { red, green };
    // The length is given because the middle byte is 0, which would end a plain C string. That
    // byte is beam 0; the two around it match no beam and are skipped.
    QTest::newRow("one of three inside")
        << QByteArray("\x80\x00\x7f", 3) << QList<QColor> { black, green };
}

void TestFixturePicture::beamIndexes()
{
    QFETCH(QByteArray, dimmerBeams);
    QFETCH(QList<QColor>, expected);
    const auto profile = Make(QStringLiteral("R:0 G:0 B:0 R:1 G:1 B:1 D"), { { 0, 0 }, { 1, 0 } });
    // A profile whose beam list changed after its channels were analysed.
    Channel(*profile, 6)->SetBeams(dimmerBeams);
    const auto fixture = Patch(profile.get(), 3, 500);
    CDmxBank bank;
    // The seventh level is the dimmer at 0, so a black beam is one the dimmer reaches and a
    // coloured beam one it does not.
    SetLevels(bank, 3, 500, { 255, 0, 0, 0, 255, 0, 0 });
    CFixturePicture picture = PictureOf(profile.get(), fixture.get());
    const QImage image = PaintLevels(picture, bank);
    for (int beam = 0; beam < expected.size(); ++beam)
        QCOMPARE(CentreOf(image, picture, beam), expected[beam]);
}

void TestFixturePicture::plainGreyAndHighlight()
{
    const auto profile = Make(QStringLiteral("R G B"), FourBeams);
    CFixturePicture picture;
    picture.Setup(CFixturePicture::ShapeRectangle, 12, profile.get(), 20, 20);
    picture.SetBeamColor(1, QColor(250, 0, 0));
    picture.SetBeamColor(9, QColor(0, 250, 0)); // no such beam: ignored
    QImage image = Canvas();
    QPainter painter(&image);
    picture.DrawFixture(painter, QPointF(0, 0), 0.5f);
    painter.end();
    // At zoom 0.5 a cell is 10 pixels wide, so (5, 5) and (15, 5) are the middles of beams 0 and
    // 1. No number is drawn below zoom 1, which leaves the plain fill there.
    QCOMPARE(image.pixelColor(5, 5), QColor(138, 168, 228));
    QCOMPARE(image.pixelColor(15, 5), QColor(250, 0, 0));

    // -1 and 4 lie just outside the four beams and must highlight none; 2 must highlight that beam
    // alone. The red set on beam 1 must not show through the grey.
    const QList<int> highlighted { -1, 2, 4 };
    for (int highlight : highlighted) {
        QImage grey = Canvas();
        QPainter greyPainter(&grey);
        picture.DrawBeamHighlight(greyPainter, QPointF(0, 0), 1.0f, highlight);
        greyPainter.end();
        for (int beam = 0; beam < 4; ++beam) {
            QCOMPARE(CentreOf(grey, picture, beam),
                beam == highlight ? QColor(255, 255, 255) : QColor(100, 100, 100));
        }
        QCOMPARE(grey.pixelColor(picture.BeamRect(0).topLeft()), QColor(60, 60, 60));
    }
    QImage grey = Canvas();
    QPainter greyPainter(&grey);
    picture.DrawGrey(greyPainter, QPointF(0, 0), 1.0f);
    greyPainter.end();
    QCOMPARE(CentreOf(grey, picture, 3), QColor(100, 100, 100));
}

void TestFixturePicture::profilePicture()
{
    QTemporaryDir folder;
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    // PNG keeps colours exactly, so the pixels read back later can be compared with the original
    // green. The folder is removed when it goes out of scope, so it has to live to the end of the
    // test.
    QVERIFY(green.save(folder.filePath(QStringLiteral("green.png"))));
    auto profile = Make(QStringLiteral("R G B"), { { 0, 0 }, { 1, 0 } });
    profile->SetPicturePath(folder.filePath(QStringLiteral("green.png")));
    // The mode is analysed again after the picture path is set and before a picture is built from
    // the profile.
    profile->AnalyseMode();
    const auto fixture = Patch(profile.get(), 0, 4);
    CFixturePicture picture;
    picture.Setup(CFixturePicture::ShapeRectangle, 1, profile.get(), 20, 20);

    QImage image = Canvas();
    QPainter painter(&image);
    picture.DrawProfilePicture(painter, QPointF(0, 0), 1.0f, { true, false });
    painter.end();
    QCOMPARE(image, Canvas()); // nothing without a fixture
    picture.fixture = fixture.get();
    painter.begin(&image);
    picture.DrawProfilePicture(painter, QPointF(0, 0), 1.0f, { true, false });
    painter.end();
    // Up to zoom 2 the picture fills every cell.
    QCOMPARE(image.pixelColor(1, 1), QColor(0, 200, 0));
    QCOMPARE(image.pixelColor(21, 1), QColor(0, 200, 0));

    // Above zoom 2 it is inset, and a selected beam shows its highlight around it.
    QImage zoomed = Canvas(160, 80);
    QPainter zoomedPainter(&zoomed);
    picture.DrawProfilePicture(zoomedPainter, QPointF(0, 0), 3.0f, { false, true });
    zoomedPainter.end();
    QCOMPARE(zoomed.pixelColor(30, 30), QColor(0, 200, 0));
    QCOMPARE(zoomed.pixelColor(90, 30), QColor(0, 200, 0));
    // At zoom 3 a cell is 60 pixels wide and beam 1 starts at x = 60, so x = 64 lies in the margin
    // around its inset picture. The same margin of beam 0, at x = 4, keeps the background because
    // that beam is not selected.
    QCOMPARE(zoomed.pixelColor(64, 30), QColor(250, 232, 151));
    QCOMPARE(zoomed.pixelColor(4, 30), Background);
}

void TestFixturePicture::labels_data()
{
    QTest::addColumn<bool>("withFixture");
    QTest::addColumn<int>("shape");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<QString>("expected");
    QTest::newRow("below zoom 1") << true << 0 << 0.99f << QString();
    QTest::newRow("zoom 1") << true << 0 << 1.0f << "7";
    // The label counts addresses from 1, so the fixture patched at 100 shows 101. A triangle keeps
    // the short label at this zoom.
    QTest::newRow("zoom 2") << true << 1 << 2.0f << "ID : 7\nPar.7\n@ : 101";
    QTest::newRow("zoom 2, triangle") << true << 3 << 2.0f << "7";
    // Without a fixture the label is the number given to Setup, at any zoom from 1 up; with one,
    // the fixture's 7 replaces the 12.
    QTest::newRow("no fixture") << false << 0 << 3.0f << "12";
}

void TestFixturePicture::labels()
{
    QFETCH(bool, withFixture);
    QFETCH(int, shape);
    QFETCH(float, zoom);
    QFETCH(QString, expected);
    const auto profile = Make(QStringLiteral("R G B"));
    const auto fixture = Patch(profile.get(), 1, 100);
    CFixturePicture picture;
    picture.Setup(shape, 12, profile.get(), 20, 20);
    picture.fixture = withFixture ? fixture.get() : nullptr;
    QCOMPARE(picture.LabelText(zoom), expected);
}

void TestFixturePicture::labelOnlyFromZoomOne()
{
    const auto profile = Make(QStringLiteral("R G B"));
    CFixturePicture picture;
    picture.Setup(CFixturePicture::ShapeRectangle, 88, profile.get(), 40, 40);
    picture.SetBeamColor(0, Qt::white);
    const auto inkInCell = [&picture](float zoom) {
        QImage image = Canvas(200, 200);
        QPainter painter(&image);
        picture.DrawFixture(painter, QPointF(0, 0), zoom);
        painter.end();
        // Leaving out 4 units on each side keeps the outline out of the count, so on a white beam
        // whatever is not white belongs to the label. At zoom 0.5 this looks at pixels 2 to 18 of
        // a 20 pixel cell.
        const QRect cell(QPoint(4, 4) * zoom, QPoint(36, 36) * zoom);
        int ink = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                ink += image.pixelColor(x, y) != QColor(Qt::white);
        }
        return ink;
    };
    QCOMPARE(inkInCell(0.5f), 0);
    QVERIFY(inkInCell(1.0f) > 0);
}

void TestFixturePicture::fixtureProfileResizesBeamFlags()
{
    const auto single = Make(QStringLiteral("R G B"));
    const auto four = Make(QStringLiteral("R G B"), FourBeams);
    const auto fixture = Patch(single.get(), 0, 0);
    fixture->SetBeamSelected(0, true);
    fixture->SetProfile(four.get());
    QCOMPARE(fixture->Profile(), four.get());
    // There is one flag per beam, and a new profile clears them: the selected beam 0 does not
    // carry over. Without a profile one unset flag is left, not an empty list.
    QCOMPARE(fixture->BeamSelection(), QList<bool>(4, false));
    fixture->SetBeamSelected(3, true);
    fixture->SetProfile(nullptr);
    QCOMPARE(fixture->BeamSelection(), QList<bool> { false });
}

BV_TEST_MAIN(TestFixturePicture)
#include "tst_fixturepicture.moc"
