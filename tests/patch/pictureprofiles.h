#pragma once
// Profiles for the pictogram and matrix tests, written as channel codes, and fixtures patched
// from them.

#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QHash>
#include <QPointF>
#include <QStringList>
#include <memory>

namespace PictureProfiles {

// A project profile with beams at the given positions and one mode written as codes separated
// by spaces: R G B C M Y W colours, D a dimmer with a dimmer preset over 0..255, K a colour
// dimmer from black to (200, 100, 50), X a gobo wheel. "R:0,1" is a red channel on beams 0 and
// 1. The mode is analysed as a project analyses it.
inline std::unique_ptr<CProjectProfile> Make(
    const QString& codes, const QList<QPointF>& beams = {}, int shape = 0)
{
    auto profile = std::make_unique<CProjectProfile>();
    profile->SetShape(shape);
    for (const QPointF& beam : beams)
        profile->AddBeam({ float(beam.x()), float(beam.y()) });
    const QHash<QChar, int> types { { 'R', ChannelRed }, { 'G', ChannelGreen },
        { 'B', ChannelBlue }, { 'C', ChannelCyan }, { 'M', ChannelMagenta }, { 'Y', ChannelYellow },
        { 'W', ChannelWhite }, { 'D', ChannelDimmer }, { 'K', ChannelColorDimmer }, { 'X', 10 } };
    CProfileMode& mode = profile->EditMode(0);
    for (const QString& code : codes.split(' ', Qt::SkipEmptyParts)) {
        auto channel = std::make_unique<CProfileChannel>();
        channel->SetType(types.value(code[0]));
        channel->SetIndex(int(mode.size()));
        for (const QString& beam : code.section(':', 1).split(',', Qt::SkipEmptyParts))
            channel->AddBeam(beam.toInt());
        if (code[0] == 'D')
            channel->AddDimmerPreset(0, 255, true);
        if (code[0] == 'K') {
            channel->SetColorMin(QColor(0, 0, 0));
            channel->SetColorMax(QColor(200, 100, 50));
        }
        mode.push_back(std::move(channel));
    }
    profile->Prepare();
    return profile;
}

inline CProfileChannel* Channel(CProjectProfile& profile, int index)
{
    return profile.Modes()[0][size_t(index)].get();
}

inline std::unique_ptr<CPatchFixture> Patch(
    CProjectProfile* profile, int universe, int address, int id = 7)
{
    return std::make_unique<CPatchFixture>(
        address, universe, id, -1, QStringLiteral("Par.%1").arg(id), profile, false, false);
}

}
