#include "effects/jpegframe.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QPoint>

#include <algorithm>
#include <cstring>

namespace JpegFrame {

namespace {

    // The JPEG markers of a file, read as the decoder reads them: stray bytes and fill bytes
    // before a marker are passed over, every length is checked against what the file holds,
    // and a scan's data runs to the next marker that is no restart marker. Read in blocks: the
    // whole file is looked at.
    class CScanner
    {
    public:
        explicit CScanner(QIODevice& file)
            : m_file(file)
        {
        }

        bool Start() { return Byte() == 0xFF && Byte() == 0xD8; }
        // The next marker's code; -1 at the end of the file.
        int NextMarker()
        {
            for (;;) {
                int byte = 0;
                do {
                    byte = Byte();
                } while (byte >= 0 && byte != 0xFF);
                do {
                    byte = Byte();
                } while (byte == 0xFF);
                if (byte != 0) // 0xFF 0x00 is a data byte, not a marker
                    return byte;
            }
        }
        // A segment's payload: up to `count` of its bytes; false when its length is broken
        // or the file ends inside it. The rest of the payload is passed over.
        bool Payload(int count, QByteArray& bytes)
        {
            const int high = Byte();
            const int low = Byte();
            if (high < 0 || low < 0) // the file ends inside the length
                return false;
            const int size = (high << 8 | low) - 2;
            if (size < 0)
                return false;
            bytes.resize(std::min(size, count));
            for (char& byte : bytes) {
                const int read = Byte();
                if (read < 0)
                    return false;
                byte = char(read);
            }
            return Skip(size - bytes.size());
        }
        // A scan's data, up to the marker after it: that marker's code, -1 at the end.
        int SkipScanData()
        {
            for (;;) {
                if (m_at == m_buffer.size() && !Fill())
                    return -1;
                const char* from = m_buffer.constData() + m_at;
                const void* mark = std::memchr(from, 0xFF, size_t(m_buffer.size() - m_at));
                if (!mark) {
                    m_at = int(m_buffer.size());
                    continue;
                }
                m_at += int(static_cast<const char*>(mark) - from) + 1;
                int byte = 0;
                do {
                    byte = Byte();
                } while (byte == 0xFF);
                if (byte < 0)
                    return -1;
                const bool restart = byte >= 0xD0 && byte <= 0xD7;
                if (byte != 0 && !restart)
                    return byte;
            }
        }

    private:
        int Byte()
        {
            if (m_at == m_buffer.size() && !Fill())
                return -1;
            return quint8(m_buffer[m_at++]);
        }
        bool Skip(qint64 count)
        {
            while (count > 0) {
                if (m_at == m_buffer.size() && !Fill())
                    return false;
                const qint64 taken = std::min<qint64>(count, m_buffer.size() - m_at);
                m_at += int(taken);
                count -= taken;
            }
            return true;
        }
        bool Fill()
        {
            m_buffer.resize(BlockBytes);
            const qint64 read = m_file.read(m_buffer.data(), BlockBytes);
            m_buffer.resize(int(std::max<qint64>(read, 0)));
            m_at = 0;
            return !m_buffer.isEmpty();
        }

        static constexpr int BlockBytes = 1 << 16;
        QIODevice& m_file;
        QByteArray m_buffer; // read and not yet looked at from m_at
        int m_at = 0;
    };

    // A JPEG frame as its SOF segment declares it: the picture's size, and each component's
    // number and sampling, horizontal and vertical.
    struct CFrame
    {
        QSize size;
        QList<int> ids;
        QList<QPoint> sampling;
        bool progressive = false;
    };

    constexpr int MaxComponents = 10; // the decoder refuses more
    constexpr int MaxScanComponents = 4;

    bool IsFrameMarker(int marker)
    {
        return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC;
    }

    bool IsKeptMarker(int marker)
    {
        return marker == 0xFE || marker == 0xE1 || marker == 0xE2;
    }

    // Markers without a payload: restart markers out of a scan, and TEM.
    bool IsBareMarker(int marker)
    {
        return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
    }

