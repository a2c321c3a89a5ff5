#include "app/handover.h"

#include "app/singleapplication.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "base/uitextnames.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QTimer>

namespace HandOver {

bool Send(SingleApplication& instance, const QString& message, int patienceMs)
{
    // A running copy that is still starting does not answer yet: its server's connections
    // wait for its events. Each try gives up quickly, so the next one soon follows.
    const QDeadlineTimer deadline(patienceMs);
    for (;;) {
        if (instance.sendMessage(message))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(quint64(qMin<qint64>(RetryPauseMs, deadline.remainingTime())));
    }
}

void SpeakTheUsersLanguage()
{
    // Load reads a few lines of a regular file and writes nothing: the settings stay the
    // running copy's.
    CSettings settings;
    settings.Load();
}

QString NotTakenText(const QString& file)
{
    return UiText(Txt::RunningCopyDidNotAnswer).arg(QDir::toNativeSeparators(file));
}

}

CHandOverInbox::CHandOverInbox(SingleApplication& instance, QObject* parent)
    : QObject(parent)
{
    connect(&instance, &SingleApplication::messageReceived, this, &CHandOverInbox::Receive);
}

void CHandOverInbox::DeliverTo(std::function<void(const QString&)> receiver)
{
    m_receiver = std::move(receiver);
    if (!m_hasPending)
        return;
    m_hasPending = false;
    QTimer::singleShot(0, this, [this, message = std::exchange(m_pending, QString())] {
        if (m_receiver)
            m_receiver(message);
    });
}

void CHandOverInbox::Receive(const QString& message)
{
    if (m_receiver) {
        m_receiver(message);
        return;
    }
    m_pending = message;
    m_hasPending = true;
}
