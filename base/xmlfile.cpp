#include "base/xmlfile.h"

#include "base/diskfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <utility>

namespace {
const char* const RootName = "BVFile";
const char* const VersionName = "Version";
constexpr int ShiftIndent = 4;
constexpr int HexIndent = 1;
constexpr char ByteShift = 4;
// Enough of a file's start to tell its coding, white space before it included.
constexpr qsizetype FirstBytesLength = 64;
// Four hex digits on disk make one UTF-16 unit, where the byte shift stores an ASCII
// character in one byte.
constexpr qint64 HexBytesPerShiftedByte = 4;

QByteArray Shifted(QByteArray bytes, char by)
{
    for (char& byte : bytes)
        byte = char(quint8(byte) + quint8(by));
    return bytes;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr int MaxNesting = 1000;
// Far above the few dozen that the richest element written holds.
constexpr int MaxAttributes = 256;
// Each element costs the tree and the reader a few hundred bytes however short it is on disk:
// a file within the size limit made of empty elements would take gigabytes. The largest shows
// written hold under a million, their records being tens of characters long.
constexpr qint64 MaxElements = 3000000;

// The characters of XML bytes as far as markup goes: UTF-16 in either byte order, or an
// encoding in which the ASCII characters are single bytes (UTF-8 and the like).
class CMarkupReader
{
public:
    explicit CMarkupReader(const QByteArray& bytes)
        : bytes(bytes)
    {
        if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
            step = 2;
            high = bytes.startsWith("\xfe\xff") ? 0 : 1;
            at = 2;
        } else if (bytes.size() >= 2 && (bytes[0] == 0) != (bytes[1] == 0)) {
            step = 2; // UTF-16 without a byte-order mark
            high = bytes[0] == 0 ? 0 : 1;
        }
    }
    bool AtEnd() const { return at + step > bytes.size(); }
    // The character at the cursor plus offset characters, 0 past the end; anything outside
    // ASCII reads as 0x80.
    char Peek(qsizetype offset = 0) const
    {
        const qsizetype i = at + offset * step;
        if (i + step > bytes.size())
            return 0;
        if (step == 2 && bytes[i + high] != 0)
            return char(0x80);
        return bytes[i + (step == 2 ? 1 - high : 0)];
    }
    bool LooksAt(const char* text) const
    {
        for (qsizetype k = 0; text[k]; ++k) {
            if (Peek(k) != text[k])
                return false;
        }
        return true;
    }
    void Skip(qsizetype count = 1) { at += count * step; }
    // Moves past the next occurrence of text.
    void SkipPast(const char* text)
    {
        while (!AtEnd() && !LooksAt(text))
            Skip();
        Skip(qsizetype(qstrlen(text)));
    }

private:
    const QByteArray& bytes;
    qsizetype at = 0;
    qsizetype step = 1;
    qsizetype high = 0;
};

// Encodings in which the characters of markup are the ASCII bytes (or, for UTF-16, units) that
// the count below looks for, and no byte of another character can pass for one of them.
bool MarkupIsAscii(const QString& encoding)
{
    static const QRegularExpression ascii(
        QStringLiteral("^(utf-?8|utf-?16(le|be)?|iso-?8859-[0-9]+|latin-?1|(us-)?ascii|"
                       "windows-125[0-8])$"),
        QRegularExpression::CaseInsensitiveOption);
    return encoding.isEmpty() || ascii.match(encoding).hasMatch();
}

// What the files we write never hold, read by the parser's own reader up to the root element:
// a document type declaration, whose entities expand without bound and whose text hides
// markup from any count, and an encoding in which markup is not plain ASCII (UTF-7 and the
// like), in which the count below would not see the elements the parser sees.
bool PrologIsPlain(const QByteArray& xml, QString* errorText)
{
    // The reader is given the bytes a piece at a time: given the whole file it would decode all
    // of it at once, twice the file's size, to read its first lines.
    constexpr qsizetype Piece = 64 * 1024;
    QXmlStreamReader reader;
    qsizetype given = 0;
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid) {
            if (reader.error() != QXmlStreamReader::PrematureEndOfDocumentError
                || given >= xml.size())
                break;
            const qsizetype count = std::min(Piece, xml.size() - given);
            reader.addData(xml.mid(given, count));
            given += count;
            continue;
        }
        if (token == QXmlStreamReader::DTD) {
            if (errorText)
                *errorText = QStringLiteral("The file is not a VX file: it holds a document "
                                            "type declaration.");
            return false;
        }
        if (token == QXmlStreamReader::StartDocument
            && !MarkupIsAscii(reader.documentEncoding().toString())) {
            if (errorText)
                *errorText = QStringLiteral("The file is not a VX file: it is written in the "
                                            "encoding %1.")
                                 .arg(reader.documentEncoding().toString());
            return false;
        }
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndDocument)
            break;
    }
    // A start that does not parse is left to the DOM, whose message names the place.
    return true;
}

