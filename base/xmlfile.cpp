#include "base/xmlfile.h"

#include "base/diskfile.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "base/xmlwriter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <utility>

namespace {
// Enough of a file's start to tell its coding, white space before it included.
constexpr qsizetype FirstBytesLength = 64;
// Four hex digits on disk make one UTF-16 unit, where the byte shift stores an ASCII
// character in one byte.
constexpr qint64 HexBytesPerShiftedByte = 4;

// How much of a file is read and decoded at a time, and how often a reading looks at Cancel.
constexpr qint64 PieceBytes = 256 * 1024;

bool Cancelled(const CReadControl* control)
{
    return control && control->Cancelled();
}

void Shift(char* bytes, qsizetype count, char by)
{
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = char(quint8(bytes[i]) + quint8(by));
}

QByteArray Shifted(QByteArray bytes, char by)
{
    Shift(bytes.data(), bytes.size(), by);
    return bytes;
}

// The value of every byte as a hexadecimal digit, -1 for any other.
constexpr std::array<qint8, 256> HexValues = [] {
    std::array<qint8, 256> values {};
    for (int c = 0; c < 256; ++c) {
        values[c] = c >= '0' && c <= '9' ? qint8(c - '0')
            : c >= 'a' && c <= 'f'       ? qint8(c - 'a' + 10)
            : c >= 'A' && c <= 'F'       ? qint8(c - 'A' + 10)
                                         : qint8(-1);
    }
    return values;
}();

int HexDigit(char c)
{
    return HexValues[quint8(c)];
}

// Every pair of characters, the first in the low byte, as the byte that they code as two hex
// digits, with bit 8 set where either is no digit: a byte is decoded in one look.
constexpr quint16 NoPair = 0x100;
using CHexPairs = std::array<quint16, 65536>;
const CHexPairs& HexPairs()
{
    static const CHexPairs pairs = [] {
        CHexPairs table {};
        for (int pair = 0; pair < 65536; ++pair) {
            const int high = HexValues[pair & 0xff];
            const int low = HexValues[pair >> 8];
            table[pair] = high < 0 || low < 0 ? NoPair : quint16(high << 4 | low);
        }
        return table;
    }();
    return pairs;
}

// Sixteen hex digits at text as the eight bytes they code, at out; false when any of the
// sixteen is no digit, what was written at out then being of no use. The sixteen are read as
// eight words of two, and only the whole is looked at: a large show's file holds a hundred
// million digits.
inline bool DecodeSixteenDigits(const CHexPairs& pairs, const char* text, char* out)
{
    quint16 found = 0;
    for (int k = 0; k < 8; ++k) {
        const quint16 pair = pairs[qFromLittleEndian<quint16>(text + 2 * k)];
        found |= pair;
        out[k] = char(pair);
    }
    return (found & NoPair) == 0;
}

constexpr int MaxNesting = 1000;
// Far above the few dozen that the richest element written holds.
constexpr int MaxAttributes = 256;
// Each element costs the tree and the reader a few hundred bytes however short it is on disk:
// a file within the size limit made of empty elements would take gigabytes. The largest shows
// written hold under a million, their records being tens of characters long.
constexpr qint64 MaxElements = 3000000;

// The units of XML text as far as markup goes, from the cursor to the end: bytes (UTF-8 and the
// like), or UTF-16 units in the machine's order. A unit outside ASCII is never markup. The
// reading reports to its control every PieceBytes and, once it is cancelled, is at its end.
template <typename Unit> class CMarkupReader
{
public:
    CMarkupReader(const Unit* begin, const Unit* end, CReadControl* control)
        : begin(begin)
        , at(begin)
        , end(end)
        , nextLook(begin)
        , control(control)
    {
    }
    bool AtEnd()
    {
        if (at >= nextLook)
            Look();
        return at >= end;
    }
    // The unit at the cursor plus offset, 0 past the end.
    Unit Peek(qsizetype offset = 0) const { return offset < end - at ? at[offset] : Unit(0); }
    bool LooksAt(const char* text) const
    {
        for (qsizetype k = 0; text[k]; ++k) {
            if (Peek(k) != Unit(text[k]))
                return false;
        }
        return true;
    }
    void Skip(qsizetype count = 1) { at += std::min(count, qsizetype(end - at)); }
    Unit Before() const { return at[-1]; } // only once the cursor has moved
    // Moves to the next unit that matches, or to the end. The text between is searched as a
    // whole: it is most of a file.
    template <typename Match> void SkipUntil(Match match)
    {
        while (!AtEnd()) {
            const Unit* stop = std::min(nextLook, end);
            at = std::find_if(at, stop, match);
            if (at != stop)
                return;
        }
    }
    void SkipTo(char c)
    {
        SkipUntil([c](Unit unit) { return unit == Unit(c); });
    }
    // Moves past the next occurrence of text.
    void SkipPast(const char* text)
    {
        for (SkipTo(text[0]); !AtEnd() && !LooksAt(text); SkipTo(text[0]))
            Skip();
        Skip(qsizetype(qstrlen(text)));
    }

private:
    static constexpr qsizetype LookUnits = PieceBytes / qsizetype(sizeof(Unit));

    void Look()
    {
        nextLook = at + std::min(LookUnits, qsizetype(end - at));
        if (Cancelled(control))
            end = at;
        else if (control)
            control->Report(at - begin, end - begin);
    }
    const Unit* begin;
    const Unit* at;
    const Unit* end;
    const Unit* nextLook;
    CReadControl* control; // the caller's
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
// like), in which the count below would not see the elements the parser sees. True once the
// reading is cancelled.
bool PrologIsPlain(const QByteArray& xml, QString* errorText, CReadControl* control)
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
                || given >= xml.size() || Cancelled(control))
                break;
            const qsizetype count = std::min(Piece, xml.size() - given);
            reader.addData(xml.mid(given, count));
            given += count;
            continue;
        }
        if (token == QXmlStreamReader::DTD) {
            if (errorText)
                *errorText = UiText(Txt::XmlHasDoctype);
            return false;
        }
        if (token == QXmlStreamReader::StartDocument
            && !MarkupIsAscii(reader.documentEncoding().toString())) {
            if (errorText)
                *errorText
                    = UiText(Txt::XmlForeignEncoding).arg(reader.documentEncoding().toString());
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
// reason, or an empty text, as when the reading is cancelled.
template <typename Unit> QString MarkupTooComplex(CMarkupReader<Unit> reader)
{
    int depth = 0;
    qint64 elements = 0;
    for (reader.SkipTo('<'); !reader.AtEnd(); reader.SkipTo('<')) {
        if (reader.LooksAt("<!--")) {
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
                return UiText(Txt::XmlNestedTooDeep).arg(MaxNesting);
            if (++elements > MaxElements)
                return UiText(Txt::XmlTooManyElements).arg(MaxElements);
            int attributes = 0;
            reader.Skip();
            for (;;) {
                reader.SkipUntil([](Unit unit) {
                    return unit == Unit('"') || unit == Unit('\'') || unit == Unit('=')
                        || unit == Unit('>');
                });
                if (reader.AtEnd())
                    break;
                const Unit c = reader.Peek();
                if (c == Unit('>')) {
                    if (reader.Before() == Unit('/'))
                        --depth;
                    reader.Skip();
                    break;
                }
                reader.Skip();
                if (c == Unit('=')) {
                    if (++attributes > MaxAttributes)
                        return UiText(Txt::XmlTooManyAttributes).arg(MaxAttributes);
                } else {
                    reader.SkipTo(char(c)); // the value ends at the same quote
                    reader.Skip();
                }
            }
        }
    }
    return QString();
}

// The count above over XML bytes: UTF-16 in either byte order, with its byte-order mark or
// without (told by the zero byte of its first character), or an encoding in which the ASCII
// characters are single bytes.
QString MarkupTooComplex(const QByteArray& xml, CReadControl* control)
{
    const bool big = xml.startsWith("\xfe\xff");
    const bool marked = big || xml.startsWith("\xff\xfe");
    const bool unmarked = !marked && xml.size() >= 2 && (xml[0] == 0) != (xml[1] == 0);
    if (!marked && !unmarked) {
        return MarkupTooComplex(
            CMarkupReader<char>(xml.constData(), xml.constData() + xml.size(), control));
    }
    const bool turned = (big || (unmarked && xml[0] == 0)) != (Q_BYTE_ORDER == Q_BIG_ENDIAN);
    const qsizetype from = marked ? 2 : 0;
    const qsizetype count = (xml.size() - from) / 2;
    const char* units = xml.constData() + from;
    // The text is looked at where it lies when it is in the machine's order, as every file
    // written is; otherwise in a copy turned round.
    QByteArray copy;
    if (turned || quintptr(units) % alignof(char16_t) != 0) {
        copy = QByteArray(units, count * 2);
        for (qsizetype i = 0; turned && i < copy.size(); i += 2)
            std::swap(copy[i], copy[i + 1]);
        units = copy.constData();
    }
    const auto* begin = reinterpret_cast<const char16_t*>(units);
    return MarkupTooComplex(CMarkupReader<char16_t>(begin, begin + count, control));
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
        constexpr qsizetype Word = 16; // digits taken at once: eight bytes
        // The bytes are written in place: appended one at a time they took a third of the
        // time a large show takes to open.
        bytes.resize(written + text.size() / 2 + 1);
        char* out = bytes.data();
        const char* in = text.data();
        const qsizetype size = text.size();
        qsizetype i = 0;
        while (i < size) {
            // Inside the digits on a whole byte, as nearly every character of a file is.
            if (first >= 0 && bad < 0 && high < 0) {
                const qsizetype from = i;
                const CHexPairs& pairs = HexPairs();
                while (size - i >= Word && DecodeSixteenDigits(pairs, in + i, out + written)) {
                    written += Word / 2;
                    i += Word;
                }
                if (i > from)
                    last = position + i - 1;
                if (i == size)
                    break;
            }
            // Up to the next word, one character at a time.
            const qsizetype end = std::min(size, i + Word);
            for (; i < end; ++i)
                Take(in[i], position + i, out);
        }
        position += size;
        bytes.resize(written);
    }
    bool Finish(QString* errorText)
    {
        const qint64 length = first < 0 ? 0 : last - first + 1;
        if (length % 2 != 0) {
            if (errorText)
                *errorText = UiText(Txt::HexEndsInByte);
        } else if (bad >= 0 && bad <= last) {
            if (errorText)
                *errorText = UiText(Txt::HexBadDigit).arg(bad - first + 1);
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
    void Take(char c, qint64 at, char* out)
    {
        if (IsSpace(c)) {
            if (first >= 0 && bad < 0)
                bad = at; // harmless if only white space follows
            return;
        }
        if (first < 0)
            first = at;
        last = at;
        if (bad >= 0)
            return;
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

    QByteArray& bytes;
    qsizetype written = 0;
    qint64 position = 0; // of the first character of the piece being fed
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

// Reads size bytes of an open file in the coding given, a piece at a time into memory that is
// used again: the hex text is decoded as it is read, so that the file's bytes are never all in
// memory beside the XML they hold, and the other codings are read into the XML's own memory.
// A file that is shorter by now ends the reading where it ends.
bool ReadContainer(QFile& file, qint64 size, int coding, QByteArray& xml, QString* errorText,
    CReadControl* control)
{
    const bool hex = coding == CXmlFile::CodingHex;
    CHexDecoder decoder(xml);
    QByteArray piece;
    if (hex) {
        decoder.Reserve(size);
        piece.resize(qsizetype(std::min(size, PieceBytes)));
    } else {
        xml.resize(qsizetype(size));
    }
    qint64 done = 0;
    while (done < size) {
        if (Cancelled(control)) {
            xml.clear();
            return false;
        }
        char* into = hex ? piece.data() : xml.data() + done;
        const qint64 count = file.read(into, std::min(PieceBytes, size - done));
        if (count < 0) {
            xml.clear();
            if (errorText)
                *errorText = UiText(Txt::FileUnreadable).arg(file.errorString());
            return false;
        }
        if (count == 0)
            break;
        if (hex)
            decoder.Feed(QByteArrayView(into, count));
        else if (coding == CXmlFile::CodingShift)
            Shift(into, qsizetype(count), -CXmlFile::ByteShift);
        done += count;
        if (control)
            control->Report(done, size);
    }
    if (hex)
        return decoder.Finish(errorText);
    xml.resize(qsizetype(done));
    return true;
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

bool CXmlFile::CheckMarkup(const QByteArray& xml, QString* errorText, CReadControl* control)
{
    // Counted before the start is read: the reader that reads it builds the root element's
    // attributes, each checked against all before it.
    if (const QString reason = MarkupTooComplex(xml, control); !reason.isEmpty()) {
        if (errorText)
            *errorText = reason;
        return false;
    }
    return !Cancelled(control) && PrologIsPlain(xml, errorText, control) && !Cancelled(control);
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
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Save(&buffer, coding);
    return buffer.data();
}

bool CXmlFile::Save(QIODevice* device, int coding, QString* errorText) const
{
    CXmlWriter writer(device, coding);
    writer.WriteNode(document);
    return writer.Finish(errorText);
}

bool CXmlFile::LoadFromPath(const QString& path, qint64 maxBytes, QString* errorText)
{
    root = QDomElement();
    current = QDomElement();
    mark = QDomElement();
    QByteArray xml;
    return ReadXmlFromPath(path, maxBytes, xml, errorText) && ParseXml(xml, errorText);
}

bool CXmlFile::ReadXmlFromPath(const QString& path, qint64 maxBytes, QByteArray& xml,
    QString* errorText, CReadControl* control)
{
    xml.clear();
    QFile file;
    if (!DiskFile::OpenRegular(file, path, maxBytes, errorText))
        return false;
    // Taken before anything is read: a file that another program keeps writing to would
    // otherwise be read without end.
    const qint64 size = file.size();
    const int coding = CodingOfContent(file.peek(FirstBytesLength));
    const qint64 limit = coding == CodingHex ? maxBytes : maxBytes / HexBytesPerShiftedByte;
    if (size > limit) {
        if (errorText)
            *errorText = DiskFile::TooLargeText(size, limit);
        return false;
    }
    return ReadContainer(file, size, coding, xml, errorText, control);
}

bool CXmlFile::SaveToPath(const QString& path, QString* errorText) const
{
    return DiskFile::WriteWhole(
        path, [this](QIODevice& file, QString* reason) { return Save(&file, CodingHex, reason); },
        errorText);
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
    current.setAttribute(name, ColorAttributeValue(value));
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
