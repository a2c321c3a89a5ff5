#pragma once
// A dialog service for window tests that answers from a script, as CScriptedDialogs does, but
// keeps each message box and file dialog up for a moment the way the real ones are: a modal
// window on screen with an event loop of its own, in which timers fire and later copies of
// the program hand over their files. What the test does meanwhile runs inside that loop.

#include "common/scripteddialogs.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

class CModalDialogs : public CScriptedDialogs
{
public:
    Button Message(QObject* parent, Icon icon, const QString& title, const QString& text,
        unsigned buttons, Button defaultButton) override
    {
        StayUp(parent);
        return CScriptedDialogs::Message(parent, icon, title, text, buttons, defaultButton);
    }
    QString OpenFileName(QObject* parent, const QString& caption, const QString& folder,
        const QString& filter) override
    {
        StayUp(parent);
        return CScriptedDialogs::OpenFileName(parent, caption, folder, filter);
    }
    QString SaveFileName(QObject* parent, const QString& caption, const QString& folder,
        const QString& filter) override
    {
        StayUp(parent);
        return CScriptedDialogs::SaveFileName(parent, caption, folder, filter);
    }

    // What the user's desk does while each question is up, in the order they are asked; an
    // empty entry, or none, lets the question go by untouched.
    QQueue<std::function<void()>> whileUp;

private:
    void StayUp(QObject* parent)
    {
        QDialog box(qobject_cast<QWidget*>(parent));
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        const std::function<void()> during = whileUp.isEmpty() ? nullptr : whileUp.dequeue();
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            if (during)
                during();
            // What `during` set going has a moment to run, as it would before a user's click.
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
        });
        loop.exec();
    }
};
