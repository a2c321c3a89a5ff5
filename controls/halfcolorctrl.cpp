/*
 * Lays out the half-colour widgets in framed columns and wires the list to its selector. A colour
 * given to the list goes to the selector, which puts it in the chosen half and sends both colours
 * back for the list to recolour its item. The automatic column has no selector and needs no
 * wiring.
 */
#include "controls/halfcolorctrl.h"

#include "controls/controlpaint.h"
#include "controls/halfcolorautolist.h"
#include "controls/halfcolorlist.h"
#include "controls/halfcolorselect.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The returned row has no parent yet; the addLayout call that receives it takes ownership. The
// stretch keeps the widget at the left, 16 pixels in.
QHBoxLayout* Indented(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(16);
    row->addWidget(widget);
    row->addStretch();
    return row;
}

void PaintFrame(QWidget& widget)
{
    QPainter painter(&widget);
    painter.setPen(ControlColors::Frame);
    OutlineInside(painter, widget.rect());
}

}

CHalfColorCtrl::CHalfColorCtrl(QWidget* parent)
    : QWidget(parent)
    , m_list(new CHalfColorList(this))
    , m_select(new CHalfColorSelect(this))
{
    setFixedWidth(140);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(Indented(m_list));
    column->addLayout(Indented(m_select));
    // The two connections do not loop, because OnColorsChanged updates the item without emitting
    // currentColorChanged.
    connect(m_select, &CHalfColorSelect::colorsChanged, m_list, &CHalfColorList::OnColorsChanged);
    connect(m_list, &CHalfColorList::currentColorChanged, m_select,
        &CHalfColorSelect::OnCurrentColorChanged);
}

void CHalfColorCtrl::paintEvent(QPaintEvent*)
{
    PaintFrame(*this);
}

CHalfColorAutoCtrl::CHalfColorAutoCtrl(QWidget* parent)
    : QWidget(parent)
    , m_list(new CHalfColorAutoList(this))
{
    setFixedWidth(140);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addSpacing(16);
    column->addLayout(Indented(m_list));
    column->addStretch();
}

void CHalfColorAutoCtrl::paintEvent(QPaintEvent*)
{
    PaintFrame(*this);
}
