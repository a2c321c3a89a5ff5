#include "controls/themepalette.h"

#include "base/settings.h"

QPalette ThemePalette()
{
    const CSettings defaults;
    const QColor theme = TheSettings() ? TheSettings()->themeColor : defaults.themeColor;
    QPalette palette(theme);
    palette.setBrush(QPalette::All, QPalette::AlternateBase, QColor(210, 218, 238));
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setBrush(group, QPalette::Highlight, QColor(255, 220, 110));
        palette.setBrush(group, QPalette::HighlightedText, Qt::black);
    }
    return palette;
}
