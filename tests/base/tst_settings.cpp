/*
 * Checks the settings file from both sides: what Save writes, down to the byte, and what Load
 * makes of lines that are whole, short, damaged or out of range. Most reading tests go round in a
 * circle: a file is written, loaded into a CSettings, saved again, and one line of the result
 * compared, so a value is judged by what would be on disk after the next save. The language is not
 * a field of CSettings but the program's current one, which Save records and Load sets; init()
 * therefore resets it and removes the file before each row.
 */
#include "base/settings.h"
#include "base/uitext.h"
#include "common/bvtest.h"

#include <csignal>
#include <sys/resource.h>

namespace {

// The one file that init() removes, WriteIni() fills and the tests load, so a test that uses
// another path has to look after it itself.
QString IniPath()
{
    return QDir::current().filePath("Brivane.ini");
}

// The text goes out without line end conversion, so rows can hold carriage returns. A QVERIFY that
// fails in here returns from this helper only; the calling test is marked failed but runs on.
void WriteIni(const QString& text)
{
    QFile file(IniPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// A file that cannot be opened reads as a null string, which compares equal to an empty one;
// failedSave() relies on that for a file that must not exist.
QString ReadIni(const QString& path = IniPath())
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The line a save writes for `key`, empty when there is none.
QString SavedLine(const CSettings& settings, const QString& key)
{
    // This is a real save: it replaces the file at settings.filePath, which in readingALine() is
    // the one just loaded. A failed save gives the same empty string as a missing key.
    if (!settings.Save())
        return QString();
    // Split at the line feed only, so a carriage return that got written stays in the line and
    // spoils the comparison.
    const QStringList lines = ReadIni(settings.filePath).split('\n');
    for (const QString& line : lines) {
        // The '=' belongs to the match, so a key that merely begins with this one is not taken for
        // it. The first match wins.
        if (line.startsWith(key + '='))
            return line;
    }
    return QString();
}

// Saves to a file of its own, so that asking for a default does not disturb the Brivane.ini under
// test.
QString DefaultLine(const QString& key)
{
    CSettings defaults;
    defaults.filePath = QDir::current().filePath("defaults.ini");
    return SavedLine(defaults, key);
}

// Every field in a form QCOMPARE can show side by side.
QStringList Fields(const CSettings& s)
{
    // A field added to CSettings has to be added here too, or everyFieldSurvivesSaveAndLoad() will
    // not notice when it gets lost.
    QStringList fields;
    for (bool flag : { s.autoWhiteChannel, s.stayOnTop, s.saTriggers, s.openLastShow,
             s.liveAlwaysOnTop, s.liveLaunchAtStart, s.liveLock, s.drawColors2D, s.liveColor,
             s.liveBar, s.liveDimmer, s.liveSpeed })
        fields << QString::number(flag);
    fields << QString::number(s.liveStartItem) << QString::number(s.refreshDivisor2D)
           << s.themeColor.name() << QString::number(s.liveStartMode) << s.lastShow
           << s.livePassword;
    for (const QColor& color : s.colorPresets)
        fields << color.name();
    for (const QPoint& point : s.positionPresets)
        fields << QString("%1,%2").arg(point.x()).arg(point.y());
    // Summer and winter of a slot make one entry, so a mismatch shows the pair that belongs
    // together.
    for (int i = 0; i < CSettings::SummerYearCount; ++i)
        fields << s.summerDates[i].toString(Qt::ISODate) + '/'
                + s.winterDates[i].toString(Qt::ISODate);
    const QRect& place = s.levelsPlace;
    fields << QString("%1,%2 %3x%4")
                  .arg(place.x())
                  .arg(place.y())
                  .arg(place.width())
                  .arg(place.height());
    return fields;
}

// Goes through the same mapping that localeLanguage() checks, so the expectation holds on whatever
// system the tests run.
int SystemLanguage()
{
    return CSettings::LanguageForLocale(QLocale::system().language());
}

}

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The "no file" row of language() needs the file gone; remove() just returns false when
        // there is none.
        QFile::remove(IniPath());
        // The language outlives each test, and Language=0 in the expected default file depends on
        // it being English.
        SetLanguage(LangEnglish);
    }

