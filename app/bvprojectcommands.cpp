// The main window's actions, menus and tool bar, and its project commands.

#include "app/aboutdlg.h"
#include "app/bvproject.h"
#include "app/manuals.h"
#include "app/mnemonics.h"
#include "app/previewpaper.h"
#include "app/scenestabwidget.h"
#include "app/splashscreen.h"
#include "app/timewidget.h"
#include "base/bvpaths.h"
#include "base/dialogservice.h"
#include "base/diskfile.h"
#include "base/eventsonstack.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/progressbar.h"
#include "core/projectdoc.h"
#include "core/projectloader.h"
#include "core/showoutput.h"
#include "devices/devicemanager.h"
#include "effects/effectswnd.h"
#include "live/presetswnd.h"
#include "options/cryptodlg.h"
#include "options/optionstexts.h"
#include "patch/fixtureswnd.h"
#include "shows/programswnd.h"
#include "shows/sceneswnd.h"
#include "shows/scrollsawnd.h"
#include "shows/standalonewnd.h"
#include "shows/stepswnd.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {

// Every window built so far takes its texts again: each top-level window gets the language
// change event, which a widget passes on to all its children; a widget that shows UI texts
// answers it in changeEvent() by setting them again (its RetranslateUi).
void AnnounceLanguageChange()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->parentWidget())
            continue; // reached through its parent
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &change);
    }
}

// Numbers the untitled projects for the life of the process.
int g_untitledCounter = 1;

constexpr int FirstManualText = 173;
constexpr int NoPdfViewerText = 820;
const char* const ProjectFilter = "Projects (*.vx1 *.bvs)";

// Where Open and Save As start; made at start-up.
QString ProjectsFolder()
{
    return QDir(BVPaths::WritableFolder()).filePath(QStringLiteral("Projects"));
}

}

void BVProject::SetPatchPrinter(CPatchPrinter* printer)
{
    m_patchPrinter = printer;
    const bool enabled = printer && m_newAct->isEnabled();
    for (QAction* action : { m_printAct, m_printPreviewAct, m_savePatchAct })
        action->setEnabled(enabled);
}

void BVProject::SetOptionsMaker(std::function<std::unique_ptr<COptionsDialog>()> maker)
{
    m_makeOptions = std::move(maker);
}

QAction* BVProject::Action(const QString& name) const
{
    return findChild<QAction*>(name);
}

void BVProject::createActions()
{
    const auto make = [this](const QString& name, const QString& text, const QString& icon) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        if (!icon.isEmpty())
            action->setIcon(QIcon(":/BVProject/Images/Icons/" + icon + ".png"));
        return action;
    };
    m_newAct = make("New", "&New", "New");
    m_newAct->setShortcut(QKeySequence::New);
    connect(m_newAct, &QAction::triggered, this, &BVProject::New);
    m_openAct = make("Open", "&Open...", "Open");
    m_openAct->setShortcut(QKeySequence::Open);
    connect(m_openAct, &QAction::triggered, this, &BVProject::Open);
    m_saveAct = make("Save", "&Save", "Save");
    m_saveAct->setShortcut(QKeySequence::Save);
    connect(m_saveAct, &QAction::triggered, this, &BVProject::Save);
    m_saveAsAct = make("SaveAs", "Save &As...", QString());
    // Not every desktop names a Save As key; the common one then stands in.
    const QList<QKeySequence> saveAsKeys = QKeySequence::keyBindings(QKeySequence::SaveAs);
    m_saveAsAct->setShortcuts(saveAsKeys.isEmpty()
            ? QList<QKeySequence> { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) }
            : saveAsKeys);
    connect(m_saveAsAct, &QAction::triggered, this, &BVProject::SaveAs);
    m_printAct = make("Print", "Print...", QString());
    m_printAct->setShortcut(QKeySequence::Print);
    connect(m_printAct, &QAction::triggered, this, &BVProject::Print);
    m_printPreviewAct = make("PrintPreview", "Print Preview", QString());
    connect(m_printPreviewAct, &QAction::triggered, this, &BVProject::PrintPreview);
    m_savePatchAct = make("SavePatch", "Save Patch", QString());
    connect(m_savePatchAct, &QAction::triggered, this, &BVProject::SavePatch);
    m_closeAct = make("Close", "&Close", "Exit");
    m_closeAct->setShortcut(QKeySequence("Ctrl+W"));
    connect(m_closeAct, &QAction::triggered, this, &QWidget::close);
    m_levelsAct = make("DmxLevels", "DMX Levels", "Levels");
    m_levelsAct->setCheckable(true);
    connect(m_levelsAct, &QAction::triggered, this, &BVProject::DmxLevels);
    m_liveAct = make("Live", "Live", "Live");
    connect(m_liveAct, &QAction::triggered, this, &BVProject::Live);
    m_standAloneAct = make("StandAlone", "Stand alone", "StandAlone");
    m_standAloneAct->setCheckable(true);
    connect(m_standAloneAct, &QAction::triggered, this, &BVProject::StandAlone);
    m_optionsAct = make("Options", "Options", "Options");
    connect(m_optionsAct, &QAction::triggered, this, &BVProject::OnOptions);
    m_maintenanceAct = make("MaintenanceTools", "Maintenance tools", QString());
    connect(m_maintenanceAct, &QAction::triggered, this, &BVProject::OnMaintenanceTools);
    m_aboutAct = make("About", "&About", "About");
    connect(m_aboutAct, &QAction::triggered, this, &BVProject::About);
    for (int i = 0; i < ManualCount; ++i) {
        QAction* manual = make(QStringLiteral("Manual%1").arg(i + 1),
            QStringLiteral("Manual %1").arg(i + 1), "Manual");
        connect(manual, &QAction::triggered, this, [this, i] { OnManual(i); });
        m_manualActs << manual;
    }
    // Patch printing and export stay off until the program gives the window a patch printer.
    for (QAction* action : { m_printAct, m_printPreviewAct, m_savePatchAct })
        action->setEnabled(false);
}

