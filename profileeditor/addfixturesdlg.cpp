/*
 * Runs the dialog in which a fixture profile is created, opened, edited and saved beside the patch
 * page. One edited profile is shared with the page through SetEditedProfile, and the document owns
 * it once it is adopted. Unsaved work is found by comparing a serialised snapshot, taken by
 * MarkUnmodified after each open and save, with the present state. New, Open and every way of
 * closing the dialog pass through MaybeSave first, and a false answer from it stops them.
 */
#include "profileeditor/addfixturesdlg.h"

#include "base/dialogservice.h"
#include "base/diskfile.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "base/xmlfile.h"
#include "controls/bvscrollarea.h"
#include "controls/themepalette.h"
#include "core/projectdoc.h"
#include "profileeditor/patchpage.h"
#include "profileeditor/profiletab.h"
#include "profiles/profilexml.h"
#include "profiles/projectprofile.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A page higher than the dialog scrolls by the scroll bar only: a wheel turn the page leaves
// unused would bring one of its boxes under a pointer held still.
QScrollArea* ScrollPage(QWidget* page, QWidget* parent)
{
    auto* area = new CBVScrollArea(parent);
    area->setWidget(page);
    // Lets the page grow with the dialog; the scroll bar comes in only below the page's minimum
    // size.
    area->setWidgetResizable(true);
    return area;
}

// The file name without its folders and without everything from its first dot.
QString BaseName(const QString& path)
{
    // "Profiles/Par.64.vxp" gives "Par".
    return QFileInfo(path).fileName().section('.', 0, 0);
}

}

