/*
 * Builds a set of generic fixture profiles in memory and writes them to the profile library as one
 * folder. Each factory function fills a CBuilder channel by channel and takes the finished profile
 * from Done; a channel's index is its place in the order of the calls, so reordering them changes
 * the fixture's layout. StarterProfiles pairs the results with file names. OfferStarterProfiles
 * does nothing if the folder's name is already taken; otherwise it saves the whole set to a
 * temporary folder and renames that into place.
 */
#include "profiles/starterprofiles.h"

#include "base/diskfile.h"
#include "base/uitext.h"
#include "base/uitextnames.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

// The presence of this folder is the only record that the set was offered: with another name here,
// or after the user deletes the folder, the set is written again.
const char* const StarterFolderName = "Generic";

namespace {

// Builds one profile channel by channel, in the order the fixture expects them.
class CBuilder
{
public:
    CBuilder(int kind, int picture, int shape = 0)
        : m_profile(std::make_unique<CProfile>())
    {
        m_profile->SetKind(kind);
        m_profile->SetPictureIndex(picture);
        m_profile->SetShape(shape);
    }

    // The index is the mode's size before the channel is appended. The mode holds its channels by
    // pointer, so the returned reference stays valid while more channels are added, which Add16
    // relies on. A negative beam leaves the beam list empty, meaning the whole fixture.
    CProfileChannel& Add(int type, const QString& name, int beam = -1)
    {
        CProfileMode& mode = m_profile->EditMode(0);
        auto channel = std::make_unique<CProfileChannel>();
        channel->SetType(type);
        channel->SetName(name);
        channel->SetIndex(int(mode.size()));
        if (beam >= 0)
            channel->AddBeam(beam);
        mode.push_back(std::move(channel));
        return *mode.back();
    }
    // A coarse channel followed by its fine half.
    CProfileChannel& Add16(int type, const QString& name)
    {
        // Both halves share one type and differ by their coarse and fine flags, and each names the
        // other's index. For a pan added first, the coarse half is 0 with partner 1 and the fine
        // half is 1 with partner 0.
        CProfileChannel& coarse = Add(type, name);
        CProfileChannel& fine = Add(type, name + QStringLiteral(" fine"));
        coarse.SetCoarse(true);
        coarse.SetPartnerIndex(fine.Index());
        fine.SetFine(true);
        fine.SetPartnerIndex(coarse.Index());
        return coarse;
    }
    CProfileChannel& Dimmer(const QString& name = QStringLiteral("Dimmer"), int beam = -1)
    {
        CProfileChannel& channel = Add(ChannelDimmer, name, beam);
        // The project analysis accepts a dimmer channel only if it has a preset of dimmer kind, so
        // the channel gets one over the full range.
        channel.AddDimmerPreset(0, 255, true);
        return channel;
    }
    // Red, green and blue, for one beam or all.
    void Rgb(int beam = -1, const QString& suffix = QString())
    {
        Add(ChannelRed, QStringLiteral("Red") + suffix, beam);
        Add(ChannelGreen, QStringLiteral("Green") + suffix, beam);
        Add(ChannelBlue, QStringLiteral("Blue") + suffix, beam);
    }
    // The "White / Amber" channel showing the colour of its LED at full.
    void Extra(const QString& name, const QColor& full)
    {
        // Every extra LED uses the white type, amber included; only the colour at full tells them
        // apart.
        CProfileChannel& channel = Add(ChannelWhite, name);
        channel.SetColorMax(full);
    }
    // Call it last and once: the links and the beam extent are worked out from the channels and
    // beams present now, and the move leaves the builder without a profile.
    std::unique_ptr<CProfile> Done()
    {
        m_profile->LinkChannels();
        m_profile->ComputeBeamExtent();
        m_profile->UpdatePicture();
        return std::move(m_profile);
    }
    CProfile& profile() { return *m_profile; }

private:
    std::unique_ptr<CProfile> m_profile;
};

// Both ends of the range are inclusive and must lie within 0 to 255, as the cast to a byte would
// turn 256 into 0. The returned reference lets the caller add what only some kinds need, such as a
// colour.
CProfilePreset& AddPreset(CProfileChannel& channel, int kind, const QString& name,
    const QString& icon, int start, int end, bool isDefault = false)
{
    auto preset = std::make_unique<CProfilePreset>();
    preset->SetKind(kind);
    preset->SetName(name);
    // An empty icon must stay empty; with the folder prefix it would look like a real path and no
    // longer mean that there is no picture.
    preset->SetIcon(icon.isEmpty() ? QString() : QStringLiteral("System/Presets/") + icon);
    preset->SetIndex(int(channel.Presets().size()));
    preset->SetDmxStart(quint8(start));
    preset->SetDmxEnd(quint8(end));
    preset->SetTypeDefaults(16);
    preset->DefaultLevel();
    // The request is granted only if the preset, with its kind and range already set, can be a
    // default.
    preset->SetDefault(isDefault && preset->CanBeDefault());
    return *channel.AddPreset(std::move(preset));
}

// Open, closed, then a strobe from slow to fast over the rest of the range.
void ShutterPresets(CProfileChannel& channel)
{
    // The three ranges meet without gaps: 0 to 7, 8 to 15 and 16 to 255. Open is the requested
    // default although closed is the one that contains 0.
    AddPreset(channel, 20, QStringLiteral("Shutter closed"), "Shutter/ShutterClose.png", 0, 7);
    AddPreset(channel, 19, QStringLiteral("Shutter open"), "Shutter/ShutterOpen.png", 8, 15, true);
    AddPreset(channel, 21, QStringLiteral("Strob"), "Shutter/ShutterStrob.png", 16, 255);
}

std::unique_ptr<CProfile> SingleDimmer()
{
    CBuilder b(FixtureTraditional, 0);
    b.Dimmer();
    return b.Done();
}

// An empty name for the extra LED gives three channels, otherwise a fourth follows the blue.
std::unique_ptr<CProfile> Par(const QString& extra, const QColor& extraColor)
{
    CBuilder b(FixtureLed, 0, 1);
    b.Rgb();
    if (!extra.isEmpty())
        b.Extra(extra, extraColor);
    return b.Done();
}

std::unique_ptr<CProfile> ParDimmerStrobe()
{
    CBuilder b(FixtureLed, 0, 1);
    b.Dimmer();
    b.Rgb();
    // This strobe has no closed position and is open from 0, so it does not use ShutterPresets.
    CProfileChannel& strobe = b.Add(ChannelShutter, QStringLiteral("Strobe"));
    AddPreset(strobe, 19, QStringLiteral("Shutter open"), "Shutter/ShutterOpen.png", 0, 9, true);
    AddPreset(strobe, 21, QStringLiteral("Strob"), "Shutter/ShutterStrob.png", 10, 255);
    return b.Done();
}

// What both moving heads start with: 16-bit pan over 540 degrees, tilt over 270, a dimmer.
void MovingHeadBase(CBuilder& b)
{
    // The properties are changed on a local copy and set back as a whole, which keeps the values
    // not mentioned here.
    CProfileProperties properties = b.profile().Properties();
    properties.panAmplitude = 540;
    properties.tiltAmplitude = 270;
    b.profile().SetProperties(properties);
    // Takes indexes 0 to 4: pan, pan fine, tilt, tilt fine and dimmer. What a moving head adds of
    // its own starts at 5.
    b.Add16(ChannelPan, QStringLiteral("Pan"));
    b.Add16(ChannelTilt, QStringLiteral("Tilt"));
    b.Dimmer();
}

std::unique_ptr<CProfile> Spot()
{
    CBuilder b(FixtureMovingHead, 0, 1);
    MovingHeadBase(b);
    ShutterPresets(b.Add(ChannelShutter, QStringLiteral("Shutter")));

    // Eight colours sixteen steps apart, then the wheel turning.
    CProfileChannel& colors = b.Add(5, QStringLiteral("Color wheel"));
    const struct
    {
        const char* name;
        QColor color;
    } wheel[] = { { "White", Qt::white }, { "Red", QColor(255, 0, 0) },
        { "Orange", QColor(255, 128, 0) }, { "Yellow", QColor(255, 255, 0) },
        { "Green", QColor(0, 255, 0) }, { "Cyan", QColor(0, 255, 255) },
        { "Blue", QColor(0, 0, 255) }, { "Magenta", QColor(255, 0, 255) } };
    int start = 0;
    // The starts run from 0 to 112, so orange, the third slot, covers 32 to 47 and the last slot
    // ends at 127, just below the rotation at 128. A ninth colour would overlap the rotation
    // unless that range moves too.
    for (const auto& slot : wheel) {
        // No icon is given because colour presets are drawn from their colour, which is set on the
        // returned preset.
        AddPreset(
            colors, PresetKindColor, QString::fromLatin1(slot.name), QString(), start, start + 15)
            .SetColor(slot.color);
        start += 16;
    }
    AddPreset(colors, 3, QStringLiteral("Clockwise Color wheel Rotation"),
        "Rotation/ColorRotRight.png", 128, 255);

    // The open slot, seven gobos sixteen steps apart, then the wheel turning.
    CProfileChannel& gobos = b.Add(8, QStringLiteral("Gobo wheel"));
    AddPreset(gobos, PresetKindGobo, QStringLiteral("Open"), "Shutter/ShutterOpen.png", 0, 15);
    for (int n = 1; n <= 7; ++n) {
        // The number is padded to four digits because the name is also the picture's file name: 3
        // gives Gobo0003, the range 48 to 63 and the icon Gobo0003.png.
        const QString name = QStringLiteral("Gobo%1").arg(n, 4, 10, QLatin1Char('0'));
        CProfilePreset& gobo
            = AddPreset(gobos, PresetKindGobo, name, QString(), n * 16, n * 16 + 15);
        // Set afterwards because AddPreset would put the icon under the presets folder, while the
        // gobo pictures have a folder of their own.
        gobo.SetIcon(QStringLiteral("System/Gobos/") + name + QStringLiteral(".png"));
    }
    AddPreset(gobos, 11, QStringLiteral("Clockwise Gobo wheel Rotation"),
        "Rotation/GoboWheelRotRight.png", 128, 255);
    return b.Done();
}

// Ten channels: the common five, red, green and blue at 5 to 7, white at 8 and zoom at 9.
std::unique_ptr<CProfile> Wash()
{
    CBuilder b(FixtureMovingHead, 1, 1);
    MovingHeadBase(b);
    b.Rgb();
    b.Extra(QStringLiteral("White"), Qt::white);
    CProfileChannel& zoom = b.Add(ChannelZoom, QStringLiteral("Zoom"));
    AddPreset(zoom, PresetKindZoom, QStringLiteral("Zoom"), "Zoom/Zoom.png", 0, 255);
    return b.Done();
}

std::unique_ptr<CProfile> Bar()
{
    constexpr int Cells = 8;
    CBuilder b(FixtureLed, 3, 0);
    // Each cell is one beam with its own colour triple, because the project analysis keeps colour
    // groups only when there are as many as beams. Cell 2 sits at x = 2 and its red is channel 6,
    // named "Red 3"; the bar has 24 channels in all.
    for (int cell = 0; cell < Cells; ++cell) {
        b.profile().AddBeam({ float(cell), 0.0f });
        b.Rgb(cell, QStringLiteral(" %1").arg(cell + 1));
    }
    return b.Done();
}

// The same three channels as the plain RGB par; only the picture and the shape differ.
std::unique_ptr<CProfile> Pixel()
{
    CBuilder b(FixtureLed, 1, 0);
    b.Rgb();
    return b.Done();
}

std::unique_ptr<CProfile> Strobe()
{
    CBuilder b(FixtureTraditional, 2, 0);
    CProfileChannel& rate = b.Add(ChannelShutter, QStringLiteral("Rate"));
    // The strobe range covers the whole channel, so there is no open position; the brightness is
    // left to the second channel.
    AddPreset(rate, 21, QStringLiteral("Strob"), "Shutter/ShutterStrob.png", 0, 255);
    b.Dimmer(QStringLiteral("Intensity"));
    return b.Done();
}

std::unique_ptr<CProfile> Fog()
{
    CBuilder b(5, 0, 0);
    CProfileChannel& smoke = b.Add(24, QStringLiteral("Fog"));
    // Off is the requested default and covers 0 to 9, so low values produce no fog.
    AddPreset(smoke, 0, QStringLiteral("Smoke Off"), "Smoke/SmokeOff.png", 0, 9, true);
    AddPreset(smoke, 37, QStringLiteral("Smoke"), "Smoke/Smoke.png", 10, 255);
    return b.Done();
}

} // namespace

