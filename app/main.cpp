#include "app/bvproject.h"
#include "app/singleapplication.h"
#include "base/settings.h"
#include "controls/widgetdialogs.h"

#include <QApplication>
#include <QFileInfo>

namespace {

constexpr int kHandOverTimeoutMs = 500;

// The project file named on the command line, made absolute at once: the first copy changes
// its working folder during start-up, and a later copy hands its argument to a copy that may
// run in another folder.
QString FileArgument(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments[1].isEmpty())
        return QString();
    return QFileInfo(arguments[1]).absoluteFilePath();
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString file = FileArgument(arguments);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);

    SingleApplication instance("Brivane", &app);
    if (instance.isRunning()) {
        if (arguments.size() > 1)
            instance.sendMessage(file, kHandOverTimeoutMs);
        return 0;
    }

    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);

    auto* window = new BVProject(file); // deletes itself when closed
    const CSettings* settings = TheSettings();
    if (!settings || !settings->liveLaunchAtStart)
        window->showMaximized();
    QObject::connect(
        &instance, &SingleApplication::messageReceived, window, &BVProject::handleMessage);
    return app.exec();
}
