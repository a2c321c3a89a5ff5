#include "effects/boundedfile.h"

#include "base/clock.h"

#include <algorithm>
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
}

qint64 CBoundedFile::size() const
{
    return m_file.size();
}

bool CBoundedFile::seek(qint64 position)
{
    return QIODevice::seek(position) && m_file.seek(position);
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
    if (Stopped() || TimeUp())
        return 0;
    const qint64 read
        = m_file.read(data, m_pieceBytes > 0 ? std::min(maxSize, m_pieceBytes) : maxSize);
    if (read > 0 && m_watch)
        m_watch(read);
    return read;
}

qint64 CBoundedFile::writeData(const char*, qint64)
{
    return -1;
}
