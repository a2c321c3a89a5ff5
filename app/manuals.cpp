/*
 * Builds the file paths to try for one manual. The language selects a folder, a title and perhaps
 * a suffix, and any language but English gets the English manual as a second path. No file is
 * looked up here, so a returned path may not exist.
 */
#include "app/manuals.h"

#include "base/uitext.h"

namespace {

constexpr int FirstManualText = 173;

QString LanguageFolder(int language)
{
    switch (language) {
    case LangFrench:
        return "Fr/";
    case LangSpanish:
        return "Es/";
    case LangGerman:
        return "De/";
    case LangBrazilian:
        return "Br/";
    case LangSimpChinese:
    case LangTradChinese:
        return "Cn/";
    case LangKorean:
        return "Kr/";
    case LangJapanese:
        return "Jp/";
    default:
        return "En/";
    }
}

QString TitleSuffix(int language)
{
    switch (language) {
    case LangSimpChinese:
    case LangTradChinese:
        return " cn";
    case LangKorean:
        return " kr";
    case LangJapanese:
        return " jp";
    default:
        return QString();
    }
}

// The title of a manual in another language than the current one.
QString TitleIn(int language, int index)
{
    // UiText has no language argument, so the current language is switched for this one lookup and
    // must be put back before returning.
    const int current = CurrentLanguage();
    SetLanguage(language);
    const QString title = UiText(FirstManualText + index);
    SetLanguage(current);
    return title;
}

}

QStringList ManualCandidates(int language, int index, const QString& dataFolder)
{
    const QString base = dataFolder + "/Manuals/";
    // A suffix also means an English title: Korean gives the folder "Kr/" and a name ending in "
    // kr.pdf", French its own title and plain ".pdf".
    const bool englishTitle = !TitleSuffix(language).isEmpty();
    const QString title = englishTitle ? TitleIn(LangEnglish, index) : TitleIn(language, index);
    QStringList paths { base + LanguageFolder(language) + title + TitleSuffix(language) + ".pdf" };
    if (language != LangEnglish)
        paths << base + "En/" + TitleIn(LangEnglish, index) + ".pdf";
    return paths;
}
