#pragma once
// The grid of the beam assignment dialog: the channels of the current mode as rows, "All" and
// the beams as columns. A press on a cell ticks or unticks a beam of that channel, or makes
// it drive every beam; the changes go straight into the channel records.

#include "profiles/profile.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

class CAssignBeamWnd : public QWidget
{
    Q_OBJECT
public:
    // The grid holds at most this many beam columns: beam indexes are bytes.
    static constexpr int MaxColumns = 256;
    static constexpr int Cell = 20;
    static constexpr int GridLeft = 320;

    // profile is not owned; its current mode's channels are edited in place.
    CAssignBeamWnd(CProfile* profile, QWidget* parent);

    // The cell (row, column) under p; false outside every cell.
    bool CellAt(const QPoint& p, int& row, int& column) const;
    // What a press on cell (row, column) does to the channel of row.
    void Toggle(int row, int column);

    // The beam columns, "All" aside; the widget's fixed size holds every cell.
    int BeamCount() const { return m_beamCount; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void DrawBackground();

    int m_beamCount;
    int m_rowCount;
    int m_gridWidth;
    int m_gridHeight;
    CProfileMode* m_channels; // the profile's current mode, not owned
    QPixmap m_background;
};
