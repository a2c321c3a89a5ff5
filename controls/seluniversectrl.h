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

    int Selected() const { return m_selected; }
    // Without a signal; repaints.
    void SetSelected(int row);

signals:
    void universeChanged(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_count;
    int m_selected = 0;
    QList<QRect> m_rows;
};
