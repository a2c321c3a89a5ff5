#pragma once
// A 20-pixel title bar with centred text.

#include <QColor>
#include <QWidget>

class CTitleWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CTitleWnd(const QString& title, QWidget* parent = nullptr);

    // Owners replace them and repaint (a language change does).
    QColor background = QColor(219, 219, 232);
    QString title;

protected:
    void paintEvent(QPaintEvent* event) override;
};
