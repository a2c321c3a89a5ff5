/*
 * Gathers XML text in a string through Qt's stream writer and, once an element's end finds enough
 * of it, codes that piece and hands it to the device. A start tag is held back until the element's
 * first child or its end, so that its attributes can still be replaced and are written sorted. The
 * first refused write or a hook returning false ends the writing for good; later calls then only
 * keep the depth right. Finish has to be called last, as the destructor does not write the text
 * still gathered.
 */
#include "base/xmlwriter.h"

#include "base/diskfile.h"
#include "base/xmlfile.h"

#include <QColor>
#include <QDomElement>
#include <QIODevice>
#include <algorithm>

namespace {

// An indenting space takes one byte here and four in the hex coding; plain text uses this width
// too.
constexpr int ShiftIndent = 4;
constexpr int HexIndent = 1;

// The UTF-16LE bytes of the units, each as two lower-case hex digits, at out: four a unit.
char* PutHex(const QChar* units, qsizetype count, char* out)
{
    static const char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t unit = units[i].unicode();
        // The low byte goes first: "A", 0x0041, becomes "4100", and the mark 0xfeff becomes
        // "fffe".
        for (const int byte : { unit & 0xff, unit >> 8 }) {
            *out++ = digits[byte >> 4];
            *out++ = digits[byte & 0xf];
        }
    }
    return out;
}

} // namespace

CXmlWriter::CXmlWriter(QIODevice* device, int coding, qsizetype pieceChars)
    : m_device(device)
    , m_coding(coding)
    , m_pieceChars(std::max<qsizetype>(pieceChars, 1))
    , m_xml(&m_text)
{
    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(coding == CXmlFile::CodingHex ? HexIndent : ShiftIndent);
    // The size is looked at only when an element ends, so a piece can run past its limit; the
    // extra room absorbs a small overrun without reallocating.
    m_text.reserve(m_pieceChars + 1024);
}

CXmlWriter::~CXmlWriter() = default;

void CXmlWriter::StartElement(const QString& name)
{
    // The depth is kept when nothing is written any more: callers find their place by it.
    ++m_depth;
    if (!Writing())
        return;
    // The parent's start tag has to be out before its name and attributes give way to the child's.
    StartPending();
    m_pendingName = name;
    m_pending = true;
}

void CXmlWriter::StartRoot(const QString& version)
{
    StartElement(QLatin1String(CXmlFile::RootName));
    SetAttribute(QLatin1String(CXmlFile::VersionName), version);
}

void CXmlWriter::EndElement()
{
    if (m_depth == 0)
        return;
    --m_depth;
    if (!Writing())
        return;
    // A childless element's tag is still waiting here; without this the end would close its parent
    // instead.
    StartPending();
    m_xml.writeEndElement();
    WritePiece(false);
}

void CXmlWriter::SetAttribute(const QString& name, const QString& value)
{
    // Once a child or text has followed, the start tag is written and a late attribute is dropped.
    if (!m_pending || !Writing())
        return;
    for (auto& attribute : m_pendingAttributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    m_pendingAttributes.append({ name, value });
}

void CXmlWriter::SetAttributeInt(const QString& name, int value)
{
    SetAttribute(name, QString::number(value));
}

void CXmlWriter::SetAttributeBool(const QString& name, bool value)
{
    SetAttribute(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void CXmlWriter::SetAttributeColor(const QString& name, const QColor& value)
{
    SetAttributeInt(name, ColorAttributeValue(value));
}

void CXmlWriter::StartPending()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_xml.writeStartElement(m_pendingName);
    // Pairs compare by name first, and SetAttribute keeps names unique, so values never decide the
    // order.
    std::sort(m_pendingAttributes.begin(), m_pendingAttributes.end());
    for (const auto& [name, value] : m_pendingAttributes)
        m_xml.writeAttribute(name, value);
    m_pendingAttributes.clear();
}

void CXmlWriter::WriteNode(const QDomNode& node)
{
    if (!Writing())
        return;
    StartPending();
    if (node.isDocument()) {
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            WriteNode(child);
    } else if (node.isElement()) {
        // Asked before isText, which is true for CDATA sections as well.
        WriteElement(node.toElement());
    } else if (node.isCDATASection()) {
        m_xml.writeCDATA(node.nodeValue());
    } else if (node.isText()) {
        m_xml.writeCharacters(node.nodeValue());
    } else if (node.isComment()) {
        m_xml.writeComment(node.nodeValue());
    }
}

void CXmlWriter::WriteElement(const QDomElement& element)
{
    // The tree keeps attributes in a hash, whose order changes from run to run.
    StartElement(element.tagName());
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        SetAttribute(attribute.name(), attribute.value());
    }
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        WriteNode(child);
    EndElement();
}

bool CXmlWriter::Finish(QString* errorText)
{
    // This ends even after a failure, because EndElement lowers the depth before it looks at the
    // state.
    while (m_depth > 0)
        EndElement();
    StartPending();
    if (Writing())
        WritePiece(true);
    // Asked anew, since the last piece may itself have failed or been stopped by the hook.
    if (m_state == State::Writing)
        return true;
    if (errorText)
        *errorText = m_error;
    return false;
}

void CXmlWriter::WritePiece(bool all)
{
    if (!Writing() || (!all && m_text.size() < m_pieceChars))
        return;
    // A piece ends where an element does: no character is cut in two.
    if (m_coding == CXmlFile::CodingHex) {
        // Four digits a unit, with one unit spare for the mark: 10 characters reserve 44 bytes,
        // all used by the first piece, 40 by later ones.
        m_bytes.resize((m_text.size() + 1) * 4);
        char* out = m_bytes.data();
        if (!m_marked) {
            const QChar mark(char16_t(0xfeff));
            out = PutHex(&mark, 1, out);
            m_marked = true;
        }
        out = PutHex(m_text.constData(), m_text.size(), out);
        m_bytes.resize(out - m_bytes.constData());
    } else {
        m_bytes = m_text.toUtf8();
        if (m_coding == CXmlFile::CodingShift) {
            // "<", 0x3c, becomes 0x40; UTF-8 bytes end at 0xf4, so the sum never wraps.
            for (char& byte : m_bytes)
                byte = char(quint8(byte) + quint8(CXmlFile::ByteShift));
        }
    }
    m_text.resize(0); // its memory is kept for the next piece
    if (!Put(m_bytes.constData(), m_bytes.size()))
        return;
    if (m_hook && !m_hook(all))
        m_state = State::Stopped;
}

bool CXmlWriter::Put(const char* bytes, qsizetype count)
{
    if (DiskFile::WriteBytes(*m_device, bytes, count, &m_error))
        return true;
    m_state = State::Failed;
    return false;
}
