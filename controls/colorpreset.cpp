/*
 * Draws a row of colour boxes and turns mouse presses on them into colour changes. A press is
 * matched to a box index, which either selects the colour sent to the picker's wheel or travels in
 * the menu action's data to OnSaveColor. The lists of colours and rectangles run in parallel, one
 * entry per box, and are sized once in the constructor.
 */
#include "controls/colorpreset.h"

#include "base/settings.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/colorcircle.h"
#include "controls/colorpicker.h"
#include "controls/controlpaint.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CColorPreset::CColorPreset(int count, bool saveEnabled, CColorPicker* picker)
    : QWidget(picker)
    , m_count(count)
    , m_saveEnabled(saveEnabled)
    , m_colors(count, Qt::white)
    , m_rects(count)
    , m_picker(picker)
{
    setFixedSize(count * 26 + 5, 23);
    LayoutBoxes();
    // The store is a right-click, which nothing on the squares would otherwise tell.
    setToolTip(UiText(saveEnabled ? Txt::PresetTip : Txt::PresetTipNoSave));
}

void CColorPreset::LayoutBoxes()
{
    // Spreads the spare width evenly, ends included: 8 boxes in 213 pixels leave (213 - 168) / 9 =
    // 5, so boxes start at 5, 31, 57 and so on.
    const int gap = (width() - 21 * m_count) / (m_count + 1);
    const int top = (height() - 20) / 2;
    for (int i = 0; i < m_count; ++i) {
        const int x = gap + i * (gap + 21);
        // The corners are inclusive, which makes each box 21 pixels wide and high.
        m_rects[i] = QRect(QPoint(x, top), QPoint(x + 20, top + 20));
    }
}

void CColorPreset::SetColors(const QList<QColor>& colors)
{
    // A shorter list leaves the remaining boxes with their old colours.
    for (int i = 0; i < std::min(m_count, int(colors.size())); ++i)
        m_colors[i] = colors[i];
    update();
}

void CColorPreset::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(ControlColors::Frame);
    for (int i = 0; i < m_count; ++i) {
        painter.setBrush(m_colors[i]);
        painter.drawRect(m_rects[i]);
    }
}

void CColorPreset::resizeEvent(QResizeEvent*)
{
    LayoutBoxes();
}

void CColorPreset::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const auto hit = std::find_if(
        m_rects.cbegin(), m_rects.cend(), [&](const QRect& rect) { return rect.contains(point); });
    if (hit == m_rects.cend())
        return;
    const int index = static_cast<int>(hit - m_rects.cbegin());
    if (m_saveEnabled && event->button() == Qt::RightButton) {
        if (!m_menu) {
            m_menu = new QMenu(this);
            QAction* save
                = m_menu->addAction(QIcon(":/BVProject/Images/Icons/Save.png"), UiText(Txt::Save));
            connect(save, &QAction::triggered, this, &CColorPreset::OnSaveColor);
        }
        m_menu->actions().first()->setText(UiText(Txt::Save));
        // One action serves the whole row, so it is given the pressed box's index each time before
        // the menu opens; popup does not wait for the choice.
        m_menu->actions().first()->setData(index);
        m_menu->popup(event->globalPosition().toPoint());
        return;
    }
    // Not silent, so the picker reports the colour. In a row without saving, a right-click also
    // lands here.
    if (m_picker)
        m_picker->Wheel()->SetQColor(m_colors[index], false);
    update();
}

void CColorPreset::OnSaveColor()
{
    // Without a sending action, as in a direct call, there is no box index and nothing is saved.
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action || !m_picker)
        return;
    const int index = action->data().toInt();
    if (index < 0 || index >= m_count)
        return;
    m_colors[index] = m_picker->Wheel()->Rgb();
    CSettings* settings = m_picker->Settings();
    // A box beyond the settings' preset count keeps its colour only in this row.
    if (index < CSettings::ColorPresetCount && settings)
        settings->colorPresets[index] = m_colors[index];
    update();
}
