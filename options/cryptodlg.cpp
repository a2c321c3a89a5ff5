/*
 * Builds the maintenance dialog and runs the tool the user picks. A tool button's slot hands a
 * caption and a plain function to RunFileTool or RunFolderTool, which ask for the file or folder,
 * call the function and pass its CToolReport to ShowReport. The result goes to the status label,
 * and to a message box as well after a failure or a folder tool. A cancelled choice returns before
 * the tool runs, so the earlier status stays.
 */
#include "options/cryptodlg.h"

#include "base/bvpaths.h"
#include "base/dialogservice.h"
#include "base/uitext.h"
#include "options/maintenancetools.h"
#include "options/optionstexts.h"
#include "options/profiletools.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* ToolButton(const QString& text, const char* name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setMinimumHeight(36);
    return button;
}

// The files a tool wrote, the last of many only.
QString WrittenText(const QStringList& written)
{
    if (written.isEmpty())
        return QString();
    const QString last = QDir::toNativeSeparators(written.last());
    if (written.size() == 1)
        return last;
    // The path is filled in last, because a later arg() would also replace a %1 or %2 occurring
    // inside it.
    return QStringLiteral("%1 files written, the last: %2").arg(written.size()).arg(last);
}

// The wait cursor for the length of a folder walk.
class CWaitCursor
{
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Restoring in the destructor brings the cursor back on every way out of the scope.
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    // Override cursors form a stack, so a copied object would take one cursor too many off it.
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
}

CCryptoDlg::CCryptoDlg(const QPalette& palette, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , m_status(new QLabel)
{
    setWindowTitle(UiText(OptionsText::MaintenanceTools));
    setPalette(palette);
    setAutoFillBackground(true);
    setMinimumWidth(460);

    auto* files = new QGroupBox(QStringLiteral("Text files"));
    auto* fileGrid = new QGridLayout(files);
    // One entry per file tool: the button's text, its object name and the slot it runs.
    const struct
    {
        const char* text;
        const char* name;
        void (CCryptoDlg::*slot)();
    } fileTools[] = {
        { "Encode (old profile container)", "Encode", &CCryptoDlg::OnEncode },
        { "Decode (old profile container)", "Decode", &CCryptoDlg::OnDecode },
        { "Copy as UTF-16", "Copy", &CCryptoDlg::OnCopy },
        { "Scramble", "AraCrypt", &CCryptoDlg::OnAraCrypt },
    };
    // The count has to match the table above. The buttons go two to a row, so index 2 lands in row
    // 1, column 0.
    for (int i = 0; i < 4; ++i) {
        QPushButton* button = ToolButton(QString::fromLatin1(fileTools[i].text), fileTools[i].name);
        connect(button, &QPushButton::clicked, this, fileTools[i].slot);
        fileGrid->addWidget(button, i / 2, i % 2);
    }

    auto* profiles = new QGroupBox(QStringLiteral("Profiles"));
    auto* profileRow = new QGridLayout(profiles);
    QPushButton* convert = ToolButton(QStringLiteral("Convert old profiles"), "ConvertProfiles");
    connect(convert, &QPushButton::clicked, this, &CCryptoDlg::OnConvertProfiles);
    QPushButton* search = ToolButton(QStringLiteral("List missing pictures"), "SearchPresets");
    connect(search, &QPushButton::clicked, this, &CCryptoDlg::OnSearchPresets);
    profileRow->addWidget(convert, 0, 0);
    profileRow->addWidget(search, 0, 1);

    m_status->setObjectName("Status");
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role, so the button box reports it through rejected and not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Installing the layout makes the dialog the parent of the groups and the status label, which
    // were created without one; the dialog then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files);
    layout->addWidget(profiles);
    layout->addWidget(m_status);
    layout->addStretch();
    layout->addWidget(buttons);
}

QString CCryptoDlg::Status() const
{
    return m_status->text();
}

void CCryptoDlg::OnEncode()
{
    RunFileTool(QStringLiteral("Select a file to encode"), &EncodeFile);
}

void CCryptoDlg::OnDecode()
{
    RunFileTool(QStringLiteral("Select a file to decode"), &DecodeFile);
}

void CCryptoDlg::OnCopy()
{
    RunFileTool(QStringLiteral("Select a file to copy"), &CopyFileUtf16);
}

void CCryptoDlg::OnAraCrypt()
{
    RunFileTool(QStringLiteral("Select a file to crypt"), &AraCryptFile);
}

// A file tool's box is shown only when the tool failed, which leaves its file unwritten.
void CCryptoDlg::RunFileTool(const QString& caption, FileTool tool)
{
    const QString path = Dialogs().OpenFileName(this, caption, QString(), QString());
    if (path.isEmpty())
        return;
    ShowReport(UiText(OptionsText::ToolFileNotWritten), tool(path), false);
}

void CCryptoDlg::OnConvertProfiles()
{
    RunFolderTool(QStringLiteral("Select a Directory to convert"),
        QStringLiteral("Convert Profiles"), &ConvertProfiles);
}

void CCryptoDlg::OnSearchPresets()
{
    RunFolderTool(QStringLiteral("Select a Directory"), QStringLiteral("Search missing presets"),
        &SearchMissingPresets);
}

// The walk runs to its end under the wait cursor; "Done !!" or the problems are shown after.
void CCryptoDlg::RunFolderTool(const QString& caption, const QString& title, FolderTool tool)
{
    const QString folder = Dialogs().FolderName(this, caption, QString());
    if (folder.isEmpty())
        return;
    CToolReport report;
    {
        // The inner block ends the wait cursor before ShowReport opens its message box.
        CWaitCursor wait;
        report = tool(folder, BVPaths::WritableFolder());
    }
    ShowReport(title, report, true);
}

// A file tool passes false for always and stays quiet on success; a folder tool passes true and
// gets a box either way.
void CCryptoDlg::ShowReport(const QString& title, const CToolReport& report, bool always)
{
    // Set before the early return, so a success without a box still shows here. A success that
    // wrote nothing empties the label, which removes the text of the tool run before.
    m_status->setText(report.Ok() ? WrittenText(report.written) : report.Message(4));
    if (!always && report.Ok())
        return;
    Dialogs().Message(this, report.Ok() ? CDialogService::Information : CDialogService::Warning,
        title, report.Message());
}
