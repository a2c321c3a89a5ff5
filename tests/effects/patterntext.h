#pragma once
// Step rows written as text for the pattern tables: one character per cell, the palette index
// of its colour ('0' to '9'), or '?' for a colour between two palette entries.

#include "effects/rgbw.h"
#include "effects/steptable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace PatternText {

// Ten colours no blend of two others can equal (no three of them lie on one line).
inline QList<Rgbw> Palette()
{
    QList<Rgbw> colors;
    for (int i = 0; i < 10; ++i)
        colors.append(MakeRgbw(i * i * 2, 250 - i * 20, (i * 73) % 256, i));
    return colors;
}

inline QString RowText(const CStepTable& table, int row)
{
    const QList<Rgbw> palette = Palette();
    QString text;
    for (int j = 0; j < table.cellCount; ++j) {
        const int index = int(palette.indexOf(table.Row(row)[j]));
        text += index < 0 ? QChar('?') : QChar('0' + index);
    }
    return text;
}

inline QStringList Rows(const CStepTable& table)
{
    QStringList rows;
    for (int r = 0; r < table.rowCount; ++r)
        rows << RowText(table, r);
    return rows;
}

// The rows of a pattern, then those rows backwards: what a come-back plays.
inline QStringList Mirrored(const QStringList& rows)
{
    QStringList all = rows;
    for (int r = int(rows.size()) - 1; r >= 0; --r)
        all << rows[r];
    return all;
}

}
