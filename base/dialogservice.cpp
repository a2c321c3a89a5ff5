/*
 * Answers questions without showing anything or blocking: messages are logged and get a button
 * computed from the arguments, and the other requests come back as cancelled. Dialogs() hands out
 * this silent service until SetDialogService points it at another.
 */
#include "base/dialogservice.h"

#include <QDebug>
#include <QUrl>

CDialogService::Button CDialogService::Message(QObject*, Icon, const QString& title,
    const QString& text, unsigned buttons, Button defaultButton)
{
    qWarning().noquote() << title << text;
    if (defaultButton != NoButton)
        return defaultButton;
    // Without Ok the lowest set bit wins: Yes | No is 0x14000, and clearing the bits of 0x13FFF
    // leaves 0x4000, Yes. No buttons at all gives NoButton.
    return (buttons & Ok) ? Ok : static_cast<Button>(buttons & ~(buttons - 1));
}

QString CDialogService::OpenFileName(QObject*, const QString&, const QString&, const QString&)
{
    return QString();
}

QString CDialogService::SaveFileName(QObject*, const QString&, const QString&, const QString&)
{
    return QString();
}

QString CDialogService::FolderName(QObject*, const QString&, const QString&)
{
    return QString();
}

QString CDialogService::Text(
    QObject*, const QString&, const QString&, const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    return text;
}

int CDialogService::Exec(QDialog*)
{
    return 0;
}

bool CDialogService::OpenUrl(const QUrl& url)
{
    qWarning().noquote() << "not opened:" << url.toString();
    return false;
}

int CDialogService::Menu(QObject*, const QPoint&, const QList<CMenuEntry>&)
{
    return -1;
}

namespace {
CDialogService g_silentDialogs;
CDialogService* g_dialogs = &g_silentDialogs;
}

CDialogService& Dialogs()
{
    return *g_dialogs;
}

void SetDialogService(CDialogService* service)
{
    g_dialogs = service ? service : &g_silentDialogs;
}
