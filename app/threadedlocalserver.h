#pragma once
// The local server of the first copy: each connection is served on its own LocalThread.

#include <QLocalServer>

class ThreadedLocalServer : public QLocalServer
{
    Q_OBJECT

public:
    explicit ThreadedLocalServer(const QString& id, QObject* parent = nullptr);

signals:
    // A message from another copy, emitted on the server's thread.
    void messageReceived(const QString& message);

protected:
    void incomingConnection(quintptr socketDescriptor) override;

private:
    QString m_id;
};
