#pragma once
// UI strings by number, in the current language with English as the fallback. The tables are
// embedded resources, loaded on first use of a language. The texts may be asked for from any
// thread (a show read in the background words its own failures).

#include <QString>

enum BVLanguage {
    LangEnglish = 0,
    LangFrench,
    LangSpanish,
    LangGerman,
    LangBrazilian,
    LangSimpChinese,
    LangTradChinese,
    LangKorean,
    LangJapanese,
    LanguageCount
};

// The folder of the tables, ":/BVProject/Resources/" in the program.
void SetResourcePrefix(const QString& prefix);
// Makes a language current, loading its table and English on first use.
void SetLanguage(int language);
// Makes a language the user's: current as SetLanguage makes it, and Qt's own dialogs speaking it
// too (base/qttranslations.h), in place of the language chosen before. The windows built so far
// are not told: the caller sends them the language change event.
void ChooseLanguage(int language);
int CurrentLanguage();
// Forgets every loaded table and the language names, so that the next use loads them again
// from the current prefix (tests that bring their own tables).
void UnloadUiTexts();
// UI string `number` of the current language, else English, else empty.
QString UiText(int number);
// The display name of a language in its own language; empty when out of range.
QString LanguageName(int language);
