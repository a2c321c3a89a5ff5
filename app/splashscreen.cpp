#include "app/splashscreen.h"

#include "app/versiontext.h"
#include "base/eventsonstack.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>

CBVSplashScreen::CBVSplashScreen(const QPixmap& picture, Qt::WindowFlags flags, int alignment,
    const QColor& textColor, const QRect& messageRect, const QRect& titleRect)
    : QSplashScreen(picture, flags)
    , m_alignment(alignment)
    , m_textColor(textColor)
    , m_messageRect(messageRect)
    , m_titleRect(titleRect)
    , m_title(QStringLiteral("%1\n%2").arg("Brivane", VersionText()))
{
    if (m_messageRect.isEmpty())
        m_messageRect = rect().adjusted(5, 5, -5, -5);
    if (m_titleRect.isEmpty())
        m_titleRect = QRect(QPoint(190, 235), QPoint(269, 274));
    if (!picture.isNull())
        setMask(picture.mask());
}

void CBVSplashScreen::ShowMessage(const QString& text)
{
    m_message = text;
    // Painted at once, as the splash screen does, but the user's clicks and keys wait: a
    // command started from here would run inside the one that shows the message.
    QWidget::repaint();
    const CEventsOnStack painting;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CBVSplashScreen::drawContents(QPainter* painter)
{
    painter->drawPixmap(0, 0, pixmap());
    painter->setPen(m_textColor);
    // A long line (a scene's name, an interface's) wraps in the message's column instead of
    // running out of the picture.
    painter->drawText(m_messageRect, m_alignment | Qt::TextWordWrap, m_message);
    painter->drawText(m_titleRect, Qt::AlignCenter, m_title);
}
