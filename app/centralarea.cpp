#include "app/centralarea.h"

#include <QEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

namespace {

// The least size Qt's layouts give a widget: the one set, else the one it hints.
QSize LeastSize(const QWidget& widget)
{
    const QSize hint = widget.minimumSizeHint();
    const QSize set = widget.minimumSize();
    return QSize(set.width() > 0 ? set.width() : hint.width(),
        set.height() > 0 ? set.height() : hint.height());
}

}

CCentralArea::CCentralArea(QStatusBar* bar, QWidget* parent)
    : CBVScrollArea(parent)
    , m_bar(bar)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    m_bar->hide();
}

void CCentralArea::Hold(QWidget* content)
{
    if (QWidget* held = takeWidget()) {
        held->setParent(this); // hidden, as a child of the window until it goes
        held->deleteLater();
    }
    setWidget(content);
    updateGeometry();
}

void CCentralArea::ShowBar(bool shown)
{
    if (shown == m_barShown)
        return;
    m_barShown = shown;
    // Showing the bar lays the window out at once: this area's least height must have dropped
    // the bar's room by then, or the window would need both for a moment and grow to them.
    updateGeometry();
    m_bar->setVisible(shown);
}

QSize CCentralArea::minimumSizeHint() const
{
    const QSize scrolling = QScrollArea::minimumSizeHint();
    const QSize content = widget() ? LeastSize(*widget()) : scrolling;
    // Sideways the content shows whole beside the scroll bar; downwards it scrolls.
    QSize least(content.width() + verticalScrollBar()->sizeHint().width(),
        std::min(content.height(), scrolling.height()));
    if (!m_barShown)
        least.rheight() += BarHeight();
    return least;
}

bool CCentralArea::eventFilter(QObject* watched, QEvent* event)
{
    // The content's least width is this area's.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return CBVScrollArea::eventFilter(watched, event);
}

void CCentralArea::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

int CCentralArea::BarHeight() const
{
    return LeastSize(*m_bar).height();
}
