#include "base/uitext.h"

#include "base/qttranslations.h"

#include <QFile>
#include <QMutex>
#include <QStringList>
#include <QTextStream>
#include <array>

namespace {

const std::array<const char*, LanguageCount> kTableFiles = {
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

// Guards everything below: a text asked for on another thread may load a table.
QMutex g_mutex;
QString g_prefix = ":/BVProject/Resources/";
int g_language = LangEnglish;
std::array<QStringList, LanguageCount> g_tables;
QStringList g_languageNames;

// Appends every line of a table to the list; a table that does not open leaves it as it was.
void LoadTable(const QString& path, QStringList& list)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextStream stream(&file); // the byte-order mark selects UTF-16
    while (!stream.atEnd())
        list << stream.readLine();
}

void LoadIfEmpty(int language)
{
    if (g_tables[language].isEmpty())
        LoadTable(g_prefix + kTableFiles[language], g_tables[language]);
}

bool IsTranslation(int language)
{
    return language > LangEnglish && language < LanguageCount;
}

}

void SetResourcePrefix(const QString& prefix)
{
    const QMutexLocker lock(&g_mutex);
    g_prefix = prefix;
}

void SetLanguage(int language)
{
    const QMutexLocker lock(&g_mutex);
    g_language = language;
    if (IsTranslation(language))
        LoadIfEmpty(language);
    LoadIfEmpty(LangEnglish);
}

void ChooseLanguage(int language)
{
    SetLanguage(language);
    LoadQtTranslations(language);
}

void UnloadUiTexts()
{
    const QMutexLocker lock(&g_mutex);
    for (QStringList& table : g_tables)
        table.clear();
    g_languageNames.clear();
}

int CurrentLanguage()
{
    const QMutexLocker lock(&g_mutex);
    return g_language;
}

QString UiText(int number)
{
    if (number < 0)
        return QString();
    const QMutexLocker lock(&g_mutex);
    // A text asked for before any language was made current (a failure met early, a test of
    // the layers below the windows) is the English one.
    LoadIfEmpty(LangEnglish);
    const QStringList& table = g_tables[IsTranslation(g_language) ? g_language : LangEnglish];
    QString result = table.value(number);
    if (result.isEmpty() && g_language != LangEnglish)
        result = g_tables[LangEnglish].value(number);
    return result;
}

QString LanguageName(int language)
{
    const QMutexLocker lock(&g_mutex);
    if (g_languageNames.isEmpty())
        LoadTable(g_prefix + "languages.trad", g_languageNames);
    return g_languageNames.value(language);
}
