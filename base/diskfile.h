#pragma once
// Reading and writing whole files safely: a file to read must be a readable regular file of a
// bounded size (a pipe would block the reader, a device or a huge file exhaust it), and a file
// is replaced only once its new content is written whole.

#include <QByteArray>
#include <QString>
#include <functional>

class QFile;
class QIODevice;

namespace DiskFile {

// Opens path for reading when it is a readable regular file of at most maxBytes; otherwise
// false, nothing read, and errorText says why (missing, a folder, a pipe or a device, not
// readable, too large).
bool OpenRegular(QFile& file, const QString& path, qint64 maxBytes, QString* errorText);

// The reason given for a file larger than maxBytes.
QString TooLargeText(qint64 size, qint64 maxBytes);

// Writes bytes to path through a temporary file beside it, which replaces the old file only
// when every byte is written. On failure the old file is untouched, the temporary file is
// already gone, and errorText carries the system's reason (a full disk, a missing folder).
// Temporary files that an earlier save of path left behind when it was killed are removed.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString* errorText = nullptr);

// What writes a file's content, a piece at a time, into the device given: true once all of it
// is written; false when it was not, errorText then saying why, or left empty when the writing
// was given up (a Cancel).
using CWriteContent = std::function<bool(QIODevice& device, QString* errorText)>;
// The same for content that is written as it is made: nothing is on disk under path until
// write has written all of it, and a failure or a Cancel leaves the old file as it was.
bool WriteWhole(const QString& path, const CWriteContent& write, QString* errorText = nullptr);

// Copies the regular file from, of at most maxBytes, to path as WriteWhole writes: the old
// file at path is replaced only by a whole copy. On failure errorText says why (the source
// as OpenRegular refuses it, or the system's reason for the write).
bool CopyWhole(
    const QString& from, const QString& path, qint64 maxBytes, QString* errorText = nullptr);

// A write past the process's file-size limit (`ulimit -f`, or one the system sets for the
// user) raises SIGXFSZ, which by default ends the program and every unsaved change with it.
// Once this has run, such a write fails with "File too large" and is reported as any failed
// write is. The program calls it before it writes anything.
void SurviveFileSizeLimit();

// The reason a read or a write failed, as the end of a sentence: with one full stop whether
// the system gave it one or not ("File too large"), the stop of its language ("。" after
// Chinese or Japanese); a reason that already ends a sentence ("?", "。") is kept as it is.
QString WithFullStop(const QString& reason);
// How the message of a save that failed ends: the reason as a sentence's end, then a line
// saying that nothing on disk was changed (that line alone when no reason is known).
QString NotSavedText(const QString& reason);

// Writes count bytes to an open device, as many writes as a disk that fills up takes; false
// with the device's reason when it refused some.
bool WriteBytes(QIODevice& device, const char* bytes, qint64 count, QString* errorText = nullptr);

}
