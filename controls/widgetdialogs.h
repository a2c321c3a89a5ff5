#pragma once
// The real dialogs behind the dialog seam; the program installs one at start.

#include "core/dialogservice.h"

class CWidgetDialogs : public CDialogService
{
public:
    Button Message(QWidget* parent, Icon icon, const QString& title, const QString& text,
                   unsigned buttons = Ok, Button defaultButton = NoButton) override;
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString Text(QWidget* parent, const QString& title, const QString& label, const QString& text,
                 bool* ok) override;
    int Exec(QDialog* dialog) override;
};
