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
#include "profileeditor/editedprofile.h"
#include "profileeditor/profileslist.h"
#include "profileeditor/profiletab.h"
#include "profiles/profile.h"
#include "profiles/projectprofile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSignalBlocker>

namespace {
const QString LibraryFolder = QStringLiteral("Profiles");

// The file name without everything from its first dot.
QString RemoveFileSuffix(const QString& fileName)
{
    return fileName.section(QLatin1Char('.'), 0, 0);
}

// Copies a file through a temporary one, so that a failed copy leaves the destination as it
// was.
bool CopyFileSafely(const QString& from, const QString& to)
{
    // The user's choice may be a pipe, which would block the window for good, or a device
    // that never ends: only a regular file of a profile's size is copied.
    QFile source;
    if (!DiskFile::OpenRegular(source, from, CProfile::MaxFileBytes, nullptr))
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    const QByteArray content = source.readAll();
    if (target.write(content) != content.size())
        return false;
    return target.commit();
}
}

void CPatchTab::OnRadioCurrent()
{
    SetMode(CurrentProfileMode);
    profileToPatch = EditedProfile();
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}

void CPatchTab::OnRadioList()
{
    if (!listProfile) {
        Dialogs().Message(
            this, CDialogService::Warning, UiText(Txt::Warning), UiText(Txt::SelectAProfile));
        SetMode(CurrentProfileMode);
        return;
    }
    SetMode(ListMode);
    profileToPatch = listProfile.get();
    RefreshFirstChannels();
    RefreshFixtureCounts();
    UpdateActions();
}

void CPatchTab::ReadListProfile(const QString& path)
{
    auto profile = std::make_unique<CProjectProfile>();
    // A file that is not a profile gives no profile to patch, rather than an empty one.
    listProfile = profile->LoadFromFile(path, false) ? std::move(profile) : nullptr;
    m_listCopy = nullptr;
    listProfilePending = true;
}

void CPatchTab::OnSelProfileChanged(QListWidgetItem* current, QListWidgetItem*)
{
    listProfilePending = true;
    m_listCopy = nullptr;
    FreeDragFixtures();
    if (mode != ListMode)
        SetMode(ListMode);
    if (current) {
        ReadListProfile(current->data(CProfilesList::FileRole).toString());
        profileToPatch = listProfile.get();
    } else {
        profileToPatch = nullptr;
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
    if (busy)
        return;
    busy = true;
    if (folder.isEmpty()) {
        folder = LibraryFolder;
    } else {
        const QString entry = manufacturerCombo->currentText();
        if (entry == QStringLiteral(".."))
            folder = folder.left(folder.lastIndexOf(QLatin1Char('/')));
        else if (!entry.isEmpty())
            folder += QLatin1Char('/') + entry;
    }
    const QDir dir(folder);
    ListFolderFiles();
    manufacturerCombo->clear();
    const QStringList folders
        = dir.entryList(QDir::Dirs | QDir::NoDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : folders) {
        if (sub == QStringLiteral("..") && folder == LibraryFolder)
            continue;
        manufacturerCombo->addItem(sub);
    }
    manufacturerCombo->setCurrentIndex(-1);
    manufacturerLabel->setText(
        (folder == LibraryFolder ? UiText(Txt::Manufacturer) : folder.section(QLatin1Char('/'), -1))
        + QStringLiteral(" :"));
    busy = false;
}

void CPatchTab::ListFolderFiles()
{
    profileList->clear();
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
        profileList->AddProfile(RemoveFileSuffix(file), folder + QLatin1Char('/') + file);
}

void CPatchTab::RefreshLibrary()
{
    if (folder.isEmpty())
        return; // not browsed yet: the first browse lists what is there
    const QListWidgetItem* current = profileList->currentItem();
    const QString currentPath
        = current ? current->data(CProfilesList::FileRole).toString() : QString();
    const QSignalBlocker quiet(profileList);
    ListFolderFiles();
    for (int row = 0; row < profileList->count() && !currentPath.isEmpty(); ++row) {
        if (profileList->item(row)->data(CProfilesList::FileRole).toString() == currentPath) {
            profileList->setCurrentRow(row);
            break;
        }
    }
}

void CPatchTab::ProfileFileWritten(const QString& file)
{
    RefreshLibrary();
    // The list's profile was read from the file just written over: it is read again, so that
    // "Patch from the list" places what the file now holds.
    const QListWidgetItem* current = profileList->currentItem();
    const QString written = QFileInfo(file).canonicalFilePath();
    if (!current || written.isEmpty()
        || QFileInfo(current->data(CProfilesList::FileRole).toString()).canonicalFilePath()
            != written)
        return;
    ReadListProfile(written);
    if (mode == ListMode) {
        profileToPatch = listProfile.get();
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
    const QString destination = folder + QLatin1Char('/') + fileName;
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
        if (!CopyFileSafely(chosen, destination)) {
            Dialogs().Message(this, CDialogService::Warning, QStringLiteral("Import profile"),
                QStringLiteral("Cannot copy %1").arg(fileName));
            return;
        }
    }
    QListWidgetItem* entry = nullptr;
    for (int row = 0; row < profileList->count() && !entry; ++row) {
        if (profileList->item(row)->text() == name)
            entry = profileList->item(row);
    }
    if (!entry) {
        profileList->AddProfile(name, destination);
        entry = profileList->item(profileList->count() - 1);
    }
    if (profileList->currentItem() == entry)
        OnSelProfileChanged(entry, entry); // the file may have changed under the same entry
    else
        profileList->setCurrentItem(entry);
}

void CPatchTab::OnNameEdited(const QString& text)
{
    const int count = profileToPatch ? profileToPatch->ChannelCount() : 0;
    if (profileToPatch && !text.isEmpty() && count >= 1) {
        if (patchButton->isEnabled())
            return;
        if (Occupancy().AnyFirstChannel(universeCombo->currentIndex(), count)) {
            matrixButton->setEnabled(true);
            patchButton->setEnabled(true);
        }
    } else if (patchButton->isEnabled()) {
        matrixButton->setEnabled(false);
        patchButton->setEnabled(false);
    }
}

bool CPatchTab::PrepareProfile(QString& baseName)
{
    ClearSelection();
    const int count = profileToPatch ? profileToPatch->ChannelCount() : 0;
    // A profile of more channels than a universe holds fits nowhere.
    if (count < 1 || count > PatchFit::UniverseChannels)
        return false;
    if (mode == ListMode) {
        if (!listProfile)
            return false;
        baseName = RemoveFileSuffix(QFileInfo(listProfile->path).fileName());
        if (listProfilePending || !m_listCopy) {
            listProfilePending = false;
            CreateFixtureOfProfile();
        }
        profileToPatch = m_listCopy;
        return true;
    }
    baseName = nameEdit->text();
    if (baseName.isEmpty())
        return false;
    if (m_dialog)
        m_dialog->profileTab->StoreEditorState();
    if (profileToPatch->path.isEmpty()) {
        const QString safe = PatchIds::FileSafeName(baseName);
        profileToPatch->path
            = (safe.isEmpty() ? QStringLiteral("Untitled") : safe) + QStringLiteral(".vxp");
    }
    editedProfileInUse = true;
    return true;
}

void CPatchTab::CreateFixtureOfProfile()
{
    if (!listProfile)
        return;
    m_listCopy = m_doc.AdoptNewProfile(std::make_unique<CProjectProfile>(*listProfile));
    profileToPatch = m_listCopy;
}
