/*
 * Reads a project's XML in one forward pass, without a tree of the whole text. Start must come
 * first and find the root. NextChild then steps from child to child, and each child has to be read
 * to its end, skipped or taken as a small tree before its sibling can be reached. A false from
 * NextChild may mean the end of the parent, faulty text or a cancel; Finish settles which.
 */
#include "core/projectxml.h"

#include <QBuffer>
#include <QXmlStreamReader>

CProjectXml::CProjectXml()
    : CXmlFile(QLatin1String(FileVersion))
{
}

// Takes direct children only, in document order; a null parent gives an empty list.
QList<QDomElement> CProjectXml::ChildElements(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
        children.append(child);
    return children;
}

// The order of the members matters: buffer stands before reader, so it is built first and outlives
// the reader that draws on it. The caller's byte array is only pointed to and must live as long as
// this.
class CProjectReader::CStream
{
public:
    CStream(const QByteArray& xml, const CReadControl& control)
        : buffer(xml, control)
        , size(std::max<qint64>(xml.size(), 1))
    {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    }

    // The text as the stream reader takes it in, a few kilobytes at a time. It ends once the
    // reading is cancelled, so that Cancel is heard inside an element however long it runs.
    class CCancellableBuffer : public QBuffer
    {
    public:
        CCancellableBuffer(const QByteArray& bytes, const CReadControl& control)
            : QBuffer(const_cast<QByteArray*>(&bytes)) // only read: the text is not copied
            , control(control)
        {
        }

    protected:
        qint64 readData(char* data, qint64 maxSize) override
        {
            // To the parser 0 looks like the end of the text. Finish tests for a cancel before it
            // looks at parse errors, so the cut is not reported as one.
            return control.Cancelled() ? 0 : QBuffer::readData(data, maxSize);
        }

    private:
        const CReadControl& control; // the reader's
    };

    CCancellableBuffer buffer;
    QXmlStreamReader reader;
    qint64 size;
};

CProjectReader::CProjectReader(const QByteArray& xml, CReadControl& control)
    : m_stream(std::make_unique<CStream>(xml, control))
    , m_control(control)
{
}

CProjectReader::~CProjectReader() = default;

// Passes over what stands before the root, such as the declaration. If no element comes at all it
// returns false without a reason, and Finish supplies the parser's.
bool CProjectReader::Start(const CXmlFile& container)
{
    QXmlStreamReader& reader = m_stream->reader;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        QString reason;
        if (container.CheckRoot(reader.name(), reader.attributes(), &reason))
            return true;
        Fail(reason);
        return false;
    }
    return false;
}

bool CProjectReader::NextChild()
{
    // The progress and the request to stop are looked at now and then: a show has a million
    // elements.
    constexpr unsigned Every = 256;
    if (++m_count % Every == 0) {
        if (m_control.cancelled.load(std::memory_order_relaxed))
            return false;
        m_control.Report(m_stream->buffer.pos(), m_stream->size);
    }
    return !m_control.cancelled.load(std::memory_order_relaxed)
        && m_stream->reader.readNextStartElement();
}

void CProjectReader::Skip()
{
    if (!m_control.cancelled.load(std::memory_order_relaxed))
        m_stream->reader.skipCurrentElement();
}

QDomElement CProjectReader::TakeElement(QDomDocument& document)
{
    return Build(document);
}

// Calls itself for each child and returns on the matching end tag, so the next NextChild finds the
// sibling. Name and attributes are read first because the next token replaces them.
QDomElement CProjectReader::Build(QDomDocument& document)
{
    QXmlStreamReader& reader = m_stream->reader;
    QDomElement element = document.createElement(reader.name().toString());
    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes)
        element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            element.appendChild(Build(document));
            break;
        case QXmlStreamReader::EndElement:
            return element;
        // White space between elements is dropped, but a CDATA section is kept even if blank.
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                element.appendChild(document.createCDATASection(reader.text().toString()));
            else if (!reader.isWhitespace())
                element.appendChild(document.createTextNode(reader.text().toString()));
            break;
        default:
            break;
        }
    }
    // Reached when the text breaks off: the part built so far is returned, and the reader's error
    // is left for Finish.
    return element;
}

void CProjectReader::Fail(const QString& reason)
{
    if (m_failure.isEmpty())
        m_failure = reason;
}

bool CProjectReader::Finish(QString* errorText)
{
    QXmlStreamReader& reader = m_stream->reader;
    if (m_control.cancelled.load())
        return false;
    // The rest is read so that a fault behind the last element used is still found. Such a parse
    // error replaces a reason given to Fail.
    while (!reader.atEnd())
        reader.readNext();
    m_control.progress.store(1000);
    QString reason = m_failure;
    if (reader.hasError())
        reason = CXmlFile::ParseErrorText(
            reader.errorString(), reader.lineNumber(), reader.columnNumber());
    if (reason.isEmpty())
        return true;
    if (errorText)
        *errorText = reason;
    return false;
}

QStringView CProjectReader::Name() const
{
    return m_stream->reader.name();
}

// The view points into the reader's data and must be used or copied before the reader moves on.
bool CProjectReader::Value(QLatin1String name, QStringView& value) const
{
    // An attribute written empty is there all the same, as the tree's reader sees it. The list
    // is looked through as a constant: a list copied and changed would copy every attribute.
    const QXmlStreamAttributes attributes = m_stream->reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.qualifiedName() == name) {
            value = attribute.value();
            return true;
        }
    }
    return false;
}

// A missing attribute leaves target alone, so a default set beforehand stands. Text that is no
// number gives 0 and still returns true.
bool CProjectReader::AttributeInt(QLatin1String name, int& target) const
{
    QStringView value;
    if (!Value(name, value))
        return false;
    target = value.toInt();
    return true;
}

bool CProjectReader::AttributeByte(QLatin1String name, quint8& target) const
{
    int value = 0;
    if (!AttributeInt(name, value))
        return false;
    // Only the low eight bits are kept: 300 becomes 44 and -1 becomes 255.
    target = quint8(value & 0xff);
    return true;
}

bool CProjectReader::AttributeBool(QLatin1String name, bool& target) const
{
    int value = 0;
    if (!AttributeInt(name, value))
        return false;
    target = value != 0;
    return true;
}

bool CProjectReader::AttributeString(QLatin1String name, QString& target) const
{
    QStringView value;
    if (!Value(name, value))
        return false;
    target = value.toString();
    return true;
}
