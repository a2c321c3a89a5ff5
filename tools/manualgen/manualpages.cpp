#include "tools/manualgen/manualpages.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <cmath>
#include <memory>

namespace {

// The printing measures its margins and its text at the screen's dots per inch, which are
// 96 offscreen, where the manuals are made.
constexpr double LayoutDpi = 96;
constexpr double PrintMarginCm = 2;
// Lines a heading keeps on its page.
constexpr int KeptLines = 2;

// A copy laid out as QTextDocument::print lays out its own copy when the document has no page
// size: on the device's pixels, in pages of the device's height, inside margins of 2 cm. The
// page breaks found on it are those of the printed pages.
std::unique_ptr<QTextDocument> PrintedCopy(QTextDocument& document, QPagedPaintDevice& device)
{
    std::unique_ptr<QTextDocument> copy(document.clone(&document));
    copy->documentLayout()->setPaintDevice(&device);
    const int margin = int(PrintMarginCm / 2.54 * LayoutDpi);
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setLeftMargin(margin);
    frame.setRightMargin(margin);
    frame.setTopMargin(margin);
    frame.setBottomMargin(margin);
    copy->rootFrame()->setFrameFormat(frame);
    copy->setPageSize(QSizeF(device.width(), device.height()));
    copy->pageCount(); // lays the whole copy out
    return copy;
}

// The page a line lies on: the layout moves a line that would cross a page's end to the next.
int PageOfLine(const QTextDocument& copy, const QTextBlock& block, int line)
{
    const QRectF box = copy.documentLayout()->blockBoundingRect(block);
    return int(
        std::floor((box.top() + block.layout()->lineAt(line).y()) / copy.pageSize().height()));
}

bool IsHeading(const QTextBlock& block)
{
    return block.blockFormat().headingLevel() > 0;
}

// The page of the last of the lines a heading keeps: the first lines of the blocks under it
// (a picture is the one line of its block), or none at the end of the document.
int PageOfKeptLines(const QTextDocument& copy, const QTextBlock& heading)
{
    int page = -1;
    int kept = 0;
    for (QTextBlock block = heading.next(); block.isValid() && kept < KeptLines;
         block = block.next()) {
        if (block.length() <= 1 || !block.layout())
            continue; // an empty block holds nothing to keep
        for (int line = 0; line < block.layout()->lineCount() && kept < KeptLines; ++line) {
            page = PageOfLine(copy, block, line);
            ++kept;
        }
    }
    return page;
}

// The first heading, in document order, whose page ends before the lines it keeps; -1 when
// there is none. A heading already given its break cannot be helped by another one.
int FirstStrandedHeading(const QTextDocument& copy)
{
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
        if (!IsHeading(block) || !block.layout() || block.layout()->lineCount() == 0
            || (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        const int page = PageOfKeptLines(copy, block);
        if (page >= 0 && page != PageOfLine(copy, block, 0))
            return block.blockNumber();
    }
    return -1;
}

} // namespace

void ManualPages::SetUp(QPdfWriter& writer)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(6, 6, 6, 6), QPageLayout::Millimeter);
    writer.setResolution(120);
}

double ManualPages::TextWidth(const QPdfWriter& writer)
{
    return writer.width() * LayoutDpi / writer.resolution()
        - 2 * (PrintMarginCm / 2.54 * LayoutDpi);
}

void ManualPages::KeepHeadingsWithText(QTextDocument& document, QPagedPaintDevice& device)
{
    // A break moves only what follows it: the headings are mended in order, one per layout.
    for (;;) {
        const int stranded = FirstStrandedHeading(*PrintedCopy(document, device));
        if (stranded < 0)
            return;
        const QTextBlock heading = document.findBlockByNumber(stranded);
        QTextBlockFormat format = heading.blockFormat();
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(heading).setBlockFormat(format);
    }
}

void ManualPages::Print(QTextDocument& document, QPdfWriter& writer)
{
    KeepHeadingsWithText(document, writer);
    document.print(&writer);
}
