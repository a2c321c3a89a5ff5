// The patch tab's profile to patch: the profile being edited ("Patch the current profile") or
// a file of the "Profiles" library ("Patch from the list"), browsed by manufacturer folders,
// with the import of a file into the shown folder. Fixtures placed from the list take a
// project copy of the list profile, never the list profile itself.

#include "patch/patchtab.h"

#include "base/dialogservice.h"
#include "base/diskfile.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "core/projectdoc.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/profileslist.h"
#include "profileeditor/profiletab.h"
#include "profiles/profile.h"
#include "profiles/projectprofile.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {
const QString LibraryFolder = QStringLiteral("Profiles");

// The file name without everything from its first dot.
QString RemoveFileSuffix(const QString& fileName)
{
    return fileName.section(QLatin1Char('.'), 0, 0);
}
}

void CPatchTab::OnRadioCurrent()
{
    SetMode(CurrentProfileMode);
    m_profileToPatch = EditedProfile();
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}

void CPatchTab::OnRadioList()
{
    if (!m_listProfile) {
        Dialogs().Message(
            this, CDialogService::Warning, UiText(Txt::Warning), UiText(Txt::SelectAProfile));
        SetMode(CurrentProfileMode);
        return;
    }
    SetMode(ListMode);
    m_profileToPatch = m_listProfile.get();
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}

void CPatchTab::ReadListProfile(const QString& path)
{
    auto profile = std::make_unique<CProjectProfile>();
    // A file that is not a profile gives no profile to patch, rather than an empty one.
    m_listProfile = profile->LoadFromFile(path, false) ? std::move(profile) : nullptr;
    m_listCopy = nullptr;
    m_listProfilePending = true;
}

void CPatchTab::OnSelProfileChanged(QListWidgetItem* current, QListWidgetItem*)
{
    m_listProfilePending = true;
    m_listCopy = nullptr;
    FreeDragFixtures();
    if (m_mode != ListMode)
        SetMode(ListMode);
    if (current) {
        ReadListProfile(current->data(CProfilesList::FileRole).toString());
        m_profileToPatch = m_listProfile.get();
    } else {
        m_profileToPatch = nullptr;
    }
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}

void CPatchTab::OnSelProfileDblClicked(QListWidgetItem*)
{
    OnPatch();
}

void CPatchTab::OnManufacturerChanged(int)
{
    if (m_filling)
        return;
    m_filling = true;
    if (m_folder.isEmpty()) {
        m_folder = LibraryFolder;
    } else {
        const QString entry = m_manufacturerCombo->currentText();
        if (entry == QStringLiteral(".."))
            m_folder = m_folder.left(m_folder.lastIndexOf(QLatin1Char('/')));
        else if (!entry.isEmpty())
            m_folder += QLatin1Char('/') + entry;
    }
    const QDir dir(m_folder);
    ListFolderFiles();
    m_manufacturerCombo->clear();
    const QStringList folders
        = dir.entryList(QDir::Dirs | QDir::NoDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : folders) {
        if (sub == QStringLiteral("..") && m_folder == LibraryFolder)
            continue;
        m_manufacturerCombo->addItem(sub);
    }
    m_manufacturerCombo->setCurrentIndex(-1);
    m_manufacturerLabel->setText(
        (m_folder == LibraryFolder ? UiText(Txt::Manufacturer)
                                   : m_folder.section(QLatin1Char('/'), -1))
        + QStringLiteral(" :"));
    m_filling = false;
}

