// Opens the main window in a language and, from it, one of the windows of the options family,
// to look at them (the main window takes its interfaces from BRIVANE_SIMULATED_INTERFACES).
//
//   bv_optionsviewer LANGUAGE [main|tools|general|live|device|midi|firmware|crypto]
//
// LANGUAGE is the language id, 0 English to 8 Japanese.

#include "app/bvproject.h"
#include "base/uitext.h"
#include "controls/widgetdialogs.h"
#include "options/firmwareversiondlg.h"
#include "options/optionsdlg.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

constexpr int ShowDelayMs = 800;

// Shows a page of the options dialog once it is up.
void ShowPageWhenOpen(int page)
{
    QTimer::singleShot(ShowDelayMs, [page] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* options = qobject_cast<COptionsDlg*>(window))
                options->PageList()->setCurrentRow(page);
        }
    });
}

void Open(BVProject& window, const QString& what)
{
    const QStringList pages = { "general", "live", "device", "midi" };
    if (pages.contains(what)) {
        ShowPageWhenOpen(int(pages.indexOf(what)));
        window.Action("Options")->trigger();
    } else if (what == "tools") {
        QAction* tools = window.menuBar()->actions().at(1);
        tools->menu()->popup(window.mapToGlobal(
            window.menuBar()->actionGeometry(tools).bottomLeft() + window.menuBar()->pos()));
    } else if (what == "crypto") {
        window.Action("MaintenanceTools")->trigger();
    } else if (what == "firmware") {
        CFirmwareVersionDlg dialog(window.palette(), &window);
        dialog.exec();
    }
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int language = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : LangEnglish;
    const QString what = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString("main");
    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);
    auto* window = new BVProject(QString()); // deletes itself when closed
    SetLanguage(language);
    window->RetranslateUi();
    window->showMaximized();
    QTimer::singleShot(ShowDelayMs, window, [window, what] { Open(*window, what); });
    return app.exec();
}
