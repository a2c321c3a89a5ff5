#pragma once
// The real dialogs behind the dialog seam; the program installs one at start. A parent that
// is not a widget leaves the dialog without a parent window.

#include "base/dialogservice.h"

class CWidgetDialogs : public CDialogService
{
public:
    Button Message(QObject* parent, Icon icon, const QString& title, const QString& text,
        unsigned buttons = Ok, Button defaultButton = NoButton) override;
    QString OpenFileName(QObject* parent, const QString& caption, const QString& folder,
        const QString& filter) override;
    QString SaveFileName(QObject* parent, const QString& caption, const QString& folder,
        const QString& filter) override;
    QString FolderName(QObject* parent, const QString& caption, const QString& folder) override;
    QString Text(QObject* parent, const QString& title, const QString& label, const QString& text,
        bool* ok) override;
    int Exec(QDialog* dialog) override;
    int Menu(QObject* parent, const QPoint& globalPos, const QList<CMenuEntry>& entries) override;
    bool OpenUrl(const QUrl& url) override;
};
