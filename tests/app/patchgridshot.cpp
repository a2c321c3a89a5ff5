// The patch page's grid and the Assign IDs dialog at work, for screenshots: the first universe
// is filled with a 4 x 2 matrix of bars and a run of washes, some washes inverted, one being
// moved onto its neighbour (in conflict), before the page is shown for real.
//   patchgridshot grid      the Patch page with that universe
//   patchgridshot assign    the Assign IDs dialog over 24 washes, sorted right to left

#include "addfixturesshot.h"
#include "controls/widgetdialogs.h"
#include "patch/assignidsdlg.h"
#include "patch/matrixdlg.h"
#include "patch/matrixwnd.h"
#include "patch/patchlibrary.h"
#include "patch/patchtab.h"
#include "profileeditor/addfixturesdlg.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {
// Bars from channel 1, then as many washes as fit behind them.
void FillFirstUniverse(CPatchTab& tab)
{
    PatchLibrary::ChooseProfile(tab, QStringLiteral("Pixels"), QStringLiteral("Bar"));
    tab.UniverseCombo()->setCurrentIndex(0);
    PatchLibrary::Choose(tab.FirstChannelCombo(), QStringLiteral("1"));
    tab.MatrixButton()->click();
    PatchLibrary::ChooseProfile(tab, QStringLiteral("Acme"), QStringLiteral("Wash"));
    tab.UniverseCombo()->setCurrentIndex(0);
    PatchLibrary::Choose(tab.FirstChannelCombo(), QStringLiteral("97"));
    tab.NumberCombo()->setCurrentIndex(tab.NumberCombo()->count() - 1);
    tab.PatchButton()->click();
}

QList<CPatchItem*> Washes(CPatchTab& tab)
{
    QList<CPatchItem*> washes;
    for (const auto& item : tab.Working().items) {
        if (item->matrixId < 0)
            washes << item.get();
    }
    return washes;
}

class CShotDialogs : public CWidgetDialogs
{
public:
    explicit CShotDialogs(const QString& what)
        : m_what(what)
    {
    }

    int Exec(QDialog* dialog) override
    {
        if (auto* editor = qobject_cast<CMatrixDlg*>(dialog)) {
            editor->ColumnsEdit()->setValue(4);
            editor->RowsEdit()->setValue(2);
            editor->OrderActions()[4]->trigger(); // H5
            editor->accept();
            return editor->result();
        }
        if (auto* assign = qobject_cast<CAssignIdsDlg*>(dialog)) {
            assign->RightToLeftAction()->trigger();
            return CWidgetDialogs::Exec(dialog);
        }
        auto* addFixtures = qobject_cast<CAddFixturesDlg*>(dialog);
        auto* tab = addFixtures ? dynamic_cast<CPatchTab*>(addFixtures->PatchPage()) : nullptr;
        if (!tab)
            return CWidgetDialogs::Exec(dialog);
        FillFirstUniverse(*tab);
        const QList<CPatchItem*> washes = Washes(*tab);
        for (int k = 0; k < washes.size(); k += 5) {
            washes[k]->invertPan = true;
            washes[k]->invertTilt = k % 10 == 0;
        }
        tab->ShowUniverse(0);
        if (m_what == QStringLiteral("assign")) {
            for (int k = 0; k < 24; ++k)
                tab->AddToSelection(washes[k]);
            tab->UpdateActions();
            QTimer::singleShot(800, tab, [tab] { tab->AssignIDs(); });
        } else {
            // One wash half-way onto its neighbour, as in the middle of a move.
            tab->AddToSelection(washes[20]);
            tab->DragFixtures(0, 3);
            tab->AddToSelection(washes[40]);
            tab->UpdateActions();
        }
        return CWidgetDialogs::Exec(dialog);
    }

private:
    QString m_what;
};
}

int main(int argc, char** argv)
{
    return RunAddFixturesShot<CShotDialogs>(argc, argv, "grid");
}
