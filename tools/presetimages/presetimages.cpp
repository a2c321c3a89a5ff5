// Draws the pictures of the profile editor: the preset catalogue under "System/Presets/", the
// gobos under "System/Gobos/" (both installed beside the program), and the editor's embedded
// icons and channel-type pictures. One flat style throughout: a light tile, dark glyphs, the
// frame grey of the controls and the orange selection colour. No text is drawn, so the
// pictures do not depend on the fonts of the building machine.
//
//   bv_presetimages DATA_FOLDER EMBEDDED_FOLDER

#include "glyphs.h"
#include "profileeditor/othercatalogue.h"
#include "tools/imagekit/imagekit.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>

using namespace Glyphs;

namespace {

using ImageKit::Save;

// Collects relative picture paths first and renders them afterwards. Duplicates are not removed,
// so a picture shared by two catalogue items is simply drawn and written again to the same file.
void DrawPresets(const QString& data)
{
    QStringList pictures;
    for (const COtherPreset& item : OtherCatalogue())
        pictures << item.picture;
    // These three are added by hand and are written whatever the catalogue holds.
    pictures << "System/Presets/Undef.png"
             << "System/Presets/On.png"
             << "System/Presets/Off.png";
    // The same relative path chooses the glyph and names the output file, so a renamed picture
    // must also be known to PresetGlyph under its new name.
    for (const QString& picture : pictures)
        Save(Draw(48, true, PresetGlyph(picture)), data + "/" + picture);
}

// --- gobos ------------------------------------------------------------------------------------

// A gobo: light shapes cut out of a dark metal disc, chosen by the seed.
QImage Gobo(int seed, const QColor& light, const QColor& metal, bool glass)
{
    // Shapes are placed on a square of 48 units, here and in the icons, whatever pixel size is
    // passed to Draw; hence the centre at 24 and a disc radius of 23 in a picture of 128 pixels.
    return Draw(128, false, [=](QPainter& p) {
        const QPointF c(24, 24);
        Disc(p, c, 23, metal, kFrame);
        p.setPen(Qt::NoPen);
        // The seed alone fixes the pattern, so each run gives the same pictures. Seed 37 gives
        // style 1 and n = 5, a ring of five dots. Style and count together repeat every 30 seeds;
        // only the starting angle then still differs.
        const int style = seed % 6;
        const int n = 3 + seed % 5;
        QColor tint = light;
        // Style 3 needs two passes round the circle, one for each ring; the other styles make n
        // steps.
        for (int i = 0; i < n * (style == 3 ? 2 : 1); ++i) {
            // Glass replaces the given light with a hue per step, spread evenly round the colour
            // circle. Seed 41 has n = 4 and starts at 1927 % 360 = 127, so its petals take the
            // hues 127, 217, 307 and 37. Multiplying by 360 before dividing by n keeps the integer
            // steps from collapsing to zero.
            if (glass)
                tint = QColor::fromHsv((seed * 47 + i * 360 / n) % 360, 180, 255);
            p.setBrush(tint);
            // Radians: n even steps round the circle, turned as a whole by 0.3 per seed so that
            // neighbouring seeds do not line up.
            const double a = i * 2 * kPi / n + seed * 0.3;
            const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * 12;
            switch (style) {
            case 0: // a star
                // The star is one figure, not one shape per step, so only the first step draws it.
                if (i == 0)
                    Star(p, c, 19, 8, n + 2, tint);
                break;
            case 1: // dots in a ring
                p.drawEllipse(at, 4, 4);
                break;
            case 2: // rays
                // Each ray is drawn along the x axis of a turned painter. Without the save and
                // restore the turns and shifts would add up from step to step. QPainter::rotate
                // takes degrees, hence the conversion.
                p.save();
                p.translate(c);
                p.rotate(a * 180 / kPi);
                p.drawRect(QRectF(4, -2, 16, 4));
                p.restore();
                break;
            case 3: { // two rings of dots
                // With n = 4, steps 0 to 3 fall on the inner ring and 4 to 7 on the outer one. The
                // angle has gone full circle by then, so each outer dot sits on the same spoke as
                // an inner one, and in glass has the same hue.
                const double r = i < n ? 7 : 16;
                p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r, 2.5, 2.5);
                break;
            }
            case 4: // concentric rings
                // Rings are outlines, so the pen carries the tint and the brush is switched off,
                // the reverse of the other styles.
                p.setPen(QPen(tint, 2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c, 4 + i * 3.5, 4 + i * 3.5);
                p.setPen(Qt::NoPen);
                break;
            default: // a petal flower
                p.save();
                p.translate(c);
                p.rotate(a * 180 / kPi);
                p.drawEllipse(QRectF(3, -4, 16, 8));
                p.restore();
                break;
            }
        }
    });
}

// The file number plus a fixed offset per set is the seed, so changing an offset redraws that
// whole set with other patterns. Color uses no offset: Color0001 has the shapes of Gobo0001 in
// coloured light.
void DrawGobos(const QString& data)
{
    const QString gobos = data + "/System/Gobos";
    // The number is padded with zeros to four digits, from Gobo0001.png to Gobo0010.png.
    for (int n = 1; n <= 10; ++n)
        Save(Gobo(n, Qt::white, kDark, false),
            gobos + QString("/Gobo%1.png").arg(n, 4, 10, QChar('0')));
    // The numbers have gaps and go into the file names as they are; only the seed is shifted, so
    // Classic0034.png is drawn from seed 37.
    for (int n : { 1, 34, 48, 51, 56, 62, 66, 74, 121, 157, 190 }) {
        Save(Gobo(n + 3, Qt::white, QColor(40, 40, 48), false),
            gobos + QString("/Classic/Classic%1.png").arg(n, 4, 10, QChar('0')));
    }
    for (int n = 1; n <= 6; ++n) {
        // Hues 60, 120, 180, 240 and 300, then 0 for the sixth: yellow, green, cyan, blue, magenta
        // and red.
        const QColor light = QColor::fromHsv(n * 60 % 360, 200, 255);
        Save(Gobo(n, light, kDark, false),
            gobos + QString("/Color/Color%1.png").arg(n, 4, 10, QChar('0')));
        // An alpha of 150 lets the metal show through the shapes.
        Save(Gobo(n + 20, QColor(255, 255, 255, 150), QColor(90, 90, 100), false),
            gobos + QString("/Filter/Filter%1.png").arg(n, 4, 10, QChar('0')));
        // The white passed here never shows, as glass sets its own tint before each shape.
        Save(Gobo(n + 40, Qt::white, QColor(30, 30, 60), true),
            gobos + QString("/Glass/Glass%1.png").arg(n, 4, 10, QChar('0')));
    }
}

// --- embedded icons and channel pictures ----------------------------------------------------

void DrawIcons(const QString& embedded)
{
    const QString icons = embedded + "/Icons/";
    Save(Draw(24, false,
             [](QPainter& p) {
                 p.setPen(Pen(QColor(40, 150, 40), 8));
                 p.drawLine(QPointF(24, 8), QPointF(24, 40));
                 p.drawLine(QPointF(8, 24), QPointF(40, 24));
             }),
        icons + "Add.png");
    Save(Draw(24, false,
             [](QPainter& p) {
                 p.setPen(Pen(QColor(200, 40, 40), 7));
                 p.drawLine(QPointF(12, 12), QPointF(36, 36));
                 p.drawLine(QPointF(12, 36), QPointF(36, 12));
             }),
        icons + "Remove.png");
    Save(Draw(24, false,
             [](QPainter& p) {
                 RotationArrow(p, QPointF(24, 24), 15, 1, QColor(40, 100, 200));
                 Disc(p, QPointF(24, 24), 5, kAccent, kAccent.darker(150));
             }),
        icons + "Update.png");
    // Sets its own pen and brush before drawing, so it can follow any other drawing, but it leaves
    // them changed for the caller.
    const auto sheet = [](QPainter& p, double x, double y) {
        p.setPen(Pen(kDark, 2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(x, y, 20, 26));
        p.setPen(Pen(kFrame, 2));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(x + 4, y + 7 + i * 6), QPointF(x + 16, y + 7 + i * 6));
    };
    Save(Draw(24, false,
             [=](QPainter& p) {
                 // The order matters: the second sheet covers the corner of the first.
                 sheet(p, 8, 6);
                 sheet(p, 20, 16);
             }),
        icons + "Copy.png");
    Save(Draw(24, false,
             [=](QPainter& p) {
                 p.setPen(Pen(kDark, 2));
                 p.setBrush(QColor(200, 160, 100));
                 p.drawRoundedRect(QRectF(6, 8, 26, 34), 3, 3);
                 p.setBrush(kFrame);
                 p.drawRect(QRectF(13, 5, 12, 6));
                 sheet(p, 22, 18);
             }),
        icons + "Paste.png");
    for (bool in : { true, false }) {
        Save(Draw(22, false,
                 [=](QPainter& p) {
                     Disc(p, QPointF(20, 20), 12, Qt::white);
                     p.setPen(Pen(kDark, 5));
                     // The handle starts about 12.7 units from the lens centre, just outside its
                     // radius of 12.
                     p.drawLine(QPointF(29, 29), QPointF(42, 42));
                     p.setPen(Pen(kDark, 3));
                     p.drawLine(QPointF(14, 20), QPointF(26, 20));
                     if (in)
                         p.drawLine(QPointF(20, 14), QPointF(20, 26));
                 }),
            icons + (in ? "ZoomInList.png" : "ZoomOutList.png"));
    }
    // The half colour that takes its colours from the neighbours: two rainbow halves.
    Save(Draw(48, false,
             [](QPainter& p) {
                 // Both halves run through the whole colour circle and end on the hue they began
                 // with: the left from 0, the right from 180. At every height the two sides
                 // therefore show opposite hues.
                 for (int half = 0; half < 2; ++half) {
                     QLinearGradient gradient(0, 0, 0, 48);
                     for (int i = 0; i <= 6; ++i)
                         gradient.setColorAt(
                             i / 6.0, QColor::fromHsv((i * 60 + half * 180) % 360, 200, 255));
                     p.fillRect(QRectF(half * 24, 0, 24, 48), gradient);
                 }
                 p.setPen(Pen(Qt::white, 2.5));
                 p.drawLine(QPointF(12, 24), QPointF(36, 24));
                 ArrowHead(p, QPointF(40, 24), 0, 6, Qt::white);
                 ArrowHead(p, QPointF(8, 24), kPi, 6, Qt::white);
             }),
        icons + "HalfColor.png");
    // The arrow beside the preset rows, from the lowest range up: head, stretched shaft, tail.
    const QColor arrow(150, 150, 170);
    // These three pieces are not all square, so they are painted directly in pixels. A new QImage
    // holds undefined pixels and must be cleared first, and the inner block ends the painter
    // before the image is saved.
    QImage top(24, 24, QImage::Format_ARGB32);
    top.fill(Qt::transparent);
    {
        QPainter p(&top);
        p.setRenderHint(QPainter::Antialiasing);
        ArrowHead(p, QPointF(12, 1), -kPi / 2, 22, arrow);
        // The shaft covers x 8 to 16 in all three pieces; change it in one and the joined arrow
        // shows a step.
        p.fillRect(QRectF(8, 16, 8, 8), arrow);
    }
    Save(top, icons + "VArrowTop.png");
    QImage middle(24, 8, QImage::Format_ARGB32);
    middle.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the image is finished before it is saved.
    QPainter(&middle).fillRect(QRectF(8, 0, 8, 8), arrow);
    Save(middle, icons + "VArrowMid.png");
    QImage bottom(24, 12, QImage::Format_ARGB32);
    bottom.fill(Qt::transparent);
    {
        QPainter p(&bottom);
        p.setRenderHint(QPainter::Antialiasing);
        // The shaft runs down to the middle of the ellipse, its widest line, so no gap shows
        // between them.
        p.fillRect(QRectF(8, 0, 8, 6), arrow);
        p.setPen(Qt::NoPen);
        p.setBrush(arrow);
        p.drawEllipse(QRectF(6, 1, 12, 10));
    }
    Save(bottom, icons + "VArrowBot.png");
}

// Matches the exact, case-sensitive name and returns a function that paints later. The lambdas
// therefore capture by value: the locals here are gone by the time Draw calls them.
Glyph ChannelGlyph(const QString& name)
{
    const QHash<QString, QColor> colours = {
        { "Red", Qt::red },
        { "Green", Qt::green },
        { "Blue", Qt::blue },
        { "Cyan", Qt::cyan },
        { "Magenta", Qt::magenta },
        { "Yellow", Qt::yellow },
        { "White", QColor(255, 250, 235) },
    };
    if (colours.contains(name)) {
        const QColor colour = colours.value(name);
        return [=](QPainter& p) { ColourDiscs(p, { colour }); };
    }
    if (name == "RGB")
        return [](QPainter& p) { ColourDiscs(p, { Qt::red, Qt::green, Qt::blue }); };
    if (name == "CMY")
        return [](QPainter& p) { ColourDiscs(p, { Qt::cyan, Qt::magenta, Qt::yellow }); };
    if (name == "Pan")
        return [](QPainter& p) { Axis(p, true, false); };
    if (name == "Tilt")
        return [](QPainter& p) { Axis(p, false, true); };
    if (name == "XY")
        return [](QPainter& p) { Axis(p, true, true); };
    if (name == "RollerX" || name == "RollerY") {
        // RollerX gets the same axis marks as Pan and RollerY those of Tilt, laid over a blue
        // plate.
        const bool x = name == "RollerX";
        return [=](QPainter& p) {
            p.setPen(Pen(kDark, 1.5));
            p.setBrush(QColor(150, 200, 240));
            p.drawRect(QRectF(12, 15, 24, 18));
            p.save();
            p.translate(0, 0);
            p.scale(1, 1);
            Axis(p, x, !x);
            p.restore();
        };
    }
    if (name == "ColorWheel")
        return [](QPainter& p) { Wheel(p, QPointF(24, 24), 18, true); };
    if (name == "GoboWheel")
        return [](QPainter& p) { Wheel(p, QPointF(24, 24), 18, false); };
    // The one rotation channel whose name differs from the key RotationGlyph is given; the others
    // pass theirs unchanged.
    if (name == "ColorWheelRot")
        return RotationGlyph("ColorRot");
    if (name == "GoboWheelRot")
        return RotationGlyph("GoboWheelRot");
    if (name == "GoboRot" || name == "GoboIndex" || name == "GoboShake" || name == "PrismRot"
        || name == "PrismIndex")
        return RotationGlyph(name);
    if (name == "Dimmer")
        return [](QPainter& p) { Beam(p, 0.6, 1); };
    if (name == "Shutter")
        return [](QPainter& p) { Iris(p, QPointF(24, 24), 17, 0.85); };
    if (name == "Macro")
        return [](QPainter& p) {
            p.setPen(Pen(kDark, 1));
            // Cells of 9 units at a step of 10.5 fill 9 to 39, centred on 24. Cell 5 is column 2,
            // row 1, at (30, 19.5) with hue 200.
            for (int i = 0; i < 9; ++i) {
                p.setBrush(QColor::fromHsv(i * 40, 150, 240));
                p.drawRect(QRectF(9 + (i % 3) * 10.5, 9 + (i / 3) * 10.5, 9, 9));
            }
        };
    if (name == "Control")
        return [](QPainter& p) {
            Star(p, QPointF(24, 24), 18, 13, 8, kDark);
            Disc(p, QPointF(24, 24), 6, kLight);
        };
    if (name == "ColorDimmer")
        return [](QPainter& p) {
            // The gradient's ends match the left and right edges of the rectangle, so the full
            // range from black to orange is visible.
            QLinearGradient gradient(8, 0, 40, 0);
            gradient.setColorAt(0, Qt::black);
            gradient.setColorAt(1, QColor(255, 120, 40));
            p.setPen(Pen(kDark, 1.5));
            p.setBrush(gradient);
            p.drawRect(QRectF(8, 16, 32, 16));
        };
    if (name == "Lamp")
        return [](QPainter& p) { Bulb(p, true); };
    // These channels share the drawing of a preset picture; the path only selects the glyph, as in
    // DrawPresets.
    const QHash<QString, QString> presets = {
        { "Iris", "Iris/Iris.png" },
        { "Zoom", "Zoom/Zoom.png" },
        { "Focus", "Focus/Focus.png" },
        { "Frost", "Frost/Frost.png" },
        { "Speed", "Speed/Speed.png" },
        { "Filter", "Filter/Filter.png" },
        { "Smoke", "Smoke/Smoke.png" },
    };
    if (presets.contains(name))
        return PresetGlyph("System/Presets/" + presets.value(name));
    if (name == "Prism")
        return [](QPainter& p) { Prism(p, QPointF(24, 26), 17); };
    // Any name not matched above ends here; of the names in DrawChannels that is only "Undef".
    return [](QPainter& p) { Dashed(p); };
}

void DrawChannels(const QString& embedded)
{
    // Each name is both the key for ChannelGlyph and the file name. A name added here without a
    // branch there still yields a picture, but the dashed one.
    const QStringList names = {
        "Undef",
        "Pan",
        "Tilt",
        "RollerX",
        "RollerY",
        "ColorWheel",
        "ColorWheelRot",
        "Dimmer",
        "GoboWheel",
        "GoboRot",
        "GoboIndex",
        "GoboShake",
        "GoboWheelRot",
        "Iris",
        "Zoom",
        "Shutter",
        "Focus",
        "Frost",
        "Speed",
        "Prism",
        "PrismRot",
        "PrismIndex",
        "Lamp",
        "Filter",
        "Smoke",
        "Red",
        "Green",
        "Blue",
        "Cyan",
        "Magenta",
        "Yellow",
        "White",
        "ColorDimmer",
        "Macro",
        "Control",
        "RGB",
        "CMY",
        "XY",
    };
    for (const QString& name : names)
        Save(Draw(96, true, ChannelGlyph(name)), embedded + "/Channels/" + name + ".png");
}

}

int main(int argc, char** argv)
{
    // The program name counts as the first argument, so both folders are required.
    if (argc != 3) {
        QTextStream(stderr) << "usage: bv_presetimages DATA_FOLDER EMBEDDED_FOLDER\n";
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QString embedded = QString::fromLocal8Bit(argv[2]);
    DrawPresets(data);
    DrawGobos(data);
    DrawIcons(embedded);
    DrawChannels(embedded);
    // The drawing functions ignore single failures and carry on, so a failed write shows up only
    // here: 1 for a picture not saved, against 2 for wrong arguments.
    return ImageKit::AllSaved() ? 0 : 1;
}