void BVProject::createMenus()
{
    m_fileMenu = menuBar()->addMenu("&File");
    m_fileMenu->addActions({ m_newAct, m_openAct, m_saveAct, m_saveAsAct });
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({ m_printAct, m_printPreviewAct, m_savePatchAct });
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_closeAct);
    m_toolsMenu = menuBar()->addMenu("&Tools");
    m_toolsMenu->addActions({ m_levelsAct, m_liveAct, m_standAloneAct });
    m_toolsMenu->addSeparator();
    m_toolsMenu->addAction(m_optionsAct);
    m_toolsMenu->addAction(m_maintenanceAct);
    m_helpMenu = menuBar()->addMenu("&Help");
    m_helpMenu->addAction(m_aboutAct);
    m_helpMenu->addSeparator();
    m_helpMenu->addActions(m_manualActs);
}

void BVProject::createToolBar()
{
    m_toolBar = addToolBar("Toolbar");
    m_toolBar->setObjectName("Toolbar");
    m_toolBar->setFloatable(false);
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addActions({ m_newAct, m_openAct, m_saveAct });
    m_toolBar->addSeparator();
    m_toolBar->addActions({ m_levelsAct, m_liveAct, m_standAloneAct });
    m_toolBar->addSeparator();
    m_timeWidget = new CTimeWidget(m_toolBar);
    m_toolBar->addWidget(m_timeWidget);
}

void BVProject::RetranslateUi()
{
    const QStringList titles
        = WithMnemonics({ UiText(Txt::FileMenu), UiText(Txt::ToolsMenu), UiText(Txt::HelpMenu) },
            { QStringLiteral("File"), QStringLiteral("Tools"), QStringLiteral("Help") });
    m_fileMenu->setTitle(titles[0]);
    m_toolsMenu->setTitle(titles[1]);
    m_helpMenu->setTitle(titles[2]);
    const QList<std::pair<QAction*, int>> texts = { { m_newAct, 5 }, { m_openAct, 6 },
        { m_saveAct, 7 }, { m_saveAsAct, 8 }, { m_printAct, 265 }, { m_printPreviewAct, 267 },
        { m_savePatchAct, 268 }, { m_closeAct, 9 }, { m_levelsAct, 81 }, { m_liveAct, 138 },
        { m_standAloneAct, 189 }, { m_optionsAct, 145 },
        { m_maintenanceAct, OptionsText::MaintenanceTools }, { m_aboutAct, 11 } };
    for (const auto& [action, number] : texts) {
        action->setText(UiText(number));
        action->setToolTip(UiText(number));
    }
    for (int i = 0; i < m_manualActs.size(); ++i) {
        m_manualActs[i]->setText(UiText(FirstManualText + i));
        m_manualActs[i]->setToolTip(UiText(FirstManualText + i));
    }
    m_midiReport.clear();
    UpdateMidiReport();
    if (IsStandAlone()) {
        m_saWnd->Page()->RetranslateUi();
    } else {
        m_presetsWnd->RefreshAll();
        m_stepsWnd->Retranslate();
        m_programStepsWnd->Retranslate();
        // Both lists rebuild their rows; the shown one then has its item current again.
        m_scenesWnd->RetranslateUi();
        m_programsWnd->RetranslateUi();
        ShownList()->OnSelChanged();
        m_scenesTabs->setTabText(0, UiText(Txt::Scenes));
        m_scenesTabs->setTabText(1, UiText(Txt::Programs));
        m_presetsTabs->setTabText(0, UiText(Txt::Presets));
        m_presetsTabs->setTabText(1, UiText(Txt::Channels));
        m_effectsWnd->Retranslate();
        m_fixturesWnd->Retranslate();
    }
    if (m_liveBoard)
        m_liveBoard->Retranslate();
    AnnounceLanguageChange();
}