// What the tree builder cannot take, found by a count over the markup before it runs: elements
// nested deeper than it can take (it builds and frees the tree recursively, and a file of a few
// hundred thousand nested elements would overflow the stack), and elements with more attributes
// than any file written holds (each new attribute is checked against all before it, so a
// hundred thousand on one element take minutes), and more elements than memory can hold. The
// reason, or an empty text.
QString MarkupTooComplex(const QByteArray& xml)
{
    CMarkupReader reader(xml);
    int depth = 0;
    qint64 elements = 0;
    while (!reader.AtEnd()) {
        if (reader.Peek() != '<') {
            reader.Skip();
        } else if (reader.LooksAt("<!--")) {
            reader.SkipPast("-->");
        } else if (reader.LooksAt("<![CDATA[")) {
            reader.SkipPast("]]>");
        } else if (reader.LooksAt("<?")) {
            reader.SkipPast("?>");
        } else if (reader.LooksAt("<!")) {
            reader.SkipPast(">");
        } else if (reader.LooksAt("</")) {
            --depth;
            reader.SkipPast(">");
        } else {
            // A start tag: it ends at the first '>' outside quotes, "/>" closing it at once.
            // Every attribute has one '=' outside quotes, and names hold none.
            if (++depth > MaxNesting)
                return QStringLiteral("The file is damaged: its elements are nested more than "
                                      "%1 deep.")
                    .arg(MaxNesting);
            if (++elements > MaxElements)
                return QStringLiteral("The file is too large to be read: it holds more than %1 "
                                      "elements.")
                    .arg(MaxElements);
            int attributes = 0;
            char quote = 0;
            char previous = 0;
            for (reader.Skip(); !reader.AtEnd(); reader.Skip()) {
                const char c = reader.Peek();
                if (quote) {
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++attributes > MaxAttributes)
                        return QStringLiteral("The file is damaged: an element holds more "
                                              "than %1 attributes.")
                            .arg(MaxAttributes);
                } else if (c == '>') {
                    if (previous == '/')
                        --depth;
                    reader.Skip();
                    break;
                }
                previous = c;
            }
        }
    }
    return QString();
}

// Writes the children of node. Attributes go out sorted by name: the document keeps them in a
// hash, whose order changes from run to run, and a file should not change unless its content does.
void WriteChildren(QXmlStreamWriter& writer, const QDomNode& node)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement()) {
            const QDomElement element = child.toElement();
            writer.writeStartElement(element.tagName());
            const QDomNamedNodeMap map = element.attributes();
            QList<QPair<QString, QString>> attributes;
            for (int i = 0; i < map.count(); ++i) {
                const QDomAttr attribute = map.item(i).toAttr();
                attributes.append({ attribute.name(), attribute.value() });
            }
            std::sort(attributes.begin(), attributes.end());
            for (const auto& [name, value] : attributes)
                writer.writeAttribute(name, value);
            WriteChildren(writer, element);
            writer.writeEndElement();
        } else if (child.isCDATASection()) {
            writer.writeCDATA(child.nodeValue());
        } else if (child.isText()) {
            writer.writeCharacters(child.nodeValue());
        } else if (child.isComment()) {
            writer.writeComment(child.nodeValue());
        }
    }
}

QString Serialised(const QDomDocument& document, int indent)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(indent);
    WriteChildren(writer, document);
    return text;
}

// The UTF-16LE bytes of the text after a byte-order mark, each as two lower-case hex digits,
// written in one pass: a large show's file runs to a hundred megabytes.
QByteArray HexOfUtf16(const QString& text)
{
    static const char digits[] = "0123456789abcdef";
    QByteArray hex((text.size() + 1) * 4, Qt::Uninitialized);
    char* out = hex.data();
    auto put = [&out](char16_t unit) {
        for (const int byte : { unit & 0xff, unit >> 8 }) {
            *out++ = digits[byte >> 4];
            *out++ = digits[byte & 0xf];
        }
    };
    put(0xfeff);
    for (const QChar c : text)
        put(c.unicode());
    return hex;
}

