#pragma once
// Stands in for the DMX levels monitor until it is built: a tool window that tells the main
// window when it closes.

#include "app/mainseams.h"

#include <QDialog>
#include <functional>

class CLevelsPlaceholder : public QDialog, public CLevelsMonitor
{
    Q_OBJECT

public:
    CLevelsPlaceholder(std::function<void()> closed, QWidget* parent);

    QWidget* Window() override { return this; }
    void Refresh() override { }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    std::function<void()> m_closed;
};
