/*
 * Reads and writes an XML document in three codings: plain UTF-8, UTF-8 with each byte shifted,
 * and hex digits of UTF-16. Loading runs from path to device to bytes, undoes the coding, then
 * parses and checks the root element; saving serialises the tree and applies the coding. Between
 * the two, a cursor element, current, is what the attribute setters and getters work on, and
 * AddChildElement, FirstChild and RestoreMark move it. A tree must therefore be created or parsed
 * before attributes are touched. The functions at the end turn byte arrays and flag rows into
 * attribute text and back.
 */
#include "core/xmlfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <QXmlStreamWriter>
#include <algorithm>

namespace {
const char* const RootName = "BVFile";
const char* const VersionName = "Version";
constexpr int ShiftIndent = 4;
constexpr int HexIndent = 1;
constexpr char ByteShift = 4;

// Adds modulo 256, so shifting by -4 exactly undoes shifting by 4: '<' (0x3C) becomes 0x40 and
// returns, and 0xFE wraps to 0x02 and back. The array comes by value, so the caller's bytes stay
// as they were.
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

// Writes the children of node. Attributes go out sorted by name: the document keeps them in a
// hash, whose order changes from run to run, and a file should not change unless its content does.
void WriteChildren(QXmlStreamWriter& writer, const QDomNode& node)
{
    // Recurses in document order. Node kinds without a branch here, such as processing
    // instructions, are not written.
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // QDomCDATASection derives from QDomText, so the CDATA test has to stay ahead of the text
        // test; otherwise such a section would go out as escaped characters.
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

// No XML declaration is written, because WriteChildren has no branch for one. A parser then goes
// by the byte order mark, or takes UTF-8 when there is none, and ToBytes supplies bytes that fit
// this.
QString Serialised(const QDomDocument& document, int indent)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(indent);
    WriteChildren(writer, document);
    return text;
}

// The hex text back into bytes; a text that is not whole pairs of digits is refused rather
// than handed to the parser as garbage.
bool DecodeHex(const QByteArray& text, QByteArray& bytes, QString* errorText)
{
    // Whitespace around the digits, such as a final line break, is dropped before the length is
    // checked; whitespace inside still counts as a bad digit.
    const QByteArray digits = text.trimmed();
    if (digits.size() % 2 != 0) {
        if (errorText)
            *errorText = QStringLiteral("The file is damaged: it ends in the middle of a byte.");
        return false;
    }
    bytes.resize(digits.size() / 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit(digits[2 * i]);
        const int low = HexDigit(digits[2 * i + 1]);
        // The position reported counts from 1 within the trimmed text: for i = 3, a bad high digit
        // is character 7 and a bad low one character 8.
        if (high < 0 || low < 0) {
            if (errorText)
                *errorText = QStringLiteral("The file is damaged: character %1 is no "
                                            "hexadecimal digit.")
                                 .arg(2 * i + (high < 0 ? 1 : 2));
            // Leaves no half-decoded data behind for the caller.
            bytes.clear();
            return false;
        }
        bytes[i] = char(high * 16 + low);
    }
    return true;
}
}

CXmlFile::CXmlFile(const QString& version)
    : version(version)
{
}

int CXmlFile::CodingForPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix == QLatin1String("bvp") || suffix == QLatin1String("bvs") ? CodingShift
                                                                              : CodingHex;
}

// Puts the cursor on the new root, so attributes can be set and children added straight away.
void CXmlFile::CreateRoot()
{
    root = document.createElement(RootName);
    root.setAttribute(VersionName, version);
    document.appendChild(root);
    current = root;
}

bool CXmlFile::Parse(QIODevice* device, int coding, QString* errorText)
{
    return ParseBytes(device->readAll(), coding, errorText);
}

bool CXmlFile::ParseBytes(const QByteArray& data, int coding, QString* errorText)
{
    // The handles are cleared before anything can fail, so after a failed load they are null and
    // do not point into the previous tree.
    root = QDomElement();
    current = QDomElement();
    mark = QDomElement();
    if (coding == CodingShift)
        return ParseXml(Shifted(data, -ByteShift), errorText);
    if (coding == CodingHex) {
        QByteArray xml;
        return DecodeHex(data, xml, errorText) && ParseXml(xml, errorText);
    }
    // A coding that is neither shift nor hex is taken as plain XML, as ToBytes does in the other
    // direction.
    return ParseXml(data, errorText);
}

