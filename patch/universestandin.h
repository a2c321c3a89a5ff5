#pragma once
// A universe of the patch page until the patch grid comes: its 512 channels as 32 x 16 cells,
// each fixture of the working patch drawn over the channels it holds with its first address
// and name. It only shows; selecting and moving are the grid's.

#include <QWidget>

class CPatchTab;

class CUniverseStandIn : public QWidget
{
public:
    static constexpr int Columns = 32;
    static constexpr int Rows = 16;

    // The tab's working patch is read on every paint.
    CUniverseStandIn(int universe, const CPatchTab& tab, QWidget* parent = nullptr);

    // The cell of a channel, in the widget's pixels.
    QRect CellRect(int channel) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_universe;
    const CPatchTab& m_tab;
};
