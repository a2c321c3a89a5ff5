#pragma once
// The patch as it is printed and exported: one line per patched fixture, the title, the text
// file and where the printed rows fall on the pages. No widget and no printer here.

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

class CPatchFixture;

struct CPatchLine
{
    int identifier = 0;
    QString name;
    int address = 0; // 0..511
    int channels = 0;
    int universe = 0; // 0..9
};

// The fixtures' lines in patch order; a fixture without a profile counts one channel.
QList<CPatchLine> PatchLines(const QList<const CPatchFixture*>& fixtures);
// "PATCH (<file name>)", or "PATCH" without a project file.
QString PatchTitle(const QString& projectFile);
// "Projects/<name up to its first dot>Patch.txt", relative to the working folder.
QString PatchExportName(const QString& projectFile);
// The text file: title, two empty lines, the column line, 54 hyphens, an empty line, then
// one line per fixture; every line ends with a line feed.
QString PatchText(const QString& projectFile, const QList<CPatchLine>& lines);
// The text in the system's 8-bit encoding, as it is written.
QByteArray PatchFileBytes(const QString& projectFile, const QList<CPatchLine>& lines);

// The printed layout, in printer units (1/600 inch) from the printable area's top left.
struct CPatchPage
{
    QRect title; // empty on every page but the first
    QRect header;
    QList<QRect> rows;
};
constexpr int PatchMargin = 50;
constexpr int PatchRowHeight = 150;
// The pages for `count` rows on a printable area `right` + 1 units wide and `height` high. A
// row that would end below the area starts a new page, which repeats the header only.
QList<CPatchPage> PatchPages(int right, int height, int count);
// The six column edges of a row: identifier 10 %, name 60 %, address, channels and universe
// 10 % each; neighbouring columns share their edge.
QList<int> PatchColumnEdges(const QRect& row);
