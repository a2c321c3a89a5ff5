// The patch printed and exported from the main window's File menu: the text file against
// golden files, the printed layout, the pages a printer receives (those asked for, on the paper
// the preview showed, in a job named after the patch), and the failures the user is told of.
#include "base/bvpaths.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/disklimit.h"
#include "core/docfixtures.h"
#include "options/optionstexts.h"
#include "options/patchlist.h"
#include "options/printsystem.h"
#include "optionsrig.h"
#include "toolfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <optional>

using ToolFiles::ReadBytes;

namespace {

QByteArray Golden(const QString& name)
{
    return ReadBytes(BVTest::SourceDir() + "/tests/options/golden/" + name);
}

// Patches count fixtures of four channels, one after another from universe 1 on.
void PatchFixtures(CProjectDoc& doc, int count)
{
    CProjectProfile* profile = DocFixtures::AddProfile(doc, "R G B D", "Par.vxp");
    for (int i = 0; i < count; ++i)
        DocFixtures::Patch(doc, profile, (i * 4) / 512, (i * 4) % 512, 100 + i);
}

// The pages of a PDF file that Qt wrote.
int PdfPages(const QString& path)
{
    static const QRegularExpression page("/Type\\s*/Page(?![s\\w])");
    return int(QString::fromLatin1(ReadBytes(path)).count(page));
}

// What poppler's pdfinfo reads in a PDF file, by field ("Pages", "Title", "Page size").
QMap<QString, QString> PdfInfo(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", { path });
    QMap<QString, QString> fields;
    if (!pdfinfo.waitForFinished(20000) || pdfinfo.exitCode() != 0)
        return fields;
    const QStringList lines = QString::fromUtf8(pdfinfo.readAllStandardOutput()).split('\n');
    for (const QString& line : lines) {
        const int colon = line.indexOf(':');
        if (colon > 0)
            fields[line.left(colon)] = line.mid(colon + 1).trimmed();
    }
    return fields;
}

// The text of a PDF file's pages, as poppler's pdftotext reads it.
QString PdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start("pdftotext", { path, "-" });
    pdftotext.waitForFinished(20000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The paper of a PDF file's first page in whole points, width by height.
QSize PdfPaper(const QString& path)
{
    static const QRegularExpression size("^([\\d.]+) x ([\\d.]+) pts");
    const QRegularExpressionMatch match = size.match(PdfInfo(path).value("Page size"));
    if (!match.hasMatch())
        return QSize();
    return QSize(qRound(match.captured(1).toDouble()), qRound(match.captured(2).toDouble()));
}

// The print system as a test scripts it while the object lives: every printer a queue of that
// name, which answers each job handed over with the refusal given (none: the job is taken). The
// tests' printers write PDF files, as Qt's printer writes the job it hands to a queue.
class CScriptedPrintSystem : public CPrintSystem
{
public:
    explicit CScriptedPrintSystem(const QString& queueName, const QString& refusalText = QString())
        : queue(queueName)
        , refusal(refusalText)
    {
        SetPrintSystem(this);
    }
    ~CScriptedPrintSystem() override { SetPrintSystem(nullptr); }

    QString Queue(const QPrinter&) const override { return queue; }
    QString Refusal() const override
    {
        ++asked;
        return refusal;
    }

    QString queue;
    QString refusal;
    mutable int asked = 0; // jobs the queue was asked about
};

// Sets a printer to print A4 with 10 mm margins into the PDF file at path.
void SetUpPdfPrinter(QPrinter* printer, const QString& path)
{
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

// Answers the print dialog: A4, 10 mm margins, into a PDF file.
std::function<int(QDialog*)> PrintToPdf(const QString& path)
{
    return [path](QDialog* dialog) {
        auto* print = qobject_cast<QPrintDialog*>(dialog);
        if (!print)
            return int(QDialog::Rejected);
        SetUpPdfPrinter(print->printer(), path);
        return int(QDialog::Accepted);
    };
}

// Opens File > Print Preview for an A4 printer with 10 mm margins, one that prints into the
// PDF file pdf when it is named, and gives the number of pages the preview shows.
int PreviewedPages(CRig& rig, const QString& pdf = QString())
{
    int previewed = 0;
    rig.dialogs.handlers.enqueue([&previewed, pdf](QDialog* dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        QPrinter* printer = preview->printer();
        if (pdf.isEmpty()) {
            printer->setPageSize(QPageSize(QPageSize::A4));
            printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        } else {
            SetUpPdfPrinter(printer, pdf);
        }
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        widget->updatePreview();
        previewed = widget->pageCount();
        return int(QDialog::Rejected);
    });
    rig.window->Action("PrintPreview")->trigger();
    return previewed;
}

// Plays the user at the modal windows Qt opens outside the dialog seam while the object lives:
// a dialog's accepting button (the print dialog's Print) is pressed, a question is answered
// Yes, anything else is rejected so that no test waits on it. Each answer is a queued call,
// so that the window it opens in turn (the question whether to replace the file) runs its
// event loop with the timer free to answer it. Each window is answered once: the print dialog
// is modal again once its question is answered, until its accept returns, which on a loaded
// machine can span several ticks of the timer.
class CModalUser : public QObject
{
public:
    CModalUser()
    {
        connect(&m_timer, &QTimer::timeout, this, &CModalUser::Answer);
        m_timer.start(10);
    }

    QStringList answered; // the class of each window answered, in order
    // What the user does in a window of that class before answering it.
    QHash<QString, std::function<void(QWidget*)>> before;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_answered.contains(modal))
            return;
        m_answered << modal;
        answered << modal->metaObject()->className();
        QMetaObject::invokeMethod(
            modal, [this, modal] { Press(modal); }, Qt::QueuedConnection);
    }

    void Press(QWidget* modal)
    {
        const auto act = before.constFind(modal->metaObject()->className());
        if (act != before.constEnd())
            (*act)(modal);
        if (QAbstractButton* button = AcceptingButton(modal))
            button->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    // Yes in a question, else the button of the dialog's own row that accepts it.
    static QAbstractButton* AcceptingButton(QWidget* modal)
    {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            return box->button(QMessageBox::Yes);
        auto* row = modal->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        if (!row)
            return nullptr;
        const QList<QAbstractButton*> buttons = row->buttons();
        for (QAbstractButton* button : buttons) {
            if (row->buttonRole(button) == QDialogButtonBox::AcceptRole)
                return button;
        }
        return nullptr;
    }

    QTimer m_timer;
    // A window gone is never taken for a new one that Qt makes at its address.
    QList<QPointer<QWidget>> m_answered;
};

// What a user sets on the printer besides the PDF file: pages, paper. From the print preview,
// it is set before the preview draws, and Qt's print dialog then shows it.
using PrinterSetUp = std::function<void(QPrinter*)>;

// Prints the patch into a PDF file, from the Print dialog or from the print preview's print
// button; the windows answered on the way, as CModalUser names them. The preview's button asks
// again in a print dialog of Qt's own, which shows the file the printer was set to; before
// answers a window of Qt's on the way.
QStringList PrintPdf(CRig& rig, bool fromPreview, const QString& path,
    const PrinterSetUp& setUp = {},
    const QHash<QString, std::function<void(QWidget*)>>& before = {})
{
    if (!fromPreview) {
        rig.dialogs.handlers.enqueue([path, setUp](QDialog* dialog) {
            const int result = PrintToPdf(path)(dialog);
            if (setUp && result == QDialog::Accepted)
                setUp(qobject_cast<QPrintDialog*>(dialog)->printer());
            return result;
        });
        rig.window->Action("Print")->trigger();
        return {};
    }
    QStringList answered;
    rig.dialogs.handlers.enqueue([&answered, path, setUp, before](QDialog* dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        SetUpPdfPrinter(preview->printer(), path);
        if (setUp)
            setUp(preview->printer());
        // The user sees the pages before pressing Print.
        preview->findChild<QPrintPreviewWidget*>()->updatePreview();
        CModalUser user;
        user.before = before;
        const QList<QAction*> actions = preview->findChildren<QAction*>();
        for (QAction* action : actions) {
            if (action->text() == QLatin1String("Print"))
                action->trigger();
        }
        answered = user.answered;
        return preview->result();
    });
    rig.window->Action("PrintPreview")->trigger();
    return answered;
}

}

class TestPatchPrint : public QObject
{
    Q_OBJECT

private slots:
    // Each window starts from the defaults, without the last show of the one before.
    void init()
    {
        QFile::remove(BVPaths::WritableFolder() + "/Brivane.ini");
        SetLanguage(LangEnglish);
    }

