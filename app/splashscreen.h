#pragma once
// The start-up picture with the program's name and version and a line telling what happens.

#include <QColor>
#include <QRect>
#include <QSplashScreen>

class CBVSplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    // Empty rectangles take their defaults: the message the whole picture less 5 pixels on
    // every side, the title the plate drawn for it in the picture.
    CBVSplashScreen(const QPixmap& picture, Qt::WindowFlags flags, int alignment,
        const QColor& textColor, const QRect& messageRect = QRect(),
        const QRect& titleRect = QRect());

    void ShowMessage(const QString& text);
    const QString& Message() const { return m_message; }

protected:
    void drawContents(QPainter* painter) override;

private:
    int m_alignment;
    QColor m_textColor;
    QRect m_messageRect;
    QRect m_titleRect;
    QString m_message;
    QString m_title;
};
