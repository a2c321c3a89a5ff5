#pragma once
// A small profile library for the patch tests and the patch screenshots, written with the
// profile writer into "Profiles/" of the working folder: two makers' folders with a wash, a
// four-beam bar, a spot and a file that is no profile.

#include "patch/pictureprofiles.h"

#include <QDir>
#include <QFile>

namespace PatchLibrary {

// Channel counts of the library's profiles.
constexpr int WashChannels = 6;
constexpr int BarChannels = 12;
constexpr int SpotChannels = 9;

inline bool WriteProfile(
    const QString& path, const QString& codes, const QList<QPointF>& beams = {})
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    std::unique_ptr<CProjectProfile> profile = PictureProfiles::Make(codes, beams);
    return profile->SaveToFile(path);
}

// Profiles/Acme/Wash.vxp (R G B W D X), Profiles/Acme/Spot.vxp (9 channels), a text file
// Profiles/Acme/Readme.txt and Profiles/Pixels/Bar.vxp (four RGB beams in a row).
inline bool Write()
{
    bool written
        = WriteProfile(QStringLiteral("Profiles/Acme/Wash.vxp"), QStringLiteral("R G B W D X"))
        && WriteProfile(
            QStringLiteral("Profiles/Acme/Spot.vxp"), QStringLiteral("D X X X X X X X X"))
        && WriteProfile(QStringLiteral("Profiles/Pixels/Bar.vxp"),
            QStringLiteral("R:0 G:0 B:0 R:1 G:1 B:1 R:2 G:2 B:2 R:3 G:3 B:3"),
            { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } });
    QFile readme(QStringLiteral("Profiles/Acme/Readme.txt"));
    written = written && readme.open(QIODevice::WriteOnly) && readme.write("not a profile\n") > 0;
    return written;
}

}
