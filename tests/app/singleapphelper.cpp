// Plays the other copy in the single-instance tests:
//   serve ID              first copy: prints "ready", then "message:<text>" for each message
//   send ID TEXT...       later copy: sends each text; exit 0 when all were acknowledged
//   impostor ID GREETING  holds ID's marker and server but greets with another id
#include "app/localchannel.h"
#include "app/singleapplication.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedMemory>
#include <cstdio>

namespace {

void Print(const QString& line)
{
    std::fputs(qPrintable(line + '\n'), stdout);
    std::fflush(stdout);
}

int Serve(const QString& id)
{
    SingleApplication guard(id);
    if (guard.isRunning())
        return 2;
    QObject::connect(&guard, &SingleApplication::messageReceived,
        [](const QString& message) { Print("message:" + message); });
    Print("ready");
    return QCoreApplication::exec();
}

int Send(const QString& id, const QStringList& messages)
{
    SingleApplication guard(id);
    if (!guard.isRunning())
        return 3;
    for (const QString& message : messages) {
        if (!guard.sendMessage(message, 500))
            return 1;
    }
    return 0;
}

int Impostor(const QString& id, const QString& greeting)
{
    const QString key = LocalChannel::KeyForId(LocalChannel::CleanId(id));
    QSharedMemory marker(key);
    if (!marker.create(1))
        return 2;
    QLocalServer server;
    QLocalServer::removeServer(key);
    if (!server.listen(key))
        return 2;
    QObject::connect(&server, &QLocalServer::newConnection, [&server, greeting] {
        while (QLocalSocket* socket = server.nextPendingConnection())
            LocalChannel::SendFrame(socket, greeting, 500);
    });
    Print("ready");
    return QCoreApplication::exec();
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == "serve")
        return Serve(args[2]);
    if (args.size() >= 3 && args[1] == "send")
        return Send(args[2], args.mid(3));
    if (args.size() == 4 && args[1] == "impostor")
        return Impostor(args[2], args[3]);
    std::fputs("usage: serve ID | send ID TEXT... | impostor ID GREETING\n", stderr);
    return 64;
}
