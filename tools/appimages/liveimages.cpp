// The live board's pictures: the backgrounds of its scene and program buttons, the marks of
// their lower line and of the stand-alone triggers, the tool bar's blackout, beam, next and pause
// icons, and the window buttons of its top row. The button backgrounds stay light, as the names
// are written on them in black.

#include "tools/appimages/liveimages.h"

#include "tools/imagekit/imagekit.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

using ImageKit::Draw;
using ImageKit::kAccent;
using ImageKit::kDark;
using ImageKit::kFrame;
using ImageKit::kLight;
using ImageKit::Vertical;

QString g_folder;

void Save(const QImage& image, const QString& name)
{
    ImageKit::Save(image, g_folder + "/" + name);
}

// A 160 x 80 button: a rounded plate with a light top half and a band of the item's colour
// along the bottom, where the fade and loop marks sit.
QImage ButtonPlate(const QColor& tint, bool lit)
{
    return Draw(160, 80, [&](QPainter& p) {
        const QRectF plate(0.5, 0.5, 159, 79);
        p.setPen(QPen(lit ? kAccent.darker(130) : tint.darker(160), lit ? 2 : 1));
        p.setBrush(Vertical(plate, Qt::white, tint.lighter(lit ? 115 : 125)));
        p.drawRoundedRect(
            plate.adjusted(lit ? 0.5 : 0, lit ? 0.5 : 0, lit ? -0.5 : 0, lit ? -0.5 : 0), 8, 8);
        const QRectF band(3, 55, 154, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(Vertical(band, tint.lighter(110), tint));
        p.drawRoundedRect(band, 6, 6);
        // A sheen over the top half.
        p.setBrush(QColor(255, 255, 255, lit ? 90 : 70));
        p.drawRoundedRect(QRectF(4, 3, 152, 24), 6, 6);
    });
}

void DrawButtons()
{
    Save(ButtonPlate(QColor(150, 180, 235), false), "Live/SceneButton.png");
    Save(ButtonPlate(QColor(150, 215, 150), false), "Live/ProgramButton.png");
    Save(ButtonPlate(QColor(250, 170, 120), true), "Live/SelButton.png");
}

// The small marks of the lower line, 16 x 16, dark on transparent.
void DrawLineMarks()
{
    Save(Draw(16, 16,
             [](QPainter& p) {
                 // A ramp rising to a plateau: the fade-in.
                 QPainterPath ramp;
                 ramp.moveTo(1.5, 13.5);
                 ramp.lineTo(8.5, 3.5);
                 ramp.lineTo(14.5, 3.5);
                 ramp.lineTo(14.5, 13.5);
                 ramp.closeSubpath();
                 p.setPen(QPen(kDark, 1.2));
                 p.setBrush(Vertical(QRectF(1, 3, 14, 11), QColor(255, 220, 120), kAccent));
                 p.drawPath(ramp);
             }),
        "Live/FadeLive.png");
    Save(Draw(16, 16,
             [](QPainter& p) {
                 p.setPen(QPen(kDark, 1.8, Qt::SolidLine, Qt::RoundCap));
                 p.setBrush(Qt::NoBrush);
                 p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 290 * 16);
                 p.setPen(Qt::NoPen);
                 p.setBrush(kDark);
                 p.drawPolygon(
                     QPolygonF({ QPointF(8.5, 0.5), QPointF(13, 3.5), QPointF(8.5, 6.5) }));
             }),
        "Live/LoopLive.png");
    Save(Draw(16, 16,
             [](QPainter& p) {
                 p.setPen(QPen(kDark, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                 p.setBrush(Qt::NoBrush);
                 QPainterPath hop;
                 hop.moveTo(2, 13);
                 hop.cubicTo(3, 3, 11, 3, 12, 10);
                 p.drawPath(hop);
                 p.setPen(Qt::NoPen);
                 p.setBrush(kDark);
                 p.drawPolygon(QPolygonF({ QPointF(9, 9), QPointF(15, 9), QPointF(12, 14.5) }));
             }),
        "Live/JumpLive.png");
}

// The stand-alone trigger marks, 16 x 16: a contact, a remote and a push button.
void DrawTriggerMarks()
{
    Save(Draw(16, 16,
             [](QPainter& p) {
                 p.setPen(QPen(kDark, 1.5, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(QPointF(1, 11), QPointF(5, 11));
                 p.drawLine(QPointF(5, 11), QPointF(11, 6));
                 p.drawLine(QPointF(11, 11), QPointF(15, 11));
                 p.setBrush(kLight);
                 p.drawEllipse(QPointF(5, 11), 1.5, 1.5);
                 p.drawEllipse(QPointF(11, 11), 1.5, 1.5);
             }),
        "StandAlone/ContactLive.png");
    Save(Draw(16, 16,
             [](QPainter& p) {
                 p.setPen(QPen(kDark, 1));
                 p.setBrush(Vertical(QRectF(4, 3, 8, 12), QColor(110, 110, 125), kDark));
                 p.drawRoundedRect(QRectF(4.5, 4.5, 7, 11), 2, 2);
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(230, 60, 60));
                 p.drawEllipse(QPointF(8, 7), 1.3, 1.3);
                 p.setBrush(kLight);
                 for (const QPointF& key :
                     { QPointF(6.5, 10.5), QPointF(9.5, 10.5), QPointF(6.5, 13), QPointF(9.5, 13) })
                     p.drawEllipse(key, 0.8, 0.8);
                 p.setPen(QPen(kAccent, 1, Qt::SolidLine, Qt::RoundCap));
                 p.setBrush(Qt::NoBrush);
                 p.drawArc(QRectF(5, 0.5, 6, 4), 30 * 16, 120 * 16);
             }),
        "StandAlone/RemoteLive.png");
    Save(Draw(16, 16,
             [](QPainter& p) {
                 p.setPen(QPen(kDark, 1));
                 p.setBrush(
                     Vertical(QRectF(1, 8, 14, 6), QColor(150, 150, 165), QColor(90, 90, 105)));
                 p.drawRoundedRect(QRectF(1.5, 8.5, 13, 6), 1.5, 1.5);
                 p.setBrush(
                     Vertical(QRectF(4, 3, 8, 7), QColor(255, 140, 110), QColor(200, 50, 40)));
                 p.drawRoundedRect(QRectF(4.5, 3.5, 7, 6), 2, 2);
             }),
        "StandAlone/SmallButtonLive.png");
}

// A 48 x 48 tool bar icon: a round plate, lit in the accent when selected, with a glyph.
QImage ToolIcon(bool selected, const std::function<void(QPainter&)>& glyph)
{
    return Draw(48, 48, [&](QPainter& p) {
        const QRectF plate(2.5, 2.5, 43, 43);
        p.setPen(QPen(selected ? kAccent.darker(140) : kFrame.darker(110), 1.5));
        p.setBrush(selected ? Vertical(plate, kAccent.lighter(150), kAccent)
                            : Vertical(plate, QColor(110, 112, 130), QColor(40, 40, 52)));
        p.drawEllipse(plate);
        glyph(p);
    });
}

void Lamp(QPainter& p, bool lit)
{
    // A lamp head throwing a beam downwards, with the beam drawn only when lit.
    if (lit) {
        QPainterPath cone;
        cone.moveTo(20, 22);
        cone.lineTo(12, 40);
        cone.lineTo(36, 40);
        cone.lineTo(28, 22);
        cone.closeSubpath();
        QLinearGradient fade(QPointF(24, 22), QPointF(24, 40));
        fade.setColorAt(0, QColor(255, 250, 210, 240));
        fade.setColorAt(1, QColor(255, 240, 160, 60));
        p.setPen(Qt::NoPen);
        p.setBrush(fade);
        p.drawPath(cone);
    }
    p.setPen(QPen(QColor(30, 30, 40), 1));
    p.setBrush(Vertical(QRectF(16, 9, 16, 14), QColor(200, 200, 215), QColor(120, 120, 135)));
    p.drawRoundedRect(QRectF(16, 9, 16, 13), 3, 3);
    QRadialGradient lens(QPointF(24, 22), 6);
    lens.setColorAt(0, lit ? Qt::white : QColor(90, 90, 100));
    lens.setColorAt(1, lit ? QColor(255, 220, 120) : QColor(40, 40, 50));
    p.setBrush(lens);
    p.drawEllipse(QPointF(24, 22), 5, 3);
}

void DrawToolIcons()
{
    const auto blackout = [](bool selected) {
        return ToolIcon(selected, [selected](QPainter& p) {
            Lamp(p, false);
            // A bar across: the output goes dark.
            p.setPen(
                QPen(selected ? Qt::white : QColor(230, 70, 60), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(12, 36), QPointF(36, 12));
        });
    };
    Save(blackout(false), "Live/BlackOut.png");
    Save(blackout(true), "Live/BlackOutSel.png");
    const auto beamOn
        = [](bool selected) { return ToolIcon(selected, [](QPainter& p) { Lamp(p, true); }); };
    Save(beamOn(false), "Live/BeamOn.png");
    Save(beamOn(true), "Live/BeamOnSel.png");
    Save(ToolIcon(false,
             [](QPainter& p) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(QColor(120, 220, 130));
                 p.drawPolygon(QPolygonF({ QPointF(15, 14), QPointF(28, 24), QPointF(15, 34) }));
                 p.drawRoundedRect(QRectF(29, 14, 5, 20), 1.5, 1.5);
             }),
        "Live/Next.png");
    const auto pause = [](bool selected) {
        return ToolIcon(selected, [selected](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(selected ? Qt::white : QColor(255, 200, 90));
            p.drawRoundedRect(QRectF(15, 14, 6, 20), 1.5, 1.5);
            p.drawRoundedRect(QRectF(27, 14, 6, 20), 1.5, 1.5);
        });
    };
    Save(pause(false), "Live/Pause.png");
    Save(pause(true), "Live/PauseSel.png");
}

// The window buttons of the board's top row and the panels' default button, 24 x 24.
QImage WindowIcon(const std::function<void(QPainter&)>& glyph)
{
    return Draw(24, 24, [&](QPainter& p) {
        p.setPen(QPen(kFrame, 1));
        p.setBrush(Vertical(QRectF(1, 1, 22, 22), kLight, ImageKit::kShade));
        p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
        p.setPen(QPen(kDark, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        glyph(p);
    });
}

void DrawWindowIcons()
{
    Save(WindowIcon([](QPainter& p) { p.drawLine(QPointF(7, 16), QPointF(17, 16)); }),
        "Icons/Minimize.png");
    Save(WindowIcon([](QPainter& p) {
        p.drawRect(QRectF(6, 6, 12, 12));
        p.drawLine(QPointF(6, 7), QPointF(18, 7));
    }),
        "Icons/Maximize.png");
    Save(WindowIcon([](QPainter& p) {
        p.setPen(QPen(kDark, 1.5));
        p.drawRect(QRectF(9, 5, 10, 9));
        p.setBrush(kLight);
        p.drawRect(QRectF(5, 10, 10, 9));
    }),
        "Icons/Restore.png");
    Save(WindowIcon([](QPainter& p) {
        // A circular arrow back to a centre mark: back to the normal value.
        p.setPen(QPen(kDark, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(5, 5, 14, 14), 100 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kDark);
        p.drawPolygon(QPolygonF({ QPointF(7.5, 2.5), QPointF(12.5, 5), QPointF(8, 8.5) }));
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(12, 12), 2.2, 2.2);
    }),
        "Icons/Default.png");
}

}

void DrawLiveImages(const QString& folder)
{
    g_folder = folder;
    DrawButtons();
    DrawLineMarks();
    DrawTriggerMarks();
    DrawToolIcons();
    DrawWindowIcons();
}
