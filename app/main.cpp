#include "app/bvproject.h"
#include "app/handover.h"
#include "app/singleapplication.h"
#include "base/settings.h"
#include "controls/widgetdialogs.h"
#include "devices/devicemanager.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <cstdio>

namespace {

// The project file named on the command line, made absolute at once: the first copy changes
// its working folder during start-up, and a later copy hands its argument to a copy that may
// run in another folder.
QString FileArgument(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments[1].isEmpty())
        return QString();
    return QFileInfo(arguments[1]).absoluteFilePath();
}

// A later copy: its file goes to the running copy, or the user hears that it did not.
int HandOverFile(SingleApplication& instance, const QString& file)
{
    if (file.isEmpty())
        return 0;
    if (HandOver::Send(instance, file))
        return 0;
    HandOver::SpeakTheUsersLanguage();
    const QString text = HandOver::NotTakenText(file);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);
    Dialogs().Message(nullptr, CDialogService::Warning, "Brivane", text);
    SetDialogService(nullptr);
    return 1;
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString file = FileArgument(arguments);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);

    SingleApplication instance("Brivane", &app);
    if (instance.isRunning())
        return HandOverFile(instance, file);
    // Files handed over while the window is still being built wait here.
    CHandOverInbox inbox(instance);

    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);

    // The window comes up at once; a large show opens in it with a progress bar.
    QPointer<BVProject> window = new BVProject(file, std::make_unique<CDeviceManager>(), nullptr,
        BVProject::StartShow::OpenWhenShown); // deletes itself when closed
    if (!window->Settings().liveLaunchAtStart)
        window->showMaximized();
    inbox.DeliverTo([window](const QString& message) {
        if (window)
            window->handleMessage(message);
    });
    return app.exec();
}