    void defaultSummerAndWinterDates_data()
    {
        QTest::addColumn<QDate>("summer");
        QTest::addColumn<QDate>("winter");
        // Each pair is the last Sunday of March and the last Sunday of October of its year, one
        // pair a year without a gap.
        const char* const pairs[][2] = {
            { "2010-03-28", "2010-10-31" },
            { "2011-03-27", "2011-10-30" },
            { "2012-03-25", "2012-10-28" },
            { "2013-03-31", "2013-10-27" },
            { "2014-03-30", "2014-10-26" },
            { "2015-03-29", "2015-10-25" },
            { "2016-03-27", "2016-10-30" },
            { "2017-03-26", "2017-10-29" },
            { "2018-03-25", "2018-10-28" },
            { "2019-03-31", "2019-10-27" },
            { "2020-03-29", "2020-10-25" },
            { "2021-03-28", "2021-10-31" },
            { "2022-03-27", "2022-10-30" },
            { "2023-03-26", "2023-10-29" },
            { "2024-03-31", "2024-10-27" },
            { "2025-03-30", "2025-10-26" },
        };
        for (const auto& pair : pairs) {
            // The summer date also names the row, which works because no two rows share it.
            QTest::newRow(pair[0]) << QDate::fromString(pair[0], Qt::ISODate)
                                   << QDate::fromString(pair[1], Qt::ISODate);
        }
    }

    void defaultSummerAndWinterDates()
    {
        QFETCH(QDate, summer);
        QFETCH(QDate, winter);
        const CSettings settings;
        // The slot is worked out from the year, so the arrays must stay in year order with one
        // entry for each year.
        const int slot = summer.year() - CSettings::FirstSummerYear;
        QCOMPARE(settings.summerDates[slot], summer);
        QCOMPARE(settings.winterDates[slot], winter);
    }

    // The whole file of a fresh object, byte for byte: keys, order, separators and defaults.
    void defaultsAreWrittenInTheFileFormat()
    {
        CSettings settings;
        settings.filePath = IniPath();
        QVERIFY(settings.Save());
        // Ten entries joined by nine bars; 16777215 is 0xFFFFFF, white.
        const QString whites = QStringList(10, "16777215").join('|');
        const QString corners = QStringList(10, "32767;32767").join('|');
        const QString dates = "28.03.2010;31.10.2010|27.03.2011;30.10.2011|25.03.2012;28.10.2012|"
                              "31.03.2013;27.10.2013|30.03.2014;26.10.2014|29.03.2015;25.10.2015|"
                              "27.03.2016;30.10.2016|26.03.2017;29.10.2017|25.03.2018;28.10.2018|"
                              "31.03.2019;27.10.2019|29.03.2020;25.10.2020|28.03.2021;31.10.2021|"
                              "27.03.2022;30.10.2022|26.03.2023;29.10.2023|31.03.2024;27.10.2024|"
                              "30.03.2025;26.10.2025";
        // Language=0 comes from init() and not from the object. The empty last parts of LastShow
        // and LiveBoard are the path and the password, and LevelsPlace stays empty while no place
        // is known.
        QCOMPARE(ReadIni(),
            "ThemeColor=16773360\nLanguage=0\nWChanAuto=0\nStayOnTop=0\nSaTriggers=0\n"
            "LastShow=1|\nLiveBoard=1|0|0|\nLiveOptions=1|1|1|1\nLiveStart=0|-1\n"
            "ClrPresets="
                + whites + "\nPosPresets=" + corners
                + "\n2DView=0|2\n"
                  "SummerDates="
                + dates + "\nLevelsPlace=\n");
    }

