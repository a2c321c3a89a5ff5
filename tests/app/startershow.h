#pragma once
// A small rig of the starter library's profiles, patched in universe 0 as a newcomer patches
// them: six "LED Par RGB", a "Moving Head Spot", a "Moving Head Wash RGBW", two "LED Par RGB
// Dimmer Strobe" and an 8 x 4 LED matrix of "LED Pixel RGB"; and the selections the main
// window's tests and screenshots make of it, as the 2D view makes them.

#include "core/matrix.h"
#include "core/projectdoc.h"
#include "effects/effectsdoc.h"
#include "profiles/starterprofiles.h"

#include <QStringList>
#include <memory>

namespace StarterShow {

// The selections by name.
inline const QStringList kSelections { "moving head", "moving head wash", "LED par", "matrix",
    "mixed" };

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
    QList<QPoint> cells;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            cells << QPoint(x, y);
    }
    show.matrix = AddMatrix(doc, Adopt(doc, "LED Pixel RGB"), 1, 8, 4, cells, address);
    // On the stage (20 units a beam): the pars and heads in a row at the front, the dimmer
    // pars and the matrix behind.
    const QList<CPatchFixture*> front = show.pars + show.spots + show.washes;
    for (int i = 0; i < front.size(); ++i)
        front[i]->SetPosition(QPoint(40 + 60 * i, 40));
    for (int i = 0; i < show.dimmerPars.size(); ++i)
        show.dimmerPars[i]->SetPosition(QPoint(40 + 60 * i, 140));
    show.matrix->SetPosition(QPoint(220, 120));
    doc.ResetView(true);
    return show;
}

// Selects what `what` names (one of kSelections; anything else selects nothing).
inline void Select(CProjectDoc& doc, const CShow& show, const QString& what)
{
    if (what == "matrix")
        EffectsDoc::Select(doc, show.matrix->Members(), { show.matrix });
    else if (what == "moving head")
        EffectsDoc::Select(doc, show.spots);
    else if (what == "moving head wash")
        EffectsDoc::Select(doc, show.washes);
    else if (what == "LED par")
        EffectsDoc::Select(doc, show.dimmerPars);
    else if (what == "mixed")
        EffectsDoc::Select(doc, show.pars + show.spots);
    else
        EffectsDoc::Select(doc, {});
}

}
