/*
 * Turns animation descriptions into GIF files. Draw renders the frames, Frames reduces them all to
 * one shared palette of up to 256 colours, and Writer hands the indexed frames to a CGifWriter.
 * Encode and WriteAll both go through Writer, so the bytes and the saved files come from the same
 * steps; WriteAll first clears stale GIFs from the folders.
 */
#include "effectgifs.h"

#include "tools/gifwriter/gifpalette.h"
#include "tools/gifwriter/gifwriter.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace EffectGifs {

QList<CEffectGif> All()
{
    return Particles() + Spirals() + Others();
}

QList<QImage> Draw(const CEffectGif& gif)
{
    QList<QImage> frames;
    CEffectCanvas canvas(gif.size.width(), gif.size.height());
    for (int frame = 0; frame < gif.frames; ++frame) {
        canvas.Clear();
        // With 40 frames the last phase is 39/40 = 0.975; phase 1 would show the first frame again
        // and make the loop stall.
        gif.draw(canvas, double(frame) / gif.frames);
        frames.append(canvas.ToImage());
    }
    return frames;
}

QList<QImage> Frames(const CEffectGif& gif)
{
    const QList<QImage> drawn = Draw(gif);
    return GifPalette::MapAll(drawn, GifPalette::MedianCut(drawn, 256));
}

namespace {

    CGifWriter Writer(const CEffectGif& gif)
    {
        const QList<QImage> frames = Frames(gif);
        CGifWriter writer(gif.size);
        // front() needs a non-empty list, so an animation without frames gets no palette.
        if (!frames.isEmpty())
            writer.SetPalette(frames.front().colorTable());
        for (const QImage& frame : frames)
            writer.AddFrame(frame, gif.delayMs);
        return writer;
    }

}

QByteArray Encode(const CEffectGif& gif)
{
    return Writer(gif).Data();
}

bool WriteAll(const QString& systemFolder)
{
    const QDir effects(QDir(systemFolder).filePath(QStringLiteral("Effects")));
    const QList<CEffectGif> gifs = All();
    bool written = true;
    for (const QString folder : { "Particles", "Spirals", "Others" }) {
        if (!effects.mkpath(folder)) {
            QTextStream(stderr) << "cannot make " << effects.filePath(folder) << "\n";
            return false;
        }
        // An animation renamed or dropped must not stay behind from an earlier build.
        QStringList names;
        for (const CEffectGif& gif : gifs)
            if (gif.folder == folder)
                names << gif.name;
        const QDir dir(effects.filePath(folder));
        for (const QString& old : dir.entryList({ "*.gif" }, QDir::Files))
            if (!names.contains(old))
                QFile::remove(dir.filePath(old));
    }
    for (const CEffectGif& gif : gifs) {
        const QString path = effects.filePath(gif.folder + "/" + gif.name);
        if (!Writer(gif).Save(path)) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            // One failed file is reported and the rest are still tried, whereas a folder that
            // cannot be made ends the run above.
            written = false;
        }
    }
    return written;
}

}
