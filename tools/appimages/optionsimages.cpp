// The options dialog's page icons: General (a panel of sliders), Live Board (a fixture over a
// lit stage), Device (a USB-DMX interface with its XLR socket) and Midi (a round MIDI socket
// over a few piano keys). Same style as the main window's icons.

#include "tools/appimages/optionsimages.h"

#include "tools/imagekit/imagekit.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

using ImageKit::kAccent;
using ImageKit::kDark;
using ImageKit::kFrame;
using ImageKit::kLight;
using ImageKit::kShade;
using ImageKit::Vertical;

const QColor kBlue(70, 120, 200);

// Leaves its pen and brush set, so callers choose their own before drawing on the plate. The
// corner radius is fixed at 5 whatever the size.
void Plate(QPainter& p, const QRectF& rect, const QColor& top, const QColor& bottom)
{
    p.setPen(QPen(kFrame.darker(120), 1));
    p.setBrush(Vertical(rect, top, bottom));
    p.drawRoundedRect(rect, 5, 5);
}

void DrawGeneral(QPainter& p)
{
    Plate(p, QRectF(6.5, 4.5, 51, 39), kLight, kShade);
    const double knobs[4] = { 0.3, 0.7, 0.45, 0.85 };
    for (int i = 0; i < 4; ++i) {
        const double x = 16 + i * 11;
        p.setPen(QPen(kDark, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, 11), QPointF(x, 37));
        // Converts a setting from 0 to 1 into a height on the track, which runs from y = 37 at the
        // bottom up to y = 11, a length of 26. For example, 0.3 gives 29.2 and 0.85 gives 14.9.
        const double y = 37 - knobs[i] * 26;
        const QRectF knob(x - 4, y - 2.5, 8, 5);
        p.setPen(QPen(kDark, 1));
        // The second slider alone is drawn in the accent colour.
        p.setBrush(Vertical(knob, i == 1 ? kAccent.lighter(120) : Qt::white,
            i == 1 ? kAccent : QColor(190, 190, 205)));
        p.drawRoundedRect(knob, 1.5, 1.5);
    }
}