void CPatchTab::ListFolderFiles()
{
    m_profileList->clear();
    const QStringList files = QDir(m_folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
        m_profileList->AddProfile(RemoveFileSuffix(file), m_folder + QLatin1Char('/') + file);
}

void CPatchTab::RefreshLibrary()
{
    if (m_folder.isEmpty())
        return; // not browsed yet: the first browse lists what is there
    const QListWidgetItem* current = m_profileList->currentItem();
    const QString currentPath
        = current ? current->data(CProfilesList::FileRole).toString() : QString();
    const QSignalBlocker quiet(m_profileList);
    ListFolderFiles();
    for (int row = 0; row < m_profileList->count() && !currentPath.isEmpty(); ++row) {
        if (m_profileList->item(row)->data(CProfilesList::FileRole).toString() == currentPath) {
            m_profileList->setCurrentRow(row);
            break;
        }
    }
}

void CPatchTab::ProfileFileWritten(const QString& file)
{
    RefreshLibrary();
    // The list's profile was read from the file just written over: it is read again, so that
    // "Patch from the list" places what the file now holds.
    const QListWidgetItem* current = m_profileList->currentItem();
    const QString written = QFileInfo(file).canonicalFilePath();
    if (!current || written.isEmpty()
        || QFileInfo(current->data(CProfilesList::FileRole).toString()).canonicalFilePath()
            != written)
        return;
    ReadListProfile(written);
    if (m_mode == ListMode) {
        m_profileToPatch = m_listProfile.get();
        RefreshFirstChannels();
        RefreshFixtureCounts();
        UpdateActions();
    }
}

void CPatchTab::OnImportProfile()
{
    const QString chosen = Dialogs().OpenFileName(this, QStringLiteral("Import profile"),
        LibraryFolder, QStringLiteral("Profiles (*.vxp *.bvp)"));
    if (chosen.isEmpty())
        return;
    const QString fileName = QFileInfo(chosen).fileName();
    const QString destination = m_folder + QLatin1Char('/') + fileName;
    const QString name = RemoveFileSuffix(fileName);
    const bool exists = QFileInfo::exists(destination);
    // A file of the shown folder is already in the library: it is only chosen.
    const bool same = exists
        && QFileInfo(chosen).canonicalFilePath() == QFileInfo(destination).canonicalFilePath();
    if (!same) {
        if (exists
            && Dialogs().Message(this, CDialogService::Question, QStringLiteral("Import profile"),
                   QStringLiteral("%1 already exists, do you want to overwrite it?").arg(fileName),
                   CDialogService::Yes | CDialogService::No, CDialogService::No)
                != CDialogService::Yes)
            return;
        // The user's choice may be a pipe, which would block the window for good, or a device
        // that never ends: only a regular file of a profile's size is copied, and a copy that
        // fails leaves the library's file as it was.
        QString reason;
        if (!DiskFile::CopyWhole(chosen, destination, CProfile::MaxFileBytes, &reason)) {
            Dialogs().Message(this, CDialogService::Warning, QStringLiteral("Import profile"),
                UiText(Txt::CannotCopyFile).arg(fileName, DiskFile::NotSavedText(reason)));
            return;
        }
    }
    QListWidgetItem* entry = nullptr;
    for (int row = 0; row < m_profileList->count() && !entry; ++row) {
        if (m_profileList->item(row)->text() == name)
            entry = m_profileList->item(row);
    }
    if (!entry) {
        m_profileList->AddProfile(name, destination);
        entry = m_profileList->item(m_profileList->count() - 1);
    }
    if (m_profileList->currentItem() == entry)
        OnSelProfileChanged(entry, entry); // the file may have changed under the same entry
    else
        m_profileList->setCurrentItem(entry);
}

void CPatchTab::OnNameEdited(const QString& text)
{
    const int count = m_profileToPatch ? m_profileToPatch->ChannelCount() : 0;
    if (m_profileToPatch && !text.isEmpty() && count >= 1) {
        if (m_patchButton->isEnabled())
            return;
        if (Occupancy().AnyFirstChannel(m_universeCombo->currentIndex(), count)) {
            m_matrixButton->setEnabled(true);
            m_patchButton->setEnabled(true);
        }
    } else if (m_patchButton->isEnabled()) {
        m_matrixButton->setEnabled(false);
        m_patchButton->setEnabled(false);
    }
}

bool CPatchTab::PrepareProfile(QString& baseName)
{
    ClearSelection();
    const int count = m_profileToPatch ? m_profileToPatch->ChannelCount() : 0;
    // A profile of more channels than a universe holds fits nowhere.
    if (count < 1 || count > PatchFit::UniverseChannels)
        return false;
    if (m_mode == ListMode) {
        if (!m_listProfile)
            return false;
        baseName = RemoveFileSuffix(QFileInfo(m_listProfile->Path()).fileName());
        if (m_listProfilePending || !m_listCopy) {
            m_listProfilePending = false;
            CreateFixtureOfProfile();
        }
        m_profileToPatch = m_listCopy;
        return true;
    }
    baseName = m_nameEdit->text();
    if (baseName.isEmpty())
        return false;
    if (m_dialog)
        m_dialog->ProfileTab()->StoreEditorState();
    if (m_profileToPatch->Path().isEmpty()) {
        const QString safe = PatchIds::FileSafeName(baseName);
        m_profileToPatch->SetLibraryPath(
            (safe.isEmpty() ? QStringLiteral("Untitled") : safe) + QStringLiteral(".vxp"));
    }
    m_editedProfileInUse = true;
    return true;
}

void CPatchTab::CreateFixtureOfProfile()
{
    if (!m_listProfile)
        return;
    m_listCopy = m_doc.AdoptNewProfile(std::make_unique<CProjectProfile>(*m_listProfile));
    m_profileToPatch = m_listCopy;
}
