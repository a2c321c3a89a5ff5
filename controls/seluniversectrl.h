#pragma once
// A vertical list of numbered DMX universes, one selected.

#include <QList>
#include <QRect>
#include <QWidget>

class CSelUniverseCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CSelUniverseCtrl(int count, QWidget* parent = nullptr);

    int Count() const { return m_count; }
    QRect RowRect(int row) const { return m_rows.value(row); }

    // The selected row; owners write it without a signal and repaint.
    int selected = 0;

signals:
    void universeChanged(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_count;
    QList<QRect> m_rows;
};
