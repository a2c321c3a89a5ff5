#pragma once
// A GIF89a writer: Qt reads GIF files but cannot write them, and the shipped effect animations
// and the test files are made here. Frames are full pictures of the screen size, each with its
// delay; their colours come from the global colour table or from a local table of their own.
//
//   CGifWriter writer(QSize(48, 48));
//   writer.SetPalette(palette);              // optional global colour table
//   writer.AddFrame(indexedImage, 60);       // a frame shown for 60 ms
//   writer.Save(path);

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QVector>

class CGifWriter
{
public:
    explicit CGifWriter(QSize size);

    // The global colour table, at most 256 colours; frames whose colours all come from it
    // are written without a table of their own. Set it before the first frame.
    bool SetPalette(const QVector<QRgb>& palette);
    // How often a player repeats the animation: 0 for ever (the default), n for n more
    // times; a negative count writes no looping extension (the file plays once).
    void SetLoopCount(int count);

    // Appends a frame of the screen size shown for `delayMs` (rounded to hundredths of a
    // second). An 8-bit indexed picture is written with its own colour table, or with the
    // global one when the tables are equal; any other picture is mapped to the nearest
    // colours of the global table, or, with none, to a local table of its own colours
    // (its 256 most used ones when it has more). False when the frame cannot be written.
    bool AddFrame(const QImage& image, int delayMs);

    int FrameCount() const { return m_frames; }
    // The whole file: header, tables, looping extension, every frame and the trailer.
    QByteArray Data() const;
    // Writes Data() through a temporary file; false and nothing replaced when it fails.
    bool Save(const QString& path) const;
    QString ErrorString() const { return m_error; }

private:
    void WriteFrame(const QImage& indexed, const QVector<QRgb>* localTable, int delayMs);

    QSize m_size;
    QVector<QRgb> m_palette;
    int m_loopCount = 0;
    int m_frames = 0;
    QByteArray m_body; // the frames, after the header and before the trailer
    mutable QString m_error; // the last failure, Save() included
};

namespace GifLzw {
// The LZW-compressed image data of a GIF frame for `codeSize`-bit pixel indexes (2..8;
// higher bits of an index are dropped), as the data sub-blocks that follow the minimum code
// size byte, without the block terminator.
QByteArray Encode(const uchar* pixels, qsizetype count, int codeSize);
}
