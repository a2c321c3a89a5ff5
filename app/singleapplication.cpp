#include "app/singleapplication.h"

#include "app/localchannel.h"
#include "app/threadedlocalserver.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLocalSocket>
#include <QPointer>
#include <QReadWriteLock>
#include <QSharedMemory>
#include <QThread>

namespace {

constexpr int kDefaultTimeoutMs = 500;
constexpr int kConnectTimeoutMs = 200;
// A marker that cannot be made for a passing reason is tried this often, this far apart.
constexpr int kMarkerTries = 10;
constexpr unsigned long kMarkerRetryPauseMs = 5;
// Leftovers met in a row by one start are removed up to this many.
constexpr int kLeftoverRounds = 32;

// The servers of this process by key, so that a second guard with the same id shares the
// first one's server. A null entry: the key is ours but its server could not listen.
struct ServerRegistry
{
    QReadWriteLock lock;
    QHash<QString, QPointer<ThreadedLocalServer>> servers;
};

QAtomicPointer<ServerRegistry> g_registry;

// Deletes the registry when the process ends.
struct RegistryOwner
{
    ~RegistryOwner() { delete g_registry.loadAcquire(); }
} g_registryOwner;

// Made on first use without a lock: of two threads racing here, the loser drops its copy.
ServerRegistry& Registry()
{
    if (ServerRegistry* registry = g_registry.loadAcquire())
        return *registry;
    auto* fresh = new ServerRegistry;
    if (!g_registry.testAndSetOrdered(nullptr, fresh))
        delete fresh;
    return *g_registry.loadAcquire();
}

}

// On Unix a segment outlives a copy that crashed; one that no process is attached to any more
// is such a leftover: detaching from it removes it, with its key file, and the marker is made
// anew. A running copy stays attached, so its segment and key file survive this.
//
// Qt names the segment, and the system semaphore that guards it, by files under the temporary
// folder, and the system tells segments apart by no more than the low bits of such a file's
// inode. So the key file made anew after a leftover went may lead to another leftover, hence a
// few rounds; and copies starting at once remove and remake each other's semaphore file, so that
// a create fails for a moment with a key or lock error, hence a few more tries.
bool SingleInstance::CreateMarker(QSharedMemory* memory)
{
    int leftovers = 0;
    int failures = 0;
    while (!memory->create(1)) {
        if (memory->error() == QSharedMemory::AlreadyExists && memory->attach()) {
            memory->detach();
            if (QFile::exists(memory->nativeKey()) || ++leftovers == kLeftoverRounds)
                return memory->create(1);
            continue;
        }
        if (++failures == kMarkerTries)
            return false;
        QThread::msleep(kMarkerRetryPauseMs);
    }
    return true;
}

class SingleApplicationPrivate
{
public:
    SingleApplicationPrivate(SingleApplication* guard, const QString& id)
        : q(guard)
        , id(LocalChannel::CleanId(id))
        , key(LocalChannel::KeyForId(this->id))
    {
    }

    void Start();
    void ListenAsFirst(ServerRegistry& registry);
    void Follow(ThreadedLocalServer* server);
    bool ConnectToPeer();

    SingleApplication* q; // the guard that owns this part
    QString id;
    QString key;
    QLocalSocket* socket = nullptr; // child of the guard, made by the first message
    bool running = false;
};

void SingleApplicationPrivate::Start()
{
    ServerRegistry& registry = Registry();
    QWriteLocker locker(&registry.lock);
    const auto known = registry.servers.constFind(key);
    if (known != registry.servers.constEnd()) {
        Follow(known.value());
        return;
    }
    // Owned by the application object: the segment marks this copy until the process ends.
    auto* memory = new QSharedMemory(key, QCoreApplication::instance());
    if (SingleInstance::CreateMarker(memory)) {
        ListenAsFirst(registry);
        return;
    }
    if (memory->error() == QSharedMemory::AlreadyExists)
        running = true;
    else
        qWarning("QSharedMemory::create: %s (Used key is '%s')", qPrintable(memory->errorString()),
            qPrintable(key));
    delete memory;
}

void SingleApplicationPrivate::ListenAsFirst(ServerRegistry& registry)
{
    // Owned by the application object, like the marker.
    auto* server = new ThreadedLocalServer(id, QCoreApplication::instance());
    // The marker is ours, so a socket file under the key is a crashed copy's leftover.
    QLocalServer::removeServer(key);
    if (!server->listen(key)) {
        qWarning("QLocalServer::listen: %s (Used key is '%s')", qPrintable(server->errorString()),
            qPrintable(key));
        delete server;
        server = nullptr;
    }
    registry.servers.insert(key, server);
    Follow(server);
}

void SingleApplicationPrivate::Follow(ThreadedLocalServer* server)
{
    if (server)
        QObject::connect(server, &ThreadedLocalServer::messageReceived, q,
            &SingleApplication::messageReceived, Qt::QueuedConnection);
}

// A connection is greeted once, when it is made; a connection kept from an earlier message
// needs no second greeting.
bool SingleApplicationPrivate::ConnectToPeer()
{
    if (socket && socket->state() == QLocalSocket::ConnectedState)
        return true;
    if (!socket)
        socket = new QLocalSocket(q);
    socket->connectToServer(key, QIODevice::ReadWrite);
    if (!socket->waitForConnected(kConnectTimeoutMs)) {
        socket->abort();
        return false;
    }
    QString greeting;
    if (LocalChannel::ReceiveFrame(socket, &greeting) && greeting == id)
        return true;
    if (socket->state() == QLocalSocket::ConnectedState) {
        socket->disconnectFromServer();
        if (socket->state() != QLocalSocket::UnconnectedState)
            socket->waitForDisconnected(kConnectTimeoutMs);
    }
    socket->abort();
    return false;
}

SingleApplication::SingleApplication(const QString& id, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<SingleApplicationPrivate>(this, id))
{
    d->Start();
}

SingleApplication::~SingleApplication() = default;

bool SingleApplication::isRunning() const
{
    return d->running;
}

bool SingleApplication::sendMessage(const QString& message, int timeout)
{
    if (!d->running || !d->ConnectToPeer())
        return false;
    if (!LocalChannel::SendFrame(d->socket, message, timeout))
        return false;
    QString answer;
    return LocalChannel::ReceiveFrame(d->socket, &answer) && answer == d->id;
}

bool SingleApplication::sendMessage(const QString& message)
{
    return sendMessage(message, kDefaultTimeoutMs);
}
