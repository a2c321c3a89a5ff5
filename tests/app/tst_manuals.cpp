// The manuals of the Help menu as this build makes them: each of the ten is there beside the
// program under the title the menu looks it up by, opens as a PDF with its title and its
// pictures, quotes the program's own texts where its steps name a control or a message, and
// every Help entry hands its own to the desktop, in English for a language that has none of
// its own. A missing manual still says so.

#include "base/bvpaths.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "common/bvtest.h"
#include "mainwindowrig.h"
#include "options/optionstexts.h"

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int ManualCount = 10;
constexpr int FirstManualText = 173;

QString EnglishManual(int index)
{
    return QStringLiteral(BRIVANE_PROGRAM_DIR "/Manuals/En/") + UiText(FirstManualText + index)
        + QStringLiteral(".pdf");
}

// The standard output of a poppler tool, or a failure naming what is missing.
QString Run(const QString& tool, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        qFatal("%s is missing: poppler-utils is one of the test packages", qPrintable(tool));
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestManuals : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        SetResourcePrefix(":/BVProject/Resources/");
        SetLanguage(LangEnglish);
    }

    void eachManualIsBuiltWithItsTitleAndPictures_data()
    {
        QTest::addColumn<int>("index");
        for (int index = 0; index < ManualCount; ++index)
            QTest::newRow(qPrintable(QString::number(index + 1))) << index;
    }
    void eachManualIsBuiltWithItsTitleAndPictures()
    {
        QFETCH(int, index);
        SetResourcePrefix(":/BVProject/Resources/");
        const QString path = EnglishManual(index);
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        const QString text = Run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
        QVERIFY2(text.simplified().startsWith(UiText(FirstManualText + index)),
            qPrintable(text.left(200)));
        QVERIFY(text.simplified().split(' ').size() > 300); // a guide, not a stub
        // "pdfimages -list" prints two heading lines, then one line per picture.
        const QStringList images
            = Run(QStringLiteral("pdfimages"), { QStringLiteral("-list"), path })
                  .split('\n', Qt::SkipEmptyParts);
        QVERIFY2(images.size() > 2, qPrintable(path));
    }

    // A text of the program that a guide's steps quote, as the window shows it in English: a
    // renamed control or message leaves a guide that a user can no longer follow.
    void guidesQuoteTheProgramsTexts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("number");
        const struct
        {
            int manual;
            int number;
        } quotes[] = {
            { 2, Txt::LiveBoard },
            { 3, Txt::Assignation },
            { 3, Txt::DragChannelsHint },
            { 3, Txt::ProfileModified },
            { 4, Txt::Manufacturer },
            { 4, Txt::PatchFromList },
            { 4, Txt::SelectAProfile },
            { 4, Txt::Ok },
            { 5, Txt::SelectShortcut },
            { 5, Txt::MidiTrigger },
            { 5, Txt::AutoRelease },
            { 7, Txt::ExitLiveBoard },
            { 7, Txt::LiveColor },
            { 7, Txt::SaTriggersInLive },
            { 8, OptionsText::LaunchLiveBoard },
            { 8, OptionsText::SelectMidiInput },
            { 9, Txt::Devices },
            { 9, Txt::UpdateDateTime },
            { 9, Txt::SetCurrentDateTime },
            { 9, Txt::SummerTime },
            { 10, Txt::SelectAProfile },
        };
        for (const auto& quote : quotes) {
            QTest::newRow(qPrintable(
                QStringLiteral("manual %1, text %2").arg(quote.manual).arg(quote.number)))
                << quote.manual - 1 << quote.number;
        }
    }
    void guidesQuoteTheProgramsTexts()
    {
        QFETCH(int, index);
        QFETCH(int, number);
        const QString quoted = UiText(number);
        QVERIFY(!quoted.isEmpty());
        const QString text
            = Run(QStringLiteral("pdftotext"), { EnglishManual(index), QStringLiteral("-") })
                  .simplified();
        QVERIFY2(text.contains(quoted),
            qPrintable(QStringLiteral("\"%1\" is not in %2").arg(quoted, EnglishManual(index))));
    }

    // Every Help entry in a language: the manual opened, through the desktop seam.
    void helpEntriesOpenTheirManual_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << int(LangEnglish);
        QTest::newRow("French falls back to English") << int(LangFrench);
        QTest::newRow("Korean falls back to English") << int(LangKorean);
    }
    void helpEntriesOpenTheirManual()
    {
        QFETCH(int, language);
        CRig rig;
        QVERIFY(QFile::link(QStringLiteral(BRIVANE_PROGRAM_DIR "/Manuals"),
            QDir(BVPaths::DataFolder()).filePath(QStringLiteral("Manuals"))));
        SetLanguage(language);
        rig.dialogs.messages.clear();
        for (int index = 0; index < ManualCount; ++index)
            rig.window->Action(QStringLiteral("Manual%1").arg(index + 1))->trigger();
        SetLanguage(LangEnglish);
        QFile::remove(QDir(BVPaths::DataFolder()).filePath(QStringLiteral("Manuals")));
        QStringList expected;
        for (int index = 0; index < ManualCount; ++index)
            expected << QFileInfo(EnglishManual(index)).fileName();
        QStringList opened;
        for (const QString& path : rig.dialogs.opened)
            opened << QFileInfo(path).fileName();
        QCOMPARE(opened, expected);
        QCOMPARE(rig.dialogs.messages, QStringList());
    }

    // Missing manuals, and a manual that nothing on the computer can show.
    void whatTheUserHearsWhenNoManualOpens_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("message");
        QTest::newRow("no manual") << false << true << "Info|There is no manual...";
        QTest::newRow("no PDF viewer") << true << false << "Warning|No program on this computer";
    }
    void whatTheUserHearsWhenNoManualOpens()
    {
        QFETCH(bool, present);
        QFETCH(bool, viewer);
        QFETCH(QString, message);
        CRig rig;
        const QString link = QDir(BVPaths::DataFolder()).filePath(QStringLiteral("Manuals"));
        if (present)
            QVERIFY(QFile::link(QStringLiteral(BRIVANE_PROGRAM_DIR "/Manuals"), link));
        rig.dialogs.openable = viewer;
        rig.dialogs.messages.clear();
        rig.window->Action(QStringLiteral("Manual10"))->trigger();
        QFile::remove(link);
        QCOMPARE(rig.dialogs.messages.size(), 1);
        QVERIFY2(rig.dialogs.messages.first().startsWith(message),
            qPrintable(rig.dialogs.messages.first()));
        QCOMPARE(rig.dialogs.opened.size(), present ? 1 : 0);
    }
};

BV_TEST_MAIN(TestManuals)
#include "tst_manuals.moc"
