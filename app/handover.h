#pragma once
// Handing a file from a later copy of the program to the running one, without losing it while
// the running copy is still starting: its window is not there yet and its events wait behind
// the interfaces and the project being opened.

#include <QObject>
#include <QString>
#include <functional>

class SingleApplication;

namespace HandOver {

// How long a later copy keeps trying: longer than a start that opens the interfaces and a
// large show takes.
constexpr int DefaultPatienceMs = 15000;
// The pause between two tries.
constexpr int RetryPauseMs = 200;

// Sends the message to the running copy, trying again until it is acknowledged or patienceMs
// have passed; false when it never was.
bool Send(SingleApplication& instance, const QString& message, int patienceMs = DefaultPatienceMs);

// Makes the language the user chose in the settings in use current, Qt's dialogs' with it (the
// system's language when the settings name none), so that a later copy, which never reads its
// settings otherwise, speaks to the user as the running copy does.
void SpeakTheUsersLanguage();
// What a later copy says when the running copy did not take its file, in the current language.
QString NotTakenText(const QString& file);

}

// The running copy's side: keeps what later copies hand over until the window is ready, then
// gives it the last of it (the last one wins) and everything that comes after.
class CHandOverInbox : public QObject
{
    Q_OBJECT

public:
    explicit CHandOverInbox(SingleApplication& instance, QObject* parent = nullptr);

    // From now on messages go to receiver; the last one kept before is given to it once the
    // event loop runs.
    void DeliverTo(std::function<void(const QString&)> receiver);
    const QString& Pending() const { return m_pending; }

private:
    void Receive(const QString& message);

    std::function<void(const QString&)> m_receiver;
    QString m_pending;
    bool m_hasPending = false;
};
