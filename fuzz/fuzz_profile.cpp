// Profile files from arbitrary bytes: the first byte chooses the container coding and whether
// only the properties are read, the rest is the file. Whatever loads is analysed, copied and
// written again, and a profile written by the program must read back to the same tree.

#include "base/xmlfile.h"
#include "profiles/profilexml.h"
#include "profiles/projectprofile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

namespace {
QByteArray TreeOf(const CProfile& profile)
{
    CXmlFile xml(QStringLiteral("1.0"));
    xml.CreateRoot();
    WriteProfile(xml, profile, true);
    return xml.ToBytes(CXmlFile::CodingHex);
}

bool Parse(CProjectProfile& profile, QByteArray bytes, int coding, bool propertiesOnly)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return profile.ParseProfile(&buffer, coding, propertiesOnly);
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
    const int coding = data[0] % 4; // the three codings, or by content
    const bool propertiesOnly = data[0] & 0x80;
    CProjectProfile profile;
    if (!Parse(profile, QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1)), coding,
            propertiesOnly))
        return 0;
    profile.Prepare();
    profile.AnalyseMode();
    CProjectProfile copy(profile);
    copy.Prepare();
    if (propertiesOnly)
        return 0;

    // Reading may set right what a damaged file says (a pairing with no partner, say); from
    // the first write on, a tree must be stable.
    const QByteArray first = TreeOf(profile);
    CProjectProfile second;
    if (!Parse(second, first, CXmlFile::CodingHex, false))
        std::abort();
    const QByteArray written = TreeOf(second);
    CProjectProfile third;
    if (!Parse(third, written, CXmlFile::CodingHex, false) || TreeOf(third) != written)
        std::abort();
    return 0;
}
