#pragma once
// Small documents for the effects pane's tests: profiles with several beams, LED matrices of
// patched members, and the selection set as the 2D view sets it.

#include "core/docfixtures.h"
#include "core/matrix.h"
#include "profiles/profilechannel.h"

#include <QPoint>

namespace EffectsDoc {

using DocFixtures::AddProfile;
using DocFixtures::Patch;

// A profile of `beams` beams in a row: the channels of `whole` drive the whole fixture, then
// the channels of `perBeam` are repeated for each beam and drive that beam alone. The codes
// are those of DocFixtures::AddProfile.
inline CProjectProfile* BeamProfile(CProjectDoc& doc, const QString& whole, const QString& perBeam,
    int beams, const QString& path = QStringLiteral("Beams.vxp"))
{
    QStringList codes { whole };
    for (int b = 0; b < beams; ++b)
        codes << perBeam;
    CProjectProfile* profile = AddProfile(doc, codes.join(' '), path);
    const int wholeCount = int(whole.split(' ', Qt::SkipEmptyParts).size());
    const int beamCount = int(perBeam.split(' ', Qt::SkipEmptyParts).size());
    CProfileMode& mode = profile->EditMode(0);
    for (size_t i = size_t(wholeCount); i < mode.size(); ++i)
        mode[i]->SetBeams(QByteArray(1, char((int(i) - wholeCount) / beamCount)));
    profile->SetBeams({});
    for (int b = 0; b < beams; ++b)
        profile->AddBeam({ float(b), 0.0f });
    profile->Prepare();
    return profile;
}

// The 2D view's selection: every beam of the fixtures selected, the lists set and the
// selection groups recomputed.
inline void Select(
    CProjectDoc& doc, const QList<CPatchFixture*>& fixtures, const QList<CMatrix*>& matrices = {})
{
    for (CPatchFixture* fixture : fixtures)
        fixture->SetAllBeams(true);
    doc.SetSelection(fixtures, matrices);
}

// An LED matrix of columns x rows cells with one member in each listed cell (column, row),
// patched one after the other from `address` on in universe 0, in grid order.
inline CMatrix* AddMatrix(CProjectDoc& doc, CProjectProfile* profile, int identifier, int columns,
    int rows, const QList<QPoint>& cells, int address = 0)
{
    CMatrix* matrix = doc.AddMatrix(profile, identifier, columns, rows);
    const QRect extent = BeamExtent(*profile, CMatrix::UnitsPerBeam, CMatrix::UnitsPerBeam);
    for (const QPoint& cell : cells) {
        CPatchFixture* member
            = doc.AddPatchFixture(address, 0, identifier * 100 + int(matrix->Members().size()),
                identifier, QStringLiteral("M%1").arg(identifier), profile, false, false);
        member->SetPosition(QPoint(cell.x() * (extent.width()), cell.y() * (extent.height())));
        matrix->AddMember(member);
        address += profile->AnalysedChannelCount();
    }
    matrix->SortMembers();
    return matrix;
}

// Fixtures of a profile patched one after the other from `address` on.
inline QList<CPatchFixture*> PatchRow(
    CProjectDoc& doc, CProjectProfile* profile, int count, int universe = 0, int address = 0)
{
    QList<CPatchFixture*> fixtures;
    for (int i = 0; i < count; ++i) {
        fixtures << Patch(doc, profile, universe, address, int(doc.patched().size()) + 1);
        address += profile->AnalysedChannelCount();
    }
    return fixtures;
}

}
