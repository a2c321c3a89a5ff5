#pragma once
// The grid of the DMX levels monitor: the 512 levels of one universe as bars in 32 columns and
// 16 rows, with the channel numbers and levels written in when the cells are large enough. Only
// the cells whose level changed are drawn again.

#include "base/dmxbank.h"
#include "live/levelspicture.h"

#include <QWidget>
#include <array>

class CDMXLevelsWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ChannelCount = CDmxBank::ChannelCount;
    static_assert(ChannelCount == CLevelsPicture::ChannelCount);

    explicit CDMXLevelsWnd(QWidget* parent = nullptr);

    // Large cells: a monitor opened at this size shows the channel numbers and levels.
    QSize sizeHint() const override;

    int Universe() const { return m_universe; }
    // Anything but a universe of the bank is ignored.
    void SetUniverse(int universe);
    const CLevelsPicture::Levels& Levels() const { return m_picture.CurrentLevels(); }
    // Takes the levels of the shown universe from bank and repaints the cells that changed.
    void ShowLevels(const CDmxBank& bank);

    const CLevelsGrid& Grid() const { return m_picture.Grid(); }
    const QImage& GridImage() const { return m_picture.GridImage(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CLevelsPicture m_picture;
    int m_universe = 0;
};