    void everyFieldSurvivesSaveAndLoad()
    {
        CSettings saved;
        saved.filePath = IniPath();
        // A fresh object writes 0 for these three, so a flag that Save or Load passed over would
        // show as a difference.
        saved.autoWhiteChannel = saved.stayOnTop = saved.saTriggers = true;
        saved.openLastShow = saved.liveAlwaysOnTop = false;
        saved.liveLaunchAtStart = saved.liveLock = saved.drawColors2D = true;
        saved.liveColor = saved.liveDimmer = false;
        saved.liveBar = true;
        saved.liveSpeed = false;
        saved.liveStartItem = 17;
        saved.refreshDivisor2D = 3;
        saved.themeColor = QColor(12, 34, 56);
        saved.liveStartMode = 2;
        // Holds letters outside ASCII and a '|', the separator of its own line: the path is the
        // last part and has to be taken whole.
        saved.lastShow = "/home/éva/Shows/été|2026.vx1";
        // Besides the separator this holds %1, which a later QString::arg() call would take for a
        // place to fill in.
        saved.livePassword = "mot|de passe € %1";
        // Each channel follows its own formula, so swapped channels show; the tenth preset is 180,
        // 246, 63, still within 0 to 255.
        for (int i = 0; i < CSettings::ColorPresetCount; ++i)
            saved.colorPresets[i] = QColor(i * 20, 255 - i, i * 7);
        // x and y differ and y starts at 65535, the highest value the file keeps.
        for (int i = 0; i < CSettings::PositionPresetCount; ++i)
            saved.positionPresets[i] = QPoint(i * 1000 + 3000, 65535 - i);
        // The years start at 2030 rather than at the slots' own, so dates must be kept by
        // position. Days run up from 1 and down from 28, which stays valid for 16 slots.
        for (int i = 0; i < CSettings::SummerYearCount; ++i) {
            saved.summerDates[i] = QDate(2030 + i, 4, 1 + i);
            saved.winterDates[i] = QDate(2030 + i, 11, 28 - i);
        }
        saved.levelsPlace = QRect(-1200, 40, 592, 344); // on a screen left of the first
        SetLanguage(LangKorean);
        QVERIFY(saved.Save());

        // Set back to English so that Korean afterwards can only have come from the file.
        SetLanguage(LangEnglish);
        CSettings loaded;
        loaded.filePath = IniPath();
        loaded.Load();
        QCOMPARE(Fields(loaded), Fields(saved));
        QCOMPARE(CurrentLanguage(), int(LangKorean));
    }

    // A path or password that cannot stand on one line is not written: cut at its line break it
    // would read back as another file, or a stray line.
    void textWithALineBreakIsNotWritten()
    {
        CSettings saved;
        saved.filePath = IniPath();
        saved.openLastShow = true;
        // Written as it stands, this path would put a line StayOnTop=1 of its own into the file.
        saved.lastShow = "/shows/a\nStayOnTop=1\n.vx1";
        // A carriage return alone is enough for the password to be left out; the flags on the same
        // line are still written.
        saved.livePassword = "secret\r";
        QCOMPARE(SavedLine(saved, "LastShow"), QString("LastShow=1|"));
        QCOMPARE(SavedLine(saved, "LiveBoard"), QString("LiveBoard=1|0|0|"));
        QCOMPARE(SavedLine(saved, "StayOnTop"), QString("StayOnTop=0"));
    }

    // Each row loads a file and checks what the next save writes for one key.
    void readingALine_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // empty: the default stays

