// The manuals of the Help menu as this build makes them: each of the ten is there beside the
// program under the title the menu looks it up by, opens as a PDF with its title and its
// pictures, keeps every heading on the page of the text under it, quotes the program's own
// texts where its steps name a control or a message, and every Help entry hands its own to the
// desktop, in English for a language that has none of its own. A missing manual still says so.

#include "base/bvpaths.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "common/bvtest.h"
#include "mainwindowrig.h"
#include "options/optionstexts.h"
#include "tools/manualgen/manualpages.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>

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

// A heading of a manual's text and whether a picture comes first under it.
struct CHeading
{
    QString text;
    bool picture = false;
};

// The headings of a Markdown text under its title, in order, as the manual writes them.
QList<CHeading> Headings(const QString& title, const QString& markdown)
{
    QList<CHeading> headings { { title, false } };
    bool awaitingText = false;
    for (const QString& line : markdown.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith('#')) {
            headings.append({ line.mid(line.indexOf(' ') + 1).trimmed(), false });
            awaitingText = true;
            continue;
        }
        if (awaitingText)
            headings.last().picture = line.startsWith(QLatin1String("!["));
        awaitingText = false;
    }
    return headings;
}

// The text a manual is made from.
QString GuideText(int index)
{
    const QDir texts(qEnvironmentVariable("BRIVANE_SOURCE_DIR") + "/resources/manuals");
    const QStringList sources = texts.entryList({ "*.md" }, QDir::Files, QDir::Name);
    QFile source(sources.size() == ManualCount ? texts.filePath(sources[index]) : QString());
    return source.open(QIODevice::ReadOnly) ? QString::fromUtf8(source.readAll()) : QString();
}

// The lines of text of each page of a PDF, the page number at the foot left out.
QList<QStringList> PageLines(const QString& path)
{
    QList<QStringList> pages;
    const QString text = Run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
    for (const QString& page : text.split('\f', Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString& line : page.split('\n')) {
            // The writer joins "fi" into one letter, which the reader gives back as such.
            const QString simple = line.normalized(QString::NormalizationForm_KC).simplified();
            if (!simple.isEmpty())
                lines << simple;
        }
        static const QRegularExpression pageNumber(QStringLiteral("^\\d+$"));
        if (!lines.isEmpty() && pageNumber.match(lines.last()).hasMatch())
            lines.removeLast();
        if (!lines.isEmpty())
            pages << lines;
    }
    return pages;
}

// The headings of a PDF that a page's end parts from what they head: each needs two lines of
// its text after it on its page, or its picture, seen by the caption or text under it. A
// heading the pages do not show is named too.
QStringList StrandedHeadings(const QList<QStringList>& pages, const QList<CHeading>& headings)
{
    QStringList stranded;
    QList<CHeading> missing = headings;
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList& lines = pages[page];
        for (int line = 0; line < lines.size(); ++line) {
            const auto heading = std::find_if(headings.cbegin(), headings.cend(),
                [&](const CHeading& h) { return h.text == lines[line]; });
            if (heading == headings.cend())
                continue;
            missing.removeIf([&](const CHeading& h) { return h.text == heading->text; });
            const int following = int(lines.size()) - line - 1;
            if (following < (heading->picture ? 1 : 2)) {
                stranded << QStringLiteral("\"%1\" on page %2 followed by %3 lines")
                                .arg(heading->text)
                                .arg(page + 1)
                                .arg(following);
            }
        }
    }
    for (const CHeading& heading : std::as_const(missing))
        stranded << QStringLiteral("\"%1\" not found").arg(heading.text);
    return stranded;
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

    // A heading never ends a page away from what it heads, in every guide.
    void headingsStayWithTheirText_data() { eachManualIsBuiltWithItsTitleAndPictures_data(); }
    void headingsStayWithTheirText()
    {
        QFETCH(int, index);
        const QString text = GuideText(index);
        QVERIFY(!text.isEmpty());
        const QStringList stranded = StrandedHeadings(
            PageLines(EnglishManual(index)), Headings(UiText(FirstManualText + index), text));
        QVERIFY2(stranded.isEmpty(), qPrintable(stranded.join("; ")));
    }

    // The manuals' pages with a heading at every place down the foot of a page, text or a
    // picture under it: the heading never ends a page.
    void headingsStayWithTheirTextAnywhereOnAPage_data()
    {
        QTest::addColumn<bool>("picture");
        // The lines before the heading: from where it and what it keeps fit on the first
        // page, about 44 such lines a page, to where the heading itself goes past it.
        QTest::addColumn<int>("firstFiller");
        QTest::addColumn<int>("lastFiller");
        QTest::newRow("text") << false << 34 << 48;
        QTest::newRow("picture") << true << 26 << 46;
    }
    void headingsStayWithTheirTextAnywhereOnAPage()
    {
        QFETCH(bool, picture);
        QFETCH(int, firstFiller);
        QFETCH(int, lastFiller);
        const QString title = QStringLiteral("A manual");
        QList<int> headingPages;
        for (int filler = firstFiller; filler <= lastFiller; ++filler) {
            QString text;
            for (int line = 1; line <= filler; ++line)
                text += QStringLiteral("Line %1 of what comes first.\n\n").arg(line);
            text += QStringLiteral("## The heading\n\n");
            if (picture)
                text += QStringLiteral("![A window](shot:window)\n\n*The window.*\n\n");
            text += QStringLiteral("The first line under it.\n\nThe second.\n\nThe third.\n");
            QTextDocument document;
            document.setMarkdown(QStringLiteral("# ") + title + QStringLiteral("\n\n") + text);
            QImage window(320, 200, QImage::Format_RGB32);
            window.fill(Qt::darkGray);
            document.addResource(QTextDocument::ImageResource, QUrl("shot:window"), window);
            const QString path = QStringLiteral("manual%1.pdf").arg(filler);
            {
                QPdfWriter writer(path);
                ManualPages::SetUp(writer);
                ManualPages::Print(document, writer);
            }
            const QList<QStringList> pages = PageLines(path);
            const QStringList stranded = StrandedHeadings(pages, Headings(title, text));
            QVERIFY2(stranded.isEmpty(),
                qPrintable(
                    QStringLiteral("%1 lines first: %2").arg(filler).arg(stranded.join("; "))));
            headingPages << int(std::find_if(pages.cbegin(), pages.cend(),
                                    [](const QStringList& lines) {
                                        return lines.contains(QStringLiteral("The heading"));
                                    })
                - pages.cbegin());
        }
        // The heading went down the first page's foot and on to the second.
        QCOMPARE(headingPages.first(), 0);
        QCOMPARE(headingPages.last(), 1);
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
            { 4, Txt::Play },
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
