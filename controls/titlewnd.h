#pragma once
// A 20-pixel title bar with centred text.

#include <QColor>
#include <QWidget>

class CTitleWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CTitleWnd(const QString& title, QWidget* parent = nullptr);

    QString Title() const { return m_title; }
    // Repaints; a language change replaces the title.
    void SetTitle(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
};
