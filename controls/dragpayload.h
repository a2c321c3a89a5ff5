#pragma once
// The private drag formats of the profile editor and the patch: "image/bv-preset",
// "image/bv-channel" and "image/bv-profile". Every payload is written and read here with one
// fixed stream version, so that both sides always agree; a payload that does not read back
// whole (another program's data under the same name) is refused.

#include <QPixmap>
#include <QRgb>
#include <QString>

class QMimeData;

namespace BVDrag {

extern const char* const PresetFormat;
extern const char* const ChannelFormat;
extern const char* const ProfileFormat;

// A preset of a palette or a preset row: picture, kind, name, picture path, variant and colours.
struct CPresetPayload
{
    QPixmap picture;
    int kind = 0;
    QString name;
    QString icon;
    int variant = 0;
    QRgb color = 0;
    QRgb color2 = 0;
};

// A channel type of the channel-type palette.
struct CChannelPayload
{
    QPixmap picture;
    int type = 0;
};

// A profile of the profile list: its name and file path.
struct CProfilePayload
{
    QString name;
    QString path;
};

// New MIME data holding the payload; the caller owns it (a QDrag takes it over).
QMimeData* MakePresetMime(const CPresetPayload& payload);
QMimeData* MakeChannelMime(const CChannelPayload& payload);
QMimeData* MakeProfileMime(const CProfilePayload& payload);

// False when the format is absent or the payload is damaged; the output is then unchanged.
bool ReadPresetMime(const QMimeData* mime, CPresetPayload& payload);
bool ReadChannelMime(const QMimeData* mime, CChannelPayload& payload);
bool ReadProfileMime(const QMimeData* mime, CProfilePayload& payload);

}
