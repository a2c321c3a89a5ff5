#include "base/settings.h"

#include "base/bvpaths.h"
#include "base/diskfile.h"
#include "base/uitext.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

QDate LastSunday(int year, int month)
{
    QDate day(year, month, QDate(year, month, 1).daysInMonth());
    return day.addDays(-(day.dayOfWeek() % 7));
}

namespace {
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
constexpr int kMinDivisor = 1;
constexpr int kMaxDivisor = 4;

QString FlagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// Only an exact 1 sets a flag.
bool ReadFlag(const QString& text)
{
    return text.toInt() == 1;
}

// A colour as red + green * 256 + blue * 65536.
QString ColorText(const QColor& color)
{
    return QString::number(color.red() + color.green() * 256 + color.blue() * 65536);
}

QColor ReadColor(const QString& text)
{
    const int value = text.toInt();
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

// The parts of a value that must have exactly `count` of them; empty otherwise.
QStringList ExactParts(const QString& value, int count)
{
    const QStringList parts = value.split('|');
    return parts.size() == count ? parts : QStringList();
}

// Free text as it may stand in the file: empty when it holds a line break. The file is read a
// line at a time, so such a text would come back cut, or with its last carriage return taken
// for part of the line end; a show path cut short would open another show.
QString OneLineText(const QString& text)
{
    return text.contains('\n') || text.contains('\r') ? QString() : text;
}

// The parts of a value whose last part is free text: it keeps any further "|", so that a path
// or a password holding one reads back whole. Empty when there are fewer than `count` parts.
QStringList PartsWithText(const QString& value, int count)
{
    const QStringList parts = value.split('|');
    if (parts.size() < count)
        return QStringList();
    QStringList result = parts.mid(0, count - 1);
    result << OneLineText(parts.mid(count - 1).join('|'));
    return result;
}

// "a;b" cut at its first ";"; false unless something stands before it.
bool SplitPair(const QString& part, QString* first, QString* second)
{
    const int separator = part.indexOf(';');
    if (separator < 1)
        return false;
    *first = part.left(separator);
    *second = part.mid(separator + 1);
    return true;
}

struct LoadState
{
    CSettings& settings;
    int language = -1; // none in the file
};

// One line of the file: its key, how its value is read and how it is written. The table's
// order is the order of the lines in the file.
struct Entry
{
    const char* key;
    void (*read)(LoadState& state, const QString& value);
    QString (*write)(const CSettings& settings);
};

void ReadLanguage(LoadState& state, const QString& value)
{
    const int language = value.toInt();
    if (language < 0 || language >= LanguageCount)
        return;
    state.language = language;
}

void ReadLastShow(LoadState& state, const QString& value)
{
    const QStringList parts = PartsWithText(value, 2);
    if (parts.isEmpty())
        return;
    state.settings.openLastShow = ReadFlag(parts[0]);
    state.settings.lastShow = parts[1];
}

void ReadLiveBoard(LoadState& state, const QString& value)
{
    const QStringList parts = PartsWithText(value, 4);
    if (parts.isEmpty())
        return;
    CSettings& s = state.settings;
    s.liveAlwaysOnTop = ReadFlag(parts[0]);
    s.liveLaunchAtStart = ReadFlag(parts[1]);
    s.liveLock = ReadFlag(parts[2]);
    s.livePassword = parts[3];
}

void ReadLiveOptions(LoadState& state, const QString& value)
{
    const QStringList parts = ExactParts(value, 4);
    if (parts.isEmpty())
        return;
    CSettings& s = state.settings;
    s.liveColor = ReadFlag(parts[0]);
    s.liveBar = ReadFlag(parts[1]);
    s.liveDimmer = ReadFlag(parts[2]);
    s.liveSpeed = ReadFlag(parts[3]);
}

void ReadLiveStart(LoadState& state, const QString& value)
{
    const QStringList parts = ExactParts(value, 2);
    if (parts.isEmpty())
        return;
    state.settings.liveStartMode = parts[0].toInt();
    state.settings.liveStartItem = parts[1].toInt();
}

void ReadColorPresets(LoadState& state, const QString& value)
{
    const QStringList parts = value.split('|');
    const int count = qMin(int(parts.size()), CSettings::ColorPresetCount);
    for (int i = 0; i < count; ++i)
        state.settings.colorPresets[i] = ReadColor(parts[i]);
}

void ReadPositionPresets(LoadState& state, const QString& value)
{
    const QStringList parts = value.split('|');
    const int count = qMin(int(parts.size()), CSettings::PositionPresetCount);
    for (int i = 0; i < count; ++i) {
        QString x, y;
        // A position is 16 bits; anything else in the file would put the cursor off the pad.
        if (SplitPair(parts[i], &x, &y))
            state.settings.positionPresets[i]
                = QPoint(qBound(0, x.toInt(), 65535), qBound(0, y.toInt(), 65535));
    }
}

// The 2D view repaints on every N-th tick, so N must stay at least 1.
void Read2DView(LoadState& state, const QString& value)
{
    const QStringList parts = ExactParts(value, 2);
    if (parts.isEmpty())
        return;
    state.settings.drawColors2D = ReadFlag(parts[0]);
    state.settings.refreshDivisor2D = qBound(kMinDivisor, parts[1].toInt(), kMaxDivisor);
}

void ReadSummerDates(LoadState& state, const QString& value)
{
    const QStringList parts = value.split('|');
    const int count = qMin(int(parts.size()), CSettings::SummerYearCount);
    for (int i = 0; i < count; ++i) {
        QString summer, winter;
        if (!SplitPair(parts[i], &summer, &winter))
            continue;
        // A pair is taken whole or not at all: a date that does not read keeps the year's
        // defaults, so that no empty date is shown, sent to an interface or written back.
        const QDate start = QDate::fromString(summer, kDateFormat);
        const QDate end = QDate::fromString(winter, kDateFormat);
        if (!start.isValid() || !end.isValid())
            continue;
        state.settings.summerDates[i] = start;
        state.settings.winterDates[i] = end;
    }
}

// A place on the screens: its size must be one; where it lies is the window system's to judge.
void ReadLevelsPlace(LoadState& state, const QString& value)
{
    const QStringList parts = ExactParts(value, 4);
    if (parts.isEmpty())
        return;
    const QRect place(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
    constexpr int kLargest = 1 << 15;
    if (place.width() > 0 && place.height() > 0 && place.width() < kLargest
        && place.height() < kLargest && qAbs(place.x()) < kLargest && qAbs(place.y()) < kLargest)
        state.settings.levelsPlace = place;
}

QString WriteLevelsPlace(const CSettings& s)
{
    const QRect& r = s.levelsPlace;
    return r.isEmpty()
        ? QString()
        : QString("%1|%2|%3|%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString WriteColorPresets(const CSettings& s)
{
    QStringList parts;
    for (const QColor& color : s.colorPresets)
        parts << ColorText(color);
    return parts.join('|');
}

QString WritePositionPresets(const CSettings& s)
{
    QStringList parts;
    for (const QPoint& point : s.positionPresets)
        parts << QString("%1;%2").arg(point.x()).arg(point.y());
    return parts.join('|');
}

QString WriteSummerDates(const CSettings& s)
{
    QStringList parts;
    for (int i = 0; i < CSettings::SummerYearCount; ++i)
        parts << s.summerDates[i].toString(kDateFormat) + ';'
                + s.winterDates[i].toString(kDateFormat);
    return parts.join('|');
}

const Entry kEntries[] = {
    { "ThemeColor",
        [](LoadState& state, const QString& v) { state.settings.themeColor = ReadColor(v); },
        [](const CSettings& s) { return ColorText(s.themeColor); } },
    { "Language", ReadLanguage,
        [](const CSettings&) { return QString::number(CurrentLanguage()); } },
    { "WChanAuto",
        [](LoadState& state, const QString& v) { state.settings.autoWhiteChannel = ReadFlag(v); },
        [](const CSettings& s) { return FlagText(s.autoWhiteChannel); } },
    { "StayOnTop",
        [](LoadState& state, const QString& v) { state.settings.stayOnTop = ReadFlag(v); },
        [](const CSettings& s) { return FlagText(s.stayOnTop); } },
    { "SaTriggers",
        [](LoadState& state, const QString& v) { state.settings.saTriggers = ReadFlag(v); },
        [](const CSettings& s) { return FlagText(s.saTriggers); } },
    { "LastShow", ReadLastShow,
        [](const CSettings& s) {
            return QString("%1|%2").arg(FlagText(s.openLastShow), OneLineText(s.lastShow));
        } },
    { "LiveBoard", ReadLiveBoard,
        [](const CSettings& s) {
            return QString("%1|%2|%3|%4")
                .arg(FlagText(s.liveAlwaysOnTop), FlagText(s.liveLaunchAtStart),
                    FlagText(s.liveLock), OneLineText(s.livePassword));
        } },
    { "LiveOptions", ReadLiveOptions,
        [](const CSettings& s) {
            return QString("%1|%2|%3|%4")
                .arg(FlagText(s.liveColor), FlagText(s.liveBar), FlagText(s.liveDimmer),
                    FlagText(s.liveSpeed));
        } },
    { "LiveStart", ReadLiveStart,
        [](const CSettings& s) {
            return QString("%1|%2").arg(s.liveStartMode).arg(s.liveStartItem);
        } },
    { "ClrPresets", ReadColorPresets, WriteColorPresets },
    { "PosPresets", ReadPositionPresets, WritePositionPresets },
    { "2DView", Read2DView,
        [](const CSettings& s) {
            return QString("%1|%2").arg(FlagText(s.drawColors2D)).arg(s.refreshDivisor2D);
        } },
    { "SummerDates", ReadSummerDates, WriteSummerDates },
    { "LevelsPlace", ReadLevelsPlace, WriteLevelsPlace },
};

const Entry* FindEntry(const QString& key)
{
    for (const Entry& entry : kEntries) {
        if (key == QLatin1String(entry.key))
            return &entry;
    }
    return nullptr;
}

} // namespace

CSettings::CSettings()
    : filePath(BVPaths::SettingsFile())
{
    colorPresets.fill(QColor(255, 255, 255));
    positionPresets.fill(QPoint(32767, 32767));
    for (int i = 0; i < SummerYearCount; ++i) {
        summerDates[i] = LastSunday(FirstSummerYear + i, 3);
        winterDates[i] = LastSunday(FirstSummerYear + i, 10);
    }
}

void CSettings::Load()
{
    LoadState state { *this };
    // A settings file is a few lines; anything else (a pipe, a huge file) is not waited for.
    QFile file;
    if (DiskFile::OpenRegular(file, filePath, MaxFileBytes, nullptr)) {
        QTextStream stream(&file);
        stream.setEncoding(QStringConverter::Utf8);
        QString line;
        while (stream.readLineInto(&line)) {
            const int equals = line.indexOf('=');
            if (equals < 1)
                continue;
            if (const Entry* entry = FindEntry(line.left(equals)))
                entry->read(state, line.mid(equals + 1));
        }
    }
    ChooseLanguage(
        state.language >= 0 ? state.language : LanguageForLocale(QLocale::system().language()));
}

bool CSettings::Save() const
{
    QString text;
    for (const Entry& entry : kEntries)
        text += QLatin1String(entry.key) + '=' + entry.write(*this) + '\n';
    return DiskFile::WriteWhole(filePath, text.toUtf8());
}

int CSettings::LanguageForLocale(QLocale::Language language)
{
    switch (language) {
    case QLocale::Chinese:
        return LangSimpChinese;
    case QLocale::French:
        return LangFrench;
    case QLocale::German:
        return LangGerman;
    case QLocale::Japanese:
        return LangJapanese;
    case QLocale::Korean:
        return LangKorean;
    case QLocale::Spanish:
        return LangSpanish;
    default:
        return LangEnglish;
    }
}
