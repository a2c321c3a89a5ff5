// The UI string tables: their editable UTF-8 sources, the embedded tables built from them, and
// what UiText returns for each language.
#include "base/uitext.h"
#include "common/bvtest.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace {

// Table file names by language id; "languages" (the display names) is not a UI table.
const QStringList kUiTables = { "english", "french", "spanish", "german", "brazilian",
    "simpchinese", "tradchinese", "korean", "japanese" };
const QString kLanguageNames = "languages";

// Keys are the string numbers. They may have gaps, and QMap keeps them sorted, so the last key is
// the largest number given.
struct SourceTable
{
    QMap<int, QString> strings;
    QStringList problems; // one entry per bad line, with its line number
};

// The largest number a table gives, -1 for an empty table.
int LastNumber(const SourceTable& table)
{
    // lastKey() must not be called on an empty map. The -1 also makes loops that run up to this
    // number do nothing.
    return table.strings.isEmpty() ? -1 : table.strings.lastKey();
}

QString SourcePath(const QString& name)
{
    return BVTest::SourceDir() + "/resources/strings/" + name + ".txt";
}

bool SourceExists(const QString& name)
{
    return QFile::exists(SourcePath(name));
}

// Always returns what could be read: bad lines are left out of strings and reported in problems,
// so a caller that needs a complete table has to check problems too.
SourceTable ReadSource(const QString& name)
{
    SourceTable table;
    QFile file(SourcePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        table.problems << "cannot open " + file.fileName();
        return table;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The conversion to QString is what runs the decoder, so hasError() means something only after
    // this line.
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        table.problems << "not valid UTF-8";

    // At most four digits, so toInt() below cannot overflow or fail. Leading zeros are accepted:
    // "007" and "7" are both number 7 and count as a duplicate.
    static const QRegularExpression numberPattern("^[0-9]{1,4}$");
    int lineNumber = 0;
    for (QString line : text.split('\n')) {
        ++lineNumber;
        // Lines are split at the line feed alone, so a source saved with CR LF would otherwise
        // carry a carriage return into every text.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const int tab = line.indexOf('\t');
        const QString number = line.left(tab);
        // The test for a missing tab is needed on its own: for the line "12", left(-1) returns the
        // whole line, which matches the number pattern.
        if (tab < 0 || !numberPattern.match(number).hasMatch()) {
            table.problems << QString("line %1: not <number><TAB><text>").arg(lineNumber);
            continue;
        }
        // The first text given for a number is kept; the later one is only reported.
        if (table.strings.contains(number.toInt())) {
            table.problems << QString("line %1: number %2 given twice").arg(lineNumber).arg(number);
            continue;
        }
        // Only the first tab separates, so later tabs belong to the text. "12" followed by a tab
        // and nothing else stores an empty string, which still counts for the last number.
        table.strings.insert(number.toInt(), line.mid(tab + 1));
    }
    return table;
}

// What a message's code fills in: the %1..%9 arguments, and the XXX that the count warnings
// have replaced by the limit. A translation that drops one silently loses the value.
QSet<QString> Placeholders(const QString& text)
{
    // The result is a set, so order and repetition do not matter: "%2 of %1" and "%1: %2, %1" both
    // give {%1, %2}.
    static const QRegularExpression pattern("%[1-9]|XXX");
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found.insert(match.captured());
    return found;
}

QString Joined(const QSet<QString>& set)
{
    QStringList list = set.values();
    // QSet has no fixed order; sorting keeps the failure messages the same from run to run.
    list.sort();
    return "{" + list.join(", ") + "}";
}

// Adds a "table" row for every given name whose source is in the tree.
void AddPresentTables(const QStringList& names)
{
    QTest::addColumn<QString>("table");
    for (const QString& name : names)
        if (SourceExists(name))
            QTest::newRow(qPrintable(name)) << name;
}

}

class TestStringTables : public QObject
{
    Q_OBJECT

private slots:
    void sourceIsWellFormed_data() { AddPresentTables(kUiTables + QStringList { kLanguageNames }); }

    void sourceIsWellFormed()
    {
        QFETCH(QString, table);
        const SourceTable source = ReadSource(table);
        QVERIFY2(source.problems.isEmpty(), qPrintable(source.problems.join("; ")));
    }

    // Keys are distinct and never negative, so the right count together with the right last number
    // proves there are no gaps: nine keys with 8 as the largest can only be 0 to 8.
    void languageNamesCoverEveryLanguage()
    {
        const SourceTable names = ReadSource(kLanguageNames);
        QCOMPARE(names.strings.size(), int(LanguageCount));
        QCOMPARE(LastNumber(names), LanguageCount - 1);
    }

    void translationFollowsEnglish_data() { AddPresentTables(kUiTables.mid(1)); }