// The hex text back into bytes, a piece at a time so that a large file never sits in memory
// twice over. White space may stand before and after the digits; a text that is not whole
// pairs of digits is refused rather than handed to the parser as garbage, its length being
// checked before its characters, as the whole text shows both only at its end.
class CHexDecoder
{
public:
    explicit CHexDecoder(QByteArray& bytes)
        : bytes(bytes)
    {
        bytes.clear();
    }
    void Reserve(qint64 textSize) { bytes.reserve(qsizetype(textSize / 2)); }
    void Feed(QByteArrayView text)
    {
        // The bytes are written in place: appended one at a time they took a third of the
        // time a large show takes to open.
        bytes.resize(written + text.size() / 2 + 1);
        char* out = bytes.data();
        for (const char c : text) {
            const qint64 at = position++;
            if (IsSpace(c)) {
                if (first >= 0 && bad < 0)
                    bad = at; // harmless if only white space follows
                continue;
            }
            if (first < 0)
                first = at;
            last = at;
            if (bad >= 0)
                continue;
            const int digit = HexDigit(c);
            if (digit < 0) {
                bad = at;
            } else if (high < 0) {
                high = digit;
            } else {
                out[written++] = char(high * 16 + digit);
                high = -1;
            }
        }
        bytes.resize(written);
    }
    bool Finish(QString* errorText)
    {
        const qint64 length = first < 0 ? 0 : last - first + 1;
        if (length % 2 != 0) {
            if (errorText)
                *errorText
                    = QStringLiteral("The file is damaged: it ends in the middle of a byte.");
        } else if (bad >= 0 && bad <= last) {
            if (errorText)
                *errorText = QStringLiteral("The file is damaged: character %1 is no "
                                            "hexadecimal digit.")
                                 .arg(bad - first + 1);
        } else {
            return true;
        }
        bytes.clear();
        return false;
    }

private:
    static bool IsSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    QByteArray& bytes;
    qsizetype written = 0;
    qint64 position = 0;
    qint64 first = -1; // the first and last characters that are no white space
    qint64 last = -1;
    qint64 bad = -1; // the first character after the first that is no digit
    int high = -1;
};

bool DecodeHex(const QByteArray& text, QByteArray& bytes, QString* errorText)
{
    CHexDecoder decoder(bytes);
    decoder.Reserve(text.size());
    decoder.Feed(text);
    return decoder.Finish(errorText);
}
}

CXmlFile::CXmlFile(const QString& version)
    : version(version)
{
}

int CXmlFile::CodingOfContent(QByteArrayView firstBytes)
{
    const QByteArrayView text = firstBytes.trimmed();
    return !text.isEmpty() && HexDigit(text.front()) >= 0 ? CodingHex : CodingShift;
}

int CXmlFile::CodingForPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix == QLatin1String("bvp") || suffix == QLatin1String("bvs") ? CodingShift
                                                                            : CodingHex;
}

void CXmlFile::CreateRoot()
{
    root = document.createElement(RootName);
    root.setAttribute(VersionName, version);
    document.appendChild(root);
    current = root;
}

bool CXmlFile::Parse(QIODevice* device, int coding, QString* errorText)
{
    return ParseOwned(device->readAll(), coding, errorText);
}

bool CXmlFile::ParseBytes(const QByteArray& data, int coding, QString* errorText)
{
    return ParseOwned(QByteArray(data), coding, errorText);
}

bool CXmlFile::ParseOwned(QByteArray data, int coding, QString* errorText)
{
    root = QDomElement();
    current = QDomElement();
    mark = QDomElement();
    // The bytes on disk go before the tree is built: it is the tree that takes the memory.
    QByteArray xml;
    return DecodeContainer(std::move(data), coding, xml, errorText) && ParseXml(xml, errorText);
}

bool CXmlFile::DecodeContainer(QByteArray data, int coding, QByteArray& xml, QString* errorText)
{
    if (coding == CodingByContent)
        coding = CodingOfContent(QByteArrayView(data).first(qMin(data.size(), FirstBytesLength)));
    if (coding == CodingShift)
        xml = Shifted(std::exchange(data, QByteArray()), -ByteShift);
    else if (coding == CodingHex)
        return DecodeHex(std::exchange(data, QByteArray()), xml, errorText);
    else
        xml = std::exchange(data, QByteArray());
    return true;
}

