// Writes the ten manuals of the Help menu: each text of the manuals folder (Markdown, one file
// per Help entry in menu order) is laid out with Qt's document, every heading on the page of
// its first lines, and written with its PDF writer under the English title the Help menu looks
// it up by. The pictures are of the program's own windows, opened offscreen in this one run
// over a sample show, so that a manual never shows a window that no longer looks like that. A
// picture a text names and this program cannot take stops the build.
//
//   bv_manualgen TEXT_FOLDER PROGRAM_FOLDER
//
// PROGRAM_FOLDER holds System/ (read for the preset pictures) and receives Manuals/En/.

#include "app/bvproject.h"
#include "base/bvpaths.h"
#include "base/uitext.h"
#include "controls/widgetdialogs.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "effects/effect.h"
#include "effects/effectswnd.h"
#include "options/optionsdlg.h"
#include "patch/patchtab.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/profileslist.h"
#include "profiles/projectprofile.h"
#include "profiles/starterprofiles.h"
#include "tools/manualgen/manualpages.h"
#include "tools/stageshow/stageshow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

constexpr int ManualCount = 10;
constexpr int FirstManualText = 173;
const QSize WindowSize(1280, 800);
const QSize DialogSize(1000, 700);

void Fail(const QString& text)
{
    std::fprintf(stderr, "bv_manualgen: %s\n", qPrintable(text));
    std::exit(1);
}

// Lets the windows lay themselves out and paint.
void Settle(int ms = 150)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QImage Grab(QWidget* widget)
{
    Settle();
    return widget->grab().toImage();
}

// The real dialogs, except that one which runs modally is shown, pictured by the hook waiting
// for it, and closed: nothing waits for a user.
class CShotDialogs : public CWidgetDialogs
{
public:
    int Exec(QDialog* dialog) override
    {
        if (!onExec)
            return QDialog::Rejected;
        dialog->resize(DialogSize);
        dialog->show();
        Settle();
        const auto hook = std::exchange(onExec, nullptr);
        hook(dialog);
        dialog->hide();
        return QDialog::Rejected;
    }
    Button Message(QObject*, Icon, const QString& title, const QString& text, unsigned,
        Button defaultButton) override
    {
        std::fprintf(stderr, "bv_manualgen: the program said: %s: %s\n", qPrintable(title),
            qPrintable(text));
        return defaultButton == NoButton ? Ok : defaultButton;
    }
    bool OpenUrl(const QUrl&) override { return false; }

    std::function<void(QDialog*)> onExec;
};

class CPictures
{
public:
    CPictures(BVProject& window, CShotDialogs& dialogs)
        : m_window(window)
        , m_dialogs(dialogs)
    {
    }

    void TakeAll()
    {
        m_shots["main-empty"] = Grab(&m_window);
        AddFixtures();
        Options();
        BuildShow();
        m_shots["main-show"] = Grab(&m_window);
        Effects();
        Levels();
        Live();
        StandAlone();
    }
    const QHash<QString, QImage>& Shots() const { return m_shots; }

private:
    // The Patch page after patching from the Generic folder, then the Profile page on the spot.
    void AddFixtures()
    {
        m_dialogs.onExec = [this](QDialog* dialog) {
            auto* addFixtures = qobject_cast<CAddFixturesDlg*>(dialog);
            auto* tab = addFixtures ? dynamic_cast<CPatchTab*>(addFixtures->PatchPage()) : nullptr;
            if (!tab)
                Fail("the Add fixtures dialog did not open");
            const int generic
                = tab->ManufacturerCombo()->findText(QString::fromLatin1(StarterFolderName));
            if (generic < 0)
                Fail("the Generic profiles are not in the library");
            tab->ManufacturerCombo()->setCurrentIndex(generic);
            Settle(50);
            // As the guide's steps: a profile clicked in the list, four fixtures, Patch.
            const QList<QListWidgetItem*> pars
                = tab->ProfileList()->findItems(QStringLiteral("LED Par RGB"), Qt::MatchExactly);
            if (pars.isEmpty())
                Fail("LED Par RGB is not in the Generic profiles");
            tab->ProfileList()->setCurrentItem(pars.first());
            if (tab->CurrentMode() != CPatchTab::ListMode || tab->NumberCombo()->count() < 4)
                Fail("clicking a profile did not choose it for the patch");
            tab->NumberCombo()->setCurrentIndex(3);
            tab->PatchButton()->click();
            m_shots["patch-list"] = Grab(dialog);
            addFixtures->OpenProfile(std::make_unique<CProjectProfile>(
                QStringLiteral("Profiles/Generic/Moving Head Spot.vxp")));
            addFixtures->Tabs()->setCurrentIndex(1);
            m_shots["profile-editor"] = Grab(dialog);
        };
        Trigger("AddFixturesAct");
    }

