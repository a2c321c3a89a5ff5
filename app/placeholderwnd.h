#pragma once
// Stands in for a window that another part of the program provides (the 2D view, the scene
// and program lists, the steps tables, the effects, presets and channels windows, the
// stand-alone page) until that part is built: an empty, themed panel with the window's title.

#include <QWidget>

class CPlaceholderWnd : public QWidget
{
    Q_OBJECT

public:
    // A grid behind the panel marks a window that shows the stage.
    CPlaceholderWnd(const QString& objectName, bool grid, QWidget* parent = nullptr);

    void Retranslate(const QString& title);
    const QString& Title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    bool m_grid;
};
