#pragma once
// The XML document behind every profile and project file: root "BVFile" with its "Version",
// a cursor over the element tree with typed attributes, and the two container codings on disk
// (hex text of UTF-16 for every file written, UTF-8 bytes shifted by 4 for old files).

#include "base/dmxbank.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <algorithm>
#include <atomic>

class QIODevice;
class QXmlStreamAttributes;

// What a reading on a worker thread shares with the thread that waits for it.
struct CReadControl
{
    std::atomic<bool> cancelled { false };
    std::atomic<int> progress { 0 }; // per mille of the whole reading, never going back

    bool Cancelled() const { return cancelled.load(std::memory_order_relaxed); }
    // On the reading thread: the part of the progress, per mille, that the work starting now
    // fills as it goes (the read of the file, its checks, the reading of its records).
    void SetSpan(int from, int to)
    {
        spanFrom = from;
        spanTo = to;
        Report(0, 1);
    }
    // How far that work has come: done of total.
    void Report(qint64 done, qint64 total)
    {
        const qint64 part = total > 0 ? std::clamp<qint64>(done, 0, total) * 1000 / total : 1000;
        const int value = spanFrom + int((spanTo - spanFrom) * part / 1000);
        if (value > progress.load(std::memory_order_relaxed))
            progress.store(value, std::memory_order_relaxed);
    }

private:
    int spanFrom = 0;
    int spanTo = 1000;
};

class CXmlFile
{
public:
    enum Coding {
        CodingPlain = 0, // the XML as plain text; for debugging only
        CodingShift = 1, // UTF-8 bytes each increased by 4: old "bvp" and "bvs" files
        CodingHex = 2, // UTF-16LE with byte-order mark, every byte as two hex digits
        CodingByContent = 3, // whichever of the two the first bytes show
    };

    // The root element of every file and its attribute.
    static constexpr char RootName[] = "BVFile";
    static constexpr char VersionName[] = "Version";
    // What the byte shift adds to every byte.
    static constexpr char ByteShift = 4;

    explicit CXmlFile(const QString& version);

    // The coding that files of that suffix were written in: exactly "bvp" or "bvs" are old
    // files. Only for writing old files: reading goes by content.
    static int CodingForPath(const QString& path);
    // The coding of a file by its first bytes: hex text starts with a hexadecimal digit (the
    // byte-order mark's "fffe" in every file written), while the shifted bytes of an XML
    // document never do.
    static int CodingOfContent(QByteArrayView firstBytes);

    // Creates "BVFile" with the version and makes it the root and the current element.
    void CreateRoot();

    // Reads the whole device and builds the document; on failure errorText says why.
    bool Parse(QIODevice* device, int coding, QString* errorText);
    bool ParseBytes(const QByteArray& data, int coding, QString* errorText);
    // Writes the document a piece at a time; false when the device did not take every byte,
    // errorText then giving its reason.
    bool Save(QIODevice* device, int coding, QString* errorText = nullptr) const;
    QByteArray ToBytes(int coding) const;

    // Reads a file in the coding its first bytes show. Only a readable regular file is read,
    // and only when it is no larger than maxBytes in the hex coding, or a quarter of that in
    // the byte shift, which holds four times as much XML per byte: the memory a file takes
    // stays bounded by its size.
    bool LoadFromPath(const QString& path, qint64 maxBytes, QString* errorText);
    // For a reader that goes through the XML as a stream instead of building the tree: the XML
    // of a container's bytes, or of a file read as LoadFromPath reads it, with its errors.
    // Only the bytes the file holds when it is opened are read, however it grows. A reading
    // given a control reports its progress to it and looks at it every quarter megabyte, and
    // stops, false with errorText untouched, once it is cancelled.
    static bool DecodeContainer(QByteArray data, int coding, QByteArray& xml, QString* errorText);
    static bool ReadXmlFromPath(const QString& path, qint64 maxBytes, QByteArray& xml,
        QString* errorText, CReadControl* control = nullptr);
    // What Parse refuses before it builds the tree, with the same reasons; a control is looked
    // at as by ReadXmlFromPath.
    static bool CheckMarkup(
        const QByteArray& xml, QString* errorText, CReadControl* control = nullptr);
    // Whether a stream's root element is "BVFile" of this version, with Parse's reasons.
    bool CheckRoot(
        QStringView name, const QXmlStreamAttributes& attributes, QString* errorText) const;
    // The reason given for XML that does not parse.
    static QString ParseErrorText(const QString& message, qint64 line, qint64 column);
    // Writes a file in the hex coding through a temporary file, so a failed save leaves the
    // old file as it was; errorText gets the system's reason.
    bool SaveToPath(const QString& path, QString* errorText = nullptr) const;

    const QDomDocument& Document() const { return document; }
    QDomElement Root() const { return root; }
    QDomElement Current() const { return current; }
    void SetCurrent(const QDomElement& element) { current = element; }

    // Appends a new element to parent and makes it current.
    QDomElement AddChildElement(QDomElement parent, const QString& name);
    // ".." moves to the parent element; any other name to the n-th child of that name
    // (n = -1: the first). False, with the cursor left where it was, when there is none.
    bool FirstChild(const QString& name, int n = -1);
    void SetMark() { mark = current; }
    bool RestoreMark();
    // Appends "BVMatrix" with its size to the current element and makes it current.
    void WriteMatrixElement(int sizeX, int sizeY);

    void SetAttributeInt(const QString& name, int value);
    void SetAttributeBool(const QString& name, bool value);
    void SetAttributeByte(const QString& name, quint8 value);
    void SetAttribute(const QString& name, const QString& value);
    void SetAttributeColor(const QString& name, const QColor& value);

    // Each stores the attribute of the current element in target and returns true; without
    // the attribute it returns false and leaves target alone.
    bool AttributeInt(const QString& name, int& target) const;
    bool AttributeByte(const QString& name, quint8& target) const;
    bool AttributeBool(const QString& name, bool& target) const;
    bool AttributeString(const QString& name, QString& target) const;
    bool AttributeColor(const QString& name, QColor& target) const;

    // Elements of the profile tree, kept so that its reader and writer can return to a parent.
    QDomElement profileElement;
    QDomElement propertiesElement;
    QDomElement beamsElement;
    QDomElement beamElement;
    QDomElement modesElement;
    QDomElement modeElement;
    QDomElement channelElement;
    QDomElement rangesElement;
    QDomElement presetsElement;

private:
    bool ParseOwned(QByteArray data, int coding, QString* errorText);
    bool ParseXml(const QByteArray& xml, QString* errorText);

    QString version;
    QDomDocument document;
    QDomElement current;
    QDomElement mark;
    QDomElement root;
};

// A colour as its attribute holds it: red in the lowest byte.
inline int ColorAttributeValue(const QColor& color)
{
    return color.red() + color.green() * 256 + color.blue() * 65536;
}

// Text codings of arrays inside attribute values.
constexpr int FlagRowLength = CDmxBank::ChannelCount; // a flag per channel
static_assert(FlagRowLength == 512, "project files hold rows of 512 flags");
// Every byte as three decimal digits: 7, 255 -> "007255".
QString BytesToString(const QByteArray& bytes);
// One byte per three characters (a short tail is dropped); a triple that is no number gives 0.
QByteArray StringToBytes(const QString& text);
// 512 characters, "1" for a set flag.
QString FlagsToString(const quint8 (&flags)[FlagRowLength]);
// Flag i := character i is '1', for the characters present, at most 512.
void StringToFlags(quint8 (&flags)[FlagRowLength], const QString& text);
