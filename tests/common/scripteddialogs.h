#pragma once
// A dialog service for tests: every question is recorded and answered from a queue of
// prepared answers, so no test ever blocks on a modal window.

#include "base/dialogservice.h"

#include <QQueue>
#include <QStringList>
#include <QUrl>
#include <functional>

// The programs of model tests reach no widget header: nothing there can run a dialog.
#if __has_include(<QDialog>)
#define BV_TEST_DIALOGS
#include <QDialog>
#endif

class CScriptedDialogs : public CDialogService
{
public:
    CScriptedDialogs() { SetDialogService(this); }
    ~CScriptedDialogs() override { SetDialogService(nullptr); }

    Button Message(QObject*, Icon, const QString& title, const QString& text, unsigned,
        Button defaultButton) override
    {
        messages << title + "|" + text;
        if (!buttons.isEmpty())
            return buttons.dequeue();
        return defaultButton == NoButton ? Ok : defaultButton;
    }
    QString OpenFileName(QObject*, const QString&, const QString&, const QString&) override
    {
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
    QString SaveFileName(QObject*, const QString&, const QString&, const QString&) override
    {
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
    QString FolderName(QObject*, const QString&, const QString&) override
    {
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
    QString Text(QObject*, const QString&, const QString&, const QString& text, bool* ok) override
    {
        if (ok)
            *ok = !texts.isEmpty();
        return texts.isEmpty() ? text : texts.dequeue();
    }
    int Exec(QDialog* dialog) override
    {
#ifdef BV_TEST_DIALOGS
        executed << dialog->metaObject()->className();
        // A handler plays the user inside the dialog, then gives its result.
        if (!handlers.isEmpty())
            return handlers.dequeue()(dialog);
        if (onExec)
            return onExec(dialog);
        return results.isEmpty() ? QDialog::Rejected : results.dequeue();
#else
        Q_UNUSED(dialog);
        return 0;
#endif
    }

    int Menu(QObject*, const QPoint&, const QList<CMenuEntry>& entries) override
    {
        QStringList texts;
        for (const CMenuEntry& entry : entries)
            texts << entry.text;
        menus << texts.join("|");
        return menuChoices.isEmpty() ? -1 : menuChoices.dequeue();
    }

    bool OpenUrl(const QUrl& url) override
    {
        opened << url.toLocalFile();
        return openable;
    }

    QQueue<Button> buttons;
    QQueue<QString> fileNames;
    QQueue<QString> texts;
    QQueue<int> results;
    QQueue<std::function<int(QDialog*)>> handlers; // used before results
    QStringList messages;
    QStringList executed;
    QQueue<int> menuChoices; // the entry each menu returns, -1 (closed) when empty
    QStringList menus; // the entries of each menu opened, joined by "|"
    QStringList opened; // the files handed to the desktop
    bool openable = true; // whether the desktop has a program for them
    // When set, runs in place of the queue of results: the test acts on the open dialog and
    // returns its result.
    std::function<int(QDialog*)> onExec;
};