// Builds new profiles on each call and hands them to the caller. Each name becomes a file name in
// one folder, so the names must differ from one another.
std::vector<CStarterProfile> StarterProfiles()
{
    std::vector<CStarterProfile> list;
    const auto add = [&list](const char* name, std::unique_ptr<CProfile> profile) {
        list.push_back({ QString::fromLatin1(name) + QStringLiteral(".vxp"), std::move(profile) });
    };
    add("Dimmer 1ch", SingleDimmer());
    add("LED Par RGB", Par(QString(), QColor()));
    add("LED Par RGBW", Par(QStringLiteral("White"), Qt::white));
    add("LED Par RGBA", Par(QStringLiteral("Amber"), QColor(255, 160, 0)));
    add("LED Par RGB Dimmer Strobe", ParDimmerStrobe());
    add("Moving Head Spot", Spot());
    add("Moving Head Wash RGBW", Wash());
    add("LED Bar 8 RGB", Bar());
    add("LED Pixel RGB", Pixel());
    add("Strobe", Strobe());
    add("Fog Machine", Fog());
    return list;
}

// True means that nothing is left to do, whether the set was written now or the name was already
// taken. The error text may be null and is written only on failure.
bool OfferStarterProfiles(const QString& libraryFolder, QString* errorText)
{
    const QDir library(libraryFolder);
    // The existence test follows links and reports a broken one as missing, hence the separate
    // test for a link below.
    const QString target = library.filePath(QString::fromLatin1(StarterFolderName));
    // Whatever stands under that name is the user's: only a missing folder is offered.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return true;
    const auto fail = [&](const QString& why) {
        if (errorText)
            *errorText = UiText(Txt::StarterProfilesNotWritten)
                             .arg(QDir::toNativeSeparators(target), DiskFile::WithFullStop(why));
        return false;
    };
    // Written beside the library's folders and renamed at the end, so that a failed or
    // interrupted start never leaves a half-filled folder that would then count as the user's.
    QTemporaryDir staging(library.filePath(QStringLiteral(".Generic-XXXXXX")));
    // Fails, for instance, when the library folder itself is missing or cannot be written to.
    if (!staging.isValid())
        return fail(staging.errorString());
    // The first profile that cannot be saved ends the whole offer; the temporary folder then
    // removes itself with the files already written.
    for (const CStarterProfile& starter : StarterProfiles()) {
        QString reason;
        if (!starter.profile->SaveToFile(staging.filePath(starter.fileName), &reason))
            return fail(QStringLiteral("%1: %2").arg(starter.fileName, reason));
    }
    // QDir::rename never replaces what stands at target: it refuses that by itself, leaving
    // errno at 0, and leaves the system's reason in errno for any other failure.
    errno = 0;
    if (!QDir().rename(staging.path(), target)) {
        // Taken before the next test, whose own system calls may change errno. A value of 0 means
        // that the target appeared after the first check, so it is reported as already existing.
        const int error = errno != 0 ? errno : EEXIST;
        // Another copy of the program may have offered them at the same moment.
        if (QFileInfo(target).isDir())
            return true;
        return fail(qt_error_string(error));
    }
    // Switched off only after the rename has succeeded, so that every earlier return still removes
    // the temporary folder.
    staging.setAutoRemove(false);
    return true;
}
