// "Save in Memory": the show written into every stand-alone interface.

#include "shows/sawritepanel.h"

#include "base/clock.h"
#include "base/dialogservice.h"
#include "base/eventsonstack.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "devices/devicemanager.h"
#include "shows/samemorywriter.h"
#include "shows/sapagestate.h"
#include "shows/satriggers.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <map>

namespace {
constexpr int ErrorShownMs = 2000;
constexpr int EventSliceMs = 20;
constexpr int SaveButtonWidth = 312;

void LetEventsRun()
{
    const CEventsOnStack waiting;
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

CSaWritePanel::CSaWritePanel(CSaPageState& state, QWidget* page)
    : QObject(page)
    , m_state(state)
    , m_devices(&state.Devices())
    , m_doc(&state.Doc())
    , m_page(page)
{
}

QPushButton* CSaWritePanel::BuildButton()
{
    m_saveButton = new QPushButton(m_page);
    m_saveButton->setObjectName("SaveInMemoryButton");
    m_saveButton->setFixedWidth(SaveButtonWidth);
    return m_saveButton;
}

void CSaWritePanel::ConnectControls()
{
    connect(m_saveButton, &QPushButton::pressed, this, &CSaWritePanel::ApplyScenes);
}

void CSaWritePanel::RetranslateUi()
{
    m_saveButton->setText(UiText(Txt::SaveInMemory));
}

void CSaWritePanel::FitToTexts()
{
    // Beside the gauge under the memory table on a small screen: as wide as its text.
    const int width = m_state.Compact() ? 0 : SaveButtonWidth;
    m_saveButton->setFixedWidth(std::max(width, m_saveButton->sizeHint().width()));
}

void CSaWritePanel::SetMemoryRows(int rows)
{
    m_memoryRows = rows;
    UpdateButton();
}

void CSaWritePanel::UpdateButton()
{
    m_saveButton->setEnabled(
        m_state.Presence().saPresent && m_memoryRows > 0 && !m_state.Writing());
}

// While the write runs the page takes no edit: its controls are greyed, its slots refuse, and
// the main window keeps the page and the mode.
void CSaWritePanel::SetWriting(bool writing)
{
    m_state.SetWriting(writing);
    m_state.SetBusy(writing);
    emit writingChanged(writing);
    UpdateButton();
    m_saveButton->repaint();
}

void CSaWritePanel::ApplyScenes()
{
    if (m_state.Busy() || m_state.Writing())
        return;
    SetWriting(true);
    CSaMemoryWriter writer(*m_doc, *m_devices);
    writer.SetEventPump(LetEventsRun);
    // A lost interface is found again first, so that its memory is checked and written too.
    writer.ReopenLost();
    emit devicesReopened();
    if (!writer.CheckMemorySize()) {
        SetWriting(false);
        emit writeEnded();
        Dialogs().Message(m_page, CDialogService::Warning, UiText(Txt::Warning),
            "Not enough memory to write the entire show");
        return;
    }
    WarnWrappingDates();
    if (CSaPageHost* host = m_state.Host()) {
        host->ShowSplashMessage("Writting Memory...");
        writer.SetProgress([host](const QString& text) { host->ShowSplashMessage(text); });
    }
    const CSaWriteOutcome outcome = writer.Write();
    if (outcome.failed >= 0)
        OnWriteError(outcome.failed);
    else if (m_state.Host())
        m_state.Host()->CloseSplash();
    SetWriting(false);
    emit writeEnded();
    ReportWrite(outcome);
}

// Every interface the write was for, and every one that has not answered yet, is named with
// what it holds now; the box is a warning as soon as one of them does not hold the whole show.
void CSaWritePanel::ReportWrite(const CSaWriteOutcome& outcome)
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
    add(Txt::NotAnswered, outcome.unanswered);
    if (byDevice.empty())
        return;
    QStringList lines;
    for (const auto& [device, line] : byDevice)
        lines << line;
    if (outcome.AllWritten()) {
        Dialogs().Message(
            m_page, CDialogService::Information, UiText(Txt::SaveInMemory), lines.join('\n'));
        return;
    }
    lines << QString() << UiText(Txt::CheckConnections);
    Dialogs().Message(m_page, CDialogService::Warning, UiText(Txt::Warning), lines.join('\n'));
}

void CSaWritePanel::OnWriteError(int /*index*/)
{
    // The writer has told the interface that the write ended, when it could still hear it.
    if (m_state.Host())
        m_state.Host()->ShowSplashMessage("!! Error while writting memory !!");
    WaitWithEvents(ErrorShownMs);
    if (m_state.Host())
        m_state.Host()->CloseSplash();
}

// The interfaces' calendar counts 16 years from 2010: a schedule past 2025 is written, but
// the user hears which day the interfaces will take.
void CSaWritePanel::WarnWrappingDates()
{
    const QList<CScene*> scenes = SaTriggers::ScenesWithWrappingDates(m_doc->scenes());
    if (scenes.isEmpty())
        return;
    QStringList lines;
    for (const CScene* scene : scenes) {
        const QDate start = scene->SaTrigger().startDate;
        lines << UiText(Txt::ScheduleKeptAs)
                     .arg(scene->Name(), QLocale().toString(start, QLocale::ShortFormat),
                         QLocale().toString(SaTriggers::WrappedDate(start), QLocale::ShortFormat));
    }
    Dialogs().Message(m_page, CDialogService::Warning, UiText(Txt::Warning),
        UiText(Txt::SchedulesOutOfYears) + '\n' + lines.join('\n'));
}