bool CXmlFile::CheckMarkup(const QByteArray& xml, QString* errorText)
{
    // Counted before the start is read: the reader that reads it builds the root element's
    // attributes, each checked against all before it.
    if (const QString reason = MarkupTooComplex(xml); !reason.isEmpty()) {
        if (errorText)
            *errorText = reason;
        return false;
    }
    return PrologIsPlain(xml, errorText);
}

QString CXmlFile::ParseErrorText(const QString& message, qint64 line, qint64 column)
{
    // Most of the parsers' messages end in a full stop of their own.
    const QString sentence = message.endsWith(QLatin1Char('.')) ? message : message + '.';
    return QStringLiteral("Parse error at line %1, column %2:\n%3")
        .arg(QString::number(line), QString::number(column), sentence);
}

bool CXmlFile::CheckRoot(
    QStringView name, const QXmlStreamAttributes& attributes, QString* errorText) const
{
    if (name != QLatin1String(RootName)) {
        if (errorText)
            *errorText = QStringLiteral("The file is not a VX file.");
        return false;
    }
    if (attributes.hasAttribute(QLatin1String(VersionName))
        && attributes.value(QLatin1String(VersionName)) != version) {
        if (errorText)
            *errorText = QStringLiteral("Bad version, open only %1.").arg(version);
        return false;
    }
    return true;
}

bool CXmlFile::ParseXml(const QByteArray& xml, QString* errorText)
{
    if (!CheckMarkup(xml, errorText))
        return false;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(xml, true, &message, &line, &column)) {
        if (errorText)
            *errorText = ParseErrorText(message, line, column);
        return false;
    }
    const QDomElement element = document.documentElement();
    if (element.tagName() != QLatin1String(RootName)) {
        if (errorText)
            *errorText = QStringLiteral("The file is not a VX file.");
        return false;
    }
    if (element.hasAttribute(VersionName) && element.attribute(VersionName) != version) {
        if (errorText)
            *errorText = QStringLiteral("Bad version, open only %1.").arg(version);
        return false;
    }
    root = element;
    current = element;
    return true;
}

QByteArray CXmlFile::ToBytes(int coding) const
{
    if (coding == CodingShift)
        return Shifted(Serialised(document, ShiftIndent).toUtf8(), ByteShift);
    if (coding == CodingHex)
        return HexOfUtf16(Serialised(document, HexIndent));
    return Serialised(document, ShiftIndent).toUtf8();
}

bool CXmlFile::Save(QIODevice* device, int coding) const
{
    const QByteArray bytes = ToBytes(coding);
    return device->write(bytes) == bytes.size();
}

bool CXmlFile::LoadFromPath(const QString& path, qint64 maxBytes, QString* errorText)
{
    root = QDomElement();
    current = QDomElement();
    mark = QDomElement();
    QByteArray xml;
    return ReadXmlFromPath(path, maxBytes, xml, errorText) && ParseXml(xml, errorText);
}

bool CXmlFile::ReadXmlFromPath(
    const QString& path, qint64 maxBytes, QByteArray& xml, QString* errorText)
{
    QFile file;
    if (!DiskFile::OpenRegular(file, path, maxBytes, errorText))
        return false;
    const int coding = CodingOfContent(file.peek(FirstBytesLength));
    const qint64 limit = coding == CodingHex ? maxBytes : maxBytes / HexBytesPerShiftedByte;
    if (file.size() > limit) {
        if (errorText)
            *errorText = DiskFile::TooLargeText(file.size(), limit);
        return false;
    }
    if (coding != CodingHex)
        return DecodeContainer(file.readAll(), coding, xml, errorText);
    // The hex text is decoded as it is read: the file's bytes are never all in memory beside
    // the XML they hold.
    constexpr qint64 Piece = qint64(1) << 20;
    CHexDecoder decoder(xml);
    decoder.Reserve(file.size());
    QByteArray piece;
    for (;;) {
        piece = file.read(Piece);
        if (piece.isEmpty())
            break;
        decoder.Feed(piece);
    }
    return decoder.Finish(errorText);
}

bool CXmlFile::SaveToPath(const QString& path, QString* errorText) const
{
    return DiskFile::WriteWhole(path, ToBytes(CodingHex), errorText);
}