    void translationFollowsEnglish()
    {
        QFETCH(QString, table);
        const SourceTable english = ReadSource("english");
        const SourceTable translation = ReadSource(table);
        QVERIFY2(english.problems.isEmpty() && translation.problems.isEmpty(),
            "a table is not well formed");

        QStringList wrong;
        for (auto it = translation.strings.cbegin(); it != translation.strings.cend(); ++it) {
            // With no English text there is nothing to compare placeholders with; numbers past the
            // end of English are caught by the last check below.
            if (!english.strings.contains(it.key()))
                continue;
            const QSet<QString> expected = Placeholders(english.strings.value(it.key()));
            const QSet<QString> actual = Placeholders(it.value());
            // The two sets go into one arg() call because they contain markers themselves. In
            // chained calls, a "%1" inside the first inserted set would be replaced by the second.
            // A line given without text fails here if English has a placeholder: {} instead of
            // {%1}.
            if (actual != expected)
                wrong << QString("%1: %2 instead of %3")
                             .arg(it.key())
                             .arg(Joined(actual), Joined(expected));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));

        QVERIFY2(LastNumber(translation) <= LastNumber(english),
            qPrintable(QString("string %1 is beyond the last English string %2")
                           .arg(LastNumber(translation))
                           .arg(LastNumber(english))));
    }

    // Every string English gives, a translation gives too: one left out would show in English
    // in a window otherwise translated.
    void translationGivesEveryString_data() { AddPresentTables(kUiTables.mid(1)); }

    void translationGivesEveryString()
    {
        QFETCH(QString, table);
        const SourceTable english = ReadSource("english");
        const SourceTable translation = ReadSource(table);
        QStringList missing;
        for (auto it = english.strings.cbegin(); it != english.strings.cend(); ++it) {
            // value() returns an empty string for an absent key, so a number left out and a number
            // given without text are both reported. Strings that are empty in English are not
            // required.
            if (!it.value().isEmpty() && translation.strings.value(it.key()).isEmpty())
                missing << QString::number(it.key());
        }
        QVERIFY2(missing.isEmpty(), qPrintable("not translated: " + missing.join(", ")));
    }

    void embeddedTableMatchesSource_data()
    {
        AddPresentTables(kUiTables + QStringList { kLanguageNames });
    }

    void embeddedTableMatchesSource()
    {
        QFETCH(QString, table);
        QFile file(":/BVProject/Resources/" + table + ".trad");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        // An even size keeps bytes[i + 1] in range in the loop below.
        QVERIFY(bytes.size() % 2 == 0);

        QString text;
        // Joins the low and high byte of each UTF-16LE unit, starting after the two-byte mark. The
        // uchar casts prevent sign extension: E9 00 must give 00E9, not FFE9 where char is signed.
        for (qsizetype i = 2; i < bytes.size(); i += 2)
            text += QChar(char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8));
        for (qsizetype i = 0; i < text.size(); ++i)
            QVERIFY2(text[i] != '\n' || (i > 0 && text[i - 1] == '\r'),
                qPrintable(QString("bare line feed at character %1").arg(i)));

        // Line k is string k, a string not given is an empty line, and nothing follows the last.
        const SourceTable source = ReadSource(table);
        // Rebuilds the lines from the source with gaps filled in: numbers 0 and 2 alone give three
        // entries, the middle one empty.
        QStringList expected;
        for (int number = 0; number <= LastNumber(source); ++number)
            expected << source.strings.value(number);
        // An empty table needs its own case, since splitting an empty text gives a list with one
        // empty string, not an empty list.
        if (expected.isEmpty())
            QVERIFY(text.isEmpty());
        else
            QCOMPARE(text.split("\r\n"), expected);
    }

    void uiTextReadsTheLanguagesTable_data()
    {
        QTest::addColumn<int>("language");
        // The language id is used as an index into kUiTables, so that list has to keep the order
        // of the ids and cover all of them.
        for (int language = 0; language < LanguageCount; ++language)
            if (SourceExists(kUiTables[language]))
                QTest::newRow(qPrintable(kUiTables[language])) << language;
    }

    void uiTextReadsTheLanguagesTable()
    {
        QFETCH(int, language);
        const SourceTable english = ReadSource("english");
        const SourceTable own = ReadSource(kUiTables[language]);
        SetLanguage(language);
        // Runs to the longer of the two tables and one number further, where both sources give
        // nothing and UiText must return an empty string.
        const int last = qMax(LastNumber(english), LastNumber(own));
        for (int number = 0; number <= last + 1; ++number) {
            // An empty or absent translation is expected to show the English text.
            const QString expected = own.strings.value(number).isEmpty()
                ? english.strings.value(number)
                : own.strings.value(number);
            QVERIFY2(UiText(number) == expected,
                qPrintable(QString("string %1: \"%2\" instead of \"%3\"")
                               .arg(number)
                               .arg(UiText(number), expected)));
        }
        // The language is shared by the whole process, so it is set back for whatever runs next.
        SetLanguage(LangEnglish);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
BV_TEST_MAIN(TestStringTables)
#include "tst_stringtables.moc"
