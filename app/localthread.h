#pragma once
// Serves one connection of the local server on its own thread: greets the peer with the id,
// then answers each message with the id and passes the message on.

#include <QThread>

class QLocalSocket;

class LocalThread : public QThread
{
    Q_OBJECT

public:
    LocalThread(quintptr socketDescriptor, const QString& id, QObject* parent = nullptr);
    // Stops the connection's event loop, and a frame still arriving at its next step, and waits
    // for the thread to end.
    ~LocalThread() override;

signals:
    // Emitted on this thread; reaches the GUI thread through a queued connection.
    void messageReceived(const QString& message);

private slots:
    // Runs on this thread (direct connection from the socket).
    void readyRead();

protected:
    void run() override;

private:
    quintptr m_socketDescriptor;
    QString m_id;
    QLocalSocket* m_socket = nullptr; // lives on the stack of run(), only while it runs
};
