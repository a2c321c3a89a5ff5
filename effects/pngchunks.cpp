#include "effects/pngchunks.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace PngChunks {

namespace {

    constexpr int BlockBytes = 1 << 16;
    // The decoder refuses a chunk longer than this, and a picture wider or taller than
    // MaxSide.
    constexpr qint64 MaxChunkBytes = 0x7FFFFFFF;
    constexpr quint32 MaxSide = 1000000;

    // The bytes a compressed stream inflates to, counted as they come and let go: once more
    // than `most` came, no more is inflated.
    class CInflated
    {
    public:
        explicit CInflated(qint64 most)
            : m_most(most)
        {
            m_open = inflateInit(&m_stream) == Z_OK;
            m_ended = !m_open;
        }
        ~CInflated()
        {
            if (m_open)
                inflateEnd(&m_stream);
        }
        CInflated(const CInflated&) = delete;
        CInflated& operator=(const CInflated&) = delete;

        // Inflates the next bytes of the stream, until it ends, breaks or passes `most`.
        void Feed(const char* bytes, int count)
        {
            if (m_ended)
                return;
            QByteArray& out = m_out;
            if (out.isEmpty())
                out.resize(BlockBytes);
            m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
            m_stream.avail_in = uInt(count);
            do {
                m_stream.next_out = reinterpret_cast<Bytef*>(out.data());
                m_stream.avail_out = uInt(out.size());
                const int result = inflate(&m_stream, Z_NO_FLUSH);
                if (result == Z_BUF_ERROR) // wants more of the stream
                    break;
                m_ended = result != Z_OK || Bytes() > m_most;
            } while (!m_ended && (m_stream.avail_in > 0 || m_stream.avail_out == 0));
        }
        qint64 Bytes() const { return qint64(m_stream.total_out); }

    private:
        z_stream m_stream {};
        QByteArray m_out; // what is inflated, let go at once
        qint64 m_most;
        bool m_open = false;
        bool m_ended = false;
    };

    // The fields before a chunk's compressed part: text that ends at a zero byte, one byte, or
    // the byte that says whether the rest is compressed.
    enum Field { Text, Byte, Flag };

    // The fields before the compressed part of a chunk whose data the reader keeps; none for
    // one it keeps as it is (tEXt); null for a chunk whose size the picture tells, or which it
    // passes over.
    const QList<Field>* Kept(const QByteArray& type)
    {
        static const QList<Field> plain;
        static const QList<Field> compressed = { Text, Byte };
        static const QList<Field> international = { Text, Flag, Byte, Text, Text };
        if (type == "tEXt")
            return &plain;
        if (type == "zTXt" || type == "iCCP")
            return &compressed;
        if (type == "iTXt")
            return &international;
        return nullptr;
    }

    // The bytes the compressed part of a kept chunk's data of `length` bytes inflates to, the
    // data read to its end, no more than `most` inflated; -1 when the file ends inside it.
    qint64 InflatedBytes(QIODevice& file, qint64 length, const QList<Field>& fields, qint64 most)
    {
        QByteArray block(int(std::min<qint64>(length, BlockBytes)), Qt::Uninitialized);
        CInflated inflated(most);
        auto field = fields.begin();
        bool compressed = true;
        for (qint64 left = length; left > 0;) {
            const int count = int(std::min<qint64>(left, BlockBytes));
            if (file.read(block.data(), count) != count)
                return -1;
            left -= count;
            const char* at = block.constData();
            const char* const end = at + count;
            for (; at < end && field != fields.end(); ++field) {
                if (*field == Text) {
                    const void* zero = std::memchr(at, 0, size_t(end - at));
                    if (!zero) {
                        at = end;
                        break;
                    }
                    at = static_cast<const char*>(zero) + 1;
                    continue;
                }
                compressed = compressed && (*field != Flag || *at != 0);
                ++at;
            }
            if (field == fields.end() && compressed && at < end)
                inflated.Feed(at, int(end - at));
        }
        return inflated.Bytes();
    }

    // Passes over the next bytes; a file that can seek does so without reading them.
    bool Skip(QIODevice& file, qint64 count)
    {
        return file.isSequential() ? file.skip(count) == count : file.seek(file.pos() + count);
    }

    // The picture the header declares, and the work of decoding it beside making it at 8 bits
    // a channel in one pass: a pixel of 16 bits a channel costs about three, and the passes of
    // an interlaced picture put every pixel in place once more. False for a header the decoder
    // refuses.
    bool ReadHeader(const QByteArray& header, QSize& size, qint64& workPixels)
    {
        const quint32 width = qFromBigEndian<quint32>(header.constData());
        const quint32 height = qFromBigEndian<quint32>(header.constData() + 4);
        const int depth = quint8(header[8]);
        const int interlace = quint8(header[12]);
        if (width < 1 || width > MaxSide || height < 1 || height > MaxSide || interlace > 1)
            return false;
        size = QSize(int(width), int(height));
        workPixels = qint64(width) * height * ((depth == 16 ? 2 : 0) + interlace);
        return true;
    }

}

CCost Walk(QIODevice& file, qint64 bound)
{
    CCost cost;
    if (file.read(8) != QByteArray("\x89PNG\r\n\x1A\n", 8))
        return cost;
    qint64 pictureWork = 0;
    const qint64 fileBytes = file.size(); // asked once: the file's size may take a system call
    for (;;) {
        const QByteArray head = file.read(8);
        if (head.size() != 8)
            break;
        const qint64 length = qFromBigEndian<quint32>(head.constData());
        const QByteArray type = head.mid(4);
        // The reader makes up the end chunk's check where the file lacks it.
        if (type == "IEND") {
            cost.whole = true;
            break;
        }
        // The data and the check that follows it must be in the file: the reader takes a
        // chunk's length for the bytes to hold before it reads them.
        if (length > MaxChunkBytes || length + 4 > fileBytes - file.pos())
            break;
        qint64 read = 0;
        if (type == "IHDR" && !cost.headed) {
            if (length != 13)
                break;
            const QByteArray header = file.read(13);
            read = header.size();
            if (read != 13 || !ReadHeader(header, cost.size, pictureWork))
                break;
            cost.headed = true;
        } else if (type == "IDAT" && !cost.headed) {
            break;
        } else if (const QList<Field>* fields = Kept(type)) {
            qint64 inflated = 0;
            if (!fields->isEmpty()) {
                const qint64 most = (bound - cost.workPixels) / TextBytePixels + 1;
                inflated = InflatedBytes(file, length, *fields, most);
                if (inflated < 0)
                    break;
                read = length;
            }
            cost.textBytes += length + inflated;
        }
        cost.workPixels = pictureWork + cost.textBytes * TextBytePixels;
        if (cost.workPixels > bound || !Skip(file, length - read + 4))
            break;
    }
    return cost;
}

}
