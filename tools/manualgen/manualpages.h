#pragma once
// The pages of a manual: A4 written by Qt's PDF writer, the text laid out by the document's own
// printing, and every heading kept on the page of the first lines under it.

class QPagedPaintDevice;
class QPdfWriter;
class QTextDocument;

namespace ManualPages {

// A4 with narrow margins of the writer's own, at 120 dots per inch.
void SetUp(QPdfWriter& writer);
// The width the printing lays the text out at, in its pixels of 96 dots per inch.
double TextWidth(const QPdfWriter& writer);
// Gives a page break to every heading that would end a page apart from the two lines under it
// (a picture counts as a line), laid out as the document prints on device.
void KeepHeadingsWithText(QTextDocument& document, QPagedPaintDevice& device);
// Keeps the headings with their text and prints the document on the writer.
void Print(QTextDocument& document, QPdfWriter& writer);

} // namespace ManualPages
