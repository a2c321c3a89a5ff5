// The patch printed and exported from the main window's File menu: the text file against
// golden files, the printed layout, the pages a printer receives, and the failures the user is
// told of.
#include "base/bvpaths.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/disklimit.h"
#include "core/docfixtures.h"
#include "options/optionstexts.h"
#include "options/patchlist.h"
#include "optionsrig.h"
#include "toolfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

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
// event loop with the timer free to answer it.
class CModalUser : public QObject
{
public:
    CModalUser()
    {
        connect(&m_timer, &QTimer::timeout, this, &CModalUser::Answer);
        m_timer.start(10);
    }

    QStringList answered; // the class of each window answered, in order

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answering)
            return;
        m_answering = modal;
        answered << modal->metaObject()->className();
        QMetaObject::invokeMethod(
            modal, [modal] { Press(modal); }, Qt::QueuedConnection);
    }

    static void Press(QWidget* modal)
    {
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
    QPointer<QWidget> m_answering;
};

// Prints the patch into a PDF file, from the Print dialog or from the print preview's print
// button; the windows answered on the way, as CModalUser names them. The preview's button asks
// again in a print dialog of Qt's own, which shows the file the printer was set to.
QStringList PrintPdf(CRig& rig, bool fromPreview, const QString& path)
{
    if (!fromPreview) {
        rig.dialogs.handlers.enqueue(PrintToPdf(path));
        rig.window->Action("Print")->trigger();
        return {};
    }
    QStringList answered;
    rig.dialogs.handlers.enqueue([&answered, path](QDialog* dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        SetUpPdfPrinter(preview->printer(), path);
        CModalUser user;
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
};

BV_TEST_MAIN(TestPatchPrint)
#include "tst_patchprint.moc"
