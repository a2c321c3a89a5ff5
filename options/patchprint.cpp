#include "options/patchprint.h"

#include "base/dialogservice.h"
#include "base/diskfile.h"
#include "base/uitext.h"
#include "options/optionshost.h"
#include "options/optionstexts.h"
#include "options/printsystem.h"

#include <QBuffer>
#include <QDir>
#include <QPageRanges>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QWidget>

namespace {
constexpr double UnitsPerInch = 600.0;
constexpr int NameIndent = 40;
constexpr double PointSize = 12.0;

void CentredText(QPainter* painter, int left, int right, const QRect& rect, const QString& text)
{
    painter->drawText(
        QRect(QPoint(left, rect.top()), QPoint(right, rect.bottom())), Qt::AlignCenter, text);
}

// The four inner column lines and the outline of a header or row.
void DrawRowFrame(QPainter* painter, const QRect& rect, const QList<int>& edges)
{
    for (int k = 1; k <= 4; ++k)
        painter->drawLine(edges[k], rect.top(), edges[k], rect.bottom());
    painter->drawRect(rect);
}

void Warn(QWidget* parent, const QString& text)
{
    Dialogs().Message(parent, CDialogService::Warning, QStringLiteral("Brivane"), text);
}

// A printer that writes a PDF file of its own when painted on, which Qt's engine cuts short
// without a word when the disk refuses it.
bool PrintsToPdfFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// Whether page (from 1) is printed: every page when no range was asked for.
bool Asked(const QPageRanges& asked, int page)
{
    return asked.isEmpty() || asked.contains(page);
}

bool AnyAsked(const QPageRanges& asked, int count)
{
    for (int page = 1; page <= count; ++page) {
        if (Asked(asked, page))
            return true;
    }
    return false;
}

// The job options that Qt's print dialog gives a printer queue, under the engine key that Qt's
// CUPS support keeps them at.
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The print dialog's "Pages" field also asks the print system to pick those pages out of the
// job. The job holds only the pages asked for, so the system must not pick again: it would
// look for page 2 in a job of one page.
void KeepPagePickingOut(QPrinter* printer)
{
    QPrintEngine* engine = printer->printEngine();
    const QStringList options = engine->property(CupsOptionsKey).toStringList();
    QStringList kept;
    for (int k = 0; k + 1 < options.size(); k += 2) {
        if (options[k] != QLatin1String("page-ranges"))
            kept << options[k] << options[k + 1];
    }
    if (kept.size() != options.size())
        engine->setProperty(CupsOptionsKey, kept);
}

// A failure as the user reads it: what failed, then the file and the reason where known, and
// that the earlier file is as it was: a file is replaced only once written whole.
QString FailureText(int what, const QString& file, const QString& reason)
{
    QStringList lines { UiText(what) };
    if (!file.isEmpty())
        lines << file << DiskFile::NotSavedText(reason);
    else if (!reason.isEmpty())
        lines << reason;
    return lines.join(QLatin1Char('\n'));
}

// A job the print system did not take: the printer, then the system's reason.
QString RefusedText(const QString& queue, const QString& reason)
{
    return QStringList { UiText(OptionsText::PrintFailed),
        UiText(OptionsText::PrinterRefusedJob).arg(queue), reason }
        .join(QLatin1Char('\n'));
}

// A print that would hold no page: the pages asked for and those the patch has.
QString NoPageText(const QPageRanges& asked, int count)
{
    return UiText(OptionsText::PrintFailed) + QLatin1Char('\n')
        + UiText(OptionsText::PagesNotInPatch).arg(asked.toString(), QString::number(count));
}

// The printable area of a page layout in layout units, and the scale from them to the device.
struct CPrintArea
{
    double scale;
    int right;
    int height;
};

CPrintArea PrintArea(const QPageLayout& layout, int resolution)
{
    const double scale = resolution / UnitsPerInch;
    const QRect area = layout.paintRectPixels(resolution);
    return { scale, int(area.width() / scale) - 1, int(area.height() / scale) };
}
}

bool PaintsPreview(const QPrinter& printer)
{
    return printer.paintEngine()->type() == QPaintEngine::Picture;
}

void DrawPatchHeader(QPainter* painter, const QRect& rect)
{
    const QList<int> edges = PatchColumnEdges(rect);
    const QStringList titles = { QStringLiteral("#"), QStringLiteral("Name"),
        QStringLiteral("Address"), QStringLiteral("Nb chan."), QStringLiteral("Universe") };
    for (int k = 0; k < titles.size(); ++k)
        CentredText(painter, edges[k], edges[k + 1], rect, titles[k]);
    DrawRowFrame(painter, rect, edges);
}

