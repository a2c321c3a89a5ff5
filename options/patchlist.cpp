/*
 * Turns the patched fixtures into plain lines and derives the exported text and the printed
 * rectangles from them. PatchLines comes first: PatchText and PatchFileBytes use its lines, while
 * PatchPages needs only their count. Addresses and universes stay zero-based in the lines, and
 * PatchText adds one as it writes them. Nothing here paints or writes a file.
 */
#include "options/patchlist.h"

#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QFileInfo>

namespace {
constexpr int TitleBottom = 349;
constexpr int FirstHeaderTop = 350;
// 350 to 500 inclusive is 151 units, one more than PatchRowHeight, so the first row (500 to 650)
// shares the header's bottom line.
constexpr int FirstHeaderBottom = 500;
constexpr int LaterHeaderBottom = 199;

QRect Inclusive(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
}

QList<CPatchLine> PatchLines(const QList<const CPatchFixture*>& fixtures)
{
    QList<CPatchLine> lines;
    for (const CPatchFixture* fixture : fixtures) {
        if (!fixture)
            continue;
        lines.append({ fixture->Identifier(), fixture->Name(), fixture->Address(),
            fixture->Profile() ? fixture->Profile()->AnalysedChannelCount() : 1,
            fixture->Universe() });
    }
    return lines;
}

QString PatchTitle(const QString& projectFile)
{
    if (projectFile.isEmpty())
        return QStringLiteral("PATCH");
    return QStringLiteral("PATCH (%1)").arg(QFileInfo(projectFile).fileName());
}

QString PatchExportName(const QString& projectFile)
{
    // A project file show.v2.prj gives Projects/showPatch.txt; no project file gives
    // Projects/Patch.txt.
    const QString base = projectFile.isEmpty() ? QString() : QFileInfo(projectFile).baseName();
    return QStringLiteral("Projects/%1Patch.txt").arg(base);
}

QString PatchText(const QString& projectFile, const QList<CPatchLine>& lines)
{
    QString text = PatchTitle(projectFile) + QStringLiteral("\n\n\n");
    text += QStringLiteral("Id - Name : Start address / Nb channels / DMX Universe :\n");
    text += QString(54, QLatin1Char('-')) + QStringLiteral("\n\n");
    for (const CPatchLine& line : lines) {
        // One substitution for all fields: a name holding "%1" stays as it is written.
        text += QStringLiteral("#%1 - %2 : %3 / %4 / %5\n")
                    .arg(QString::number(line.identifier), line.name,
                        QString::number(line.address + 1), QString::number(line.channels),
                        QString::number(line.universe + 1));
    }
    return text;
}

QByteArray PatchFileBytes(const QString& projectFile, const QList<CPatchLine>& lines)
{
    return PatchText(projectFile, lines).toLocal8Bit();
}

QList<CPatchPage> PatchPages(int right, int height, int count)
{
    const int left = PatchMargin;
    const int rowRight = right - PatchMargin;
    // The first page exists even for a count of 0, with its title and header only.
    QList<CPatchPage> pages(1);
    pages[0].title = Inclusive(left, PatchMargin, rowRight, TitleBottom);
    QRect row = Inclusive(left, FirstHeaderTop, rowRight, FirstHeaderBottom);
    pages[0].header = row;
    for (int i = 0; i < count; ++i) {
        row.translate(0, PatchRowHeight);
        // With a height of 1000 the first rows end at 650, 800 and 950; the fourth would end at
        // 1100, so it goes to a new page at 200 to 349, under a header at 50 to 199.
        if (row.bottom() > height) {
            row = Inclusive(left, PatchMargin, rowRight, LaterHeaderBottom);
            pages.append(CPatchPage { QRect(), row, {} });
            row.translate(0, PatchRowHeight);
        }
        pages.last().rows.append(row);
    }
    return pages;
}

QList<int> PatchColumnEdges(const QRect& row)
{
    const int width = row.right() - row.left() + 1;
    const int narrow = int(width * 0.1);
    const int wide = int(width * 0.6);
    // A row from 0 to 999 gives the edges 0, 99, 698, 797, 896 and 995: one is taken off each step
    // because a column's width counts both its edges.
    QList<int> edges { row.left() };
    for (const int step : { narrow, wide, narrow, narrow, narrow })
        edges.append(edges.last() + step - 1);
    return edges;
}
