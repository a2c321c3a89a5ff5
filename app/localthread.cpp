#include "app/localthread.h"

#include "app/localchannel.h"

#include <QLocalSocket>

namespace {
constexpr int kAnswerTimeoutMs = 500;
}

LocalThread::LocalThread(quintptr socketDescriptor, const QString& id, QObject* parent)
    : QThread(parent)
    , m_socketDescriptor(socketDescriptor)
    , m_id(id)
{
}

LocalThread::~LocalThread()
{
    requestInterruption();
    quit();
    wait();
}

void LocalThread::run()
{
    QLocalSocket socket;
    // Direct connections: both slots must run here, beside the socket, and not on the thread
    // that owns this object.
    connect(&socket, &QLocalSocket::readyRead, this, &LocalThread::readyRead, Qt::DirectConnection);
    connect(&socket, &QLocalSocket::disconnected, this, &QThread::quit, Qt::DirectConnection);
    if (!socket.setSocketDescriptor(
            m_socketDescriptor, QLocalSocket::ConnectedState, QIODevice::ReadWrite)
        || socket.state() != QLocalSocket::ConnectedState)
        return;
    m_socket = &socket;
    if (LocalChannel::SendFrame(&socket, m_id, kAnswerTimeoutMs))
        exec();
    m_socket = nullptr;
}

void LocalThread::readyRead()
{
    while (m_socket->bytesAvailable() > 0) {
        QString message;
        if (!LocalChannel::ReceiveFrame(m_socket, &message)) {
            // What follows a broken frame cannot be read: drop the peer.
            m_socket->abort();
            quit();
            return;
        }
        LocalChannel::SendFrame(m_socket, m_id, kAnswerTimeoutMs);
        emit messageReceived(message);
    }
}
