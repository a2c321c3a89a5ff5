// The stand-alone page's buttons and time-scale pictures. The buttons are round push buttons
// seen from above, as on the interface's front panel: grey while the picture is disabled,
// blue-grey normally and lit in the accent under a drag. The time scale's range window is a
// translucent blue band with grip handles, so that the ticks under it stay readable.

#include "tools/appimages/sapageimages.h"

#include "tools/imagekit/imagekit.h"

#include <QPainterPath>
#include <QRadialGradient>

namespace {

using ImageKit::Draw;
using ImageKit::kAccent;
using ImageKit::kDark;
using ImageKit::kFrame;
using ImageKit::kLight;
using ImageKit::kShade;
using ImageKit::Vertical;

// A 40 x 40 front-panel button: a square bezel with a round cap; the number is written over it.
QImage PanelButton(const QColor& cap, const QColor& bezel)
{
    return Draw(40, 40, [&](QPainter& p) {
        const QRectF frame(0.5, 0.5, 39, 39);
        p.setPen(QPen(bezel.darker(150), 1));
        p.setBrush(Vertical(frame, bezel.lighter(125), bezel));
        p.drawRoundedRect(frame, 5, 5);
        const QRectF round(5, 5, 30, 30);
        QRadialGradient face(QPointF(16, 14), 22);
        face.setColorAt(0, cap.lighter(160));
        face.setColorAt(1, cap);
        p.setPen(QPen(cap.darker(160), 1.2));
        p.setBrush(face);
        p.drawEllipse(round);
    });
}

void DrawButtons(const std::function<void(const QImage&, const QString&)>& save)
{
    save(PanelButton(QColor(185, 200, 230), kShade), "StandAlone/Button.png");
    save(PanelButton(QColor(205, 205, 205), QColor(225, 225, 225)), "StandAlone/ButtonDisable.png");
    save(PanelButton(kAccent.lighter(120), kShade), "StandAlone/ButtonSel.png");
}

// The range window's pieces, 15 pixels high: its two handles with grip lines and the
// stretched middle.
QImage Handle(bool left)
{
    return Draw(20, 15, [&](QPainter& p) {
        QPainterPath body;
        const QRectF r(left ? 0.5 : -6, 0.5, 25.5, 14);
        body.addRoundedRect(r, 5, 5);
        p.setPen(QPen(QColor(50, 80, 150), 1));
        p.setBrush(Vertical(r, QColor(120, 160, 230), QColor(60, 100, 180)));
        p.setClipRect(QRectF(0, 0, 20, 15));
        p.drawPath(body);
        p.setPen(QPen(QColor(230, 238, 255), 1));
        for (int i = 0; i < 3; ++i) {
            const double x = (left ? 6.5 : 7.5) + 3 * i;
            p.drawLine(QPointF(x, 4), QPointF(x, 11));
        }
    });
}

void DrawTimeScale(const std::function<void(const QImage&, const QString&)>& save)
{
    save(Draw(64, 16,
             [](QPainter& p) {
                 // Stretched over the whole scale: a plain groove for the range window.
                 p.fillRect(QRectF(0, 0, 64, 16), Vertical(QRectF(0, 0, 64, 16), kShade, kLight));
                 p.setPen(QPen(kFrame, 1));
                 p.drawLine(QPointF(0, 0.5), QPointF(64, 0.5));
             }),
        "TimeScale/Background.png");
    save(Handle(true), "TimeScale/CurLeft.png");
    save(Handle(false), "TimeScale/CurRight.png");
    save(Draw(8, 15,
             [](QPainter& p) {
                 const QRectF r(0, 0.5, 8, 14);
                 QColor top(120, 160, 230, 150);
                 QColor bottom(60, 100, 180, 150);
                 p.fillRect(r, Vertical(r, top, bottom));
                 p.setPen(QPen(QColor(50, 80, 150), 1));
                 p.drawLine(QPointF(0, 0.5), QPointF(8, 0.5));
                 p.drawLine(QPointF(0, 14.5), QPointF(8, 14.5));
             }),
        "TimeScale/CurCenter.png");
    // The cursor: a red pointer whose tip, 5 pixels from the left, marks the date.
    save(Draw(11, 22,
             [](QPainter& p) {
                 QPainterPath arrow;
                 arrow.moveTo(5.5, 0.5);
                 arrow.lineTo(10.5, 7);
                 arrow.lineTo(7.5, 7);
                 arrow.lineTo(7.5, 21.5);
                 arrow.lineTo(3.5, 21.5);
                 arrow.lineTo(3.5, 7);
                 arrow.lineTo(0.5, 7);
                 arrow.closeSubpath();
                 p.setPen(QPen(QColor(130, 20, 20), 1));
                 p.setBrush(
                     Vertical(QRectF(0, 0, 11, 22), QColor(255, 110, 90), QColor(200, 30, 30)));
                 p.drawPath(arrow);
             }),
        "TimeScale/Cursor.png");
}

// A 32 x 32 magnifier with a plus or a minus in its lens.
QImage Magnifier(bool plus)
{
    return Draw(32, 32, [&](QPainter& p) {
        p.setPen(QPen(kDark, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20, 20), QPointF(28, 28));
        const QRectF lens(3, 3, 20, 20);
        QRadialGradient glass(QPointF(10, 10), 16);
        glass.setColorAt(0, Qt::white);
        glass.setColorAt(1, QColor(180, 205, 240));
        p.setPen(QPen(kDark, 2.5));
        p.setBrush(glass);
        p.drawEllipse(lens);
        p.setPen(QPen(kAccent.darker(120), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 13), QPointF(18, 13));
        if (plus)
            p.drawLine(QPointF(13, 8), QPointF(13, 18));
    });
}

} // namespace

void DrawSaPageImages(const QString& folder)
{
    const auto save = [&](const QImage& image, const QString& name) {
        ImageKit::Save(image, folder + "/" + name);
    };
    DrawButtons(save);
    DrawTimeScale(save);
    save(Magnifier(true), "Icons/ZoomIn.png");
    save(Magnifier(false), "Icons/ZoomOut.png");
}