        QTest::newRow("last show, two parts") << "LastShow=0|/shows/a.vx1"
                                              << "LastShow"
                                              << "LastShow=0|/shows/a.vx1";
        QTest::newRow("last show, one part") << "LastShow=0"
                                             << "LastShow"
                                             << "";
        QTest::newRow("last show path holding | and =") << "LastShow=1|/shows/a|b=c.vx1"
                                                        << "LastShow"
                                                        << "LastShow=1|/shows/a|b=c.vx1";
        // A carriage return before the line end would be read as part of it on the next start.
        QTest::newRow("last show path ending in a carriage return")
            << "LastShow=1|/shows/a.vx1\r\r\nStayOnTop=1"
            << "LastShow"
            << "LastShow=1|";
        QTest::newRow("password holding a carriage return") << "LiveBoard=0|1|1|se\rcret"
                                                            << "LiveBoard"
                                                            << "LiveBoard=0|1|1|";
        QTest::newRow("live board, four parts") << "LiveBoard=0|1|1|secret"
                                                << "LiveBoard"
                                                << "LiveBoard=0|1|1|secret";
        QTest::newRow("live board password holding |") << "LiveBoard=0|1|1|se|cr|et"
                                                       << "LiveBoard"
                                                       << "LiveBoard=0|1|1|se|cr|et";
        QTest::newRow("live board, three parts") << "LiveBoard=0|1|1"
                                                 << "LiveBoard"
                                                 << "";
        // Only the text 1 sets a flag: 2 and x both come back as 0.
        QTest::newRow("live options, flags only when exactly 1") << "LiveOptions=0|2|1|x"
                                                                 << "LiveOptions"
                                                                 << "LiveOptions=0|0|1|0";
        QTest::newRow("live options, three parts") << "LiveOptions=0|0|0"
                                                   << "LiveOptions"
                                                   << "";
        QTest::newRow("live options, five parts") << "LiveOptions=0|0|0|0|0"
                                                  << "LiveOptions"
                                                  << "";
        QTest::newRow("live start") << "LiveStart=2|7"
                                    << "LiveStart"
                                    << "LiveStart=2|7";
        QTest::newRow("live start, one part") << "LiveStart=2"
                                              << "LiveStart"
                                              << "";
        // Text that is no number reads as 0. The default is 0|-1, so 0|0 shows that the line was
        // taken and not skipped.
        QTest::newRow("live start, no numbers") << "LiveStart=a|b"
                                                << "LiveStart"
                                                << "LiveStart=0|0";
        // The divisor is held to 1 to 4, here 9 to 4; the rows below reach the lower end with 0,
        // -3 and x, which reads as 0.
        QTest::newRow("2D divisor above 4") << "2DView=1|9"
                                            << "2DView"
                                            << "2DView=1|4";
        QTest::newRow("2D divisor 0") << "2DView=1|0"
                                      << "2DView"
                                      << "2DView=1|1";
        QTest::newRow("2D divisor negative") << "2DView=0|-3"
                                             << "2DView"
                                             << "2DView=0|1";
        QTest::newRow("2D divisor not a number") << "2DView=1|x"
                                                 << "2DView"
                                                 << "2DView=1|1";
        // A part too many drops the whole line, so the flag stays at its default as well as the
        // divisor.
        QTest::newRow("2D view, three parts") << "2DView=1|3|1"
                                              << "2DView"
                                              << "";
        QTest::newRow("theme colour") << "ThemeColor=16711935"
                                      << "ThemeColor"
                                      << "ThemeColor=16711935";
        // 33554687 is 0x020000FF; only the low 24 bits are kept, which leaves 0x0000FF, or 255.
        QTest::newRow("theme colour, bits above blue dropped") << "ThemeColor=33554687"
                                                               << "ThemeColor"
                                                               << "ThemeColor=255";
        QTest::newRow("flag 2 is not set") << "StayOnTop=2"
                                           << "StayOnTop"
                                           << "StayOnTop=0";
        // None of the first four lines sets the flag: an empty key, no '=', a key in the wrong
        // case, and a space in place of the '='.
        QTest::newRow("skipped lines")
            << "=StayOnTop=1\nStayOnTop\nstayontop=1\nStayOnTop 1\nWChanAuto=1"
            << "StayOnTop"
            << "";
        QTest::newRow("lines after skipped lines still read")
            << "=x\nnothing\nUnknown=1\nWChanAuto=1"
            << "WChanAuto"
            << "WChanAuto=1";
        // With the carriage return left on, the value would not be exactly 1 and the flag would
        // read as 0.
        QTest::newRow("windows line ends") << "SaTriggers=1\r\nStayOnTop=1\r\n"
                                           << "SaTriggers"
                                           << "SaTriggers=1";

