// Files handed over by later copies of the program. A file is taken only when the window is
// at rest: a question, a splash or an interface's wait lets the event loop run inside a
// command, and a show replaced there would be written, played or edited by a command that
// still holds the old one. Until then the last file handed over waits, and the status bar
// says so.

#include "app/bvproject.h"
#include "base/dialogservice.h"
#include "base/diskfile.h"
#include "core/projectdoc.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QThread>
#include <QTimer>

namespace {
// How long the status bar says that a file handed over was passed over.
constexpr int PassedOverReportMs = 10000;
}

BVProject::CCommandScope::CCommandScope(BVProject& window)
    : m_window(window)
{
    ++m_window.m_commands;
}

BVProject::CCommandScope::~CCommandScope()
{
    // The last command has returned: a file that waited for it is tried from the event loop.
    if (--m_window.m_commands == 0)
        m_window.TakeKeptHandover();
}

void BVProject::handleMessage(const QString& message)
{
    if (message.isEmpty() || m_quitting)
        return;
    m_handedOver = message; // the last one wins
    TryTakeKeptHandover();
}

void BVProject::TakeKeptHandover()
{
    if (m_handedOver.isEmpty() || m_takePosted)
        return;
    m_takePosted = true;
    QTimer::singleShot(0, this, [this] {
        m_takePosted = false;
        TryTakeKeptHandover();
    });
}

void BVProject::TryTakeKeptHandover()
{
    if (m_handedOver.isEmpty() || m_quitting)
        return;
    if (!AtRest()) {
        KeepHandedOver();
        return;
    }
    const QString file = std::exchange(m_handedOver, QString());
    DropKeptHandover();
    TakeHandedOver(file);
}

bool BVProject::AtRest() const
{
    if (m_starting || m_quitting || m_commands > 0)
        return false;
    // The program's own loop is the first; a deeper one runs a box, a menu or a drag.
    if (QThread::currentThread()->loopLevel() > 1)
        return false;
    const ShowWork work = WorkOnShow();
    return work == ShowWork::None || work == ShowWork::Playing;
}

QString BVProject::KeptReason() const
{
    if (m_starting)
        return QStringLiteral("Brivane has started");
    switch (WorkOnShow()) {
    case ShowWork::Saving:
        return QStringLiteral("the show has been saved");
    case ShowWork::Reading:
        return QStringLiteral("the show being opened has been read");
    case ShowWork::Converting:
        return QStringLiteral("the effect's steps are built");
    case ShowWork::Dialog:
        return QApplication::activePopupWidget() && !QApplication::activeModalWidget()
            ? QStringLiteral("the menu is closed")
            : QStringLiteral("the dialog is closed");
    case ShowWork::Editing:
        return QStringLiteral("the effect editor is closed");
    default:
        return QStringLiteral("the command under way is done");
    }
}

void BVProject::KeepHandedOver()
{
    // A dialog or a menu says nothing when it has gone: the next try follows its end. Any
    // other wait ends with the command or the tick that holds it.
    if (QWidget* dialog = QApplication::activeModalWidget())
        connect(
            dialog, &QObject::destroyed, this, &BVProject::TakeKeptHandover, Qt::UniqueConnection);
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        connect(
            menu, &QMenu::aboutToHide, this, &BVProject::TakeKeptHandover, Qt::UniqueConnection);
    const QString report
        = QStringLiteral("%1 opens when %2.").arg(StrippedName(m_handedOver), KeptReason());
    if (report == m_keptReport)
        return;
    m_keptReport = report;
    ShowReports();
}

void BVProject::DropKeptHandover()
{
    m_handedOver.clear();
    if (m_keptReport.isEmpty())
        return;
    m_keptReport.clear();
    ShowReports();
}

void BVProject::PassOverKeptHandover(const QString& why)
{
    if (m_handedOver.isEmpty())
        return;
    const QString file = m_handedOver;
    DropKeptHandover();
    // The user opened the very file handed over: nothing was passed over.
    if (!m_untitled && QFileInfo(file).canonicalFilePath() == m_currentFile)
        return;
    HoldReport(
        QStringLiteral("%1 was not opened: %2").arg(StrippedName(file), why), PassedOverReportMs);
}

void BVProject::TakeHandedOver(const QString& file)
{
    CCommandScope command(*this);
    const QString name = StrippedName(file);
    if (WorkOnShow() == ShowWork::Playing) {
        const QString why = m_liveUp
            ? QStringLiteral("the live board is up. Leave it, then open the file again.")
            : IsStandAlone()
            ? QStringLiteral("the stand-alone page is open. Leave it, then open the file again.")
            : QStringLiteral("the show is playing. Stop it, then open the file again.");
        ShowFailure(QStringLiteral("%1 was not opened: %2").arg(name, why));
        return;
    }
    QFile probe;
    QString problem;
    if (!DiskFile::OpenRegular(probe, file, CProjectDoc::MaxFileBytes, &problem)) {
        ShowFailure(QStringLiteral("%1\n%2").arg(name, problem));
        return;
    }
    probe.close();
    const bool alreadyOpen = !m_untitled && QFileInfo(file).canonicalFilePath() == m_currentFile;
    // The question names both shows: right after an editor's OK, a bare "Discard" would read
    // as "discard the effect".
    const QString question = QStringLiteral("%1 has been handed over to open in place of %2.\n\n%3")
                                 .arg(name, StrippedName(m_currentFile), SaveQuestion());
    if (alreadyOpen
        || (AskToSave(
                question, CDialogService::Save | CDialogService::Discard | CDialogService::Cancel)
            && OpenProject(file, true))) {
        show();
        raise();
        activateWindow();
    }
}

bool BVProject::MayQuit()
{
    if (m_handedOver.isEmpty())
        return maybeSave();
    const QString waiting
        = QStringLiteral("%1 has been handed over and is not open yet: it will not be opened.")
              .arg(StrippedName(m_handedOver));
    if (m_modified)
        return AskToSave(QStringLiteral("%1\n\n%2").arg(waiting, SaveQuestion()),
            CDialogService::Save | CDialogService::Discard | CDialogService::Cancel);
    const auto answer = Dialogs().Message(this, CDialogService::Warning, "Brivane",
        QStringLiteral("%1\n\nQuit all the same?").arg(waiting),
        CDialogService::Yes | CDialogService::No, CDialogService::No);
    return answer == CDialogService::Yes;
}