QDomElement CXmlFile::AddChildElement(QDomElement parent, const QString& name)
{
    current = document.createElement(name);
    parent.appendChild(current);
    return current;
}

bool CXmlFile::FirstChild(const QString& name, int n)
{
    if (name == QLatin1String("..")) {
        const QDomNode parent = current.parentNode();
        if (!parent.isElement())
            return false;
        current = parent.toElement();
        return true;
    }
    QDomElement child = current.firstChildElement(name);
    for (int i = 0; i < n && !child.isNull(); ++i)
        child = child.nextSiblingElement(name);
    if (child.isNull())
        return false;
    current = child;
    return true;
}

bool CXmlFile::RestoreMark()
{
    if (mark.isNull())
        return false;
    current = mark;
    return true;
}

void CXmlFile::WriteMatrixElement(int sizeX, int sizeY)
{
    AddChildElement(current, QStringLiteral("BVMatrix"));
    SetAttributeInt(QStringLiteral("BVMatrixSizeX"), sizeX);
    SetAttributeInt(QStringLiteral("BVMatrixSizeY"), sizeY);
}

void CXmlFile::SetAttributeInt(const QString& name, int value)
{
    current.setAttribute(name, value);
}

void CXmlFile::SetAttributeBool(const QString& name, bool value)
{
    current.setAttribute(name, value ? 1 : 0);
}

void CXmlFile::SetAttributeByte(const QString& name, quint8 value)
{
    current.setAttribute(name, int(value));
}

void CXmlFile::SetAttribute(const QString& name, const QString& value)
{
    current.setAttribute(name, value);
}

void CXmlFile::SetAttributeColor(const QString& name, const QColor& value)
{
    current.setAttribute(name, value.red() + value.green() * 256 + value.blue() * 65536);
}

bool CXmlFile::AttributeInt(const QString& name, int& target) const
{
    if (!current.hasAttribute(name))
        return false;
    target = current.attribute(name).toInt();
    return true;
}

bool CXmlFile::AttributeByte(const QString& name, quint8& target) const
{
    int value = 0;
    if (!AttributeInt(name, value))
        return false;
    target = quint8(value & 0xff);
    return true;
}

bool CXmlFile::AttributeBool(const QString& name, bool& target) const
{
    int value = 0;
    if (!AttributeInt(name, value))
        return false;
    target = value != 0;
    return true;
}

bool CXmlFile::AttributeString(const QString& name, QString& target) const
{
    if (!current.hasAttribute(name))
        return false;
    target = current.attribute(name);
    return true;
}

bool CXmlFile::AttributeColor(const QString& name, QColor& target) const
{
    int value = 0;
    if (!AttributeInt(name, value))
        return false;
    target = QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
    return true;
}

QString BytesToString(const QByteArray& bytes)
{
    // A show holds millions of levels: the digits are written straight into the text.
    QString text(bytes.size() * 3, Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const int value = quint8(byte);
        *out++ = QLatin1Char(char('0' + value / 100));
        *out++ = QLatin1Char(char('0' + value / 10 % 10));
        *out++ = QLatin1Char(char('0' + value % 10));
    }
    return text;
}

QByteArray StringToBytes(const QString& text)
{
    QByteArray bytes(text.size() / 3, 0);
    const QChar* in = text.constData();
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    for (qsizetype i = 0; i < bytes.size(); ++i, in += 3) {
        int value = 0;
        if (digit(in[0]) && digit(in[1]) && digit(in[2]))
            value = (in[0].unicode() - '0') * 100 + (in[1].unicode() - '0') * 10
                + (in[2].unicode() - '0');
        else
            value = QStringView(in, 3).toInt(); // signs and spaces, as any number attribute
        bytes[i] = char(value & 0xff);
    }
    return bytes;
}

QString FlagsToString(const quint8 (&flags)[FlagRowLength])
{
    QString text(FlagRowLength, QLatin1Char('0'));
    for (int i = 0; i < FlagRowLength; ++i) {
        if (flags[i])
            text[i] = QLatin1Char('1');
    }
    return text;
}

void StringToFlags(quint8 (&flags)[FlagRowLength], const QString& text)
{
    const qsizetype count = qMin<qsizetype>(text.size(), FlagRowLength);
    for (qsizetype i = 0; i < count; ++i)
        flags[i] = text[i] == QLatin1Char('1') ? 1 : 0;
}