    // False for a frame the decoder refuses.
    bool ReadFrame(const QByteArray& sof, int marker, CFrame& frame)
    {
        if (sof.size() < 6)
            return false;
        const int components = quint8(sof[5]);
        if (components < 1 || components > MaxComponents || sof.size() < 6 + 3 * components)
            return false;
        frame.size
            = QSize(quint8(sof[3]) << 8 | quint8(sof[4]), quint8(sof[1]) << 8 | quint8(sof[2]));
        for (int c = 0; c < components; ++c) {
            const int factors = quint8(sof[6 + 3 * c + 1]);
            const QPoint sampling(factors >> 4, factors & 0x0F);
            if (sampling.x() < 1 || sampling.x() > 4 || sampling.y() < 1 || sampling.y() > 4)
                return false;
            frame.ids << quint8(sof[6 + 3 * c]);
            frame.sampling << sampling;
        }
        frame.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        return frame.size.width() > 0 && frame.size.height() > 0;
    }

    qint64 RoundUp(qint64 value, qint64 step)
    {
        return (value + step - 1) / step * step;
    }

    // The 8 x 8 blocks of one component of the whole picture, at its sampling, in whole units
    // of its sampling factors.
    qint64 Blocks(const CFrame& frame, int component)
    {
        int widest = 1;
        int tallest = 1;
        for (const QPoint& sampling : frame.sampling) {
            widest = std::max(widest, sampling.x());
            tallest = std::max(tallest, sampling.y());
        }
        const QPoint sampling = frame.sampling[component];
        const qint64 across
            = (qint64(frame.size.width()) * sampling.x() + 8 * widest - 1) / (8 * widest);
        const qint64 down
            = (qint64(frame.size.height()) * sampling.y() + 8 * tallest - 1) / (8 * tallest);
        return RoundUp(across, sampling.x()) * RoundUp(down, sampling.y());
    }

    // The coefficients of the whole picture: 64 of 2 bytes a block.
    qint64 CoefficientBytes(const CFrame& frame)
    {
        qint64 bytes = 0;
        for (int c = 0; c < frame.sampling.size(); ++c)
            bytes += Blocks(frame, c) * 64 * 2;
        return bytes;
    }

    // The blocks a scan passes over: those of each colour its header names; -1 for a header
    // the decoder refuses.
    qint64 ScanBlocks(const CFrame& frame, const QByteArray& sos)
    {
        const int components = sos.isEmpty() ? 0 : quint8(sos[0]);
        if (components < 1 || components > MaxScanComponents || sos.size() < 1 + 2 * components)
            return -1;
        qint64 blocks = 0;
        for (int c = 0; c < components; ++c) {
            const qsizetype index = frame.ids.indexOf(quint8(sos[1 + 2 * c]));
            if (index < 0)
                return -1;
            blocks += Blocks(frame, int(index));
        }
        return blocks;
    }

}

CCost Scan(QIODevice& file, qint64 bound)
{
    CCost cost;
    CScanner scan(file);
    if (!scan.Start())
        return cost;
    CFrame frame;
    bool scanned = false; // the first scan was seen
    bool whole = false; // the first scan carries part of the picture only
    qint64 segments = 0;
    qint64 kept = 0;
    qint64 scanBlocks = 0;
    QByteArray bytes;
    int marker = scan.NextMarker();
    // The end, a second start, or a marker the decoder refuses ends the decoding there.
    while (marker >= 0 && marker != 0xD9 && marker != 0xD8) {
        if (IsBareMarker(marker)) {
            marker = scan.NextMarker();
            continue;
        }
        ++segments;
        kept += IsKeptMarker(marker) ? 1 : 0;
        cost.workPixels = scanBlocks + segments * SegmentPixels + kept * kept / 4;
        if (cost.workPixels > bound || !scan.Payload(6 + 3 * MaxComponents, bytes))
            break;
        if (IsFrameMarker(marker)) {
            if (cost.framed || !ReadFrame(bytes, marker, frame))
                break;
            cost.framed = true;
        } else if (marker == 0xDA) {
            const qint64 blocks = cost.framed ? ScanBlocks(frame, bytes) : -1;
            if (blocks < 0)
                break;
            if (!scanned)
                whole = quint8(bytes[0]) < frame.sampling.size();
            scanned = true;
            scanBlocks += blocks;
            cost.workPixels = scanBlocks + segments * SegmentPixels + kept * kept / 4;
            marker = scan.SkipScanData();
            continue;
        }
        marker = scan.NextMarker();
    }
    if (cost.framed) {
        cost.size = frame.size;
        if (frame.progressive || !scanned || whole)
            cost.coefficientBytes = CoefficientBytes(frame);
    }
    return cost;
}

}