QString BVProject::StrippedName(const QString& fullPath)
{
    return QFileInfo(fullPath).fileName();
}

void BVProject::setCurrentFile(const QString& name)
{
    m_untitled = name.isEmpty();
    if (m_untitled)
        m_currentFile = QStringLiteral("project%1.vx1").arg(g_untitledCounter++);
    else
        m_currentFile = QFileInfo(name).canonicalFilePath();
    m_modified = false;
    setWindowModified(false);
    setWindowTitle(QStringLiteral("%1 - %2[*]").arg("Brivane", StrippedName(m_currentFile)));
}

bool BVProject::maybeSave()
{
    return AskToSave(
        SaveQuestion(), CDialogService::Save | CDialogService::Discard | CDialogService::Cancel);
}

QString BVProject::SaveQuestion()
{
    return QStringLiteral("%1 %2").arg(UiText(Txt::ProjectModified), UiText(Txt::SaveChanges));
}

bool BVProject::AskToSave(const QString& question, unsigned buttons)
{
    if (!m_modified)
        return true;
    const auto answer
        = Dialogs().Message(this, CDialogService::Warning, "Brivane", question, buttons);
    if (answer == CDialogService::Save)
        return Save(); // a save that did not happen keeps the project
    return answer != CDialogService::Cancel;
}

BVProject::ShowWork BVProject::WorkOnShow() const
{
    if (m_saving)
        return ShowWork::Saving;
    // The command that waits holds the show, and a command taken from inside the wait would
    // run under it.
    if (CEventsOnStack::Any())
        return ShowWork::Waiting;
    if (m_loader)
        return ShowWork::Reading;
    if (m_effectsWnd && m_effectsWnd->Converting())
        return ShowWork::Converting;
    if (m_liveUp || IsStandAlone() || m_document->Player().playing())
        return ShowWork::Playing;
    // The add-fixtures dialog (with the profile and matrix editors and Assign IDs) works on a
    // copy of the patch that points at the show's profiles; any other dialog's caller may
    // hold records until it returns, and so may the caller of a pop-up menu.
    if (m_output->EngineSuspended() || QApplication::activeModalWidget()
        || QApplication::activePopupWidget())
        return ShowWork::Dialog;
    // The editor's tracks point at the selected fixtures.
    if (m_effectsWnd && m_effectsWnd->Editor())
        return ShowWork::Editing;
    return ShowWork::None;
}

bool BVProject::MayWriteShow() const
{
    const ShowWork work = WorkOnShow();
    return work != ShowWork::Saving && work != ShowWork::Waiting && work != ShowWork::Reading
        && work != ShowWork::Converting;
}

void BVProject::New()
{
    CCommandScope command(*this);
    if (WorkOnShow() != ShowWork::None || !maybeSave())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_document->Clear();
    QApplication::restoreOverrideCursor();
    setCurrentFile(QString());
    PassOverKeptHandover(UiText(Txt::YouStartedNewProject));
}

void BVProject::Open()
{
    CCommandScope command(*this);
    if (WorkOnShow() != ShowWork::None)
        return;
    const QString name
        = Dialogs().OpenFileName(this, "Open project", ProjectsFolder(), ProjectFilter);
    if (name.isEmpty())
        return;
    const QString opened = UiText(Txt::YouOpened).arg(StrippedName(name));
    if (!m_untitled && QFileInfo(name).canonicalFilePath() == m_currentFile) {
        show();
        raise();
        activateWindow();
        PassOverKeptHandover(opened);
        return;
    }
    // A file handed over while the user chose is passed over once the user's own is open; a
    // cancelled question or a file that did not open leaves it waiting.
    if (maybeSave() && openFile(name))
        PassOverKeptHandover(opened);
}

void BVProject::ShowFailure(const QString& text)
{
    // The splash stays on top of every window: it would hide the message.
    CloseSplash();
    Dialogs().Message(this, CDialogService::Warning, "Brivane", text);
}

bool BVProject::openFile(const QString& name)
{
    return OpenProject(name, false);
}

