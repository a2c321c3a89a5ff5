#pragma once
// Printing the patch and saving it as a text file, for the main window's print, print preview
// and save-patch actions.

#include "options/patchlist.h"

class COptionsHost;
class QPagedPaintDevice;
class QPageLayout;
class QPageRanges;
class QPainter;
class QPrinter;
class QWidget;

class CPatchPrint
{
public:
    explicit CPatchPrint(COptionsHost& host);

    // Draws the patch on the printer: every page in the print preview, the pages asked for in
    // the print dialog otherwise, in a job named after the patch's title. A printer that prints
    // to a PDF file replaces that file only once the whole print is written; a printer queue is
    // asked whether it took the job. False, with the user told once (with the file or the
    // printer, and the system's reason where known), when nothing or not all of it was printed.
    bool PrintPatch(QPrinter* printer, QWidget* parent);
    // Asks for a file, "Projects/<project>Patch.txt" offered, and writes the text file whole;
    // a file that cannot be written is reported with the system's reason, and an old file of
    // that name stays as it was. False when nothing was written.
    bool SavePatch(QWidget* parent);
    // The number of pages the patch prints on with this page layout.
    int PageCount(const QPageLayout& layout, int resolution) const;

private:
    // Prints the pages asked for into a PDF made in memory, then writes it whole to the
    // printer's output file.
    bool PrintPdfFile(const QPrinter& printer, const QPageRanges& asked, QString* reason) const;
    // Draws the pages asked for (all of them for no range) on the device, one after another.
    // The layout is in 1/600 inch whatever the resolution, so that the 12-point text fits its
    // rows on every device. False when the device could not be painted on.
    bool DrawPages(QPagedPaintDevice* device, int resolution, const QPageRanges& asked) const;

    COptionsHost& m_host;
};

void DrawPatchHeader(QPainter* painter, const QRect& rect);
void DrawPatchRow(QPainter* painter, const QRect& rect, const CPatchLine& line);
// Whether the printer is painted on for the print preview, through an engine of the preview's
// own that draws the pages on screen, rather than for a print.
bool PaintsPreview(const QPrinter& printer);
