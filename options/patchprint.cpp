#include "options/patchprint.h"

#include "base/dialogservice.h"
#include "base/diskfile.h"
#include "base/uitext.h"
#include "options/optionshost.h"
#include "options/optionstexts.h"

#include <QBuffer>
#include <QDir>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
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
// without a word when the disk refuses it. The print preview paints on the same printer, but
// through an engine of its own that draws the pages on screen.
bool PrintsToPdfFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
        && printer.paintEngine()->type() != QPaintEngine::Picture;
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
    QString file;
    QString reason;
    bool printed = false;
    if (printer && PrintsToPdfFile(*printer)) {
        file = printer->outputFileName();
        printed = PrintPdfFile(*printer, &reason);
    } else if (printer) {
        printed = DrawPages(printer, printer->resolution());
    }
    if (!printed)
        Warn(parent, FailureText(OptionsText::PrintFailed, file, reason));
    return printed;
}

bool CPatchPrint::PrintPdfFile(const QPrinter& printer, QString* reason) const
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
    if (!DrawPages(&writer, printer.resolution()))
        return false;
    return DiskFile::WriteWhole(printer.outputFileName(), pdf.data(), reason);
}

bool CPatchPrint::DrawPages(QPagedPaintDevice* device, int resolution) const
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const double scale = resolution / UnitsPerInch;
    const QRect area = device->pageLayout().paintRectPixels(resolution);
    const int right = int(area.width() / scale) - 1;
    const int height = int(area.height() / scale);
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    // 12 points on paper: the font is sized for the device, then scaled with the layout.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(PointSize / scale);
    painter.setFont(font);

    const QString project = m_host.ProjectFile();
    const QList<CPatchLine> lines = PatchLines(m_host.PatchedFixtures());
    const QList<CPatchPage> pages = PatchPages(right, height, int(lines.size()));
    int line = 0;
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0 && !device->newPage()) {
            painter.end();
            return false;
        }
        const CPatchPage& page = pages[p];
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