    void Options()
    {
        m_dialogs.onExec = [this](QDialog* dialog) {
            auto* options = qobject_cast<COptionsDlg*>(dialog);
            if (!options)
                Fail("the Options dialog did not open");
            const char* pages[]
                = { "options-general", "options-live", "options-device", "options-midi" };
            for (int page = 0; page < 4; ++page) {
                options->PageList()->setCurrentRow(page);
                m_shots[pages[page]] = Grab(dialog);
            }
        };
        Trigger("Options");
    }

    void BuildShow()
    {
        CProjectDoc& doc = *m_window.Document();
        StageShow::Build(doc);
        doc.ResetView(true);
        m_window.RefreshAll();
        if (!doc.scenes().isEmpty()) {
            doc.SetCurrentItem(doc.scenes().first());
            doc.Player().StartScene(false, false);
            for (int tick = 0; tick < 30; ++tick) {
                m_window.OnTimer();
                Settle(10);
            }
        }
        m_window.RefreshAll();
    }

    // The sequencer on the pars of the show.
    void Effects()
    {
        CProjectDoc& doc = *m_window.Document();
        QList<CPatchFixture*> pars = doc.patched().mid(0, StageShow::ParCount);
        for (CPatchFixture* fixture : pars)
            fixture->SetAllBeams(true);
        doc.SetSelection(pars);
        m_window.UpdateAvailableEffects();
        CEffectsWnd& pane = *m_window.EffectsWindow();
        pane.OnSelChanged(pane.Item(CEffect::Sequencer));
        if (!pane.Editor())
            Fail("the sequencer did not open");
        for (int tick = 0; tick < 20; ++tick) {
            m_window.OnTimer();
            Settle(10);
        }
        m_shots["effects"] = Grab(&m_window);
        pane.CloseEditor();
    }

    void Levels()
    {
        const QList<QWidget*> before = ShownWindows();
        QAction* levels = Trigger("DmxLevels");
        QWidget* monitor = NewTopLevel(before);
        if (!monitor)
            Fail("the DMX levels did not open");
        monitor->resize(WindowSize);
        m_shots["levels"] = Grab(monitor);
        levels->trigger();
        Settle();
    }

    void Live()
    {
        const QList<QWidget*> before = ShownWindows();
        Trigger("Live");
        QWidget* board = NewTopLevel(before);
        if (!board)
            Fail("the live board did not open");
        board->showNormal();
        board->resize(WindowSize);
        m_shots["live"] = Grab(board);
        m_window.Live(); // closes the board
        Settle();
        m_window.resize(WindowSize);
        m_window.show();
    }

    void StandAlone()
    {
        Trigger("StandAlone");
        m_shots["standalone"] = Grab(&m_window);
        Trigger("StandAlone");
    }

    QAction* Trigger(const char* name)
    {
        QAction* action = m_window.Action(QString::fromLatin1(name));
        if (!action)
            Fail(QStringLiteral("no action %1").arg(QString::fromLatin1(name)));
        if (!action->isEnabled())
            Fail(QStringLiteral("the action %1 is disabled").arg(QString::fromLatin1(name)));
        action->trigger();
        Settle();
        return action;
    }