CAddFixturesDlg::CAddFixturesDlg(CProjectDoc& doc, QWidget* parent, CPatchPage* page,
    std::unique_ptr<CBeamPreview> preview, CSettings* settings)
    : QDialog(parent, Qt::Tool)
    , m_toolBar(new QToolBar(this))
    , m_tabs(new QTabWidget(this))
    , m_patchPage(page)
    , m_doc(doc)
    , m_settings(settings)
{
    setWindowTitle(UiText(Txt::AddProfiles));
    setAutoFillBackground(true);
    setPalette(ThemePalette(parent));
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen the size passed is the invalid QSize(), which is below any minimum, so no
    // minimum is set.
    const QSize minimum = MinimumSizeFor(screen ? screen->availableGeometry().size() : QSize());
    if (minimum.isValid())
        setMinimumSize(minimum);

    m_newAction = MakeAction("New.png", 5, QKeySequence::New);
    connect(m_newAction, &QAction::triggered, this, &CAddFixturesDlg::New);
    m_openAction = MakeAction("Open.png", 6, QKeySequence::Open);
    connect(m_openAction, &QAction::triggered, this, &CAddFixturesDlg::Open);
    m_saveAction = MakeAction("Save.png", 7, QKeySequence::Save);
    connect(m_saveAction, &QAction::triggered, this, &CAddFixturesDlg::Save);
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addActions({ m_newAction, m_openAction, m_saveAction });

    m_profileTab = new CProfileTab(this, std::move(preview));
    // The order of the tabs matters: Save and OnTabChanged take index 0 for the patch page and 1
    // for the profile tab. The signal is connected after both are added, so adding them does not
    // call the slot.
    m_tabs->addTab(ScrollPage(m_patchPage, this), UiText(Txt::Patch));
    m_tabs->addTab(ScrollPage(m_profileTab, this), UiText(Txt::Profile));
    connect(m_tabs, &QTabWidget::currentChanged, this, &CAddFixturesDlg::OnTabChanged);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(UiText(Txt::Ok), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(UiText(Txt::Cancel), QDialogButtonBox::RejectRole);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // An invisible default button takes Enter, so that Enter in a field closes nothing.
    auto* enterSink = new QPushButton(buttons);
    enterSink->setFixedWidth(0);
    enterSink->setDefault(true);
    // A button of the help role emits helpRequested, which is not connected here, so Enter neither
    // accepts nor rejects.
    buttons->addButton(enterSink, QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_tabs);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // Brings the patch page up to date for the first showing, as the connected signal comes only
    // with a later change of tab.
    OnTabChanged(0);
}

CAddFixturesDlg::~CAddFixturesDlg() = default;

void CAddFixturesDlg::SetEditedProfile(CProjectProfile* profile)
{
    // The dialog and the patch page must point at the same profile, so a change of profile goes
    // through here.
    m_editedProfile = profile;
    m_patchPage->SetEditedProfile(profile);
}

QSize CAddFixturesDlg::MinimumSizeFor(const QSize& available)
{
    // Both sides must fit. A screen too small in either direction gets an invalid size, which
    // tells the constructor to leave the minimum alone.
    if (available.width() >= MinimumWidth && available.height() >= MinimumHeight)
        return QSize(MinimumWidth, MinimumHeight);
    return QSize();
}

QAction* CAddFixturesDlg::MakeAction(const char* icon, int text, QKeySequence::StandardKey key)
{
    auto* action
        = new QAction(QIcon(QString(":/BVProject/Images/Icons/") + icon), UiText(text), this);
    action->setShortcut(key);
    return action;
}

QByteArray CAddFixturesDlg::EditState() const
{
    // The state is the profile's XML followed by the beam positions of the preview, used only for
    // comparing. Beams at (3, 4) and (10, 2) append "3,4;10,2;", so dragging a beam alone already
    // counts as a change.
    const CProjectProfile* profile = EditedProfile();
    if (!profile)
        return QByteArray();
    CXmlFile xml(QStringLiteral("1.0"));
    xml.CreateRoot();
    WriteProfile(xml, *profile, true);
    QByteArray state = xml.ToBytes(CXmlFile::CodingPlain);
    // Beams moved in the preview reach the profile only when it is saved.
    for (const QPoint& beam : m_profileTab->Preview()->ItemPositions())
        state += QByteArray::number(beam.x()) + ',' + QByteArray::number(beam.y()) + ';';
    return state;
}

void CAddFixturesDlg::MarkUnmodified()
{
    // Profile and state are remembered together. Call this only when the profile matches its file
    // and the preview shows it, since EditState reads both.
    m_storedProfile = EditedProfile();
    m_storedState = EditState();
}

bool CAddFixturesDlg::IsModified() const
{
    const CProjectProfile* profile = EditedProfile();
    // A profile other than the remembered one counts as modified without comparing states, so one
    // that was never opened or saved here is asked about.
    return profile && (profile != m_storedProfile || EditState() != m_storedState);
}

bool CAddFixturesDlg::MaybeSave()
{
    // Nothing to lose: no profile, or the one on disk unchanged.
    if (!IsModified())
        return true;
    // True means that the caller may go on. Discard returns true and leaves the profile as it
    // stands; Cancel returns false.
    const auto answer = Dialogs().Message(this, CDialogService::Warning, "Brivane",
        QString("%1 %2").arg(UiText(Txt::ProfileModified), UiText(Txt::SaveChanges)),
        CDialogService::Save | CDialogService::Discard | CDialogService::Cancel);
    if (answer == CDialogService::Save)
        return Save(); // a failed or cancelled save keeps the dialog and the edits
    return answer != CDialogService::Cancel;
}

void CAddFixturesDlg::New()
{
    if (!MaybeSave())
        return;
    // Only the pointer is dropped here; the profile itself belongs to the document. Both tabs are
    // then emptied to match.
    SetEditedProfile(nullptr);
    m_profileTab->Reset();
    m_patchPage->ClearCurrentProfile();
}

void CAddFixturesDlg::Open()
{
    if (!MaybeSave())
        return;
    const QString file
        = Dialogs().OpenFileName(this, "Open profile", "Profiles", "Profiles (*.vxp *.bvp)");
    if (file.isEmpty())
        return;
    // Loaded into a profile of its own, so a file that cannot be read leaves the edited profile
    // and both tabs untouched.
    auto profile = std::make_unique<CProjectProfile>();
    if (!profile->LoadFromFile(file, false)) {
        // An empty profile under the file's name would invite saving it over the file.
        Dialogs().Message(this, CDialogService::Warning, UiText(Txt::Error),
            UiText(Txt::CannotOpenFile).arg(QFileInfo(file).fileName()));
        return;
    }
    OpenProfile(std::move(profile));
}

void CAddFixturesDlg::OpenProfile(std::unique_ptr<CProjectProfile> profile)
{
    if (!profile)
        return;
    // The name has to be read before the move, which leaves the local pointer null.
    const QString name = BaseName(profile->Path());
    AdoptProfile(std::move(profile));
    m_profileTab->ShowProfile(name);
    m_patchPage->SetCurrentProfile(name);
    // Comes last because the snapshot includes the preview's beam positions, which have to be
    // those of the profile now shown.
    MarkUnmodified();
}

void CAddFixturesDlg::AdoptProfile(std::unique_ptr<CProjectProfile> profile)
{
    // The document takes ownership and returns the pointer to go on with. It is set before
    // patching, because the page patches the profile it was last given.
    SetEditedProfile(m_doc.AdoptNewProfile(std::move(profile)));
    m_patchPage->PatchEditedProfile();
}

bool CAddFixturesDlg::Save()
{
    CProjectProfile* profile = EditedProfile();
    // With no profile, or one without channels, nothing is written and the result is still true,
    // so MaybeSave lets its caller continue.
    if (!profile || profile->ChannelCount() == 0)
        return true;
    // The name is copied between the tabs only when the tab changes, so the visible tab holds the
    // latest one.
    const QString name = m_tabs->currentIndex() == 1 ? m_profileTab->Name() : m_patchPage->Name();
    const QString proposed = "Profiles/" + (name.isEmpty() ? QString("Untitled") : name);
    QString file = Dialogs().SaveFileName(this, "Save profile", proposed, "Profiles (*.vxp)");
    if (file.isEmpty())
        return false;
    // A name without the suffix would be hidden from the Open dialog's filter.
    if (QFileInfo(file).suffix().isEmpty())
        file += ".vxp";
    // Both steps must come before the write: the file is made from the profile, and beams moved in
    // the preview are not in it until StoreBeamLayout.
    m_profileTab->ReindexChannels();
    m_profileTab->StoreBeamLayout();
    // Kept so that a failed save can put the profile's path back to what it was before the
    // attempt.
    const QString oldPath = profile->Path();
    QString reason;
    if (!profile->SaveToFile(file, &reason)) {
        profile->SetLibraryPath(oldPath);
        Dialogs().Message(this, CDialogService::Warning, UiText(Txt::Error),
            QStringLiteral("%1\n%2: %3")
                .arg(UiText(Txt::CannotSave), QFileInfo(file).fileName(),
                    DiskFile::NotSavedText(reason)));
        return false;
    }
    // Reached only after a successful write, so the page never learns of a file that was not
    // saved, and the new snapshot stands for what is on disk.
    m_patchPage->SetCurrentProfile(BaseName(file));
    m_patchPage->ProfileFileWritten(file);
    MarkUnmodified();
    return true;
}

void CAddFixturesDlg::OnTabChanged(int index)
{
    // The tab being entered takes over the name typed on the one being left. The patch page is
    // also refreshed, as the profile may have been edited meanwhile.
    if (index == 0) {
        m_patchPage->SetName(m_profileTab->Name());
        m_patchPage->Refresh();
    } else if (index == 1) {
        m_profileTab->SetName(m_patchPage->Name());
    }
}

void CAddFixturesDlg::done(int result)
{
    // accept() and reject() both end here, so OK and Cancel alike ask about unsaved changes.
    // Without the call to the base class the dialog simply stays open.
    if (MaybeSave())
        QDialog::done(result);
}

void CAddFixturesDlg::closeEvent(QCloseEvent* event)
{
    // Asked once here; the base class would ask again through done().
    if (MaybeSave()) {
        event->accept();
        // The qualified call goes past the override above. After Discard the profile still counts
        // as modified, so the override would put the question a second time.
        QDialog::done(Rejected);
    } else {
        event->ignore();
    }
}
