/*
 * Tests the text lookup against small tables written to a temporary directory and against the
 * tables embedded in the program. The resource prefix, the loaded texts and the current language
 * are shared by the whole process, so init() and cleanup() reset them around each data row. After
 * init() the prefix points to an empty directory: a test either writes its tables there before it
 * selects a language, or sets the prefix back to the embedded tables. The numbering test reads the
 * embedded files directly, without the lookup.
 */
#include "base/uitext.h"
#include "common/bvtest.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <memory>

namespace {

// The trailing slash is part of the prefix, because file names are appended to it directly; init()
// adds one to its directory for the same reason.
const QString kEmbedded = ":/BVProject/Resources/";

const char* const kTableFiles[] = {
    "english.trad",
    "french.trad",
    "spanish.trad",
    "german.trad",
    "brazilian.trad",
    "simpchinese.trad",
    "tradchinese.trad",
    "korean.trad",
    "japanese.trad",
};

// Writes a table the way the build writes the embedded ones: UTF-16LE with a byte-order mark,
// CR LF between lines and none after the last.
void WriteTable(const QString& path, const QStringList& lines)
{
    // The checks in this helper return from the helper only; the calling test goes on after a
    // failure, although the failure is recorded.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The encoder writes no byte-order mark unless asked to.
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(lines.join("\r\n"));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every line of an embedded table, read independently of the lookup.
QStringList ReadLines(const QString& path)
{
    // An unreadable file gives an empty list, so callers check the size. QTextStream recognizes
    // UTF-16 by the byte-order mark, and readLine() removes the line ends, which means a line end
    // after the last line does not show in the result.
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    QTextStream stream(&file);
    while (!stream.atEnd())
        lines << stream.readLine();
    return lines;
}

}

class TestUiText : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Valid only after init() has created the directory.
    QString TablePath(const QString& fileName) const { return m_dir->filePath(fileName); }

