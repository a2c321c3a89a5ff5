#pragma once
// The scenes/programs tab widget: a drag held over a tab brings that tab to the front, so that
// a row can be dropped into the other list.

#include <QTabWidget>

class CScenesTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit CScenesTabWidget(QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
};