    // A window that the last command brought up: visible now, and not before it.
    QWidget* NewTopLevel(const QList<QWidget*>& before) const
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != &m_window && widget->isVisible() && !before.contains(widget))
                return widget;
        }
        return nullptr;
    }
    static QList<QWidget*> ShownWindows()
    {
        QList<QWidget*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                shown << widget;
        }
        return shown;
    }

    BVProject& m_window;
    CShotDialogs& m_dialogs;
    QHash<QString, QImage> m_shots;
};

// Pictures no wider than the text, and the title at the head.
void FitPictures(QTextDocument& document, qreal textWidth)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image
                = document.resource(QTextDocument::ImageResource, QUrl(format.name()))
                      .value<QImage>();
            if (image.isNull())
                continue;
            const qreal width = qMin<qreal>(textWidth, image.width());
            format.setWidth(width);
            format.setHeight(image.height() * width / image.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

void WriteManual(const QString& title, const QString& text, const QHash<QString, QImage>& shots,
    const QString& path)
{
    QTextDocument document;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    // Markdown replaces the whole document, its resources with it: the pictures come after.
    document.setMarkdown(QStringLiteral("# ") + title + QStringLiteral("\n\n") + text);
    static const QRegularExpression pictureRef(QStringLiteral("\\(shot:([a-z0-9-]+)\\)"));
    for (auto match = pictureRef.globalMatch(text); match.hasNext();) {
        const QString name = match.next().captured(1);
        if (!shots.contains(name))
            Fail(QStringLiteral("%1 names a picture that is not taken: %2").arg(title, name));
        document.addResource(
            QTextDocument::ImageResource, QUrl(QStringLiteral("shot:") + name), shots[name]);
    }

    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Brivane"));
    ManualPages::SetUp(writer);
    FitPictures(document, ManualPages::TextWidth(writer) * 0.98);
    ManualPages::Print(document, writer);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bv_manualgen TEXT_FOLDER PROGRAM_FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    const QString texts = QString::fromLocal8Bit(argv[1]);
    const QString program = QString::fromLocal8Bit(argv[2]);

    // The user's own files stay out of it: settings, shows and the library live in a folder
    // of this run, which sees the program's System/ through a link.
    QTemporaryDir folder;
    if (!folder.isValid())
        Fail(QStringLiteral("no temporary folder"));
    QFile::link(QDir(program).filePath(QStringLiteral("System")),
        QDir(folder.path()).filePath(QStringLiteral("System")));
    BVPaths::SetFolderOverride(folder.path());
    CShotDialogs dialogs;
    SetDialogService(&dialogs);

    auto* window = new BVProject(QString());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    SetLanguage(LangEnglish);
    window->RetranslateUi();
    window->resize(WindowSize);
    window->show();
    Settle(300);
    CPictures pictures(*window, dialogs);
    pictures.TakeAll();

    const QStringList sources
        = QDir(texts).entryList({ QStringLiteral("*.md") }, QDir::Files, QDir::Name);
    if (sources.size() != ManualCount)
        Fail(QStringLiteral("%1 holds %2 texts, not %3")
                 .arg(texts)
                 .arg(sources.size())
                 .arg(ManualCount));
    const QString output = QDir(program).filePath(QStringLiteral("Manuals/En"));
    if (!QDir().mkpath(output))
        Fail(QStringLiteral("cannot make %1").arg(output));
    for (int index = 0; index < ManualCount; ++index) {
        QFile source(QDir(texts).filePath(sources[index]));
        if (!source.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("cannot read %1").arg(source.fileName()));
        const QString title = UiText(FirstManualText + index);
        const QString path = QDir(output).filePath(title + QStringLiteral(".pdf"));
        // Written beside and renamed, so that an interrupted build leaves no cut manual.
        const QString partial = path + QStringLiteral(".part");
        WriteManual(title, QString::fromUtf8(source.readAll()), pictures.Shots(), partial);
        QFile::remove(path);
        if (!QFile::rename(partial, path))
            Fail(QStringLiteral("cannot write %1").arg(path));
    }
    delete window;
    std::printf("bv_manualgen: %d manuals, %d pictures, %lld ms\n", ManualCount,
        int(pictures.Shots().size()), qint64(clock.elapsed()));
    return 0;
}
