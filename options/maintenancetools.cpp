#include "options/maintenancetools.h"

#include "base/diskfile.h"
#include "base/uitext.h"
#include "options/aracrypt.h"
#include "options/optionstexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>

namespace {
const QString ScrambleKey = QStringLiteral("qelbrunot");
constexpr quint8 ByteShift = 4;

int UnitSize(QStringConverter::Encoding encoding)
{
    switch (encoding) {
    case QStringConverter::Utf16:
    case QStringConverter::Utf16LE:
    case QStringConverter::Utf16BE:
        return 2;
    case QStringConverter::Utf32:
    case QStringConverter::Utf32LE:
    case QStringConverter::Utf32BE:
        return 4;
    default:
        return 1;
    }
}

// The file's text, decoded from the encoding that its byte-order mark names, or from the
// system encoding without one; false when the bytes are no valid text in it.
bool DecodeText(const QByteArray& bytes, QString& text)
{
    const std::optional<QStringConverter::Encoding> marked
        = QStringConverter::encodingForData(bytes);
    const QStringConverter::Encoding encoding = marked.value_or(QStringConverter::System);
    // Stateless: a sequence cut short at the end is an error, not held back for more input.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    text = decoder.decode(bytes);
    // A UTF-16 or UTF-32 text cut inside a unit ends in a replacement character without an
    // error from the decoder.
    return !decoder.hasError() && bytes.size() % UnitSize(encoding) == 0;
}

QString NotTextProblem(const QString& path)
{
    return UiText(OptionsText::ToolNotText).arg(QDir::toNativeSeparators(path));
}

// The bytes that the byte transforms work on (see the header).
bool ReadTextBytes(const QString& path, QByteArray& bytes, QString& error)
{
    if (!ReadWholeFile(path, bytes, error))
        return false;
    if (!QStringConverter::encodingForData(bytes))
        return true;
    QString text;
    if (!DecodeText(bytes, text)) {
        error = NotTextProblem(path);
        return false;
    }
    bytes = text.toLocal8Bit();
    return true;
}

QByteArray Shifted(QByteArray bytes, quint8 by)
{
    for (char& byte : bytes)
        byte = char(quint8(quint8(byte) + by));
    return bytes;
}

QByteArray Utf16WithMark(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + 2 * text.size());
    for (const QChar unit : text) {
        const char16_t value = unit.unicode();
        bytes.append(char(value & 0xFF));
        bytes.append(char(value >> 8));
    }
    return bytes;
}

// Reads the file, transforms its bytes and writes them under the tagged name.
template <typename Transform>
CToolReport TransformFile(const QString& path, const QString& tag, Transform transform)
{
    CToolReport report;
    QByteArray bytes;
    QString error;
    if (!ReadTextBytes(path, bytes, error)) {
        report.problems.append(error);
        return report;
    }
    WriteWholeFile(ToolOutputPath(path, tag), transform(std::move(bytes)), report);
    return report;
}
}

QString CToolReport::Message(int maxLines) const
{
    if (Ok())
        return QStringLiteral("Done !!");
    QStringList lines = problems.mid(0, maxLines);
    if (problems.size() > maxLines)
        lines.append(UiText(OptionsText::ToolMoreProblems).arg(problems.size() - maxLines));
    return lines.join(QLatin1Char('\n'));
}

QString ToolOutputPath(const QString& path, const QString& tag)
{
    const QFileInfo info(path);
    return QStringLiteral("%1/%2_%3.%4").arg(info.path(), info.baseName(), tag, info.suffix());
}

bool ReadWholeFile(const QString& path, QByteArray& bytes, QString& error)
{
    // A pipe would block the tool for good and a device or a huge file take all memory: only
    // a regular file of a bounded size is read.
    QFile file;
    QString reason;
    if (!DiskFile::OpenRegular(file, path, MaxToolFileBytes, &reason)) {
        error = UiText(OptionsText::ToolCannotOpen).arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    // A file that grows while it is read stops at the bound too.
    bytes = file.read(MaxToolFileBytes + 1);
    if (bytes.size() > MaxToolFileBytes) {
        bytes.clear();
        error = UiText(OptionsText::ToolCannotOpen)
                    .arg(QDir::toNativeSeparators(path),
                        DiskFile::TooLargeText(file.size(), MaxToolFileBytes));
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        error = UiText(OptionsText::ToolCannotRead)
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

QString CannotWriteText(const QString& path, const QString& reason)
{
    return UiText(OptionsText::ToolCannotWrite)
        .arg(QDir::toNativeSeparators(path), DiskFile::WithFullStop(reason));
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, CToolReport& report)
{
    QString reason;
    if (!DiskFile::WriteWhole(path, bytes, &reason)) {
        report.problems.append(CannotWriteText(path, reason));
        return false;
    }
    report.written.append(path);
    return true;
}

CToolReport EncodeFile(const QString& path)
{
    return TransformFile(path, QStringLiteral("enc"),
        [](QByteArray bytes) { return Shifted(std::move(bytes), ByteShift); });
}

CToolReport DecodeFile(const QString& path)
{
    return TransformFile(path, QStringLiteral("dec"),
        [](QByteArray bytes) { return Shifted(std::move(bytes), quint8(256 - ByteShift)); });
}

CToolReport AraCryptFile(const QString& path)
{
    return TransformFile(path, QStringLiteral("ara"), [](QByteArray bytes) {
        CARACrypt crypt;
        return crypt.TransformBytes(ScrambleKey, std::move(bytes));
    });
}

CToolReport CopyFileUtf16(const QString& path)
{
    CToolReport report;
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(path, bytes, error)) {
        report.problems.append(error);
        return report;
    }
    QString text;
    if (!DecodeText(bytes, text)) {
        report.problems.append(NotTextProblem(path));
        return report;
    }
    WriteWholeFile(ToolOutputPath(path, QStringLiteral("copy")), Utf16WithMark(text), report);
    return report;
}
