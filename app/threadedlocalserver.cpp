#include "app/threadedlocalserver.h"

#include "app/localthread.h"

ThreadedLocalServer::ThreadedLocalServer(const QString& id, QObject* parent)
    : QLocalServer(parent)
    , m_id(id)
{
}

void ThreadedLocalServer::incomingConnection(quintptr socketDescriptor)
{
    // Owned by this server until it ends, then it deletes itself.
    auto* thread = new LocalThread(socketDescriptor, m_id, this);
    connect(thread, &LocalThread::messageReceived, this, &ThreadedLocalServer::messageReceived);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
}
