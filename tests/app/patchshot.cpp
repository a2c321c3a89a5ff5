// The main window's Add at work, for screenshots: a small profile library is written into a
// folder of the program's own, the 2D pane's Add is triggered, and the dialogs are worked as a
// user would before they are shown for real.
//   patchshot page      the Patch page after three washes and a 4 x 2 matrix of bars
//   patchshot matrix    the matrix editor wiring a 16 x 8 matrix of bars in order H5
//   patchshot after     the main window after OK

#include "addfixturesshot.h"
#include "controls/widgetdialogs.h"
#include "patch/matrixdlg.h"
#include "patch/matrixwnd.h"
#include "patch/patchlibrary.h"
#include "patch/patchtab.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/profileslist.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace {
// The real dialogs, after the patch page and the matrix editor were worked as `what` asks.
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
            const bool wiring = m_what == QStringLiteral("matrix");
            editor->ColumnsEdit()->setValue(wiring ? 16 : 4);
            editor->RowsEdit()->setValue(wiring ? 8 : 2);
            editor->OrderActions()[4]->trigger(); // H5
            if (wiring)
                return CWidgetDialogs::Exec(dialog);
            editor->accept();
            return editor->result();
        }
        auto* addFixtures = qobject_cast<CAddFixturesDlg*>(dialog);
        auto* tab = addFixtures ? dynamic_cast<CPatchTab*>(addFixtures->PatchPage()) : nullptr;
        if (!tab)
            return CWidgetDialogs::Exec(dialog);
        if (m_what != QStringLiteral("matrix"))
            PatchLibrary::PatchWashes(*tab);
        PatchLibrary::PressMatrixOfBars(*tab);
        if (m_what == QStringLiteral("after")) {
            addFixtures->accept();
            return addFixtures->result();
        }
        return CWidgetDialogs::Exec(dialog);
    }

private:
    QString m_what;
};
}

int main(int argc, char** argv)
{
    return RunAddFixturesShot<CShotDialogs>(argc, argv, "page");
}
