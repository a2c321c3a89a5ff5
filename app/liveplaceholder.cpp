/*
 * Shows a dark full-window panel with a title and one button. The button and Escape both go
 * through CloseBoard to close(), so that closeEvent is the one place that runs the callback.
 * Retranslate sets the texts, and the constructor calls it last because it needs both widgets.
 */
#include "app/liveplaceholder.h"

#include "base/uitext.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CLivePlaceholder::CLivePlaceholder(std::function<void()> closed)
    : m_closed(std::move(closed))
{
    setObjectName("LiveBoard");
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(24, 24, 32));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 235));
    setPalette(dark);
    m_title = new QLabel;
    QFont big = font();
    big.setPointSize(28);
    m_title->setFont(big);
    m_title->setAlignment(Qt::AlignCenter);
    m_close = new QPushButton;
    connect(m_close, &QPushButton::clicked, this, [this] { CloseBoard(0); });
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_title);
    layout->addWidget(m_close, 0, Qt::AlignHCenter);
    layout->addStretch();
    Retranslate();
}

void CLivePlaceholder::ShowBoard(bool fullScreen)
{
    if (fullScreen)
        showFullScreen();
    else
        show();
}

// The argument is ignored: closeEvent accepts without asking, whatever the reason.
void CLivePlaceholder::CloseBoard(int)
{
    close();
}

void CLivePlaceholder::Retranslate()
{
    setWindowTitle(UiText(138));
    m_title->setText(UiText(138));
    m_close->setText(UiText(9));
}

void CLivePlaceholder::closeEvent(QCloseEvent* event)
{
    event->accept();
    m_closed();
}

void CLivePlaceholder::keyPressEvent(QKeyEvent* event)
{
    // QDialog's handling of Escape is missing in a plain QWidget, so the key is taken here.
    if (event->key() == Qt::Key_Escape)
        CloseBoard(0);
    else
        QWidget::keyPressEvent(event);
}
