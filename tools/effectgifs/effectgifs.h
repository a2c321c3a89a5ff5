#pragma once
// The animated GIFs shipped for the GIF effect, in System/Effects/Particles, Spirals and
// Others: bright shapes on black that still read when scaled down to a small LED matrix.
// Each one is drawn as a function of its phase in the loop (0 at the first frame, 1 back
// at it), so it loops without a seam and the same bytes come out of every build.

#include "effectcanvas.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>

struct CEffectGif
{
    QString folder; // "Particles", "Spirals" or "Others"
    QString name; // the file name, with ".gif"
    int frames;
    int delayMs;
    // Draws the frame at `phase` (0 <= phase < 1) on a cleared canvas.
    std::function<void(CEffectCanvas&, double phase)> draw;
    QSize size = QSize(48, 48);
};

namespace EffectGifs {

// Every shipped animation, folder by folder.
QList<CEffectGif> All();
QList<CEffectGif> Particles();
QList<CEffectGif> Spirals();
QList<CEffectGif> Others();

// The frames of an animation as drawn, before their colours are reduced.
QList<QImage> Draw(const CEffectGif& gif);
// The frames as written: indexed on the animation's one colour table (at most 256 colours).
QList<QImage> Frames(const CEffectGif& gif);
// The GIF file: the frames on a global table, their delay, looping for ever.
QByteArray Encode(const CEffectGif& gif);
// Writes every animation under `systemFolder`/Effects/<folder>/; false when one failed.
bool WriteAll(const QString& systemFolder);

}