bool CXmlFile::ParseXml(const QByteArray& xml, QString* errorText)
{
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(xml, true, &message, &line, &column)) {
        if (errorText)
            *errorText = QStringLiteral("Parse error at line %1, column %2:\n%3.")
                             .arg(line)
                             .arg(column)
                             .arg(message);
        return false;
    }
    // By now the document already holds the new content; a refusal below only leaves root and
    // current null.
    const QDomElement element = document.documentElement();
    if (element.tagName() != QLatin1String(RootName)) {
        if (errorText)
            *errorText = QStringLiteral("The file is not a VX file.");
        return false;
    }
    // A root without the version attribute is accepted; one that has it must match this object's
    // version exactly.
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
    if (coding == CodingHex) {
        // The byte order mark comes first, so the hex text begins with "fffe" and the parser can
        // recognise UTF-16 once DecodeHex has restored the bytes.
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        const QByteArray utf16 = encoder.encode(Serialised(document, HexIndent));
        return utf16.toHex();
    }
    return Serialised(document, ShiftIndent).toUtf8();
}

bool CXmlFile::Save(QIODevice* device, int coding) const
{
    const QByteArray bytes = ToBytes(coding);
    // A write error (-1) and a short write both differ from the full size, so both count as
    // failure.
    return device->write(bytes) == bytes.size();
}

bool CXmlFile::LoadFromPath(const QString& path, QString* errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    return Parse(&file, CodingForPath(path), errorText);
}

bool CXmlFile::SaveToPath(const QString& path) const
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!Save(&file, CodingHex)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QDomElement CXmlFile::AddChildElement(QDomElement parent, const QString& name)
{
    // The cursor moves to the new element, so attributes set next belong to it. The parent is
    // passed by value, but QDom handles share their node, so the append reaches the real tree.
    current = document.createElement(name);
    parent.appendChild(current);
    return current;
}

bool CXmlFile::FirstChild(const QString& name, int n)
{
    if (name == QLatin1String("..")) {
        const QDomNode parent = current.parentNode();
        // The root's parent is the document, which is no element, so going up stops at the root
        // and the cursor stays there.
        if (!parent.isElement())
            return false;
        current = parent.toElement();
        return true;
    }
    // n counts from 0 among the children of that name: n = 2 takes the third. When there are too
    // few, the cursor does not move.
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

// Leaves the cursor on the new matrix element; a second call without moving back up would nest
// inside the first.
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
    // Red sits in the lowest byte and alpha is not stored: red 255, green 128, blue 0 gives 255 +
    // 128 * 256 = 33023, which AttributeColor splits back into the same three values.
    current.setAttribute(name, value.red() + value.green() * 256 + value.blue() * 65536);
}

bool CXmlFile::AttributeInt(const QString& name, int& target) const
{
    // A missing attribute leaves the target alone, so callers can preset a default. Text that is
    // no number still succeeds, as 0.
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
    // Keeps the low eight bits only: 300 is read as 44.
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

// Each byte becomes three decimal digits, so no separator is needed: 7 and 255 give "007255". The
// cast to quint8 keeps bytes above 127 from turning negative.
QString BytesToString(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size() * 3);
    for (const char byte : bytes)
        text += QStringLiteral("%1").arg(int(quint8(byte)), 3, 10, QLatin1Char('0'));
    return text;
}

QByteArray StringToBytes(const QString& text)
{
    // One or two characters left over at the end are ignored; a group that is no number becomes 0.
    QByteArray bytes(text.size() / 3, 0);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(QStringView(text).mid(3 * i, 3).toInt() & 0xff);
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
    // A short text sets only the flags it covers and leaves the rest as they were; characters
    // beyond the row are ignored.
    const qsizetype count = qMin<qsizetype>(text.size(), FlagRowLength);
    for (qsizetype i = 0; i < count; ++i)
        flags[i] = text[i] == QLatin1Char('1') ? 1 : 0;
}