    // English and two translations: French with an empty line 0 and shorter than English,
    // German with every line.
    void WriteSmallTables()
    {
        WriteTable(
            TablePath("english.trad"), { "Name", "Loops", "Next", "", " Padded ", "Fade time" });
        WriteTable(TablePath("french.trad"), { "", "Boucles", "", "", "Paramètres" });
        WriteTable(TablePath("german.trad"),
            { "Name", "Durchläufe", "Nächste", "Leer", "Rand", "Überblendzeit" });
    }

private slots:
    // Qt Test calls this before every data row, so no row sees the files of another; assigning a
    // new QTemporaryDir removes the previous directory.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Texts loaded by an earlier row would otherwise still answer in place of the tables in
        // the new directory.
        UnloadUiTexts();
        SetResourcePrefix(m_dir->path() + "/");
    }

    // Runs after a failed row too, so the embedded tables and English are restored in every case.
    void cleanup()
    {
        UnloadUiTexts();
        SetResourcePrefix(kEmbedded);
        SetLanguage(LangEnglish);
    }

    void lookupFallsBackToEnglish_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");

        // The column is declared as int and Qt Test checks the type of each value, hence the casts
        // of the language ids.
        QTest::newRow("English first line") << int(LangEnglish) << 0 << "Name";
        QTest::newRow("blanks kept") << int(LangEnglish) << 4 << " Padded ";
        QTest::newRow("English last line") << int(LangEnglish) << 5 << "Fade time";
        QTest::newRow("empty everywhere") << int(LangEnglish) << 3 << "";
        QTest::newRow("English beyond table") << int(LangEnglish) << 6 << "";
        QTest::newRow("English negative") << int(LangEnglish) << -1 << "";
        QTest::newRow("translated") << int(LangFrench) << 1 << "Boucles";
        QTest::newRow("non-ASCII text") << int(LangFrench) << 4 << "Paramètres";
        QTest::newRow("empty line gives English") << int(LangFrench) << 0 << "Name";
        QTest::newRow("empty in both") << int(LangFrench) << 3 << "";
        QTest::newRow("beyond short table gives English") << int(LangFrench) << 5 << "Fade time";
        QTest::newRow("translation beyond every table") << int(LangFrench) << 6 << "";
        QTest::newRow("translation negative") << int(LangFrench) << -1 << "";
        QTest::newRow("full translation") << int(LangGerman) << 5 << "Überblendzeit";
        QTest::newRow("full translation own text") << int(LangGerman) << 3 << "Leer";
        // WriteSmallTables() writes no Korean table, so this row covers a file that cannot be
        // opened.
        QTest::newRow("missing table gives English") << int(LangKorean) << 2 << "Next";
        QTest::newRow("unknown id reads English") << 42 << 1 << "Loops";
        QTest::newRow("negative id reads English") << -3 << 1 << "Loops";
    }

    void lookupFallsBackToEnglish()
    {
        QFETCH(int, language);
        QFETCH(int, number);
        QFETCH(QString, expected);
        // The tables have to exist before the language is selected, or the lookup would find none.
        WriteSmallTables();

        SetLanguage(language);

        // The id is kept as given even when it has no table: after SetLanguage(42) the current
        // language is 42 while the texts come from English.
        QCOMPARE(CurrentLanguage(), language);
        QCOMPARE(UiText(number), expected);
    }

    // Loads both tables, changes the files on disk and expects the old texts to stay in use.
    void switchingBackDoesNotReload()
    {
        WriteSmallTables();
        SetLanguage(LangGerman);
        QCOMPARE(UiText(1), "Durchläufe");

        // Rewritten tables that a reload (replacing or appending) would show.
        WriteTable(TablePath("english.trad"), { "Changed", "Changed", "Changed", "Changed" });
        WriteTable(TablePath("german.trad"), { "Neu", "Neu", "Neu" });
        SetLanguage(LangEnglish);
        QCOMPARE(UiText(0), "Name");
        QCOMPARE(UiText(3), "");
        SetLanguage(LangGerman);
        QCOMPARE(UiText(1), "Durchläufe");
        QCOMPARE(UiText(5), "Überblendzeit");
        // Both first tables have six lines, numbers 0 to 5. Had the new German lines been
        // appended, number 6 would be "Neu".
        QCOMPARE(UiText(6), "");
    }

    // A failed load must not be remembered, and selecting the language that is already current
    // must try the file again: the second SetLanguage() call finds the table written in between.
    void missingTableIsTriedAgain()
    {
        WriteTable(TablePath("english.trad"), { "Name", "Loops" });
        SetLanguage(LangSpanish);
        QCOMPARE(UiText(1), "Loops");

        WriteTable(TablePath("spanish.trad"), { "Nombre", "Bucles" });
        SetLanguage(LangSpanish);
        QCOMPARE(UiText(1), "Bucles");
    }

    // No table is written, so even the English fallback has nothing to give. The numbers lie
    // below, at and around the ends of the reference numbering, 0 to 331.
    void withoutTablesEverythingIsEmpty()
    {
        for (int language = LangEnglish; language < LanguageCount; ++language) {
            SetLanguage(language);
            for (int number : { -1, 0, 1, 331, 332 })
                QVERIFY2(UiText(number).isEmpty(), qPrintable(QString::number(language)));
        }
        QCOMPARE(LanguageName(0), "");
    }

    void languageNames_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English") << 0 << "English";
        QTest::newRow("French") << 1 << "Français";
        QTest::newRow("Brazilian") << 4 << "Brasileiro";
        QTest::newRow("Korean") << 7 << "한국 언어";
        QTest::newRow("Japanese") << 8 << "日本語";
        QTest::newRow("beyond the list") << 9 << "";
        QTest::newRow("negative") << -1 << "";
    }

    void languageNames()
    {
        QFETCH(int, language);
        QFETCH(QString, expected);
        // init() left the prefix at the empty temporary directory; the names are to come from the
        // embedded table.
        SetResourcePrefix(kEmbedded);
        QCOMPARE(LanguageName(language), expected);
    }

    void embeddedEnglish_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << 0 << "Name";
        QTest::newRow("never quoted") << 3 << "";
        QTest::newRow("ampersand kept") << 77 << "Drag & drop from the list to add new channels";
        QTest::newRow("trailing blank kept") << 308 << "Available scenes ";
        QTest::newRow("last") << 331
                              << "The number of scenes is limited to XXX scenes for this interface";
        QTest::newRow("beyond") << 332 << "";
    }

    void embeddedEnglish()
    {
        QFETCH(int, number);
        QFETCH(QString, expected);
        // The prefix has to be set before the language, so that the embedded table is the one
        // selected.
        SetResourcePrefix(kEmbedded);
        SetLanguage(LangEnglish);
        QCOMPARE(UiText(number), expected);
    }

    void embeddedTablesKeepTheNumbering_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* file : kTableFiles)
            QTest::newRow(file) << QString(file);
    }

    // Every translation follows the English numbering: no longer than English, no text where
    // English has none, and every placeholder the English text fills in.
    void embeddedTablesKeepTheNumbering()
    {
        QFETCH(QString, file);
        // The reference numbering holds 332 strings; the program's own texts come after it.
        const QStringList english = ReadLines(kEmbedded + "english.trad");
        // Also fails when the English table cannot be opened, as ReadLines() then returns an empty
        // list.
        QVERIFY(english.size() >= 332);

        QFile raw(kEmbedded + file);
        // Skips only the row of this language; the other tables are still checked.
        if (!raw.exists())
            QSKIP("no table for this language in the build");
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        // Looks for a CR LF in UTF-16LE at the end, which ReadLines() would hide. The length is
        // given because the zero bytes would otherwise end the literal after the first character.
        QVERIFY(!bytes.endsWith(QByteArray("\r\0\n\0", 4)));

        const QStringList lines = ReadLines(kEmbedded + file);
        QVERIFY(!lines.isEmpty());
        // Also keeps english[number] in range in the loop below.
        QVERIFY(lines.size() <= english.size());
        const QRegularExpression placeholder("%\\d|XXX");
        for (int number = 0; number < lines.size(); ++number) {
            const QString where = QString("line %1").arg(number);
            if (english[number].isEmpty()) {
                QVERIFY2(lines[number].isEmpty(), qPrintable(where));
                continue;
            }
            // Checks one direction only: each placeholder in English must occur in the
            // translation. An empty line passes, since the lookup then shows the English text.
            for (const QRegularExpressionMatch& match : placeholder.globalMatch(english[number]))
                QVERIFY2(lines[number].isEmpty() || lines[number].contains(match.captured()),
                    qPrintable(where));
        }
    }
};

BV_TEST_MAIN(TestUiText)
#include "tst_uitext.moc"
