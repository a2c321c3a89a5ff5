#include "controls/widgetdialogs.h"

#include <QApplication>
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

// The window a question stands over: its parent when that is on screen, else the window the
// user is looking at. A box over a hidden window (the main window while the live board is up)
// or over none would open under a board that stays on top and block it unseen.
QWidget* Window(QObject* parent)
{
    auto* widget = qobject_cast<QWidget*>(parent);
    if (widget && widget->window()->isVisible())
        return widget;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog)
            && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return window;
    }
    return widget;
}

// A question over a window that stays on top stays above it too.
void StayAbove(QWidget* question, const QWidget* owner)
{
    if (owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        question->setWindowFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

CDialogService::Button CWidgetDialogs::Message(QObject* parent, Icon icon, const QString& title,
    const QString& text, unsigned buttons, Button defaultButton)
{
    QWidget* owner = Window(parent);
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text,
        QMessageBox::StandardButtons(buttons), owner);
    StayAbove(&box, owner);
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
