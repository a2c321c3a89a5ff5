#pragma once
// The small window that shows how a firmware update goes: no title bar, above other windows,
// one centred line of text. Its caller creates it for an update and deletes it afterwards.

#include "devices/firmwareprogress.h"

#include <QDialog>

class QLabel;

class CFirmwareWnd : public QDialog, public CFirmwareProgress
{
    Q_OBJECT

public:
    explicit CFirmwareWnd(QWidget* parent = nullptr);

    void ShowProgress() override;
    void SetStatus(const QString& text) override;
    void CloseProgress() override;
    QString Status() const;

private:
    QLabel* m_label; // owned by the window
};
