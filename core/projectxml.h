#pragma once

#include "base/xmlfile.h"

#include <memory>

// The project file's container, and the element tree of its small parts (a library element
// with its profile, a trigger, the driven universes), which the tree's readers and writers work
// on. The file as a whole is read by CProjectReader and written by CProjectWriter.
class CProjectXml : public CXmlFile
{
public:
    static constexpr char FileVersion[] = "1.0";

    CProjectXml();

    // The child elements of that name, in order.
    static QList<QDomElement> ChildElements(const QDomElement& parent, const QString& name);
};

// Reading: a forward-only cursor over a project file's XML that builds nothing but what its
// reader takes. A show runs to a hundred megabytes and a million elements, which as an element
// tree take ten times the file's size; read as a stream it takes the show's own size.
class CProjectReader
{
public:
    // xml and control stay the caller's and must outlive the reader.
    CProjectReader(const QByteArray& xml, CReadControl& control);
    CProjectReader(const CProjectReader&) = delete;
    CProjectReader& operator=(const CProjectReader&) = delete;
    ~CProjectReader();

    // Goes to the root element and checks it as the tree's reader does; false when it is
    // refused (Finish then gives the reason).
    bool Start(const CXmlFile& container);
    // Goes to the next child element of the element being read, passing over whatever else
    // stands between; false at the end of that element, on which the cursor then stands, and
    // once the file cannot be read on or the reading is cancelled.
    bool NextChild();
    // Passes over the rest of the current element, children and all, building none of it.
    void Skip();
    // The current element with its subtree as a new element of document, not yet placed, for
    // the readers that work on a tree: the small parts of a show. The cursor stands on its end
    // afterwards.
    QDomElement TakeElement(QDomDocument& document);
    // Records why the file cannot be taken; a fault of the markup found later wins, as the
    // tree's reader finds those first.
    void Fail(const QString& reason);
    // Reads to the end of the file, so that a fault after the part taken is still found. True
    // when the whole file was read well and nothing failed; otherwise errorText says why
    // (nothing when the reading was cancelled).
    bool Finish(QString* errorText);

    // The current element's name, as the tree's reader names it (without a prefix).
    QStringView Name() const;
    bool IsNamed(QLatin1String name) const { return Name() == name; }
    // The attribute readers of the tree's cursor, on the current element: true and target set
    // when it has the attribute, even an empty one.
    bool AttributeInt(QLatin1String name, int& target) const;
    bool AttributeByte(QLatin1String name, quint8& target) const;
    bool AttributeBool(QLatin1String name, bool& target) const;
    bool AttributeString(QLatin1String name, QString& target) const;

private:
    bool Value(QLatin1String name, QStringView& value) const;
    QDomElement Build(QDomDocument& document);

    class CStream;
    std::unique_ptr<CStream> m_stream;
    CReadControl& m_control;
    QString m_failure;
    unsigned m_count = 0;
};
