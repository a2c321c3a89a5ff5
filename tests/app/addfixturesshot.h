#pragma once
// The start of the screenshot programs that work the Add Fixtures dialog: a main window over a
// folder of the program's own holding the small profile library, the dialogs answered by
// `Dialogs` (built from the first argument, or `fallback`), and the main window's Add Fixtures
// triggered once it is shown.

#include "app/bvproject.h"
#include "base/bvpaths.h"
#include "controls/widgetdialogs.h"
#include "patch/patchlibrary.h"

#include <QAction>
#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

template <class Dialogs> int RunAddFixturesShot(int& argc, char** argv, const char* fallback)
{
    QApplication app(argc, argv);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString::fromLatin1(fallback);
    QTemporaryDir folder;
    BVPaths::SetFolderOverride(folder.path());
    Dialogs dialogs(what);
    SetDialogService(&dialogs);

    auto* window = new BVProject(QString()); // deletes itself when closed
    if (!PatchLibrary::Write())
        return 1;
    window->showMaximized();
    QTimer::singleShot(500, window, [window] { window->Action("AddFixturesAct")->trigger(); });
    return app.exec();
}
