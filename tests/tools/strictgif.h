#pragma once
// A strict reading of a GIF's image data for the writer's tests. Qt's reader stops once a
// frame has all its pixels, so it forgives a wrong code width at the very end; other readers
// do not. This one decodes every frame's codes to the end code and fails on anything left
// over, short or out of the table.

#include <QByteArray>
#include <QList>
#include <QString>

namespace StrictGif {

// Decodes one frame's LZW data (sub-blocks joined); empty error when it is exact.
inline QString Decode(
    const QByteArray& data, int minCodeSize, qsizetype pixels, QByteArray* indexes)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    qsizetype bit = 0;
    int width = minCodeSize + 1;
    auto read = [&](int& code) {
        if (bit + width > data.size() * 8)
            return false;
        code = 0;
        for (int k = 0; k < width; ++k, ++bit)
            code |= ((uchar(data[bit >> 3]) >> (bit & 7)) & 1) << k;
        return true;
    };
    QList<QByteArray> table;
    QByteArray previous;
    bool havePrevious = false;
    for (;;) {
        int code = 0;
        if (!read(code))
            return QStringLiteral("the data ends before the end code");
        if (code == clearCode) {
            table.clear();
            for (int i = 0; i < clearCode; ++i)
                table.append(QByteArray(1, char(i)));
            table.append(QByteArray()); // the clear and end codes
            table.append(QByteArray());
            width = minCodeSize + 1;
            havePrevious = false;
            continue;
        }
        if (code == endCode)
            break;
        if (table.isEmpty())
            return QStringLiteral("the data does not start with a clear code");
        QByteArray entry;
        if (code < table.size() && code != clearCode && code != endCode)
            entry = table[code];
        else if (code == table.size() && havePrevious)
            entry = previous + previous.left(1);
        else
            return QStringLiteral("code %1 is past the table (%2)").arg(code).arg(table.size());
        if (havePrevious && table.size() < 4096)
            table.append(previous + entry.left(1));
        if (table.size() >= (1 << width) && width < 12)
            ++width;
        indexes->append(entry);
        previous = entry;
        havePrevious = true;
    }
    if (indexes->size() != pixels)
        return QStringLiteral("%1 pixels decoded, %2 expected").arg(indexes->size()).arg(pixels);
    if (data.size() * 8 - bit >= 8)
        return QStringLiteral("%1 bits follow the end code").arg(data.size() * 8 - bit);
    return {};
}

// Every frame of the file as colour indexes; an error when any block or frame is not exact.
inline QString Frames(const QByteArray& file, QList<QByteArray>* frames)
{
    auto at = [&](qsizetype i) { return i < file.size() ? int(uchar(file[i])) : -1; };
    auto word = [&](qsizetype i) { return at(i) | at(i + 1) << 8; };
    if (!file.startsWith("GIF89a") || file.size() < 13)
        return QStringLiteral("no GIF89a header");
    qsizetype i = 13;
    if (at(10) & 0x80)
        i += 3 * (2 << (at(10) & 7));
    auto skipSubBlocks = [&](QByteArray* joined) {
        while (at(i) > 0) {
            if (joined)
                joined->append(file.mid(i + 1, at(i)));
            i += at(i) + 1;
        }
        if (at(i) != 0)
            return false;
        ++i;
        return true;
    };
    for (;;) {
        const int block = at(i);
        if (block == 0x3B)
            return i + 1 == file.size() ? QString() : QStringLiteral("bytes after the trailer");
        if (block == 0x21) {
            i += 2;
            if (!skipSubBlocks(nullptr))
                return QStringLiteral("an extension is cut short");
        } else if (block == 0x2C) {
            const qsizetype pixels = qsizetype(word(i + 5)) * word(i + 7);
            const int packed = at(i + 9);
            i += 10;
            if (packed & 0x80)
                i += 3 * (2 << (packed & 7));
            const int minCodeSize = at(i++);
            QByteArray data;
            if (minCodeSize < 2 || minCodeSize > 8 || !skipSubBlocks(&data))
                return QStringLiteral("frame %1 is cut short").arg(frames->size());
            QByteArray indexes;
            const QString error = Decode(data, minCodeSize, pixels, &indexes);
            if (!error.isEmpty())
                return QStringLiteral("frame %1: %2").arg(frames->size()).arg(error);
            frames->append(indexes);
        } else {
            return QStringLiteral("unknown block %1 at %2").arg(block).arg(i);
        }
    }
}

}
