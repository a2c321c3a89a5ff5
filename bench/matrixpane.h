#pragma once
// The effects pane on an LED matrix of RGB pixels, all selected, for the benchmarks of the
// matrix editors. The banks hold 1,706 RGB fixtures at most, so the members of a large matrix
// share addresses: the writes are the same.

#include "benchkit.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "effects/effectswnd.h"
#include "effects/trichropreviewwnd.h"
#include "profiles/patchfixture.h"

#include <QCoreApplication>
#include <QResizeEvent>

namespace BenchMatrixPane {

struct CMatrixPane
{
    CMatrixPane(int columns, int rows)
        : columns(columns)
        , rows(rows)
    {
        CProjectProfile* pixel
            = BenchKit::AddProfile(doc, QStringLiteral("Pixel.vxp"), { 25, 26, 27 });
        doc.CreateScene(0, QStringLiteral("Chase"));
        CMatrix* matrix = doc.AddMatrix(pixel, 1, columns, rows);
        for (int i = 0; i < columns * rows; ++i) {
            const int channel = (3 * i) % (10 * 510);
            CPatchFixture* member = doc.AddPatchFixture(channel % 510, channel / 510, i + 1, 1,
                QStringLiteral("P%1").arg(i + 1), pixel, false, false);
            member->SetPosition(QPoint(
                (i % columns) * CMatrix::UnitsPerBeam, (i / columns) * CMatrix::UnitsPerBeam));
            member->SetAllBeams(true);
            matrix->AddMember(member);
        }
        matrix->SortMembers();
        doc.SetSelection(matrix->Members(), { matrix });
        pane.UpdateAvailableEffects();
    }

    // Opens the editor of an effect type on the matrix, its preview as the pane shows it:
    // 4 pixels a cell.
    template <class Editor> Editor* Open(int type)
    {
        pane.OnSelChanged(pane.Item(type));
        auto* editor = qobject_cast<Editor*>(pane.Editor());
        if (!editor || pane.Generator().TrackCount() != columns * rows)
            qFatal("the editor does not open on the matrix");
        CTrichroPreviewWnd* preview = editor->Preview();
        preview->resize(4 * columns, 4 * rows);
        QResizeEvent resize(preview->size(), QSize());
        QCoreApplication::sendEvent(preview, &resize);
        return editor;
    }

    const int columns;
    const int rows;
    CProjectDoc doc;
    CEffectsWnd pane { &doc };
};

}
