/*
 * Checks the colour arithmetic behind the pickers: conversion between HSV and RGB, the white part
 * of a colour, lengths and angles on the wheel, and the mixing of two colours. A slot ending in
 * _data fills a table, and the slot of the same name runs once per row, fetching its columns by
 * name. Results are whole numbers apart from the angles, so the tables also pin down where
 * fractions are dropped.
 */
#include "common/bvtest.h"
#include "controls/colormath.h"

#include <cmath>

// Lets both structs travel through the QVariant cells of the data tables. It must stand before
// addColumn and QFETCH use the types.
Q_DECLARE_METATYPE(BVRgb)
Q_DECLARE_METATYPE(BVHsv)

class TestColorMath : public QObject
{
    Q_OBJECT

private slots:
    // Many rows sit at the borders of the 60-degree sectors, where a wrong comparison would show.
    // A falling component is 255 times the degrees left in its sector over 60, truncated: hue 61
    // gives 255 * 59 / 60 = 250.75, so 250, and hue 359 gives 4.25, so 4.
    void hsvToRgb_data()
    {
        QTest::addColumn<BVHsv>("hsv");
        QTest::addColumn<BVRgb>("rgb");
        QTest::newRow("red") << BVHsv { 0, 255, 255 } << BVRgb { 255, 0, 0 };
        QTest::newRow("60 ends the first sector")
            << BVHsv { 60, 255, 255 } << BVRgb { 255, 255, 0 };
        QTest::newRow("61 starts the second") << BVHsv { 61, 255, 255 } << BVRgb { 250, 255, 0 };
        QTest::newRow("127.5 truncated") << BVHsv { 30, 255, 255 } << BVRgb { 255, 127, 0 };
        QTest::newRow("green") << BVHsv { 120, 255, 255 } << BVRgb { 0, 255, 0 };
        QTest::newRow("cyan") << BVHsv { 180, 255, 255 } << BVRgb { 0, 255, 255 };
        QTest::newRow("blue") << BVHsv { 240, 255, 255 } << BVRgb { 0, 0, 255 };
        QTest::newRow("300 ends the fifth") << BVHsv { 300, 255, 255 } << BVRgb { 255, 0, 255 };
        QTest::newRow("301") << BVHsv { 301, 255, 255 } << BVRgb { 255, 0, 250 };
        QTest::newRow("359") << BVHsv { 359, 255, 255 } << BVRgb { 255, 0, 4 };
        // The low components are 200 * (255 - 128) / 255 = 99.6, truncated to 99.
        QTest::newRow("product after the quotient")
            << BVHsv { 120, 128, 200 } << BVRgb { 99, 200, 99 };
        QTest::newRow("grey ignores hue") << BVHsv { 200, 0, 77 } << BVRgb { 77, 77, 77 };
        QTest::newRow("360 wraps to red") << BVHsv { 360, 255, 255 } << BVRgb { 255, 0, 0 };
        // Out-of-range hues stay within a byte instead of wrapping round.
        QTest::newRow("negative hue") << BVHsv { -30, 255, 255 } << BVRgb { 255, 0, 0 };
        QTest::newRow("hue far above") << BVHsv { 500, 255, 255 } << BVRgb { 255, 0, 0 };
    }
    void hsvToRgb()
    {
        QFETCH(BVHsv, hsv);
        QFETCH(BVRgb, rgb);
        const BVRgb got = HsvToRgb(hsv);
        // Comparing int lists covers all three components at once, and a failure names the index
        // that differs.
        QCOMPARE(QList<int>({ got.r, got.g, got.b }), QList<int>({ rgb.r, rgb.g, rgb.b }));
    }

