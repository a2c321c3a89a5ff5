#pragma once
// The pan/tilt palette's row of stored positions: each slot shows its position as a red dot on
// a small cross; a click recalls it, a right click offers "Save" to store the pad's position
// there (and in the settings).

#include <QPoint>
#include <QRect>
#include <QVector>
#include <QWidget>

class CPanTiltWnd;

class CPosPreset : public QWidget
{
    Q_OBJECT

public:
    CPosPreset(int count, CPanTiltWnd* owner);

    int Count() const { return m_count; }
    // Slot i shows the position (pan, tilt), each held to 0..65535, without repainting.
    void SetSlot(int slot, int pan, int tilt);
    QPoint Slot(int slot) const { return m_positions.value(slot); }
    QRect SlotRect(int slot) const;
    // What a click on slot i does.
    void Recall(int slot);
    // What "Save" on slot i does: the pad's position into the slot and the settings.
    void SavePosition(int slot);

public slots:
    void OnSavePos();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int SlotAt(QPoint point) const;

    int m_count;
    QVector<QPoint> m_positions;
    CPanTiltWnd* m_owner; // the parent
};