void DrawLive(QPainter& p)
{
    Plate(p, QRectF(6.5, 2.5, 51, 43), QColor(60, 60, 80), QColor(20, 20, 30));
    // The cone is painted first so that the lamp head, which spans y = 7 to 15, later hides its
    // tip at y = 12.
    QPainterPath cone;
    cone.moveTo(32, 12);
    cone.lineTo(18, 40);
    cone.lineTo(46, 40);
    cone.closeSubpath();
    QLinearGradient beam(QPointF(32, 12), QPointF(32, 40));
    beam.setColorAt(0, QColor(255, 200, 110, 220));
    beam.setColorAt(1, QColor(255, 200, 110, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(beam);
    p.drawPath(cone);
    p.setBrush(QColor(255, 215, 150, 170));
    // The pool is centred on the cone's lower edge and is one pixel wider on each side (17 to 47
    // against 18 to 46), which softens the cone's hard corners.
    p.drawEllipse(QPointF(32, 40), 15, 3);
    p.setPen(QPen(QColor(180, 180, 195), 2));
    p.drawLine(QPointF(14, 7), QPointF(50, 7));
    p.setPen(QPen(kDark.darker(120), 1));
    p.setBrush(Vertical(QRectF(26, 7, 12, 8), QColor(110, 110, 125), QColor(50, 50, 60)));
    p.drawRoundedRect(QRectF(26, 7, 12, 8), 2, 2);
    QRadialGradient lens(QPointF(32, 13), 3.5);
    lens.setColorAt(0, Qt::white);
    lens.setColorAt(1, kAccent);
    p.setPen(Qt::NoPen);
    p.setBrush(lens);
    p.drawEllipse(QPointF(32, 13), 3, 3);
}

void DrawDevice(QPainter& p)
{
    const QRectF box(4.5, 12.5, 55, 24);
    p.setPen(QPen(kDark, 1.2));
    p.setBrush(Vertical(box, QColor(120, 125, 145), QColor(60, 62, 78)));
    p.drawRoundedRect(box, 4, 4);
    // The XLR socket: a ring with three pins.
    p.setPen(QPen(kFrame, 1));
    p.setBrush(QColor(35, 35, 45));
    p.drawEllipse(QPointF(17, 24.5), 7, 7);
    p.setBrush(kFrame);
    for (const QPointF& pin : { QPointF(14.5, 23), QPointF(19.5, 23), QPointF(17, 27.5) })
        p.drawEllipse(pin, 1.2, 1.2);
    // The USB cable and the status light.
    p.setPen(QPen(kDark, 3, Qt::SolidLine, Qt::RoundCap));
    // The cable starts just inside the box's right edge at 59.5, so no gap shows. Its round cap
    // reaches 64.5, past the 64-pixel picture, so the cable seems to run on out of view.
    p.drawLine(QPointF(59, 24.5), QPointF(63, 24.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 230, 90));
    p.drawEllipse(QPointF(50, 19), 2.2, 2.2);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(50, 30), 2.2, 2.2);
    p.setPen(QPen(kLight, 1.5));
    // Two plain strokes suggest a label on the case without using any text.
    p.drawLine(QPointF(29, 21), QPointF(42, 21));
    p.drawLine(QPointF(29, 28), QPointF(38, 28));
}

void DrawMidi(QPainter& p)
{
    // Piano keys along the bottom.
    const QRectF keys(6.5, 28.5, 51, 17);
    p.setPen(QPen(kDark, 1));
    p.setBrush(Qt::white);
    p.drawRect(keys);
    // Six dividers split the 51-pixel keyboard into seven white keys of about 7.3 pixels each.
    for (int i = 1; i < 7; ++i)
        p.drawLine(QPointF(6.5 + i * 51.0 / 7, 28.5), QPointF(6.5 + i * 51.0 / 7, 45.5));
    p.setBrush(kDark);
    // Black keys sit centred on the dividers. Divider 3 is left out, as a piano has no black key
    // between E and F, so the seven white keys read as an octave from C to B.
    for (const int i : { 1, 2, 4, 5, 6 })
        p.drawRect(QRectF(6.5 + i * 51.0 / 7 - 2.5, 28.5, 5, 10));
    // The five-pin round socket above.
    const QPointF c(32, 15);
    p.setPen(QPen(kFrame.darker(130), 1.2));
    p.setBrush(Vertical(QRectF(20, 3, 24, 24), QColor(170, 175, 195), QColor(100, 105, 125)));
    p.drawEllipse(c, 12, 12);
    p.setBrush(QColor(35, 35, 45));
    p.drawEllipse(c, 8.5, 8.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue.lighter(160));
    for (int i = 0; i < 5; ++i) {
        // The angle runs from 180 to 360 degrees in steps of 45. As y grows downwards, this is the
        // upper half of the socket: i = 0 is the left pin at (26.5, 15) and i = 2 the top one at
        // (32, 9.5).
        const double angle = M_PI * (1.0 + i / 4.0);
        p.drawEllipse(c + QPointF(std::cos(angle), std::sin(angle)) * 5.5, 1.2, 1.2);
    }
    p.setBrush(kAccent);
    // The accent key mark sits at the bottom of the socket's face, opposite the arc of pins.
    p.drawRect(QRectF(30.5, 20, 3, 3));
}

}

void DrawOptionsIcons(const QString& folder)
{
    // Each row pairs a file name with its painter, so a new page icon needs only a function and a
    // row here. The name becomes part of the path, such as "Options/Midi.png", and renaming a row
    // therefore renames the picture.
    const struct
    {
        const char* name;
        void (*draw)(QPainter&);
    } icons[] = { { "General", DrawGeneral }, { "Live", DrawLive }, { "Device", DrawDevice },
        { "Midi", DrawMidi } };
    for (const auto& icon : icons) {
        ImageKit::Save(ImageKit::Draw(64, 48, icon.draw),
            folder + QStringLiteral("/Options/%1.png").arg(icon.name));
    }
}