void DrawPatchRow(QPainter* painter, const QRect& rect, const CPatchLine& line)
{
    const QList<int> edges = PatchColumnEdges(rect);
    CentredText(painter, edges[0], edges[1], rect, QString::number(line.identifier));
    painter->drawText(
        QRect(QPoint(edges[1] + NameIndent, rect.top()), QPoint(edges[2], rect.bottom())),
        Qt::AlignLeft | Qt::AlignVCenter, line.name);
    CentredText(painter, edges[2], edges[3], rect, QString::number(line.address + 1));
    CentredText(painter, edges[3], edges[4], rect, QString::number(line.channels));
    CentredText(painter, edges[4], edges[5], rect, QString::number(line.universe + 1));
    DrawRowFrame(painter, rect, edges);
}

CPatchPrint::CPatchPrint(COptionsHost& host)
    : m_host(host)
{
}

bool CPatchPrint::PrintPatch(QPrinter* printer, QWidget* parent)
{
    if (!printer) {
        Warn(parent, UiText(OptionsText::PrintFailed));
        return false;
    }
    if (PaintsPreview(*printer)) {
        if (DrawPages(printer, printer->resolution(), QPageRanges()))
            return true;
        Warn(parent, UiText(OptionsText::PrintFailed));
        return false;
    }
    const QPageRanges asked = printer->pageRanges();
    const int count = PageCount(printer->pageLayout(), printer->resolution());
    if (!AnyAsked(asked, count)) {
        Warn(parent, NoPageText(asked, count));
        return false;
    }
    // The queue, the printer's panel and a PDF file show the job under the patch's title.
    printer->setDocName(PatchTitle(m_host.ProjectFile()));
    const QString queue = PrintSystem().Queue(*printer);
    if (queue.isEmpty() && PrintsToPdfFile(*printer)) {
        QString reason;
        if (PrintPdfFile(*printer, asked, &reason))
            return true;
        Warn(parent, FailureText(OptionsText::PrintFailed, printer->outputFileName(), reason));
        return false;
    }
    if (!queue.isEmpty())
        KeepPagePickingOut(printer);
    if (!DrawPages(printer, printer->resolution(), asked)) {
        Warn(parent, UiText(OptionsText::PrintFailed));
        return false;
    }
    // The job was handed to the queue as the painting ended.
    const QString refusal = queue.isEmpty() ? QString() : PrintSystem().Refusal();
    if (!refusal.isEmpty()) {
        Warn(parent, RefusedText(queue, refusal));
        return false;
    }
    return true;
}

int CPatchPrint::PageCount(const QPageLayout& layout, int resolution) const
{
    const CPrintArea area = PrintArea(layout, resolution);
    const int rows = int(PatchLines(m_host.PatchedFixtures()).size());
    return int(PatchPages(area.right, area.height, rows).size());
}

bool CPatchPrint::PrintPdfFile(
    const QPrinter& printer, const QPageRanges& asked, QString* reason) const
{
    // The pages are made in memory and the file replaced only once they are whole: a disk
    // that fills up leaves the earlier print as it was.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPdfVersion(printer.pdfVersion());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    if (!DrawPages(&writer, printer.resolution(), asked))
        return false;
    return DiskFile::WriteWhole(printer.outputFileName(), pdf.data(), reason);
}

bool CPatchPrint::DrawPages(
    QPagedPaintDevice* device, int resolution, const QPageRanges& asked) const
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const CPrintArea area = PrintArea(device->pageLayout(), resolution);
    painter.scale(area.scale, area.scale);
    painter.setPen(Qt::black);
    // 12 points on paper: the font is sized for the device, then scaled with the layout.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(PointSize / area.scale);
    painter.setFont(font);

    const QString project = m_host.ProjectFile();
    const QList<CPatchLine> lines = PatchLines(m_host.PatchedFixtures());
    const QList<CPatchPage> pages = PatchPages(area.right, area.height, int(lines.size()));
    int line = 0;
    bool drawn = false; // a page is drawn on: the next one needs a new page
    for (int p = 0; p < pages.size(); ++p) {
        const CPatchPage& page = pages[p];
        if (!Asked(asked, p + 1)) {
            line += int(page.rows.size());
            continue;
        }
        if (drawn && !device->newPage()) {
            painter.end();
            return false;
        }
        drawn = true;
        if (!page.title.isNull())
            painter.drawText(page.title, Qt::AlignHCenter | Qt::AlignTop, PatchTitle(project));
        DrawPatchHeader(&painter, page.header);
        for (const QRect& row : page.rows)
            DrawPatchRow(&painter, row, lines[line++]);
    }
    return painter.end();
}

bool CPatchPrint::SavePatch(QWidget* parent)
{
    const QString project = m_host.ProjectFile();
    QDir().mkpath(QStringLiteral("Projects"));
    const QString name = Dialogs().SaveFileName(parent, QStringLiteral("Save Patch"),
        PatchExportName(project), QStringLiteral("Text files (*.txt)"));
    if (name.isEmpty())
        return false;
    const QByteArray bytes = PatchFileBytes(project, PatchLines(m_host.PatchedFixtures()));
    QString reason;
    if (!DiskFile::WriteWhole(name, bytes, &reason)) {
        Warn(parent, FailureText(OptionsText::PatchNotSaved, name, reason));
        return false;
    }
    return true;
}
