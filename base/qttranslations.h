#pragma once
// Qt's own translations: the texts that Qt's dialogs show themselves (the file dialogs, the
// question before a file is replaced, the print dialog and the print preview), read from the
// folder the system keeps Qt's translations in, so that those dialogs speak the UI language.

#include <QString>

// The locale part of the names of Qt's translation files for a UI language ("de", "pt_BR",
// "zh_TW"); empty for English, whose texts Qt holds itself, and for an unknown language.
QString QtLocaleName(int language);

// Puts Qt's translations for a UI language in place of those of the language before; English
// puts none. False when the language has translations but their files cannot be read (Qt's
// dialogs then read in English), or when there is no application object to take them. The
// windows are not told of the change: the caller sends them the language change event.
bool LoadQtTranslations(int language);
