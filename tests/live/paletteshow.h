#pragma once
// The palettes' show: one profile for each kind of panel the Presets tab builds (RGB, CMY and
// RGBW pars, 8- and 16-bit heads with a gobo wheel, a plain dimmer, two-beam bars with a master
// dimmer), patched in universe 0, for the tests of the Presets tab and the channel map.

#include "core/docfixtures.h"

#include <QHash>

namespace PaletteShow {

// Three gobo presets on a channel: "Open" 0..9, "Gobo 1" 10..19, "Gobo 2" 20..255, defaulting
// to 5, 15 and 128.
inline void AddGoboPresets(CProfileChannel& channel)
{
    struct CRange
    {
        const char* name;
        int start, end, level;
    };
    for (const CRange& range : { CRange { "Open", 0, 9, 5 }, CRange { "Gobo 1", 10, 19, 15 },
             CRange { "Gobo 2", 20, 255, 128 } }) {
        auto preset = std::make_unique<CProfilePreset>();
        preset->SetKind(PresetKindGobo);
        preset->SetName(QString::fromLatin1(range.name));
        preset->SetDmxStart(quint8(range.start));
        preset->SetDmxEnd(quint8(range.end));
        preset->SetDmxDefault(quint8(range.level));
        channel.AddPreset(std::move(preset));
    }
}

// A profile from DocFixtures codes whose X channels carry the gobo presets and whose dimmers'
// "Dimmer" presets span start..end. With beams > 0 the profile has that many beams and the
// dimmers after the first drive one beam each (the first drives all of them).
inline CProjectProfile* Profile(CProjectDoc& doc, const QString& codes, const QString& path,
    int beams = 0, int dimmerStart = 0, int dimmerEnd = 255)
{
    CProjectProfile* profile = DocFixtures::AddProfile(doc, codes, path);
    profile->SetBeams(std::vector<CBeamPosition>(size_t(beams)));
    int dimmers = 0;
    for (const auto& channel : *profile->CurrentMode()) {
        channel->SetName(ChannelTypeName(channel->Type()));
        if (channel->Type() == 10)
            AddGoboPresets(*channel);
        if (channel->Type() == ChannelDimmer) {
            CProfilePreset& preset = *channel->Presets().front();
            preset.SetDmxStart(quint8(dimmerStart));
            preset.SetDmxEnd(quint8(dimmerEnd));
            preset.SetDmxDefault(quint8(dimmerEnd));
            if (beams > 0 && dimmers > 0)
                channel->SetBeams(QByteArray(1, char(dimmers - 1)));
            ++dimmers;
        }
    }
    profile->AnalyseMode();
    return profile;
}

struct CShow
{
    CProjectProfile* rgb; // "R G B D": colour and one dimmer
    CProjectProfile* cmy; // "C M Y"
    CProjectProfile* rgbw; // "R G B W"
    CProjectProfile* head8; // "P T X D", gobo wheel
    CProjectProfile* head16; // "P p T t X", gobo wheel
    CProjectProfile* dimmer; // "D"
    CProjectProfile* bar; // two beams: "D D D", a master and two beam dimmers
    CProjectProfile* bar2; // the same under another name
    // Two fixtures of each, in that order, patched one after the other from address 0.
    QHash<CProjectProfile*, QList<CPatchFixture*>> fixtures;
};

inline CShow Build(CProjectDoc& doc, int universe = 0)
{
    CShow show;
    show.rgb = Profile(doc, "R G B D", "Par RGB.vxp");
    show.cmy = Profile(doc, "C M Y", "Par CMY.vxp");
    show.rgbw = Profile(doc, "R G B W", "Bar RGBW.vxp");
    show.head8 = Profile(doc, "P T X D", "Head 8.vxp");
    show.head16 = Profile(doc, "P p T t X", "Head 16.vxp");
    show.dimmer = Profile(doc, "D", "Dimmer.vxp");
    show.bar = Profile(doc, "D D D", "Bar.vxp", 2, 10, 200);
    show.bar2 = Profile(doc, "D D D", "Bar 2.vxp", 2, 10, 200);
    int address = 0;
    int id = 1;
    for (CProjectProfile* profile : { show.rgb, show.cmy, show.rgbw, show.head8, show.head16,
             show.dimmer, show.bar, show.bar2 }) {
        for (int i = 0; i < 2; ++i) {
            CPatchFixture* fixture = DocFixtures::Patch(doc, profile, universe, address, id++);
            fixture->SetAllBeams(true);
            show.fixtures[profile] << fixture;
            address += int(profile->CurrentMode()->size());
        }
    }
    return show;
}

// A scene or program with one step holding the fixtures at 0, made current with that step
// edited; a program drives none of their channels yet.
inline CScene* EditedItem(CProjectDoc& doc, const QList<CPatchFixture*>& fixtures, bool program)
{
    CScene* item = DocFixtures::AddScene(doc, "Edited", program, fixtures, { 0 });
    item->ClearDriven();
    doc.SetCurrentItem(item);
    item->SelectStep(0);
    return item;
}

// A fixture's level of a channel in the item's first step; -1 when the step has none.
inline int StepValue(const CScene* item, const CPatchFixture* fixture, int channel)
{
    for (const CStepFixture* record : item->Steps().first()->Records()) {
        if (record->Fixture() == fixture && channel < int(record->Values().size()))
            return record->Values()[size_t(channel)];
    }
    return -1;
}

} // namespace PaletteShow
