// The strip's two pan/tilt palettes.

#include "live/dmxpresetswnd.h"

#include <QLabel>

// Fills m_panTilt with two framed labels, index 1 being "Pan/tilt 16". As children of the strip
// they are deleted with it.
void CDmxPresetsWnd::MakePanTiltPalettes()
{
    for (int i = 0; i < 2; ++i) {
        auto* palette
            = new QLabel(i ? QStringLiteral("Pan/tilt 16") : QStringLiteral("Pan/tilt"), this);
        palette->setFixedWidth(300);
        palette->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        // Without this, a child made before the strip is shown would appear along with it.
        palette->hide();
        m_panTilt[size_t(i)] = palette;
    }
}

void CDmxPresetsWnd::LoadPanTiltPositions(QWidget*) { }

void CDmxPresetsWnd::ShowPanTiltPosition(uchar, uchar, uchar, uchar) { }

void CDmxPresetsWnd::ShowPanTiltModes(int, int) { }

void CDmxPresetsWnd::SetPanTiltToggles(bool) { }
