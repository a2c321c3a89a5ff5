#pragma once
// The file a reading decodes, pulled through a device of its own: once the reading's stop flag
// is set or its time is up, the device gives no more (the end of the data), so that a decoder
// kept busy by what a few bytes make it do (a JPEG's scans, each a pass over the whole picture)
// ends soon after; its result is then dropped. The pieces it hands out may be held small, so
// that a decoder never gets much to work on between two looks at the flag and the clock.

#include <QByteArray>
#include <QFile>
#include <QIODevice>

#include <atomic>
#include <functional>

class CBoundedFile : public QIODevice
{
public:
    // Runs on the reading's thread with the bytes of each piece handed out.
    using PieceWatch = std::function<void(qint64 bytes)>;

    // `stop` (may be null) and the time from open() on, `maxMs` on the program's clock, bound
    // the reading.
    CBoundedFile(const QString& file, const std::atomic<bool>* stop, qint64 maxMs,
        PieceWatch watch = nullptr);

    // Read only, from the start; the clock starts here.
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 position) override;

    // From here on each read hands out at most this many bytes, straight from the file (0: as
    // many as asked, from a block read ahead). Only for readers that take what they are given,
    // as a decoder's source does: some readers take a short read for the end of the file.
    void SetPieceBytes(qint64 bytes);

    // Why the reading must end now, if it must.
    bool Stopped() const;
    bool TimeUp() const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    // Reads from the file; nothing once the reading must end.
    qint64 Pull(char* data, qint64 maxSize);
    // Drops what was read ahead: the file stands where the reading does.
    void DropAhead();

    static constexpr qint64 AheadBytes = 1 << 14;
    QFile m_file;
    const std::atomic<bool>* m_stop; // the reading's; not owned
    qint64 m_maxMs;
    PieceWatch m_watch;
    qint64 m_started = 0;
    qint64 m_pieceBytes = 0;
    // Read ahead of the reading, which stands at m_aheadAt: the program's own scans of a file
    // read it a few bytes at a time.
    QByteArray m_ahead;
    qint64 m_aheadAt = 0;
};
