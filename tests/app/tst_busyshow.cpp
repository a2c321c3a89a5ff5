// Nothing pulls the open show from under work that holds its records: a file handed over by a
// later copy waits for an open effect editor, for OK building steps, for the reading of another
// show and for a dialog, and is taken once that work ends (the last one handed over wins);
// New, Open, Save, Save As and closing the window, called as the menus call them, are refused
// while a show is read or steps are built, and the window does not close under a dialog. While
// a large show is saved behind its progress bar, nothing takes or changes it until its file is
// in place.

#include "common/bvtest.h"
#include "core/matrix.h"
#include "core/scene.h"
#include "effects/effectsdoc.h"
#include "effects/mediaeffectwnd.h"
#include "effects/trichroeffect.h"
#include "mainwindowrig.h"
#include "patch/fixtureswnd.h"
#include "shows/itemswnd.h"
#include "shows/stepswnd.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QProgressDialog>
#include <QTimer>

namespace {

QByteArray FileContent(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 16 x 8 LED matrix of RGB pixels in the window's show, selected as the 2D view selects
// it, with a scene current; saved as "matrix.vx1".
CMatrix* OpenMatrixShow(BVProject& window)
{
    CProjectDoc& doc = *window.Document();
    QList<QPoint> cells;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x)
            cells << QPoint(x, y);
    }
    CMatrix* matrix = EffectsDoc::AddMatrix(
        doc, EffectsDoc::AddProfile(doc, QStringLiteral("R G B")), 1, 16, 8, cells);
    doc.CreateScene(0, QStringLiteral("Scene"));
    doc.ResetView(true);
    if (!window.saveFile("matrix.vx1"))
        qFatal("the matrix show is not saved");
    doc.SetCurrentItem(doc.scenes().first());
    EffectsDoc::Select(doc, matrix->Members(), { matrix });
    window.UpdateAvailableEffects();
    return matrix;
}

// Opens an effect editor of that kind on the selection; the media editor shows a picture,
// once read.
CEffectWnd* OpenEditor(CRig& rig, int type)
{
    CEffectsWnd& pane = *rig.window->EffectsWindow();
    pane.OnSelChanged(pane.Item(type));
    if (auto* media = qobject_cast<CMediaEffectWnd*>(pane.Editor())) {
        QImage picture(16, 8, QImage::Format_RGB32);
        picture.fill(qRgb(200, 40, 90));
        if (!picture.save("picture.png"))
            qFatal("cannot write the picture");
        rig.dialogs.fileNames.enqueue(QFileInfo("picture.png").absoluteFilePath());
        media->OpenAction()->trigger();
        if (!QTest::qWaitFor([media] { return !media->ReadingPicture(); }, 60000))
            qFatal("the picture was never read");
    }
    return pane.Editor();
}

// Runs `during` while the dialog is up as a modal window, the way exec() shows it.
int WhileUp(QDialog* dialog, const std::function<void()>& during, int result)
{
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    if (QApplication::activeModalWidget() != dialog)
        qFatal("the dialog is not modal");
    during();
    dialog->hide();
    return result;
}

} // namespace

