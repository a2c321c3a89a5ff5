#pragma once
// Keeps one copy of the program running: the first copy marks itself with a shared-memory
// segment named by a key derived from the id and listens on a local server of the same name;
// a later copy finds the segment and hands its message to the first over a local socket.

#include <QObject>
#include <memory>

class SingleApplicationPrivate;

class SingleApplication : public QObject
{
    Q_OBJECT

public:
    explicit SingleApplication(const QString& id, QObject* parent = nullptr);
    // The marker and the server stay alive under the application object.
    ~SingleApplication() override;

    // Another copy holds the marker.
    bool isRunning() const;

public slots:
    // True when the other copy received the message and acknowledged it.
    bool sendMessage(const QString& message, int timeout);
    bool sendMessage(const QString& message);

signals:
    // A message from another copy, on the GUI thread.
    void messageReceived(const QString& message);

private:
    std::unique_ptr<SingleApplicationPrivate> d;
};
