#include "controls/widgetdialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QIcon>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

static_assert(int(CDialogService::Critical) == int(QMessageBox::Critical));
static_assert(unsigned(CDialogService::Ok) == unsigned(QMessageBox::Ok));
static_assert(unsigned(CDialogService::Cancel) == unsigned(QMessageBox::Cancel));
static_assert(unsigned(CDialogService::Discard) == unsigned(QMessageBox::Discard));

namespace {

QWidget* Window(QObject* parent)
{
    return qobject_cast<QWidget*>(parent);
}

} // namespace

CDialogService::Button CWidgetDialogs::Message(QObject* parent, Icon icon, const QString& title,
    const QString& text, unsigned buttons, Button defaultButton)
{
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text,
        QMessageBox::StandardButtons(buttons), Window(parent));
    box.setDefaultButton(static_cast<QMessageBox::StandardButton>(defaultButton));
    return static_cast<Button>(box.exec());
}

QString CWidgetDialogs::OpenFileName(
    QObject* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(Window(parent), caption, folder, filter);
}

QString CWidgetDialogs::SaveFileName(
    QObject* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(Window(parent), caption, folder, filter);
}

QString CWidgetDialogs::FolderName(QObject* parent, const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(Window(parent), caption, folder);
}

QString CWidgetDialogs::Text(
    QObject* parent, const QString& title, const QString& label, const QString& text, bool* ok)
{
    return QInputDialog::getText(Window(parent), title, label, QLineEdit::Normal, text, ok);
}

int CWidgetDialogs::Exec(QDialog* dialog)
{
    return dialog->exec();
}

int CWidgetDialogs::Menu(QObject* parent, const QPoint& globalPos, const QList<CMenuEntry>& entries)
{
    QMenu menu(Window(parent));
    for (const CMenuEntry& entry : entries)
        menu.addAction(entry.icon.isEmpty() ? QIcon() : QIcon(entry.icon), entry.text);
    QAction* chosen = menu.exec(globalPos);
    return chosen ? int(menu.actions().indexOf(chosen)) : -1;
}

bool CWidgetDialogs::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
