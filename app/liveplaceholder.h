#pragma once
// Stands in for the live board until it is built: a full-screen panel that closes with its
// button or Escape and gives the main window back.

#include "app/mainseams.h"

#include <QWidget>
#include <functional>

class CLivePlaceholder : public QWidget, public CLiveBoard
{
    Q_OBJECT

public:
    // `closed` runs once the board has closed.
    explicit CLivePlaceholder(std::function<void()> closed);

    QWidget* Window() override { return this; }
    void ShowBoard(bool fullScreen) override;
    void StartBoard() override { }
    void CloseBoard(int reason) override;
    void OnRemoteButton(quint8, quint8, quint8) override { }
    void OnMidiTrigger(int, int, int, int) override { }
    void Retranslate() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_closed;
    class QPushButton* m_close; // owned through the layout
    class QLabel* m_title; // owned through the layout
};
