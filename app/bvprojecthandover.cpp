// Files handed over by later copies of the program. A file is taken only when the window is
// at rest: a question, a splash or an interface's wait lets the event loop run inside a
// command, and a show replaced there would be written, played or edited by a command that
// still holds the old one. Until then the last file handed over waits, and the status bar
// says so.

#include "app/bvproject.h"
#include "base/dialogservice.h"
#include "base/diskfile.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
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

int BVProject::KeptReportText() const
{
    if (m_starting)
        return Txt::OpensAfterStart;
    switch (WorkOnShow()) {
    case ShowWork::Saving:
        return Txt::OpensAfterSave;
    case ShowWork::Reading:
        return Txt::OpensAfterRead;
    case ShowWork::Converting:
        return Txt::OpensAfterSteps;
    case ShowWork::Dialog:
        return QApplication::activePopupWidget() && !QApplication::activeModalWidget()
            ? Txt::OpensAfterMenu
            : Txt::OpensAfterDialog;
    case ShowWork::Editing:
        return Txt::OpensAfterEditor;
    default:
        return Txt::OpensAfterCommand;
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
    const QString report = UiText(KeptReportText()).arg(StrippedName(m_handedOver));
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
    HoldReport(UiText(Txt::HandedOverNotOpened).arg(StrippedName(file), why), PassedOverReportMs);
}

void BVProject::TakeHandedOver(const QString& file)
{
    CCommandScope command(*this);
    const QString name = StrippedName(file);
    if (WorkOnShow() == ShowWork::Playing) {
        const int why = m_liveUp ? Txt::LeaveLiveBoardFirst
            : IsStandAlone()     ? Txt::LeaveStandAloneFirst
                                 : Txt::StopShowFirst;
        ShowFailure(UiText(Txt::HandedOverNotOpened).arg(name, UiText(why)));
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
    const QString handedOver
        = UiText(Txt::HandedOverInPlaceOf).arg(name, StrippedName(m_currentFile));
    const QString question = QStringLiteral("%1\n\n%2").arg(handedOver, SaveQuestion());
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
    const QString waiting = UiText(Txt::HandedOverWillNotOpen).arg(StrippedName(m_handedOver));
    if (m_modified)
        return AskToSave(QStringLiteral("%1\n\n%2").arg(waiting, SaveQuestion()),
            CDialogService::Save | CDialogService::Discard | CDialogService::Cancel);
    const auto answer = Dialogs().Message(this, CDialogService::Warning, "Brivane",
        QStringLiteral("%1\n\n%2").arg(waiting, UiText(Txt::QuitAllTheSame)),
        CDialogService::Yes | CDialogService::No, CDialogService::No);
    return answer == CDialogService::Yes;
}