class TestBusyShow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove("Brivane.ini");
        qputenv("BRIVANE_SIMULATED_INTERFACES", "");
    }

    // While an editor previews, a file handed over waits and New and Open do nothing: the
    // preview goes on over the open show's fixtures. Closing the editor takes the last file
    // handed over.
    void aHandedOverShowWaitsForTheEffectEditor_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("media") << int(CEffect::MatrixMedia);
        QTest::newRow("sequencer") << int(CEffect::Sequencer);
        QTest::newRow("gradient") << int(CEffect::Gradient);
    }
    void aHandedOverShowWaitsForTheEffectEditor()
    {
        QFETCH(int, type);
        CRig rig;
        BVProject& window = *rig.window;
        CMatrix* matrix = OpenMatrixShow(window);
        const QString open = window.CurrentFile();
        QVERIFY(OpenEditor(rig, type));
        QVERIFY(window.EffectsWindow()->Generator().FrameCount() > 0);
        const QString first = SaveShow("first.vx1");
        const QString second = SaveShow("second.vx1");

        window.handleMessage(first);
        window.New();
        rig.dialogs.fileNames.enqueue(first);
        window.Open();
        window.handleMessage(second);
        for (int tick = 0; tick < 3; ++tick)
            rig.Tick();
        QCoreApplication::processEvents();
        QCOMPARE(window.CurrentFile(), open);
        QCOMPARE(window.Document()->matrices().first(), matrix);
        QVERIFY(window.EffectsWindow()->Editor());
        QCOMPARE(rig.dialogs.fileNames.size(), 1); // Open asked nothing
        QVERIFY(rig.dialogs.messages.isEmpty());

        window.EffectsWindow()->OnCancel();
        QTRY_COMPARE(window.CurrentFile(), second);
        QVERIFY(rig.dialogs.messages.isEmpty());
    }

    // While OK builds the steps of a long effect, behind its progress bar, the show is neither
    // replaced nor written, nor is the window closed; a file handed over meanwhile is taken
    // once the steps have landed.
    void nothingReplacesOrSavesTheShowWhileOkBuildsSteps()
    {
        CRig rig;
        BVProject& window = *rig.window;
        OpenMatrixShow(window);
        const QString open = window.CurrentFile();
        const QByteArray saved = FileContent(open);
        CScene* scene = window.Document()->currentItem();
        auto* sequencer = qobject_cast<CTrichroEffectWnd*>(OpenEditor(rig, CEffect::Sequencer));
        QVERIFY(sequencer);
        CEffectsWnd& pane = *window.EffectsWindow();
        // Wide bands of ten colours, there and back: a long chase.
        sequencer->Effect()->size = 30;
        sequencer->Effect()->colorCount = 10;
        sequencer->Effect()->loop = 1;
        pane.Generator().Compute();
        const int frames = pane.Generator().FrameCount();
        // More records than OK builds in one go.
        QVERIFY2(frames * 128 > 20000, qPrintable(QString::number(frames)));
        const QString other = SaveShow("other.vx1");
        window.SetModified();

        bool saved1 = true, saved2 = true, closed = true, progress = false;
        QString during;
        rig.dialogs.handlers.enqueue([&](QDialog* dialog) {
            progress = qobject_cast<QProgressDialog*>(dialog) != nullptr;
            saved1 = window.Save();
            rig.dialogs.fileNames.enqueue(QDir::current().absoluteFilePath("copy.vx1"));
            saved2 = window.SaveAs();
            closed = window.close();
            window.handleMessage(other);
            window.New();
            rig.dialogs.fileNames.enqueue(other);
            window.Open();
            during = window.CurrentFile();
            QEventLoop finished;
            QObject::connect(dialog, &QDialog::finished, &finished, &QEventLoop::quit);
            QTimer::singleShot(60000, &finished, &QEventLoop::quit);
            finished.exec();
            return dialog->result();
        });
        rig.dialogs.buttons.enqueue(CDialogService::Discard);
        pane.OnOk();
        QVERIFY(progress);
        QVERIFY2(!saved1 && !saved2, "saved while steps were built");
        QCOMPARE(during, open);
        QVERIFY(!closed);
        QVERIFY(!pane.Editor());
        QCOMPARE(int(scene->Steps().size()), frames);
        QCOMPARE(FileContent(open), saved);
        QVERIFY(!QFileInfo::exists("copy.vx1"));
        QCOMPARE(rig.dialogs.fileNames.size(), 2); // neither Save As nor Open asked
        QVERIFY(rig.dialogs.messages.isEmpty());

        // The steps are in: the handed file asks about them before it replaces the show.
        QTRY_COMPARE(window.CurrentFile(), other);
        QCOMPARE(rig.dialogs.messages.size(), 1);
    }

    // While another show is read, the open one is neither replaced nor written; closing the
    // window gives the reading up and keeps the window; a file handed over meanwhile is taken
    // after.
    void nothingReplacesOrSavesTheShowWhileAnotherIsRead()
    {
        CEveryShowInTheBackground background;
        CRig rig;
        BVProject& window = *rig.window;
        const QString open = SaveShow("open.vx1");
        QVERIFY(window.openFile(open));
        const QByteArray saved = FileContent(open);
        window.SetModified();
        const QString read = SaveShow("read.vx1");
        const QString handed = SaveShow("handed.vx1");

        bool saved1 = true, saved2 = true, closed = true, reading = false, opening = true;
        QString during;
        QTimer::singleShot(0, &window, [&] {
            reading = opening;
            saved1 = window.Save();
            rig.dialogs.fileNames.enqueue(QDir::current().absoluteFilePath("copy.vx1"));
            saved2 = window.SaveAs();
            window.New();
            rig.dialogs.fileNames.enqueue(read);
            window.Open();
            window.handleMessage(handed);
            during = window.CurrentFile();
            closed = window.close();
        });
        const bool opened = window.openFile(read);
        opening = false;
        QVERIFY(reading);
        QVERIFY2(!saved1 && !saved2, "saved while another show was read");
        QCOMPARE(during, open);
        QVERIFY(!closed);
        QVERIFY(!opened); // the close gave the reading up
        QCOMPARE(window.CurrentFile(), open);
        QVERIFY(window.IsModified());
        QCOMPARE(FileContent(open), saved);
        QVERIFY(!QFileInfo::exists("copy.vx1"));
        QCOMPARE(rig.dialogs.fileNames.size(), 2); // neither Save As nor Open asked
        QVERIFY(rig.dialogs.messages.isEmpty());

        rig.dialogs.buttons.enqueue(CDialogService::Discard);
        QTRY_COMPARE(window.CurrentFile(), handed);
    }

    // While a large show is saved, its progress bar holds every window: the show is neither
    // replaced nor saved again, and the old file stays until the new one is whole; a file
    // handed over meanwhile is taken once the new file is in place.
    void nothingReplacesOrSavesTheShowWhileItIsSaved()
    {
        CEverySaveWithProgress progress;
        CRig rig;
        BVProject& window = *rig.window;
        QVERIFY(window.openFile(SaveShow("open.vx1")));
        const QString open = window.CurrentFile();
        const QByteArray before = FileContent(open);
        window.Document()->scenes().first()->SetName(QStringLiteral("Changed"));
        window.SetModified();
        const QString handed = SaveShow("handed.vx1");

        bool saved2 = true, saved3 = true, modal = false;
        QString during, label;
        QByteArray fileDuring;
        QTimer::singleShot(0, &window, [&] {
            auto* bar = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            modal = bar && bar->isVisible() && bar->windowModality() == Qt::ApplicationModal;
            label = bar ? bar->labelText() : QString();
            fileDuring = FileContent(open);
            saved2 = window.Save();
            rig.dialogs.fileNames.enqueue(QDir::current().absoluteFilePath("copy.vx1"));
            saved3 = window.SaveAs();
            window.New();
            rig.dialogs.fileNames.enqueue(handed);
            window.Open();
            window.handleMessage(handed);
            during = window.CurrentFile();
        });
        QVERIFY(window.Save());
        QVERIFY(modal);
        QCOMPARE(label, QStringLiteral("Saving project 'open.vx1'..."));
        QCOMPARE(fileDuring, before);
        QVERIFY2(!saved2 && !saved3, "saved while the show was saved");
        QCOMPARE(during, open);
        QVERIFY(!QFileInfo::exists("copy.vx1"));
        QCOMPARE(rig.dialogs.fileNames.size(), 2); // neither Save As nor Open asked
        QVERIFY(rig.dialogs.messages.isEmpty());
        QVERIFY(!window.IsModified());
        QCOMPARE(FileContent(open), DocFixtures::Saved(*window.Document()));
        QVERIFY(FileContent(open) != before);

        QTRY_COMPARE(window.CurrentFile(), handed);
    }

    // The add-fixtures dialog (with the profile editor, the matrix editor and Assign IDs in
    // it) works on a copy of the patch that points into the show: a file handed over while it
    // is up waits until the dialog's patch is written back, and the window stays open.
    void aHandedOverShowWaitsForTheAddFixturesDialog()
    {
        CRig rig;
        BVProject& window = *rig.window;
        OpenMatrixShow(window);
        const QString open = window.CurrentFile();
        const QString other = SaveShow("other.vx1");
        const int fixtures = int(window.Document()->patched().size());
        bool closed = true;
        rig.dialogs.handlers.enqueue([&](QDialog*) {
            window.handleMessage(other);
            closed = window.close();
            return int(QDialog::Accepted);
        });
        window.FixturesWindow()->AddFixtures();
        QCOMPARE(rig.dialogs.executed, QStringList { "CAddFixturesDlg" });
        QCOMPARE(window.CurrentFile(), open);
        QVERIFY(!closed);
        QCOMPARE(int(window.Document()->patched().size()), fixtures);
        QTRY_COMPARE(window.CurrentFile(), other);
        QCOMPARE(window.Document()->patched().size(), qsizetype(2)); // its own two dimmers
    }

    // Any dialog may hold records of the show until its caller is done with them (the step
    // times dialog holds the scene): a file handed over while one is up waits for it to go,
    // and the window stays open.
    void aHandedOverShowWaitsForADialog()
    {
        CRig rig;
        BVProject& window = *rig.window;
        QVERIFY(window.openFile(SaveShow("fade.vx1")));
        const QString open = window.CurrentFile();
        CProjectDoc& doc = *window.Document();
        CScene* scene = doc.scenes().first();
        doc.SetCurrentItem(scene);
        window.ListWindow(false)->OnSelChanged();
        QVERIFY(scene->SelectStep(1));
        const QString other = SaveShow("other.vx1");
        bool closed = true;
        rig.dialogs.handlers.enqueue([&](QDialog* dialog) {
            const auto during = [&] {
                window.handleMessage(other);
                closed = window.close();
            };
            return WhileUp(dialog, during, QDialog::Accepted);
        });
        rig.dialogs.buttons.enqueue(CDialogService::Discard);
        window.StepsWindow(false)->TimeSteps();
        QCOMPARE(rig.dialogs.executed, QStringList { "CTimeStepDlg" });
        QCOMPARE(window.CurrentFile(), open);
        QVERIFY(!closed);
        QVERIFY(window.IsModified()); // the times went into the open show's scene
        QTRY_COMPARE(window.CurrentFile(), other);
    }
};

BV_TEST_MAIN(TestBusyShow)
#include "tst_busyshow.moc"
