#include "effects/jpegframe.h"

#include <QFile>
#include <QList>
#include <QPoint>
#include <QSize>

#include <algorithm>

namespace JpegFrame {

namespace {

    // The JPEG markers up to the first scan, read as the decoder reads them: stray bytes and
    // fill bytes before a marker are passed over, and every length is checked against what
    // the file holds.
    class CScanner
    {
    public:
        explicit CScanner(QIODevice& file)
            : m_file(file)
        {
        }

        bool Start()
        {
            const QByteArray soi = m_file.read(2);
            return soi.size() == 2 && quint8(soi[0]) == 0xFF && quint8(soi[1]) == 0xD8;
        }
        // The next marker's code; -1 at the end of the file.
        int NextMarker()
        {
            char byte = 0;
            for (;;) {
                do {
                    if (!m_file.getChar(&byte))
                        return -1;
                } while (quint8(byte) != 0xFF);
                do {
                    if (!m_file.getChar(&byte))
                        return -1;
                } while (quint8(byte) == 0xFF);
                if (byte != 0) // 0xFF 0x00 is a data byte, not a marker
                    return quint8(byte);
            }
        }
        // A segment's payload: up to `count` of its bytes; false when its length is broken
        // or the file ends inside it. The rest of the payload is passed over.
        bool Payload(int count, QByteArray& bytes)
        {
            const QByteArray length = m_file.read(2);
            if (length.size() != 2)
                return false;
            const int size = (quint8(length[0]) << 8 | quint8(length[1])) - 2;
            if (size < 0)
                return false;
            bytes = m_file.read(std::min(size, count));
            const qint64 rest = size - bytes.size();
            return bytes.size() == std::min(size, count) && m_file.skip(rest) == rest;
        }

    private:
        QIODevice& m_file;
    };

    // A JPEG frame as its SOF segment declares it: the picture's size, and each component's
    // sampling, horizontal and vertical.
    struct CFrame
    {
        QSize size;
        QList<QPoint> sampling;
        bool progressive = false;
    };

    constexpr int MaxComponents = 10; // the decoder refuses more
    constexpr int MaxSegments = 1 << 16; // before the first scan

    bool IsFrameMarker(int marker)
    {
        return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC;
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
            frame.sampling << sampling;
        }
        frame.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        return frame.size.width() > 0 && frame.size.height() > 0;
    }

    qint64 RoundUp(qint64 value, qint64 step)
    {
        return (value + step - 1) / step * step;
    }

    // The coefficients of the whole picture: each component's 8 x 8 blocks at its sampling,
    // in whole units of its sampling factors, 64 coefficients of 2 bytes a block.
    qint64 CoefficientBytes(const CFrame& frame)
    {
        int widest = 1;
        int tallest = 1;
        for (const QPoint& sampling : frame.sampling) {
            widest = std::max(widest, sampling.x());
            tallest = std::max(tallest, sampling.y());
        }
        qint64 bytes = 0;
        for (const QPoint& sampling : frame.sampling) {
            const qint64 across
                = (qint64(frame.size.width()) * sampling.x() + 8 * widest - 1) / (8 * widest);
            const qint64 down
                = (qint64(frame.size.height()) * sampling.y() + 8 * tallest - 1) / (8 * tallest);
            bytes += RoundUp(across, sampling.x()) * RoundUp(down, sampling.y()) * 64 * 2;
        }
        return bytes;
    }

}

qint64 WholeCoefficientBytes(const QString& file)
{
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly))
        return 0;
    CScanner scan(device);
    if (!scan.Start())
        return 0;
    CFrame frame;
    bool framed = false;
    QByteArray bytes;
    for (int segment = 0; segment < MaxSegments; ++segment) {
        const int marker = scan.NextMarker();
        if (marker < 0 || marker == 0xD9) // the end before a scan
            break;
        if ((marker >= 0xD0 && marker <= 0xD8) || marker == 0x01)
            continue; // no payload
        if (!scan.Payload(6 + 3 * MaxComponents, bytes))
            break;
        if (IsFrameMarker(marker) && !framed) {
            if (!ReadFrame(bytes, marker, frame))
                return 0;
            framed = true;
            if (frame.progressive)
                return CoefficientBytes(frame);
        } else if (marker == 0xDA && framed) {
            const bool whole = bytes.isEmpty() || quint8(bytes[0]) < frame.sampling.size();
            return whole ? CoefficientBytes(frame) : 0;
        }
    }
    return framed ? CoefficientBytes(frame) : 0;
}

}
