#pragma once
// A plain beam preview: numbered 20-pixel items over a grid, moved with the mouse and kept on
// a 10-pixel magnetic grid.

#include "profileeditor/beampreview.h"

#include <QWidget>

class CBeamPreviewWnd : public QWidget, public CBeamPreview
{
    Q_OBJECT
public:
    static constexpr int ItemSize = 20;

    explicit CBeamPreviewWnd(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void ClearItems() override;
    void AddItem(int shape, int number, const QPoint& topLeft) override;
    QList<QPoint> ItemPositions() const override;
    void SizeToItems() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Item
    {
        int shape = 0;
        int number = 1;
        QPoint topLeft;
    };
    QList<Item> m_items;
    int m_dragged = -1;
    QPoint m_grab; // the press position within the dragged item
};
