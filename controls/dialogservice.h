#pragma once
// The one seam every modal question goes through: message boxes, file and input dialogs and
// the exec() of the program's own dialogs. The program uses the real dialogs; tests install a
// service that answers from a script, so nothing ever blocks.

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

class CDialogService
{
public:
    virtual ~CDialogService() = default;

    virtual QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon,
                                                const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // An empty text when the user cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter);
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter);
    // ok is false when the user cancelled.
    virtual QString Text(QWidget* parent, const QString& title, const QString& label,
                         const QString& text, bool* ok);
    // Runs a dialog modally and returns its result code.
    virtual int Exec(QDialog* dialog);
};

// The process-wide service: the real dialogs unless a test installed another one.
CDialogService& Dialogs();
// Installs a service (not owned), or the real dialogs for nullptr.
void SetDialogService(CDialogService* service);
