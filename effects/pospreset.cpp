/*
 * Draws a row of stored 16-bit pan/tilt positions and moves them to and from the owner's pad.
 * Painting and hit testing both take their squares from SlotRect, so a click lands on what is
 * drawn at any width. A press either recalls the slot through the pad and the owner's SetValues,
 * or opens a menu whose action leads through OnSavePos to SavePosition.
 */
#include "effects/pospreset.h"

#include "base/settings.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int SlotSize = 20;
constexpr int SaveText = Txt::Save;
constexpr int StoreTipText = 746;

}

// A negative count becomes 0, and every slot starts at (0, 0). The positions are sized from
// m_count, so that member must stay declared before them.
CPosPreset::CPosPreset(int count, CPanTiltWnd* owner)
    : QWidget(owner)
    , m_count(std::max(0, count))
    , m_positions(m_count)
    , m_owner(owner)
{
    // The slots spread over the room the row is given, two pixels apart at the least (a
    // compact palette).
    setMinimumWidth(m_count * (SlotSize + 2) + 2);
    setFixedHeight(22);
    // The store is a right-click, which nothing on the squares would otherwise tell.
    setToolTip(UiText(StoreTipText));
}

void CPosPreset::SetSlot(int slot, int pan, int tilt)
{
    if (slot < 0 || slot >= m_count)
        return;
    m_positions[slot] = QPoint(
        std::clamp(pan, 0, PanTiltPad::MaxValue), std::clamp(tilt, 0, PanTiltPad::MaxValue));
}

// The slots spread evenly over the width the row has now.
QRect CPosPreset::SlotRect(int slot) const
{
    if (slot < 0 || slot >= m_count)
        return QRect();
    // One gap before each slot and one after the last: ten slots in the minimum width of 222 leave
    // (222 - 200) / 11 = 2 pixels.
    const int gap = (width() - SlotSize * m_count) / (m_count + 1);
    return QRect(gap + slot * (SlotSize + gap), (height() - SlotSize) / 2, SlotSize, SlotSize);
}

void CPosPreset::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor grey(160, 160, 160);
    for (int i = 0; i < m_count; ++i) {
        const QRect r = SlotRect(i);
        painter.fillRect(r, Qt::white);
        painter.setPen(QPen(grey, 2));
        painter.drawLine(r.left() + 10, r.top(), r.left() + 10, r.bottom());
        painter.drawLine(r.left(), r.top() + 10, r.right(), r.top() + 10);
        painter.setPen(QPen(grey, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(r.left() - 1, r.top() - 1), QPoint(r.right(), r.bottom())));
        const QPoint& p = m_positions[i];
        painter.setPen(Qt::red);
        painter.setBrush(Qt::red);
        // Tilt is subtracted because y grows downwards, so a higher tilt sits higher. A middle
        // value of 32768 moves the dot 10 pixels, to the cross.
        painter.drawEllipse(r.left() - 2 + p.x() * SlotSize / PanTiltPad::MaxValue,
            r.top() + 18 - p.y() * SlotSize / PanTiltPad::MaxValue, 3, 3);
    }
}

int CPosPreset::SlotAt(QPoint point) const
{
    for (int i = 0; i < m_count; ++i) {
        if (SlotRect(i).contains(point))
            return i;
    }
    return -1;
}

void CPosPreset::mousePressEvent(QMouseEvent* event)
{
    const int slot = SlotAt(event->position().toPoint());
    if (slot < 0)
        return;
    if (event->button() != Qt::RightButton) {
        Recall(slot);
        return;
    }
    QMenu menu(this);
    QAction* save = menu.addAction(
        QIcon(QStringLiteral(":/BVProject/Images/Icons/Save.png")), UiText(SaveText));
    // The action carries its slot number, since OnSavePos learns the slot only from its sender.
    save->setData(slot);
    connect(save, &QAction::triggered, this, &CPosPreset::OnSavePos);
    menu.exec(event->globalPosition().toPoint());
}

void CPosPreset::OnSavePos()
{
    if (const auto* action = qobject_cast<QAction*>(sender()))
        SavePosition(action->data().toInt());
}

void CPosPreset::SavePosition(int slot)
{
    if (slot < 0 || slot >= m_count)
        return;
    const int pan = m_owner->Pad()->Pan();
    const int tilt = m_owner->Pad()->Tilt();
    m_positions[slot] = QPoint(pan, tilt);
    CSettings* settings = m_owner->Settings();
    // The row may hold more slots than the settings do; those beyond, or all without settings, are
    // kept only in this widget.
    if (slot < CSettings::PositionPresetCount && settings)
        settings->positionPresets[size_t(slot)] = QPoint(pan, tilt);
    update();
}

// The stored position goes to the pad and is reported with its low bytes as fine values.
void CPosPreset::Recall(int slot)
{
    if (slot < 0 || slot >= m_count)
        return;
    const QPoint& p = m_positions[slot];
    m_owner->Pad()->SetValue16(p.x(), p.y());
    // Each value splits into a coarse high byte and a fine low byte: 40000 gives 156 and 64, as
    // 156 * 256 + 64 = 40000.
    m_owner->SetValues(
        uchar(p.x() >> 8), uchar(p.y() >> 8), uchar(p.x() & 255), uchar(p.y() & 255));
    update();
}
