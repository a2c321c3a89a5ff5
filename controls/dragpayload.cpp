/*
 * Turns drag payloads into bytes under a private MIME format and back. The three Make functions go
 * through MakeMime and the three Read functions through ReadMime, so format lookup, stream version
 * and error check sit in one place. Each writer and its reader must list the same fields in the
 * same order, because the stream carries no field names.
 */
#include "controls/dragpayload.h"

#include "profiles/profilechannel.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace BVDrag {

const char* const PresetFormat = "image/bv-preset";
const char* const ChannelFormat = "image/bv-channel";
const char* const ProfileFormat = "image/bv-profile";

namespace {

    // Fixes how Qt types such as QPixmap and QString are encoded; the writing and the reading
    // stream must both set it before any data passes.
    constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;

    template <typename Writer> QMimeData* MakeMime(const char* format, Writer write)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(StreamVersion);
        // The writer must run before setData, which takes the bytes as they are at that moment.
        write(stream);
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(format), bytes);
        return mime;
    }

    // Runs the reader on the payload and tells whether it read back whole.
    template <typename Reader> bool ReadMime(const QMimeData* mime, const char* format, Reader read)
    {
        if (!mime || !mime->hasFormat(QString::fromLatin1(format)))
            return false;
        QDataStream stream(mime->data(QString::fromLatin1(format)));
        stream.setVersion(StreamVersion);
        read(stream);
        // A stream keeps its first error, so one check after all the reads catches a payload that
        // ended early in any field.
        return stream.status() == QDataStream::Ok;
    }

}

QMimeData* MakePresetMime(const CPresetPayload& payload)
{
    return MakeMime(PresetFormat, [&](QDataStream& stream) {
        // The qint32 casts fix the width of each number to match the reader's variables. Colours
        // keep their bits through the signed type: 0xFFFF0000 travels as -65536 and returns
        // unchanged through QRgb().
        stream << payload.picture << qint32(payload.kind) << payload.name << payload.icon
               << qint32(payload.variant) << qint32(payload.color) << qint32(payload.color2);
    });
}

QMimeData* MakeChannelMime(const CChannelPayload& payload)
{
    return MakeMime(ChannelFormat,
        [&](QDataStream& stream) { stream << payload.picture << qint32(payload.type); });
}

QMimeData* MakeProfileMime(const CProfilePayload& payload)
{
    return MakeMime(
        ProfileFormat, [&](QDataStream& stream) { stream << payload.name << payload.path; });
}

bool ReadPresetMime(const QMimeData* mime, CPresetPayload& payload)
{
    // Reading goes into a local copy that is assigned only after every check, so a refused payload
    // leaves the caller's object untouched.
    CPresetPayload read;
    qint32 kind = 0, variant = 0, color = 0, color2 = 0;
    const bool ok = ReadMime(mime, PresetFormat, [&](QDataStream& stream) {
        stream >> read.picture >> kind >> read.name >> read.icon >> variant >> color >> color2;
    });
    // Bytes that stream correctly can still hold a number outside the known kinds, so the range is
    // tested separately.
    if (!ok || kind < 0 || kind > PresetKindLast)
        return false;
    read.kind = kind;
    read.variant = variant;
    read.color = QRgb(color);
    read.color2 = QRgb(color2);
    payload = read;
    return true;
}

bool ReadChannelMime(const QMimeData* mime, CChannelPayload& payload)
{
    CChannelPayload read;
    qint32 type = 0;
    const bool ok = ReadMime(
        mime, ChannelFormat, [&](QDataStream& stream) { stream >> read.picture >> type; });
    if (!ok || type < 0 || type > ChannelTypeLast)
        return false;
    read.type = type;
    payload = read;
    return true;
}

bool ReadProfileMime(const QMimeData* mime, CProfilePayload& payload)
{
    CProfilePayload read;
    // Both fields are strings with no range to test, so the format and stream checks alone decide.
    const bool ok = ReadMime(
        mime, ProfileFormat, [&](QDataStream& stream) { stream >> read.name >> read.path; });
    if (!ok)
        return false;
    payload = read;
    return true;
}

}
