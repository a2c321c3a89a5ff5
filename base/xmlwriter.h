#pragma once
// Writes XML to a device as it is made, a piece at a time, in one of the container codings of
// CXmlFile: a large show's file is never whole in memory, as text or as bytes. The text is that
// of Qt's stream writer with indentation, the attributes of every element sorted by name so
// that a file changes only when its content does.

#include <QDomNode>
#include <QList>
#include <QPair>
#include <QString>
#include <QXmlStreamWriter>
#include <functional>

class QColor;
class QIODevice;

class CXmlWriter
{
public:
    // About a quarter megabyte of the hex coding, a few milliseconds of writing.
    static constexpr qsizetype DefaultPieceChars = 64 * 1024;

    // The device stays the caller's and must be open for writing.
    CXmlWriter(QIODevice* device, int coding, qsizetype pieceChars = DefaultPieceChars);
    CXmlWriter(const CXmlWriter&) = delete;
    CXmlWriter& operator=(const CXmlWriter&) = delete;
    virtual ~CXmlWriter();

    // Called after each piece is handed to the device, with last for the one Finish writes;
    // returning false stops the writing, which Finish then reports.
    void SetPieceHook(std::function<bool(bool last)> hook) { m_hook = std::move(hook); }

    // Starts the root element of every file, "BVFile" of that version.
    void StartRoot(const QString& version);

    // Starts a child of the element started last and not yet ended.
    void StartElement(const QString& name);
    void EndElement();
    // How many elements are started and not yet ended.
    int Depth() const { return m_depth; }
    // Attributes of the element started last, until its first child or its end. A second value
    // for a name replaces the first, as in an element tree.
    void SetAttribute(const QString& name, const QString& value);
    void SetAttributeInt(const QString& name, int value);
    void SetAttributeBool(const QString& name, bool value);
    void SetAttributeColor(const QString& name, const QColor& value);
    // A node of a tree with its subtree, as a child of the element started last; a document
    // gives its children.
    void WriteNode(const QDomNode& node);

    // False once the device refused a byte or the hook stopped the writing; what is written
    // after that goes nowhere.
    bool Writing() const { return m_state == State::Writing; }
    // Ends every element still open and writes the rest. False when not every byte was
    // written; errorText then says why, and is left empty when the hook stopped the writing.
    bool Finish(QString* errorText = nullptr);

private:
    enum class State { Writing, Failed, Stopped };

    void StartPending();
    void WriteElement(const QDomElement& element);
    // Codes the text gathered so far and writes it, when it makes a piece or with all true.
    void WritePiece(bool all);
    bool Put(const char* bytes, qsizetype count);

    QIODevice* m_device; // the caller's
    int m_coding;
    qsizetype m_pieceChars;
    QString m_text; // written, not yet coded
    QXmlStreamWriter m_xml;
    // The element started last, whose start tag waits for its attributes.
    QString m_pendingName;
    QList<QPair<QString, QString>> m_pendingAttributes;
    bool m_pending = false;
    int m_depth = 0;
    bool m_marked = false; // the hex coding's byte-order mark is written
    QByteArray m_bytes; // the coded piece, kept for the next
    std::function<bool(bool)> m_hook;
    State m_state = State::Writing;
    QString m_error;
};