    // With blue largest, 10, 20, 30 has hue 240 + 60 * (10 - 20) / 20 = 210 and saturation 255 *
    // 20 / 30 = 170. Black and grey have no spread between components, so hue must come out as 0
    // without a division by zero.
    void rgbToHsv_data()
    {
        QTest::addColumn<BVRgb>("rgb");
        QTest::addColumn<BVHsv>("hsv");
        QTest::newRow("red") << BVRgb { 255, 0, 0 } << BVHsv { 0, 255, 255 };
        QTest::newRow("black") << BVRgb { 0, 0, 0 } << BVHsv { 0, 0, 0 };
        QTest::newRow("grey") << BVRgb { 90, 90, 90 } << BVHsv { 0, 0, 90 };
        // The exact hue is 360 - 60 / 255 = 359.76; it must truncate to 359, not round up to 360.
        QTest::newRow("just below 360") << BVRgb { 255, 0, 1 } << BVHsv { 359, 255, 255 };
        QTest::newRow("yellow") << BVRgb { 255, 255, 0 } << BVHsv { 60, 255, 255 };
        QTest::newRow("blue max") << BVRgb { 10, 20, 30 } << BVHsv { 210, 170, 30 };
        QTest::newRow("saturation truncated") << BVRgb { 128, 64, 64 } << BVHsv { 0, 127, 128 };
        QTest::newRow("orange") << BVRgb { 200, 100, 50 } << BVHsv { 20, 191, 200 };
    }
    void rgbToHsv()
    {
        QFETCH(BVRgb, rgb);
        QFETCH(BVHsv, hsv);
        const BVHsv got = RgbToHsv(rgb);
        QCOMPARE(QList<int>({ got.h, got.s, got.v }), QList<int>({ hsv.h, hsv.s, hsv.v }));
    }

    // The expected white is the smallest of the three components, so a single component at 0
    // leaves none.
    void whiteFromRgb_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("white");
        QTest::newRow("white") << QColor(255, 255, 255) << 255;
        QTest::newRow("saturated") << QColor(255, 0, 0) << 0;
        QTest::newRow("pale yellow") << QColor(255, 255, 128) << 128;
        QTest::newRow("grey") << QColor(128, 128, 128) << 128;
        QTest::newRow("orange") << QColor(200, 100, 50) << 50;
        QTest::newRow("dark") << QColor(10, 20, 30) << 10;
    }
    void whiteFromRgb()
    {
        QFETCH(QColor, colour);
        QFETCH(int, white);
        QCOMPARE(int(WhiteFromRgb(colour.red(), colour.green(), colour.blue())), white);
    }

    void geometry()
    {
        QCOMPARE(VectorLength({ 3, 4 }, { 0, 0 }), 5);
        // The square root of 2 is 1.41, and lengths drop the fraction.
        QCOMPARE(VectorLength({ 1, 1 }, { 0, 0 }), 1);
        QCOMPARE(VectorLength({ 100, 100 }, { 103, 96 }), 5);
        // A point on the centre has no direction, yet the angle must be exactly 0: the tolerance
        // QCOMPARE allows for doubles shrinks to nothing at 0.
        QCOMPARE(VectorAngle({ 100, 100 }, { 100, 100 }), 0.0);
        // Screen y grows downwards, so a point above the centre is at +90 degrees.
        QCOMPARE(VectorAngle({ 100, 50 }, { 100, 100 }), M_PI / 2);
        QCOMPARE(VectorAngle({ 50, 100 }, { 100, 100 }), M_PI);
        QCOMPARE(PolarToPoint(90, 255, 80, { 100, 100 }), QPoint(100, 20));
        // Saturation scales the radius: 80 * 128 / 255 is about 40, hence x = 140.
        QCOMPARE(PolarToPoint(0, 128, 80, { 100, 100 }), QPoint(140, 100));
        QCOMPARE(PolarToPoint(270, 255, 80, { 100, 100 }), QPoint(100, 180));
    }

    void mixColors_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<bool>("additive");
        QTest::addColumn<QColor>("mix");
        QTest::newRow("red and green light")
            << QColor(255, 0, 0) << QColor(0, 255, 0) << true << QColor(255, 255, 0);
        // 100 * 9 / 8 is 112.5, truncated to 112.
        QTest::newRow("black lifts by 9/8")
            << QColor(0, 0, 0) << QColor(200, 100, 40) << true << QColor(225, 112, 45);
        QTest::newRow("white part of a colour")
            << QColor(255, 0, 0) << QColor(100, 100, 100) << true << QColor(255, 88, 88);
        QTest::newRow("yellow and cyan filters")
            << QColor(255, 255, 0) << QColor(0, 255, 255) << false << QColor(0, 255, 0);
        QTest::newRow("grey darkens")
            << QColor(255, 0, 0) << QColor(128, 128, 128) << false << QColor(128, 0, 0);
    }
    void mixColors()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(bool, additive);
        QFETCH(QColor, mix);
        // QColor equality also covers the colour model and alpha, so the mix must be an opaque RGB
        // colour. Both orders are tried because mixing must not depend on which colour comes
        // first.
        QCOMPARE(MixColors(a, b, additive), mix);
        QCOMPARE(MixColors(b, a, additive), mix);
    }
};

BV_TEST_MAIN(TestColorMath)
#include "tst_colormath.moc"