        const QString white = "16777215";
        // A short list fills the first slots and leaves the other seven at their default, white.
        QTest::newRow("three colour presets")
            << "ClrPresets=255|65280|16711680"
            << "ClrPresets"
            << "ClrPresets=255|65280|16711680|" + QStringList(7, white).join('|');
        // Entries past the tenth are dropped.
        QTest::newRow("twelve colour presets")
            << "ClrPresets=" + QStringList(12, "1").join('|') << "ClrPresets"
            << "ClrPresets=" + QStringList(10, "1").join('|');
        const QString corner = "32767;32767";
        // A skipped entry still uses up its slot: ;5 leaves slot 0 at its default, 10;20 goes to
        // slot 1, and 7; to slot 2 with its empty y read as 0.
        QTest::newRow("position without x skipped")
            << "PosPresets=;5|10;20|7;"
            << "PosPresets"
            << "PosPresets=" + corner + "|10;20|7;0|" + QStringList(7, corner).join('|');
        // Each coordinate is held to 0 to 65535 on its own: 70000 and 65536 become 65535, and -5
        // becomes 0.
        QTest::newRow("positions held to 16 bits")
            << "PosPresets=70000;-5|65535;65536"
            << "PosPresets"
            << "PosPresets=65535;0|65535;65535|" + QStringList(8, corner).join('|');
        // The y is all the text after the first ';', here 2;3, which is no number and reads as 0.
        QTest::newRow("position y after the first ;")
            << "PosPresets=1;2;3"
            << "PosPresets"
            << "PosPresets=1;0|" + QStringList(9, corner).join('|');

        // The default line from its second pair on; the cut at the first '|' takes the key and the
        // first pair away.
        const QString otherDates = DefaultLine("SummerDates").section('|', 1);
        QTest::newRow("first date pair") << "SummerDates=01.04.2030;02.11.2030"
                                         << "SummerDates"
                                         << "SummerDates=01.04.2030;02.11.2030|" + otherDates;
        QTest::newRow("date pair without summer skipped") << "SummerDates=;02.11.2030"
                                                          << "SummerDates"
                                                          << "";
        // A pair with a date that does not read keeps its defaults, both of them: nothing
        // empty is kept, shown or written back.
        QTest::newRow("unreadable winter date") << "SummerDates=01.04.2030;31.02.2030"
                                                << "SummerDates"
                                                << "";
        // Days and months need two digits, so 1.4.2030 does not read and slot 0 keeps its default
        // pair. The good pair still lands in slot 1, its place in the line, not moved up.
        QTest::newRow("unreadable summer date then a good pair")
            << "SummerDates=1.4.2030;02.11.2030|01.04.2031;02.11.2031"
            << "SummerDates"
            << "SummerDates=" + DefaultLine("SummerDates").section('|', 0, 0).section('=', 1)
                + "|01.04.2031;02.11.2031|" + DefaultLine("SummerDates").section('|', 2);
        QTest::newRow("only separators") << "SummerDates=;|;|x;|;y"
                                         << "SummerDates"
                                         << "";

