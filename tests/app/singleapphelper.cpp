// Plays the other copy in the single-instance tests:
//   serve ID              first copy: prints "ready", then "message:<text>" for each message
//   send ID TEXT...       later copy: sends each text; exit 0 when all were acknowledged
//   impostor ID GREETING  holds ID's marker and server but greets with another id
//   starting ID COUNT     first copy still starting: prints "ready", runs its events until COUNT
//                         messages came (at most 20 s), then is ready and prints
//                         "message:<text>" for each message its window is given
//   blocked ID MS         the same, its events held back for MS first, as by a long start
//   handover ID MS TEXT   later copy as the program is: tries for MS, exit 0 when taken, else
//                         says so on stderr, in the language of its settings, and exits 1
#include "app/handover.h"
#include "app/localchannel.h"
#include "app/singleapplication.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedMemory>
#include <QThread>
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

// A first copy whose window is not there yet: what is handed over meanwhile waits for it.
int Starting(const QString& id, int count, int blockedMs)
{
    SingleApplication guard(id);
    if (guard.isRunning())
        return 2;
    CHandOverInbox inbox(guard);
    int received = 0;
    QObject::connect(&guard, &SingleApplication::messageReceived, [&received] { ++received; });
    Print("ready");
    QThread::msleep(quint64(blockedMs));
    const QDeadlineTimer deadline(20000);
    while (received < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    inbox.DeliverTo([](const QString& message) { Print("message:" + message); });
    return QCoreApplication::exec();
}

int HandOverTo(const QString& id, int patienceMs, const QString& text)
{
    SingleApplication guard(id);
    if (!guard.isRunning())
        return 3;
    if (HandOver::Send(guard, text, patienceMs))
        return 0;
    HandOver::SpeakTheUsersLanguage();
    std::fputs(qPrintable(HandOver::NotTakenText(text) + '\n'), stderr);
    return 1;
}

int Impostor(const QString& id, const QString& greeting)
{
    const QString key = LocalChannel::KeyForId(LocalChannel::CleanId(id));
    QSharedMemory marker(key);
    if (!SingleInstance::CreateMarker(&marker))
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
    if (args.size() == 4 && args[1] == "starting")
        return Starting(args[2], args[3].toInt(), 0);
    if (args.size() == 4 && args[1] == "blocked")
        return Starting(args[2], 0, args[3].toInt());
    if (args.size() == 5 && args[1] == "handover")
        return HandOverTo(args[2], args[3].toInt(), args[4]);
    std::fputs("usage: serve ID | send ID TEXT... | impostor ID GREETING | starting ID COUNT | "
               "blocked ID MS | handover ID MS TEXT\n",
        stderr);
    return 64;
}
