/*
 * Builds a palette from one theme colour and reads that colour back from a widget, which lets a
 * dialog rebuild the palette of its parent.
 */
#include "controls/themepalette.h"

#include "base/settings.h"

#include <QWidget>

QPalette ThemePalette(const QColor& theme)
{
    QPalette palette(theme);
    palette.setBrush(QPalette::All, QPalette::AlternateBase, QColor(210, 218, 238));
    // Setting all three groups alike keeps a selection's colour when its window loses the focus.
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setBrush(group, QPalette::Highlight, QColor(255, 220, 110));
        palette.setBrush(group, QPalette::HighlightedText, Qt::black);
    }
    return palette;
}

QPalette ThemePalette(const QWidget* parent)
{
    return ThemePalette(parent ? ThemeColor(*parent) : CSettings().themeColor);
}

QColor ThemeColor(const QWidget& widget)
{
    // QPalette(theme) puts the theme colour in the Window role of every colour group.
    return widget.palette().color(QPalette::Window);
}
