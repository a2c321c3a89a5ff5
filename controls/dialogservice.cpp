/*
 * Answers each modal question by opening the matching Qt dialog and blocking until it closes.
 * Callers reach the service through Dialogs(), which returns the object last installed, and the
 * methods are virtual so that a replacement can answer without a window. The installed pointer is
 * process-wide and has no lock.
 */
#include "controls/dialogservice.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>

QMessageBox::StandardButton CDialogService::Message(QWidget* parent, QMessageBox::Icon icon,
                                                    const QString& title, const QString& text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // exec() returns an int; with only standard buttons in the box, that int is a StandardButton
    // value and the cast holds.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString CDialogService::OpenFileName(QWidget* parent, const QString& caption,
                                     const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString CDialogService::SaveFileName(QWidget* parent, const QString& caption,
                                     const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

QString CDialogService::Text(QWidget* parent, const QString& title, const QString& label,
                             const QString& text, bool* ok)
{
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
}

int CDialogService::Exec(QDialog* dialog)
{
    return dialog->exec();
}

namespace {
CDialogService g_realDialogs;
CDialogService* g_dialogs = &g_realDialogs;
}

CDialogService& Dialogs()
{
    return *g_dialogs;
}

void SetDialogService(CDialogService* service)
{
    // Null selects the built-in object, so g_dialogs is never null and Dialogs() can dereference
    // it unchecked. A replacement must stay alive while installed.
    g_dialogs = service ? service : &g_realDialogs;
}
