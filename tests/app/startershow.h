#pragma once
// A small rig of every profile of the starter library, patched in universe 0 as a newcomer
// patches them: six "LED Par RGB", a "Moving Head Spot", a "Moving Head Wash RGBW", two "LED Par
// RGB Dimmer Strobe", two "Dimmer 1ch", two "LED Par RGBW", two "LED Par RGBA", an "LED Bar 8
// RGB", a "Strobe", a "Fog Machine" and an 8 x 4 LED matrix of "LED Pixel RGB"; and the
// selections the main window's tests and screenshots make of it, as the 2D view makes them.

#include "core/matrix.h"
#include "core/projectdoc.h"
#include "effects/effectsdoc.h"
#include "profiles/starterprofiles.h"

#include <QStringList>
#include <memory>
#include <utility>

namespace StarterShow {

// The selections by name: one per starter profile ("moving head" the spot, "LED par" the pars
// with a dimmer and a strobe), "mixed" (six LED pars and the spot: nothing in common) and
// "heads and pars" (the wash, the spot and the pars with a dimmer).
inline const QStringList kSelections { "moving head", "moving head wash", "LED par", "matrix",
    "mixed", "dimmer", "RGB par", "RGBW par", "RGBA par", "LED bar", "strobe", "fog machine",
    "heads and pars" };

// A copy of the starter profile of that name in the document, as patching from the library
// makes one.
inline CProjectProfile* Adopt(CProjectDoc& doc, const QString& name)
{
    for (const CStarterProfile& starter : StarterProfiles()) {
        if (starter.fileName != name + QStringLiteral(".vxp"))
            continue;
        auto profile = std::make_unique<CProjectProfile>(*starter.profile);
        profile->SetLibraryPath(QString::fromLatin1(StarterFolderName) + '/' + starter.fileName);
        profile->Prepare();
        return doc.AdoptProfile(std::move(profile));
    }
    qFatal("no starter profile %s", qPrintable(name));
}

struct CShow
{
    QList<CPatchFixture*> pars; // LED Par RGB
    QList<CPatchFixture*> spots; // Moving Head Spot
    QList<CPatchFixture*> washes; // Moving Head Wash RGBW
    QList<CPatchFixture*> dimmerPars; // LED Par RGB Dimmer Strobe
    QList<CPatchFixture*> dimmers; // Dimmer 1ch
    QList<CPatchFixture*> rgbwPars; // LED Par RGBW
    QList<CPatchFixture*> rgbaPars; // LED Par RGBA
    QList<CPatchFixture*> bars; // LED Bar 8 RGB
    QList<CPatchFixture*> strobes; // Strobe
    QList<CPatchFixture*> fogs; // Fog Machine
    CMatrix* matrix = nullptr;
};

inline CShow Build(CProjectDoc& doc)
{
    using namespace EffectsDoc;
    CShow show;
    int address = 0;
    const auto row = [&doc, &address](const char* name, int count) {
        CProjectProfile* profile = Adopt(doc, QString::fromLatin1(name));
        const QList<CPatchFixture*> fixtures = PatchRow(doc, profile, count, 0, address);
        address += count * profile->AnalysedChannelCount();
        return fixtures;
    };
    show.pars = row("LED Par RGB", 6);
    show.spots = row("Moving Head Spot", 1);
    show.washes = row("Moving Head Wash RGBW", 1);
    show.dimmerPars = row("LED Par RGB Dimmer Strobe", 2);
    show.dimmers = row("Dimmer 1ch", 2);
    show.rgbwPars = row("LED Par RGBW", 2);
    show.rgbaPars = row("LED Par RGBA", 2);
    show.bars = row("LED Bar 8 RGB", 1);
    show.strobes = row("Strobe", 1);
    show.fogs = row("Fog Machine", 1);
    QList<QPoint> cells;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            cells << QPoint(x, y);
    }
    show.matrix = AddMatrix(doc, Adopt(doc, "LED Pixel RGB"), 1, 8, 4, cells, address);
    // On the stage (20 units a beam): the pars and heads in a row at the front, the dimmer
    // pars and the matrix behind, the other fixtures at the back.
    const QList<CPatchFixture*> front = show.pars + show.spots + show.washes;
    for (int i = 0; i < front.size(); ++i)
        front[i]->SetPosition(QPoint(40 + 60 * i, 40));
    for (int i = 0; i < show.dimmerPars.size(); ++i)
        show.dimmerPars[i]->SetPosition(QPoint(40 + 60 * i, 140));
    show.matrix->SetPosition(QPoint(220, 120));
    const QList<CPatchFixture*> back
        = show.dimmers + show.rgbwPars + show.rgbaPars + show.bars + show.strobes + show.fogs;
    for (int i = 0; i < back.size(); ++i)
        back[i]->SetPosition(QPoint(40 + 60 * i, 240));
    doc.ResetView(true);
    return show;
}

// Selects what `what` names (one of kSelections; anything else selects nothing).
inline void Select(CProjectDoc& doc, const CShow& show, const QString& what)
{
    if (what == "matrix") {
        EffectsDoc::Select(doc, show.matrix->Members(), { show.matrix });
        return;
    }
    const std::pair<const char*, QList<CPatchFixture*>> selections[] = {
        { "moving head", show.spots },
        { "moving head wash", show.washes },
        { "LED par", show.dimmerPars },
        { "mixed", show.pars + show.spots },
        { "dimmer", show.dimmers },
        { "RGB par", show.pars },
        { "RGBW par", show.rgbwPars },
        { "RGBA par", show.rgbaPars },
        { "LED bar", show.bars },
        { "strobe", show.strobes },
        { "fog machine", show.fogs },
        { "heads and pars", show.washes + show.spots + show.dimmerPars },
    };
    for (const auto& [name, fixtures] : selections) {
        if (what == QLatin1String(name)) {
            EffectsDoc::Select(doc, fixtures);
            return;
        }
    }
    EffectsDoc::Select(doc, {});
}

}
