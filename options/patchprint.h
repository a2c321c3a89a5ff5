#pragma once
// Printing the patch and saving it as a text file, for the main window's print, print preview
// and save-patch actions.

#include "options/patchlist.h"

class COptionsHost;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

class CPatchPrint
{
public:
    explicit CPatchPrint(COptionsHost& host);

    // Draws every page on the printer; a printer that prints to a PDF file replaces that file
    // only once the whole print is written. False, with the user told once (with the file and
    // the system's reason where known), when nothing or not all of it was printed.
    bool PrintPatch(QPrinter* printer, QWidget* parent);
    // Asks for a file, "Projects/<project>Patch.txt" offered, and writes the text file whole;
    // a file that cannot be written is reported with the system's reason, and an old file of
    // that name stays as it was. False when nothing was written.
    bool SavePatch(QWidget* parent);

private:
    // Prints into a PDF made in memory, then writes it whole to the printer's output file.
    bool PrintPdfFile(const QPrinter& printer, QString* reason) const;
    // Draws every page on the device. The layout is in 1/600 inch whatever the resolution,
    // so that the 12-point text fits its rows on every device. False when the device could
    // not be painted on.
    bool DrawPages(QPagedPaintDevice* device, int resolution) const;

    COptionsHost& m_host;
};

void DrawPatchHeader(QPainter* painter, const QRect& rect);
void DrawPatchRow(QPainter* painter, const QRect& rect, const CPatchLine& line);
