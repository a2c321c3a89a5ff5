#include "base/diskfile.h"

#include "base/uitext.h"
#include "base/uitextnames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <csignal>

namespace {

constexpr double BytesPerMegabyte = 1024.0 * 1024.0;
constexpr qint64 CopyBlockBytes = 64 * 1024;

bool Fail(QString* errorText, const QString& text)
{
    if (errorText)
        *errorText = text;
    return false;
}

QString CannotReadText(const QFile& file)
{
    return UiText(Txt::FileUnreadable).arg(file.errorString());
}

// Whether name is what the temporary file of a save of fileName is called: the name, a dot and
// six random letters or digits. Only a suffix mixing capitals and small letters the way no one
// names a copy is taken: "backup", "Backup", "BACKUP", "copy01" or "201224" are a user's copies
// and stay. A temporary whose suffix happens to read so stays too, which costs only disk space.
bool IsTemporaryOf(const QString& name, const QString& fileName)
{
    constexpr int RandomLength = 6;
    if (name.size() != fileName.size() + 1 + RandomLength || !name.startsWith(fileName)
        || name[fileName.size()] != QLatin1Char('.'))
        return false;
    const QStringView suffix = QStringView(name).right(RandomLength);
    int lower = 0;
    int upper = 0;
    for (const QChar c : suffix) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            ++lower;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            ++upper;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const bool capitalised = upper == 1 && lower == RandomLength - 1 && suffix[0].isUpper();
    return lower > 0 && upper > 0 && !capitalised;
}

// Removes what a save of path that was killed before its rename left beside it: a whole copy
// of the file (a large show's is a hundred megabytes) that nothing else would ever remove.
void RemoveStaleTemporaries(const QString& path)
{
    const QFileInfo target(path);
    const QString fileName = target.fileName();
    const QDir folder = target.absoluteDir();
    const QStringList names
        = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (IsTemporaryOf(name, fileName))
            QFile::remove(folder.filePath(name));
    }
}

}

namespace DiskFile {

QString TooLargeText(qint64 size, qint64 maxBytes)
{
    return UiText(Txt::FileTooLarge)
        .arg(QString::number(size / BytesPerMegabyte, 'f', 1),
            QString::number(maxBytes / BytesPerMegabyte, 'f', 0));
}

bool OpenRegular(QFile& file, const QString& path, qint64 maxBytes, QString* errorText)
{
    // Looked at before opening: opening a pipe for reading waits for a writer.
    const QFileInfo info(path);
    if (!info.exists())
        return Fail(errorText, UiText(Txt::FileMissing));
    if (info.isDir())
        return Fail(errorText, UiText(Txt::FileIsFolder));
    if (!info.isFile())
        return Fail(errorText, UiText(Txt::FileNotRegular));
    if (info.size() > maxBytes)
        return Fail(errorText, TooLargeText(info.size(), maxBytes));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(errorText, CannotReadText(file));
    return true;
}

bool WriteWhole(const QString& path, const QByteArray& bytes, QString* errorText)
{
    return WriteWhole(
        path,
        [&bytes](QIODevice& file, QString* reason) {
            return WriteBytes(file, bytes.constData(), bytes.size(), reason);
        },
        errorText);
}

bool WriteWhole(const QString& path, const CWriteContent& write, QString* errorText)
{
    // Unbuffered, so that a write the disk refuses fails here with its own reason, rather than
    // in a flush whose error the cancellation below would replace.
    RemoveStaleTemporaries(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(errorText, file.errorString());
    QString reason;
    if (!write(file, &reason)) {
        // Committing a cancelled file removes the temporary one at once: on a full disk its
        // space is given back before anyone is told.
        file.cancelWriting();
        file.commit();
        return Fail(errorText, reason);
    }
    if (!file.commit())
        return Fail(errorText, file.errorString());
    return true;
}

bool CopyWhole(const QString& from, const QString& path, qint64 maxBytes, QString* errorText)
{
    QFile source;
    if (!OpenRegular(source, from, maxBytes, errorText))
        return false;
    const auto copy = [&source, maxBytes](QIODevice& target, QString* reason) {
        QByteArray block(CopyBlockBytes, Qt::Uninitialized);
        qint64 copied = 0;
        for (;;) {
            const qint64 read = source.read(block.data(), block.size());
            if (read < 0)
                return Fail(reason, CannotReadText(source));
            if (read == 0)
                return true;
            // A file that grows while it is copied stops at the bound too.
            copied += read;
            if (copied > maxBytes)
                return Fail(reason, TooLargeText(copied, maxBytes));
            if (!WriteBytes(target, block.constData(), read, reason))
                return false;
        }
    };
    return WriteWhole(path, copy, errorText);
}

bool WriteBytes(QIODevice& device, const char* bytes, qint64 count, QString* errorText)
{
    // A disk that fills up takes part of a write without complaint; the write of the rest is
    // the one that fails, with the reason.
    qint64 written = 0;
    while (written < count) {
        const qint64 taken = device.write(bytes + written, count - written);
        if (taken <= 0)
            break;
        written += taken;
    }
    if (written == count)
        return true;
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    const bool said = !file || file->error() != QFileDevice::NoError;
    return Fail(errorText, said ? device.errorString() : UiText(Txt::DiskTookPart));
}

QString WithFullStop(const QString& reason)
{
    // The program's own reasons end as their language ends a sentence; the system's may be in
    // Chinese or Japanese too (Qt's translations word some), which end theirs with a circle.
    static const QString Stops = QStringLiteral(".!?\u3002\uFF0E\uFF01\uFF1F");
    if (reason.isEmpty())
        return QStringLiteral(".");
    const QChar last = reason.back();
    if (Stops.contains(last))
        return reason;
    const QChar::Script script = last.script();
    const bool circle = script == QChar::Script_Han || script == QChar::Script_Hiragana
        || script == QChar::Script_Katakana;
    return reason + (circle ? QChar(0x3002) : QLatin1Char('.'));
}

QString NotSavedText(const QString& reason)
{
    if (reason.isEmpty())
        return UiText(Txt::NothingChanged);
    return WithFullStop(reason) + QLatin1Char('\n') + UiText(Txt::NothingChanged);
}

void SurviveFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

}
