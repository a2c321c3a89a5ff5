#pragma once
// Keyboard mnemonics for a row of menu titles in any language, so that Alt and a letter opens
// a menu whatever the translation: each title gets a letter of its own where it has one, and
// titles written without Latin letters get one in brackets, taken from a hint (the English
// name), as such translations usually show it.

#include <QStringList>

// The titles with one "&" each, in the same order; hints give the letters tried for a title
// without a usable letter of its own. A title that already has a mnemonic keeps it.
QStringList WithMnemonics(const QStringList& titles, const QStringList& hints);
