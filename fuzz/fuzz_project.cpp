// Project files from arbitrary bytes: the first byte chooses the container coding (or reading
// by content), the rest is the file. Whatever opens is written again, and a project written by
// the program must open and write back to the same bytes.

#include "base/xmlfile.h"
#include "core/projectdoc.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

namespace {
bool Open(CProjectDoc& doc, QByteArray bytes, int coding)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return doc.Load(&buffer, coding, nullptr);
}

QByteArray Saved(CProjectDoc& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.Save(&buffer);
    return buffer.data();
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // preset pictures are painted
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CProjectDoc doc;
    if (!Open(doc, QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1)), data[0] % 4))
        return 0;
    // Reading may set right what a damaged file says; from the first write on, a show must
    // be stable.
    const QByteArray first = Saved(doc);
    CProjectDoc second;
    if (!Open(second, first, CXmlFile::CodingHex))
        std::abort();
    const QByteArray written = Saved(second);
    CProjectDoc third;
    if (!Open(third, written, CXmlFile::CodingHex) || Saved(third) != written)
        std::abort();
    return 0;
}
