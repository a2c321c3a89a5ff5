/*
 * Runs the add-fixtures dialog on a working copy of the patch and, once accepted, writes that copy
 * back to the project. Run pauses the engine around both steps; Accept applies the patch first and
 * then has the host refresh what depends on it.
 */
#include "patch/addfixtures.h"

#include "base/dialogservice.h"
#include "core/projectdoc.h"
#include "patch/fixturesview.h"
#include "patch/patchtab.h"
#include "patch/patchwriteback.h"
#include "profileeditor/addfixturesdlg.h"

#include <QGuiApplication>

namespace AddFixtures {

bool Run(
    CProjectDoc& doc, CPatchHost& host, CStageLayout& layout, CSettings* settings, QWidget* parent)
{
    doc.SetSelection({});
    const bool wasSuspended = host.EngineSuspended();
    host.SetEngineSuspended(true);
    // Declared outside the block so that the patch taken from the tab outlives the dialog that
    // owns the tab.
    std::unique_ptr<CWorkingPatch> accepted;
    {
        auto* tab = new CPatchTab(doc, PatchFit::UniverseChannels); // the dialog takes it over
        CAddFixturesDlg dialog(doc, parent, tab, std::make_unique<CFixturesView>(), settings);
        tab->AttachDialog(&dialog);
        tab->Working().LoadDocument(doc);
        tab->Refresh();
        if (Dialogs().Exec(&dialog) == QDialog::Accepted)
            accepted = tab->TakeWorkingPatch();
    }
    // The dialog is gone before the project changes: nothing of it points into the patch.
    if (!accepted) {
        doc.DropUnusedNewProfiles();
        host.SetEngineSuspended(wasSuspended);
        return false;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Accept(doc, *accepted, host, layout);
    QGuiApplication::restoreOverrideCursor();
    // Restored only after the write-back, and to the state found at the start, so a pause set
    // earlier stays.
    host.SetEngineSuspended(wasSuspended);
    host.SetModified();
    return true;
}

void Accept(CProjectDoc& doc, CWorkingPatch& patch, CPatchHost& host, CStageLayout& layout)
{
    PatchWriteBack::Apply(doc, patch, layout);
    doc.ResetView(true);
    {
        CProjectDoc::CBusyScope scope(doc);
        host.PatchRewritten();
    }
    host.ResetSaChannelCounts();
    host.RefreshItemList();
}

}
