// The maximised main window over the starter library's fixtures, for screenshots: a selection
// made once the window has its size, as a user makes it in the 2D view.
//   presetsshot [SELECTION]   one of the selections of startershow.h ("moving head", the
//                             default, "moving head wash", "matrix", "mixed" ...) or "none"

#include "app/bvproject.h"
#include "controls/widgetdialogs.h"
#include "core/projectdoc.h"
#include "startershow.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("moving head");

    auto* window = new BVProject(QString()); // deletes itself when closed
    CProjectDoc& doc = *window->Document();
    const StarterShow::CShow show = StarterShow::Build(doc);
    doc.SetCurrentItem(doc.CreateScene(0, QStringLiteral("Looks")));
    window->RefreshAll(); // the stage view shows the show built above
    window->showMaximized();
    QTimer::singleShot(1500, window, [&doc, show, what] { StarterShow::Select(doc, show, what); });
    return app.exec();
}