    void textFileNamesAndTitles_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("exportName");
        QTest::newRow("no file") << ""
                                 << "PATCH"
                                 << "Projects/Patch.txt";
        QTest::newRow("two dots") << "/shows/Show.v2.vx1"
                                  << "PATCH (Show.v2.vx1)"
                                  << "Projects/ShowPatch.txt";
        QTest::newRow("plain") << "C:/a/Gala.bvs"
                               << "PATCH (Gala.bvs)"
                               << "Projects/GalaPatch.txt";
    }
    void textFileNamesAndTitles()
    {
        QFETCH(QString, project);
        QFETCH(QString, title);
        QFETCH(QString, exportName);
        QCOMPARE(PatchTitle(project), title);
        QCOMPARE(PatchExportName(project), exportName);
    }

    void fixtureWithoutProfileCountsOneChannel()
    {
        CPatchFixture bare(0, 0);
        bare.SetIdentifier(3);
        bare.SetName("Loose");
        const QList<CPatchLine> lines = PatchLines({ &bare });
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].channels, 1);
        QVERIFY(PatchText(QString(), lines).endsWith("#3 - Loose : 1 / 1 / 1\n"));
    }

    void namesKeepTheirMarkers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("%1") << "Spot %1 left";
        QTest::newRow("%9") << "Wash %9";
        QTest::newRow("two markers") << "%2%1";
        QTest::newRow("percent signs") << "100% %L1 %%3";
    }
    // The address, channels and universe stay in their columns whatever the name holds.
    void namesKeepTheirMarkers()
    {
        QFETCH(QString, name);
        const QList<CPatchLine> lines { { 4, name, 9, 3, 1 } };
        QVERIFY(PatchText(QString(), lines).endsWith("#4 - " + name + " : 10 / 3 / 2\n"));
    }

    void columnEdges()
    {
        QCOMPARE(
            PatchColumnEdges(QRect(0, 0, 1000, 151)), (QList<int> { 0, 99, 698, 797, 896, 995 }));
        QCOMPARE(PatchColumnEdges(QRect(QPoint(50, 350), QPoint(4949, 500))),
            (QList<int> { 50, 539, 3478, 3967, 4456, 4945 }));
    }

    void pageLayout()
    {
        // Rows of 150 from 500 on the first page; the 41st would end at 6650, past 6543.
        const QList<CPatchPage> pages = PatchPages(4960, 6543, 60);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0].title, QRect(QPoint(50, 50), QPoint(4910, 349)));
        QCOMPARE(pages[0].header, QRect(QPoint(50, 350), QPoint(4910, 500)));
        QCOMPARE(pages[0].rows.size(), 40);
        QCOMPARE(pages[0].rows.first(), QRect(QPoint(50, 500), QPoint(4910, 650)));
        QCOMPARE(pages[0].rows.last().bottom(), 6500);
        // Later pages repeat the header, not the title.
        QVERIFY(pages[1].title.isNull());
        QCOMPARE(pages[1].header, QRect(QPoint(50, 50), QPoint(4910, 199)));
        QCOMPARE(pages[1].rows.size(), 20);
        QCOMPARE(pages[1].rows.first(), QRect(QPoint(50, 200), QPoint(4910, 349)));
        QCOMPARE(pages[1].rows[1], QRect(QPoint(50, 350), QPoint(4910, 499)));

        const QList<CPatchPage> none = PatchPages(4960, 6543, 0);
        QCOMPARE(none.size(), 1);
        QVERIFY(none[0].rows.isEmpty());
        QCOMPARE(PatchPages(4960, 6543, 40).size(), 1);
        QCOMPARE(PatchPages(4960, 6543, 41).size(), 2);
    }

    void savePatchWritesTheGoldenFile_data()
    {
        QTest::addColumn<bool>("withShow");
        QTest::addColumn<QString>("golden");
        QTest::newRow("untitled, no fixture") << false << "patch-untitled.txt";
        QTest::newRow("show of three fixtures") << true << "patch-show.txt";
    }
    void savePatchWritesTheGoldenFile()
    {
        QFETCH(bool, withShow);
        QFETCH(QString, golden);
        const QString show = withShow ? SaveShow("Show.v2.vx1") : QString();
        CRig rig(QList<CSimulatedInterface::CSetup> {}, show);
        BVProject& window = *rig.window;
        if (withShow) {
            CProjectDoc& doc = *window.Document();
            doc.patched()[0]->SetName(QString::fromUtf8("Wash gauche é"));
            CProjectProfile* strobe = DocFixtures::AddProfile(doc, "D R G B", "Strobe.vxp");
            doc.AddPatchFixture(511, 9, 7, -1, "Strobe", strobe, false, false);
        }
        QAction* save = window.Action("SavePatch");
        QVERIFY(save->isEnabled());
        const QString target = QDir::current().filePath("export.txt");
        rig.dialogs.fileNames << target;
        save->trigger();
        QCOMPARE(ReadBytes(target), Golden(golden));
        QVERIFY(QFileInfo(QDir::current().filePath("Projects")).isDir());
        QVERIFY(rig.dialogs.messages.isEmpty());
        QFile::remove(target);

        // Cancelling the file dialog writes nothing and says nothing.
        save->trigger();
        QVERIFY(rig.dialogs.messages.isEmpty());
    }

    void failedSaveIsReported()
    {
        CRig rig;
        const QString target = QDir::current().filePath("no/such/folder/patch.txt");
        rig.dialogs.fileNames << target;
        rig.window->Action("SavePatch")->trigger();
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY(rig.dialogs.messages[0].startsWith(
            "Brivane|" + UiText(OptionsText::PatchNotSaved) + "\n" + target));
        QVERIFY(!QFileInfo::exists(target));
    }

    void failedSaveSpeaksTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("unchanged");
        QTest::newRow("German") << int(LangGerman) << "Der Patch konnte nicht gespeichert werden."
                                << "Auf dem Datenträger wurde nichts geändert.";
        QTest::newRow("Japanese") << int(LangJapanese) << "パッチを保存できませんでした。"
                                  << "ディスク上は何も変更されていません。";
    }
    // The box says in the user's language what failed and that the earlier file is as it
    // was; the system's reason comes as the system words it.
    void failedSaveSpeaksTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, what);
        QFETCH(QString, unchanged);
        CRig rig;
        SetLanguage(language); // in place of the settings' language, which the window took
        const QString target = QDir::current().filePath("no/such/folder/patch.txt");
        rig.dialogs.fileNames << target;
        rig.window->Action("SavePatch")->trigger();
        QCOMPARE(rig.dialogs.messages,
            QStringList {
                "Brivane|" + what + "\n" + target + "\nNo such file or directory.\n" + unchanged });
    }

    // A patch file that does not fit on the disk: the file it would replace stays byte for
    // byte with nothing beside it, and the message gives the system's reason and says so.
    void aSaveThatDoesNotFitKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("the size limit") << false;
        QTest::newRow("a full disk") << true;
    }
    void aSaveThatDoesNotFitKeepsTheOldFile()
    {
        QFETCH(bool, fullDisk);
        CRig rig;
        const QString folder = ToolFiles::FreshFolder();
        const QString target = folder + "/patch.txt";
        const QByteArray old("the patch saved before");
        ToolFiles::WriteBytes(target, old);
        const qint64 size = Golden("patch-untitled.txt").size();
        rig.dialogs.fileNames << target;
        {
            CDiskLimit disk(fullDisk ? CDiskLimit::FullDisk : size / 2);
            rig.window->Action("SavePatch")->trigger();
        }
        QCOMPARE(rig.dialogs.messages,
            QStringList { "Brivane|" + UiText(OptionsText::PatchNotSaved) + "\n" + target
                + "\nFile too large.\nNothing on disk was changed." });
        QCOMPARE(ReadBytes(target), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "patch.txt" });
    }

    void printedPages_data()
    {
        QTest::addColumn<int>("fixtures");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("two") << 2 << 1;
        QTest::newRow("sixty") << 60 << 2;
    }
    void printedPages()
    {
        QFETCH(int, fixtures);
        QFETCH(int, pages);
        CRig rig;
        PatchFixtures(*rig.window->Document(), fixtures);
        const QString pdf = QDir::current().filePath(QString("patch%1.pdf").arg(fixtures));
        rig.dialogs.handlers.enqueue(PrintToPdf(pdf));
        rig.window->Action("Print")->trigger();
        QCOMPARE(rig.dialogs.executed, QStringList { "QPrintDialog" });
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(PdfPages(pdf), pages);
        QVERIFY(rig.dialogs.messages.isEmpty());
    }

    void previewShowsThePages()
    {
        CRig rig;
        PatchFixtures(*rig.window->Document(), 60);
        QCOMPARE(PreviewedPages(rig), 2);
    }

    void printerThatCannotBePaintedIsReported()
    {
        CRig rig;
        const QString target = QDir::current().filePath("no/such/folder/patch.pdf");
        rig.dialogs.handlers.enqueue(PrintToPdf(target));
        rig.window->Action("Print")->trigger();
        QCOMPARE(rig.dialogs.messages,
            QStringList { "Brivane|" + UiText(OptionsText::PrintFailed) + "\n" + target
                + "\nNo such file or directory.\nNothing on disk was changed." });
    }

    void failedPdfPrintKeepsTheEarlierFile_data()
    {
        QTest::addColumn<bool>("fromPreview");
        QTest::addColumn<int>("limit");
        QTest::newRow("print dialog, disk full halfway") << false << 2048;
        QTest::newRow("print dialog, disk full") << false << int(CDiskLimit::FullDisk);
        QTest::newRow("preview's button, disk full halfway") << true << 2048;
        QTest::newRow("preview's button, disk full") << true << int(CDiskLimit::FullDisk);
    }
    // A print the disk refuses is said once, with the file, the system's reason and that
    // nothing on disk changed; the earlier PDF stays as it was, without a temporary or cut file
    // beside it.
    void failedPdfPrintKeepsTheEarlierFile()
    {
        QFETCH(bool, fromPreview);
        QFETCH(int, limit);
        CRig rig;
        PatchFixtures(*rig.window->Document(), 60);
        const QTemporaryDir prints;
        const QDir folder(prints.path());
        const QString pdf = folder.filePath("patch.pdf");
        const QStringList firstAnswers = PrintPdf(rig, fromPreview, pdf);
        if (fromPreview)
            QCOMPARE(firstAnswers, QStringList { "QPrintDialog" });
        QCOMPARE(PdfPages(pdf), 2);
        QVERIFY(rig.dialogs.messages.isEmpty());
        const QByteArray earlier = ReadBytes(pdf);
        QVERIFY(earlier.size() > limit);

        QStringList answers;
        {
            CDiskLimit disk(limit);
            answers = PrintPdf(rig, fromPreview, pdf);
        }
        if (fromPreview)
            QCOMPARE(answers, (QStringList { "QPrintDialog", "QMessageBox" }));
        QCOMPARE(rig.dialogs.messages,
            QStringList { "Brivane|" + UiText(OptionsText::PrintFailed) + "\n" + pdf
                + "\nFile too large.\nNothing on disk was changed." });
        QCOMPARE(ReadBytes(pdf), earlier);
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList { "patch.pdf" });
    }

    // The preview draws the pages on screen for a printer that prints to a PDF file too, and
    // writes no file before its print button is pressed.
    void previewOfPdfFilePrinterWritesNoFile()
    {
        CRig rig;
        PatchFixtures(*rig.window->Document(), 60);
        const QString pdf = QDir::current().filePath("preview.pdf");
        QCOMPARE(PreviewedPages(rig, pdf), 2);
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(rig.dialogs.messages.isEmpty());
    }

    void printDialogOffersThePatchPages_data()
    {
        QTest::addColumn<int>("fixtures");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 2 << 1;
        QTest::newRow("three pages") << 100 << 3;
    }
    // The print dialog's page range goes from 1 to the last page the patch prints on with the
    // printer's paper.
    void printDialogOffersThePatchPages()
    {
        QFETCH(int, fixtures);
        QFETCH(int, pages);
        CRig rig;
        PatchFixtures(*rig.window->Document(), fixtures);
        const QString pdf = QDir::current().filePath("offered.pdf");
        int minPage = -1;
        int maxPage = -1;
        rig.dialogs.handlers.enqueue([&](QDialog* dialog) {
            auto* print = qobject_cast<QPrintDialog*>(dialog);
            minPage = print->minPage();
            maxPage = print->maxPage();
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        rig.window->Action("Print")->trigger();
        QCOMPARE(PdfPages(pdf), pages);
        QCOMPARE(minPage, 1);
        QCOMPARE(maxPage, pages);
    }

    void printsThePagesAskedFor_data()
    {
        QTest::addColumn<bool>("fromPreview");
        QTest::addColumn<bool>("toQueue");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("printed"); // what the job's pages show
        QTest::addColumn<QStringList>("left"); // what they do not
        const QStringList first { "PATCH", "F100", "F139" };
        const QStringList second { "F140", "F159" };
        QTest::newRow("file, page 2 of 2") << false << false << 2 << 2 << 1 << second << first;
        QTest::newRow("file, page 1 of 2") << false << false << 1 << 1 << 1 << first << second;
        QTest::newRow("file, pages 2 to 5") << false << false << 2 << 5 << 1 << second << first;
        QTest::newRow("file, pages 1 to 2")
            << false << false << 1 << 2 << 2 << first + second << QStringList();
        QTest::newRow("preview to file, page 2") << true << false << 2 << 2 << 1 << second << first;
        QTest::newRow("queue, page 2 of 2") << false << true << 2 << 2 << 1 << second << first;
        QTest::newRow("preview to queue, page 1") << true << true << 1 << 1 << 1 << first << second;
    }
    // The pages asked for in the print dialog are the pages printed, to a file and to a queue,
    // from the Print dialog and from the print preview's Print button; the preview shows them
    // all.
    void printsThePagesAskedFor()
    {
        QFETCH(bool, fromPreview);
        QFETCH(bool, toQueue);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, pages);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, left);
        CRig rig;
        PatchFixtures(*rig.window->Document(), 60);
        std::optional<CScriptedPrintSystem> queue;
        if (toQueue)
            queue.emplace("Office");
        const QString pdf = QDir::current().filePath("asked.pdf");
        QFile::remove(pdf);
        PrintPdf(rig, fromPreview, pdf, [from, to](QPrinter* printer) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(from, to);
        });
        QVERIFY(rig.dialogs.messages.isEmpty());
        QCOMPARE(PdfInfo(pdf).value("Pages"), QString::number(pages));
        const QString text = PdfText(pdf);
        for (const QString& shown : printed)
            QVERIFY2(text.contains(shown), qPrintable(shown));
        for (const QString& notShown : left)
            QVERIFY2(!text.contains(notShown), qPrintable(notShown));
        if (queue)
            QCOMPARE(queue->asked, 1);
    }

    // Pages asked for that the patch does not have print nothing, and the user is told which
    // pages the patch has.
    void pagesOutsideThePatchAreSaid()
    {
        CRig rig;
        PatchFixtures(*rig.window->Document(), 60);
        const QString pdf = QDir::current().filePath("outside.pdf");
        PrintPdf(rig, false, pdf, [](QPrinter* printer) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(3, 4);
        });
        QCOMPARE(rig.dialogs.messages,
            QStringList { "Brivane|The patch could not be printed.\n"
                          "The pages asked for (3-4) are not in the patch, which has pages 1 to "
                          "2." });
        QVERIFY(!QFileInfo::exists(pdf));
    }

    void jobIsNamedAfterThePatch_data()
    {
        QTest::addColumn<bool>("withShow");
        QTest::addColumn<bool>("fromPreview");
        QTest::addColumn<bool>("toQueue");
        QTest::addColumn<QString>("title");
        QTest::newRow("untitled, file") << false << false << false << "PATCH";
        QTest::newRow("show, file") << true << false << false << "PATCH (Show.v2.vx1)";
        QTest::newRow("show, preview to file") << true << true << false << "PATCH (Show.v2.vx1)";
        QTest::newRow("show, queue") << true << false << true << "PATCH (Show.v2.vx1)";
        QTest::newRow("untitled, preview to queue") << false << true << true << "PATCH";
    }
    // The job, and the PDF file it makes, are named after the patch as its heading names it.
    void jobIsNamedAfterThePatch()
    {
        QFETCH(bool, withShow);
        QFETCH(bool, fromPreview);
        QFETCH(bool, toQueue);
        QFETCH(QString, title);
        const QString show = withShow ? SaveShow("Show.v2.vx1") : QString();
        CRig rig(QList<CSimulatedInterface::CSetup> {}, show);
        std::optional<CScriptedPrintSystem> queue;
        if (toQueue)
            queue.emplace("Office");
        const QString pdf = QDir::current().filePath("named.pdf");
        QFile::remove(pdf);
        PrintPdf(rig, fromPreview, pdf);
        QVERIFY(rig.dialogs.messages.isEmpty());
        QCOMPARE(PdfInfo(pdf).value("Title"), title);
    }

    void previewPaperIsPrinted_data()
    {
        QTest::addColumn<bool>("choseInDialog");
        QTest::addColumn<QSize>("paper"); // in points
        // Qt's print dialog gives a printer queue the queue's own paper, A4 here.
        QTest::newRow("the queue's paper from the dialog") << false << QSize(792, 612);
        QTest::newRow("A4 chosen in the printer properties") << true << QSize(842, 595);
    }
    // The preview's page setup chose Letter, landscape: the print is on that paper unless the
    // user chose another one in the print dialog.
    void previewPaperIsPrinted()
    {
        QFETCH(bool, choseInDialog);
        QFETCH(QSize, paper);
        CRig rig;
        PatchFixtures(*rig.window->Document(), 2);
        const QString pdf = QDir::current().filePath("paper.pdf");
        QFile::remove(pdf);
        QHash<QString, std::function<void(QWidget*)>> before;
        if (choseInDialog) {
            before["QPrintDialog"]
                = [](QWidget* dialog) { dialog->findChild<QPushButton*>("properties")->click(); };
            before["QPrintPropertiesDialog"] = [](QWidget* properties) {
                auto* sizes = properties->findChild<QComboBox*>("pageSizeCombo");
                sizes->setCurrentIndex(sizes->findText(QPageSize(QPageSize::A4).name()));
            };
        } else {
            before["QPrintDialog"] = [](QWidget* dialog) {
                qobject_cast<QPrintDialog*>(dialog)->printer()->setPageSize(
                    QPageSize(QPageSize::A4));
            };
        }
        const QStringList answered = PrintPdf(
            rig, true, pdf,
            [](QPrinter* printer) {
                printer->setPageSize(QPageSize(QPageSize::Letter));
                printer->setPageOrientation(QPageLayout::Landscape);
            },
            before);
        QVERIFY(answered.contains("QPrintDialog"));
        QCOMPARE(answered.contains("QPrintPropertiesDialog"), choseInDialog);
        QVERIFY(rig.dialogs.messages.isEmpty());
        QCOMPARE(PdfPaper(pdf), paper);
    }

    void refusedJobIsSaid_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("fromPreview");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("messages");
        const QString notAccepting = "Destination \"Office\" is not accepting jobs.";
        QTest::newRow("taken") << int(LangEnglish) << false << QString() << QStringList();
        QTest::newRow("taken, preview") << int(LangEnglish) << true << QString() << QStringList();
        QTest::newRow("not accepting jobs")
            << int(LangEnglish) << false << notAccepting
            << QStringList { "Brivane|The patch could not be printed.\n"
                             "The printer Office did not take the job.\n"
                   + notAccepting };
        QTest::newRow("server gone, German, preview")
            << int(LangGerman) << true
            << "Der Druckserver ist nicht erreichbar (Connection refused)."
            << QStringList { "Brivane|Der Patch konnte nicht gedruckt werden.\n"
                             "Der Drucker Office hat den Auftrag nicht angenommen.\n"
                             "Der Druckserver ist nicht erreichbar (Connection refused)." };
        QTest::newRow("not accepting jobs, Japanese")
            << int(LangJapanese) << false << notAccepting
            << QStringList { "Brivane|パッチを印刷できませんでした。\n"
                             "プリンター Office はジョブを受け付けませんでした。\n"
                   + notAccepting };
    }
    // A job the print system refuses once the pages are handed over is said, with the printer
    // and the system's reason, in the user's language; a job it takes is not.
    void refusedJobIsSaid()
    {
        QFETCH(int, language);
        QFETCH(bool, fromPreview);
        QFETCH(QString, refusal);
        QFETCH(QStringList, messages);
        CRig rig;
        SetLanguage(language); // in place of the settings' language, which the window took
        PatchFixtures(*rig.window->Document(), 60);
        const CScriptedPrintSystem queue("Office", refusal);
        const QString pdf = QDir::current().filePath("job.pdf");
        PrintPdf(rig, fromPreview, pdf);
        QCOMPARE(rig.dialogs.messages, messages);
        QCOMPARE(queue.asked, 1);
        QCOMPARE(PdfPages(pdf), 2);
    }

    void cupsAnswers_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<QString>("refusal");
        const int english = LangEnglish;
        QTest::newRow("taken") << english << 0x0000 << "successful-ok" << false << QString();
        QTest::newRow("taken, attributes substituted")
            << english << 0x0001 << "substituted" << false << QString();
        QTest::newRow("taken, attributes conflicting")
            << english << 0x0002 << "conflicting" << false << QString();
        QTest::newRow("not accepting jobs")
            << english << 0x0506 << "Destination \"Office\" is not accepting jobs." << false
            << "Destination \"Office\" is not accepting jobs.";
        QTest::newRow("no message")
            << english << 0x0506 << QString() << false << "server-error-not-accepting-jobs";
        QTest::newRow("the server's own failure")
            << english << 0x0500 << "Unable to write print file" << false
            << "Unable to write print file";
        QTest::newRow("server gone")
            << english << 0x0500 << "No such file or directory" << true
            << "The print server cannot be reached (No such file or directory).";
        QTest::newRow("server gone, German")
            << int(LangGerman) << 0x0502 << "Connection refused" << true
            << "Der Druckserver ist nicht erreichbar (Connection refused).";
    }
    // What CUPS answered the job handed over: a success of any kind is a job taken, a server
    // that cannot be reached is said as such.
    void cupsAnswers()
    {
        QFETCH(int, language);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, unreachable);
        QFETCH(QString, refusal);
        SetLanguage(language);
        QCOMPARE(CupsRefusal(status, message, unreachable), refusal);
    }
};

BV_TEST_MAIN(TestPatchPrint)
#include "tst_patchprint.moc"