bool BVProject::OpenProject(const QString& name, bool sayMissing)
{
    bool opened = false;
    if (sayMissing || QFileInfo::exists(name)) {
        QString error;
        if (QFileInfo(name).size() >= s_backgroundOpenBytes) {
            opened = LoadInBackground(name, &error);
        } else {
            const bool splashShown = m_splash != nullptr;
            ShowSplashMessage(QStringLiteral("Opening project '%1'...").arg(StrippedName(name)));
            opened = m_document->Load(name, &error);
            if (!splashShown)
                CloseSplash();
        }
        if (opened)
            setCurrentFile(name);
        else if (!error.isEmpty())
            ShowFailure(QStringLiteral("%1\n%2").arg(StrippedName(name), error));
    }
    ApplyDmxConfigToAll();
    return opened;
}

bool BVProject::LoadInBackground(const QString& name, QString* errorText)
{
    // The splash would stand over the progress bar.
    CloseSplash();
    CProjectLoader loader;
    m_loader = &loader;
    QProgressDialog progress(QStringLiteral("Opening project '%1'...").arg(StrippedName(name)),
        UiText(Txt::Cancel), 0, 1000, this);
    // The window keeps drawing and playing the open show, but takes no command until the new
    // one is there.
    PrepareProgress(progress, Qt::WindowModal);
    connect(&progress, &QProgressDialog::canceled, &progress, [&loader] { loader.Cancel(); });

    QEventLoop wait;
    std::unique_ptr<QThread> reading(QThread::create([&loader, name] { loader.ReadFile(name); }));
    connect(reading.get(), &QThread::finished, &wait, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &progress, [&progress, &loader] {
        if (!loader.Cancelled())
            progress.setValue(loader.Progress());
    });
    poll.start(50);
    reading->start();
    wait.exec();
    reading->wait();
    poll.stop();
    // Closing the dialog says Cancel too: the answer is the user's, taken before.
    const bool cancelled = loader.Cancelled();
    disconnect(&progress, nullptr, nullptr, nullptr);
    progress.close();
    m_loader = nullptr;

    const bool opened = !cancelled && m_document->TakeLoaded(loader, errorText);
    // Files handed over while the show was read are opened now.
    TakeKeptHandover();
    return opened;
}

bool BVProject::Save()
{
    CCommandScope command(*this);
    if (!MayWriteShow())
        return false;
    if (m_untitled)
        return SaveAs();
    QString name = m_currentFile;
    if (QFileInfo(name).suffix() == "bvs") {
        // The show came from an old file; the new name beside it may be another show's.
        name = name.left(name.size() - 4) + ".vx1";
        if (QFileInfo::exists(name) && !MayReplace(name))
            return SaveAs();
    }
    return saveFile(name);
}

bool BVProject::MayReplace(const QString& name)
{
    const auto answer = Dialogs().Message(this, CDialogService::Warning, "Brivane",
        QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(StrippedName(name)),
        CDialogService::Yes | CDialogService::No, CDialogService::No);
    return answer == CDialogService::Yes;
}

bool BVProject::SaveAs()
{
    CCommandScope command(*this);
    if (!MayWriteShow())
        return false;
    const QString proposed = QDir(ProjectsFolder())
                                 .filePath(m_currentFile.isEmpty()
                                         ? QStringLiteral("Project.vx1")
                                         : QFileInfo(m_currentFile).completeBaseName() + ".vx1");
    const QString chosen
        = Dialogs().SaveFileName(this, "Save project", proposed, "Projects (*.vx1)");
    if (chosen.isEmpty())
        return false;
    // A show under any other suffix would be hidden from the Open and Save dialogs' filter,
    // and one named ".bvs" would be read back as a show of the old format.
    QString name = chosen;
    if (QFileInfo(name).suffix().compare(QLatin1String("vx1"), Qt::CaseInsensitive) != 0) {
        name += QLatin1String(".vx1");
        // The dialog asked about replacing the name typed, not about this one.
        if (QFileInfo::exists(name) && !MayReplace(name))
            return false;
    }
    return saveFile(name);
}

