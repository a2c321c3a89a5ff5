#pragma once
// Where the PDF manuals live: "Manuals/<language folder>/<title>[ suffix].pdf" under the data
// folder, the title being the manual's UI text. The Chinese, Korean and Japanese manuals keep
// the English title with a language suffix.

#include <QStringList>

constexpr int ManualCount = 10;

// The paths to try for manual `index` (0..9) in `language`, in order: the language's own
// manual, then the English one for any other language.
QStringList ManualCandidates(int language, int index, const QString& dataFolder);
