// "Save in Memory": the show written into every stand-alone interface.

#include "shows/standalonewnd.h"

#include "base/clock.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "devices/devicemanager.h"
#include "shows/samemorywriter.h"
#include "shows/sapagehost.h"
#include "shows/satablewnd.h"
#include "shows/satriggers.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>
#include <map>

namespace {
constexpr int ErrorShownMs = 2000;
constexpr int EventSliceMs = 20;

void LetEventsRun()
{
    QCoreApplication::processEvents();
}

// Waits on the clock, the window's events running meanwhile.
void WaitWithEvents(int ms)
{
    const qint64 end = Clock().ElapsedMs() + ms;
    while (Clock().ElapsedMs() < end) {
        LetEventsRun();
        Clock().Sleep(int(std::min<qint64>(EventSliceMs, end - Clock().ElapsedMs())));
    }
}
}

// While the write runs the page takes no edit: its controls are greyed, its slots refuse, and
// the main window keeps the page and the mode.
void CStandAloneWnd::SetWriting(bool writing)
{
    m_writing = writing;
    m_busy = writing;
    m_content->setEnabled(!writing);
    m_timeLineCell->setEnabled(!writing);
    m_saveButton->setEnabled(!writing && m_saPresent && m_memoryTable->rowCount() > 0);
    m_saveButton->repaint();
}

void CStandAloneWnd::ApplyScenes()
{
    if (m_busy || m_writing)
        return;
    SetWriting(true);
    CSaMemoryWriter writer(*m_doc, *m_devices);
    writer.SetEventPump(LetEventsRun);
    // A lost interface is found again first, so that its memory is checked and written too.
    writer.ReopenLost();
    if (!writer.CheckMemorySize()) {
        SetWriting(false);
        UpdateMemoryGauge(m_device);
        Dialogs().Message(this, CDialogService::Warning, UiText(70),
            "Not enough memory to write the entire show");
        return;
    }
    WarnWrappingDates();
    if (m_host) {
        m_host->ShowSplashMessage("Writting Memory...");
        writer.SetProgress([this](const QString& text) { m_host->ShowSplashMessage(text); });
    }
    const CSaWriteOutcome outcome = writer.Write();
    if (outcome.failed >= 0)
        OnWriteError(outcome.failed);
    else if (m_host)
        m_host->CloseSplash();
    SetWriting(false);
    UpdateMemoryGauge(m_device);
    ReportWrite(outcome);
}

// Every interface the write was for is named with what it holds now; the box is a warning as
// soon as one of them does not hold the whole show.
void CStandAloneWnd::ReportWrite(const CSaWriteOutcome& outcome)
{
    std::map<int, QString> byDevice; // in list order
    auto add = [&](int text, const QList<int>& devices) {
        for (int d : devices)
            byDevice[d] = UiText(text).arg(CSaMemoryWriter::DeviceName(*m_devices, d));
    };
    QList<int> firstTime = outcome.written;
    for (int d : outcome.retried)
        firstTime.removeAll(d);
    add(790, firstTime);
    add(791, outcome.retried);
    add(792, outcome.skipped);
    add(793, outcome.unreached);
    if (outcome.failed >= 0)
        add(794, { outcome.failed });
    add(795, outcome.notWritten);
    if (byDevice.empty())
        return;
    QStringList lines;
    for (const auto& [device, line] : byDevice)
        lines << line;
    if (outcome.AllWritten()) {
        Dialogs().Message(this, CDialogService::Information, UiText(257), lines.join('\n'));
        return;
    }
    lines << QString() << UiText(796);
    Dialogs().Message(this, CDialogService::Warning, UiText(70), lines.join('\n'));
}

void CStandAloneWnd::OnWriteError(int /*index*/)
{
    // The writer has told the interface that the write ended, when it could still hear it.
    if (m_host)
        m_host->ShowSplashMessage("!! Error while writting memory !!");
    WaitWithEvents(ErrorShownMs);
    if (m_host)
        m_host->CloseSplash();
}

// The interfaces' calendar counts 16 years from 2010: a schedule past 2025 is written, but
// the user hears which day the interfaces will take.
void CStandAloneWnd::WarnWrappingDates()
{
    const QList<CScene*> scenes = SaTriggers::ScenesWithWrappingDates(m_doc->scenes());
    if (scenes.isEmpty())
        return;
    QStringList lines;
    for (const CScene* scene : scenes) {
        const QDate start = scene->SaTrigger().startDate;
        lines << UiText(723)
                     .arg(scene->Name(), QLocale().toString(start, QLocale::ShortFormat),
                         QLocale().toString(SaTriggers::WrappedDate(start), QLocale::ShortFormat));
    }
    Dialogs().Message(this, CDialogService::Warning, UiText(70),
        UiText(722) + '\n' + lines.join('\n'));
}