bool BVProject::saveFile(const QString& name)
{
    // The show written is the one the user asked to save: nothing replaces it meanwhile.
    CCommandScope command(*this);
    // The writer gathers the 2D view's settings itself; the interfaces' ports are gathered here.
    CollectDmxConfig();
    // The new file replaces the old one only once it is written whole, and nothing takes or
    // changes the show until then.
    QString error;
    bool saved = false;
    m_saving = true;
    if (m_document->SaveWork() >= s_progressSaveWork) {
        saved = SaveWithProgress(name, &error);
    } else {
        const bool splashShown = m_splash != nullptr;
        ShowSplashMessage(QStringLiteral("Saving project '%1'...").arg(StrippedName(name)));
        saved = m_document->Save(name, &error);
        if (!splashShown)
            CloseSplash();
    }
    m_saving = false;
    if (!saved) {
        // A Cancel needs no word: the old file is as it was.
        if (!error.isEmpty())
            ShowFailure(StrippedName(name) + QLatin1Char('\n')
                + UiText(Txt::ShowNotSaved).arg(DiskFile::NotSavedText(error)));
        return false;
    }
    setCurrentFile(name);
    return true;
}

bool BVProject::SaveWithProgress(const QString& name, QString* errorText)
{
    // The splash would stand over the progress bar.
    CloseSplash();
    QProgressDialog progress(QStringLiteral("Saving project '%1'...").arg(StrippedName(name)),
        UiText(Txt::Cancel), 0, 1000, this);
    // The show is written here, on the thread the tick reads it on, between the events the bar
    // lets through: the window keeps drawing and playing, but no window takes a command until
    // the file is in place, and files handed over wait (WorkOnShow).
    PrepareProgress(progress, Qt::ApplicationModal);
    // The bar moves, and the events run, at the first piece, then often enough for the 40 ms
    // tick, seldom enough to cost the save nothing. A modal bar that is up runs the event loop
    // itself whenever its value moves; the value that puts it up does not.
    constexpr qint64 EventsEveryMs = 10;
    QElapsedTimer sinceEvents;
    const bool saved = m_document->Save(name, errorText, [&](int perMille) {
        if (!sinceEvents.isValid() || sinceEvents.elapsed() >= EventsEveryMs) {
            const CEventsOnStack drawing;
            const bool up = progress.isVisible();
            progress.setValue(perMille);
            if (!up)
                QCoreApplication::processEvents();
            sinceEvents.start();
        }
        return !progress.wasCanceled();
    });
    progress.close();
    return saved;
}

void BVProject::Print()
{
    if (!m_patchPrinter)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(UiText(Txt::PrintPatch));
    // The pages offered are those the patch prints on with the printer's paper.
    dialog.setMinMax(1, m_patchPrinter->PageCount(printer));
    if (Dialogs().Exec(&dialog) == QDialog::Accepted)
        m_patchPrinter->PrintPatch(&printer);
}

void BVProject::PrintPreview()
{
    if (!m_patchPrinter)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    CPreviewPaper paper(preview); // first to see each painting
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &BVProject::PrintPatch);
    Dialogs().Exec(&preview);
}

bool BVProject::PrintPatch(QPrinter* printer)
{
    return m_patchPrinter && m_patchPrinter->PrintPatch(printer);
}

void BVProject::SavePatch()
{
    if (m_patchPrinter)
        m_patchPrinter->SavePatch();
}

void BVProject::OnOptions()
{
    if (IsWritingMemory())
        return;
    const bool output = m_output->DeviceOutput();
    m_output->SetDeviceOutput(false); // no frames while the interfaces are being set up
    std::unique_ptr<COptionsDialog> dialog = m_makeOptions ? m_makeOptions() : nullptr;
    if (dialog && dialog->Exec() == QDialog::Accepted) {
        dialog->ApplyGeneral();
        dialog->ApplyLive();
        dialog->ApplyMidi();
        if (dialog->StayOnTop() != m_settings.stayOnTop) {
            m_settings.stayOnTop = dialog->StayOnTop();
            setWindowFlag(Qt::WindowStaysOnTopHint, m_settings.stayOnTop);
            show(); // changing the flags hides the window
        }
    }
    m_output->SetDeviceOutput(output);
}

void BVProject::OnMaintenanceTools()
{
    CCryptoDlg dialog(m_palette, this);
    Dialogs().Exec(&dialog);
}

void BVProject::About()
{
    CAboutDlg dialog(*m_devices, m_palette, this);
    Dialogs().Exec(&dialog);
}

void BVProject::OnManual(int index)
{
    for (const QString& path : ManualCandidates(CurrentLanguage(), index, BVPaths::DataFolder())) {
        if (QFileInfo(path).isFile()) {
            // A manual that is there but that nothing can show must not pass for opened.
            if (!Dialogs().OpenUrl(QUrl::fromLocalFile(path)))
                Dialogs().Message(this, CDialogService::Warning, UiText(Txt::Warning),
                    UiText(NoPdfViewerText).arg(QDir::toNativeSeparators(path)));
            return;
        }
    }
    Dialogs().Message(this, CDialogService::Information, "Info", "There is no manual...");
}
