#pragma once
// Keeps one copy of the program running: the first copy marks itself with a shared-memory
// segment named by a key derived from the id and listens on a local server of the same name;
// a later copy finds the segment and hands its message to the first over a local socket.

#include <QObject>
#include <memory>

class QSharedMemory;
class SingleApplicationPrivate;

namespace SingleInstance {
// Makes the one-byte marker under the key `memory` was given; false when another copy holds it
// (error "already exists") or it cannot be made. A leftover of a copy that ended without
// removing it is removed first, and a passing failure while other copies start is tried again.
bool CreateMarker(QSharedMemory* memory);
}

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
