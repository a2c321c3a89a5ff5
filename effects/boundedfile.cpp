/*
 * Reads a file for a decoder through Pull, which looks at the stop flag and the clock before it
 * touches the file. By default the data passes through a block read ahead, so the file's position
 * runs in front of the device's; seek and DropAhead bring the two together again.
 */
#include "effects/boundedfile.h"

#include "base/clock.h"

#include <algorithm>
#include <cstring>
#include <utility>

CBoundedFile::CBoundedFile(
    const QString& file, const std::atomic<bool>* stop, qint64 maxMs, PieceWatch watch)
    : m_file(file)
    , m_stop(stop)
    , m_maxMs(maxMs)
    , m_watch(std::move(watch))
{
}

bool CBoundedFile::open(OpenMode mode)
{
    // Any mode beyond plain or unbuffered reading is refused before the file is opened.
    if ((mode & ~(QIODevice::ReadOnly | QIODevice::Unbuffered)) != QIODevice::NotOpen
        || !m_file.open(QIODevice::ReadOnly))
        return false;
    m_started = Clock().ElapsedMs();
    // The device's own buffer would read ahead of the decoder, in pieces as large as it likes.
    return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void CBoundedFile::close()
{
    QIODevice::close();
    m_file.close();
    m_ahead.clear();
    m_aheadAt = 0;
}

qint64 CBoundedFile::size() const
{
    return m_file.size();
}

bool CBoundedFile::seek(qint64 position)
{
    // The file stands at the end of the block, so this is the offset of its first byte. With 16384
    // bytes read from 0, a seek to 100 just sets m_aheadAt to 100.
    const qint64 aheadFrom = m_file.pos() - m_ahead.size();
    if (!m_ahead.isEmpty() && position >= aheadFrom && position <= m_file.pos()) {
        m_aheadAt = position - aheadFrom;
        return QIODevice::seek(position);
    }
    m_ahead.clear();
    m_aheadAt = 0;
    return QIODevice::seek(position) && m_file.seek(position);
}

void CBoundedFile::SetPieceBytes(qint64 bytes)
{
    DropAhead();
    m_pieceBytes = bytes;
}

void CBoundedFile::DropAhead()
{
    // The file goes back to the reader's place; otherwise the bytes read ahead but not yet served
    // would be skipped.
    if (!m_ahead.isEmpty())
        m_file.seek(pos());
    m_ahead.clear();
    m_aheadAt = 0;
}

bool CBoundedFile::Stopped() const
{
    return m_stop && m_stop->load();
}

bool CBoundedFile::TimeUp() const
{
    return Clock().ElapsedMs() - m_started > m_maxMs;
}

qint64 CBoundedFile::readData(char* data, qint64 maxSize)
{
    if (m_pieceBytes > 0)
        return Pull(data, std::min(maxSize, m_pieceBytes));
    qint64 served = 0;
    while (served < maxSize) {
        if (m_aheadAt == m_ahead.size()) {
            m_ahead.resize(AheadBytes);
            const qint64 read = Pull(m_ahead.data(), AheadBytes);
            // A short read shrinks the block to what came, and a failed one (-1) empties it, so no
            // stale bytes are served.
            m_ahead.resize(std::max<qint64>(read, 0));
            m_aheadAt = 0;
            if (read <= 0)
                break;
        }
        const qint64 taken = std::min(maxSize - served, m_ahead.size() - m_aheadAt);
        std::memcpy(data + served, m_ahead.constData() + m_aheadAt, size_t(taken));
        m_aheadAt += taken;
        served += taken;
    }
    return served;
}

qint64 CBoundedFile::Pull(char* data, qint64 maxSize)
{
    if (Stopped() || TimeUp())
        return 0;
    const qint64 read = m_file.read(data, maxSize);
    // With the read-ahead block the watch is told the size of the block read, not what the caller
    // asked for.
    if (read > 0 && m_watch)
        m_watch(read);
    return read;
}

qint64 CBoundedFile::writeData(const char*, qint64)
{
    return -1;
}
