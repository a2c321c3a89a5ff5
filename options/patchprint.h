#pragma once
// Printing the patch and saving it as a text file, for the main window's print, print preview
// and save-patch actions.

#include "options/patchlist.h"

class COptionsHost;
class QPainter;
class QPrinter;
class QWidget;

class CPatchPrint
{
public:
    explicit CPatchPrint(COptionsHost& host);

    // Draws every page on the printer. The layout is in 1/600 inch whatever the printer's
    // resolution, so that the 12-point text fits its rows on every device. False, with the
    // user told, when the printer could not be painted on.
    bool PrintPatch(QPrinter* printer, QWidget* parent);
    // Asks for a file, "Projects/<project>Patch.txt" offered, and writes the text file whole;
    // a file that cannot be written is reported with the system's reason, and an old file of
    // that name stays as it was. False when nothing was written.
    bool SavePatch(QWidget* parent);

private:
    COptionsHost& m_host;
};

void DrawPatchHeader(QPainter* painter, const QRect& rect);
void DrawPatchRow(QPainter* painter, const QRect& rect, const CPatchLine& line);