        QTest::newRow("monitor place") << "LevelsPlace=1366|0|592|344"
                                       << "LevelsPlace"
                                       << "LevelsPlace=1366|0|592|344";
        // A width of 0 drops the whole place, even though the other three numbers are usable.
        QTest::newRow("monitor place without a size skipped") << "LevelsPlace=10|10|0|344"
                                                              << "LevelsPlace"
                                                              << "";
        QTest::newRow("monitor place out of any screen's reach skipped")
            << "LevelsPlace=99999999|0|592|344"
            << "LevelsPlace"
            << "";
        QTest::newRow("monitor place with three parts skipped") << "LevelsPlace=10|10|592"
                                                                << "LevelsPlace"
                                                                << "";
    }

    void readingALine()
    {
        QFETCH(QString, file);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        WriteIni(file);
        CSettings settings;
        settings.filePath = IniPath();
        settings.Load();
        // SavedLine() writes over the loaded file, which is why it comes after Load(). An empty
        // expectation stands for the line a fresh object writes.
        QCOMPARE(SavedLine(settings, key), expected.isEmpty() ? DefaultLine(key) : expected);
    }

    void language_data()
    {
        QTest::addColumn<QString>("file"); // null: no file at all
        QTest::addColumn<int>("expected"); // -1: the system locale's language

        QTest::newRow("no file") << QString() << -1;
        QTest::newRow("no language line") << "StayOnTop=1" << -1;
        QTest::newRow("German") << "Language=3" << int(LangGerman);
        QTest::newRow("Japanese, the last") << "Language=8" << int(LangJapanese);
        QTest::newRow("out of range") << "Language=12" << -1;
        QTest::newRow("one past the last") << "Language=9" << -1;
        QTest::newRow("negative") << "Language=-1" << -1;
        // abc reads as 0, which is English, whereas a number outside the list falls back to the
        // system's language.
        QTest::newRow("no number reads as English") << "Language=abc" << int(LangEnglish);
        // A language out of range does not end the reading; a later line can still set a good one.
        QTest::newRow("bad line then German") << "Language=12\nLanguage=3" << int(LangGerman);
    }

    void language()
    {
        QFETCH(QString, file);
        QFETCH(int, expected);
        // Tests for null and not for empty, so a row could also ask for a file that exists but
        // holds nothing.
        if (!file.isNull())
            WriteIni(file);
        if (expected < 0)
            expected = SystemLanguage();
        // Starts from a language other than the expected one, so Load() has to change it for the
        // row to pass.
        SetLanguage(expected == LangKorean ? LangFrench : LangKorean);
        CSettings settings;
        settings.filePath = IniPath();
        settings.Load();
        QCOMPARE(CurrentLanguage(), expected);
    }

    void localeLanguage_data()
    {
        QTest::addColumn<int>("locale");
        QTest::addColumn<int>("expected");
        QTest::newRow("Chinese") << int(QLocale::Chinese) << int(LangSimpChinese);
        QTest::newRow("French") << int(QLocale::French) << int(LangFrench);
        QTest::newRow("German") << int(QLocale::German) << int(LangGerman);
        QTest::newRow("Japanese") << int(QLocale::Japanese) << int(LangJapanese);
        QTest::newRow("Korean") << int(QLocale::Korean) << int(LangKorean);
        QTest::newRow("Spanish") << int(QLocale::Spanish) << int(LangSpanish);
        // Only the language is handed over, not the country, and Portuguese alone gives English.
        QTest::newRow("Portuguese") << int(QLocale::Portuguese) << int(LangEnglish);
        QTest::newRow("Dutch") << int(QLocale::Dutch) << int(LangEnglish);
        QTest::newRow("C") << int(QLocale::C) << int(LangEnglish);
    }

    void localeLanguage()
    {
        QFETCH(int, locale);
        QFETCH(int, expected);
        QCOMPARE(CSettings::LanguageForLocale(QLocale::Language(locale)), expected);
    }

    void failedSave_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("folder");
        QTest::newRow("folder missing") << false << "missing/deeper";
        QTest::newRow("disk full") << true << ".";
    }

    // A save that cannot finish says so and leaves what was on disk.
    void failedSave()
    {
        QFETCH(bool, diskFull);
        QFETCH(QString, folder);
        const QString path = QDir::current().filePath(folder + "/Brivane.ini");
        // Where the folder is missing there is nothing before, and ReadIni() gives the same empty
        // text afterwards.
        const QString before = diskFull ? QString("StayOnTop=1\n") : QString();
        if (diskFull)
            WriteIni(before);

        CSettings settings;
        settings.filePath = path;
        rlimit old {};
        if (diskFull) {
            // Writes past a small size limit fail as on a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
            rlimit small = old;
            // 64 bytes hold the 12 already there but not a full settings file. Only the soft limit
            // is lowered, so the old one can be set again. With SIGXFSZ ignored, a write past the
            // limit returns an error instead of ending the process.
            small.rlim_cur = 64;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        // The result is kept and the limit put back before anything is checked: a failing QVERIFY
        // returns at once, and the small limit would then hold for the rest of the process.
        const bool saved = settings.Save();
        if (diskFull)
            setrlimit(RLIMIT_FSIZE, &old);

        QVERIFY(!saved);
        QCOMPARE(ReadIni(path), before);
        // The pattern also finds names that go on after Brivane.ini, so a partly written file left
        // beside it under such a name fails the test.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({ "Brivane.ini*" }, QDir::Files),
            diskFull ? QStringList { "Brivane.ini" } : QStringList());
    }
};

BV_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
