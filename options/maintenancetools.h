#pragma once
// The maintenance file tools, without any window: four transforms of one text file, each
// written beside it under a tagged name, and the outcome of every tool as a report whose
// problems are texts a dialog can show as they stand.
//
// The transforms work on the file's bytes. A file that starts with a byte-order mark is read
// as the text the mark names and taken in the system encoding (UTF-8); any other file is
// taken as it is, so bytes that are no valid text come out transformed, not replaced.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CToolReport
{
    QStringList written; // files written, in the order written
    QStringList setAside; // unreadable profiles copied into the "BadProfiles" folder
    QStringList missing; // picture paths that name no file, sorted, each once
    QStringList problems; // one line for each thing that failed or was skipped

    bool Ok() const { return problems.isEmpty(); }
    // "Done !!" when nothing went wrong, else the problems, at most maxLines of them.
    QString Message(int maxLines = 20) const;
};

// "<folder>/<name up to its first dot>_<tag>.<suffix after its last dot>":
// C:/data/show.list.txt with "enc" gives C:/data/show_enc.txt.
QString ToolOutputPath(const QString& path, const QString& tag);

// Every byte plus 4 (mod 256), into "..._enc.<suffix>": the old profile container.
CToolReport EncodeFile(const QString& path);
// Every byte minus 4 (mod 256), into "..._dec.<suffix>".
CToolReport DecodeFile(const QString& path);
// The text as UTF-16 little-endian with a byte-order mark, into "..._copy.<suffix>". A file
// that is no valid text in its encoding is refused: a copy would change it.
CToolReport CopyFileUtf16(const QString& path);
// Scrambled with CARACrypt and the key "qelbrunot", into "..._ara.<suffix>".
CToolReport AraCryptFile(const QString& path);

// The largest file the tools read, as large as the largest show.
constexpr qint64 MaxToolFileBytes = qint64(256) << 20;

// Reads a whole file; false with the reason in error when it cannot be read: when it is no
// regular file (a pipe, a device, a folder) or larger than MaxToolFileBytes.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString& error);
// Writes bytes through a temporary file, so that a failure leaves an existing file as it was
// and nothing beside it; records the file as written only when it is whole, or the failure as
// a problem.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, CToolReport& report);
// The problem of a file that was not written: "Cannot write <path>: <reason>.", and that a file
// there before is as it was.
QString CannotWriteText(const QString& path, const QString& reason);
