#include "app/bvproject.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    const QStringList args = app.arguments();
    BVProject window(args.size() > 1 ? args[1] : QString());
    window.showMaximized();
    return app.exec();
}
