#pragma once
// The application settings, kept in Brivane.ini: UTF-8 text, one "key=value" line per setting.

#include <QColor>
#include <QDate>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

class CSettings
{
public:
    static constexpr int ColorPresetCount = 10;
    static constexpr int PositionPresetCount = 10;
    static constexpr int SummerYearCount = 16; // 2010 to 2025
    static constexpr int FirstSummerYear = 2010;
    // A settings file is a few hundred bytes; a larger one is not read.
    static constexpr qint64 MaxFileBytes = 1 << 20;

    // Defaults; the file is the one in use (BVPaths::SettingsFile), Brivane.ini in the
    // writable folder unless an older build's could not be moved there.
    CSettings();

    // Reads the file; a missing file keeps the defaults and malformed lines are skipped. Chooses
    // the UI language (from the file, else from the system locale), Qt's dialogs' with it.
    void Load();
    // Writes the file through a temporary file; false when it could not be written, and the
    // file on disk is then the one from before. `lastShow` is written as the caller left it.
    bool Save() const;

    // The UI language that a locale's language maps to (English when none fits).
    static int LanguageForLocale(QLocale::Language language);

    QString filePath;
    bool autoWhiteChannel = false;
    bool stayOnTop = false;
    bool saTriggers = false;
    bool openLastShow = true;
    bool liveAlwaysOnTop = true;
    bool liveLaunchAtStart = false;
    bool liveLock = false;
    bool drawColors2D = false;
    bool liveColor = true;
    bool liveBar = true;
    bool liveDimmer = true;
    bool liveSpeed = true;
    int liveStartItem = -1;
    int refreshDivisor2D = 2; // 1 to 4
    QColor themeColor = QColor(240, 240, 255);
    int liveStartMode = 0; // 0 default, 1 first scene, 2 last scene
    QString lastShow;
    QString livePassword;
    // Where the user last put the DMX levels monitor over the main window (a frame in screen
    // coordinates), empty for nowhere.
    QRect levelsPlace;
    std::array<QColor, ColorPresetCount> colorPresets;
    std::array<QPoint, PositionPresetCount> positionPresets;
    std::array<QDate, SummerYearCount> summerDates;
    std::array<QDate, SummerYearCount> winterDates;
};

// The last Sunday of a month: summer time runs from the last Sunday of March to the last Sunday
// of October.
QDate LastSunday(int year, int month);
