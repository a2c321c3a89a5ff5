#pragma once
// The one seam every modal question goes through: message boxes, file and input dialogs and
// the exec() of the program's own dialogs. The interface is GUI-free so that the engine and the
// device code can ask; the program installs the real dialogs (controls/widgetdialogs.h), tests
// a service that answers from a script, so nothing ever blocks. With none installed, questions
// are logged and answered with their default. A question's parent is the window it belongs
// to (or none); the seam holds it as a QObject so that this layer names no widget type.

#include <QList>
#include <QPoint>
#include <QString>

class QDialog;
class QObject;
class QUrl;

class CDialogService
{
public:
    // The same values as the message box's icons and standard buttons.
    enum Icon { NoIcon = 0, Information = 1, Warning = 2, Critical = 3, Question = 4 };
    enum Button : unsigned {
        NoButton = 0x00000000,
        Ok = 0x00000400,
        Save = 0x00000800,
        Open = 0x00002000,
        Yes = 0x00004000,
        No = 0x00010000,
        Abort = 0x00040000,
        Retry = 0x00080000,
        Ignore = 0x00100000,
        Close = 0x00200000,
        Cancel = 0x00400000,
        Discard = 0x00800000,
    };

    virtual ~CDialogService() = default;

    // Returns the button pressed.
    virtual Button Message(QObject* parent, Icon icon, const QString& title, const QString& text,
        unsigned buttons = Ok, Button defaultButton = NoButton);
    // An empty text when the user cancelled.
    virtual QString OpenFileName(
        QObject* parent, const QString& caption, const QString& folder, const QString& filter);
    virtual QString SaveFileName(
        QObject* parent, const QString& caption, const QString& folder, const QString& filter);
    // An existing folder; an empty text when the user cancelled.
    virtual QString FolderName(QObject* parent, const QString& caption, const QString& folder);
    // ok is false when the user cancelled.
    virtual QString Text(
        QObject* parent, const QString& title, const QString& label, const QString& text, bool* ok);
    // Runs a dialog modally and returns its result code (rejected without a real service).
    virtual int Exec(QDialog* dialog);

    // Hands a file or an address to the desktop's default program (a PDF viewer, a browser);
    // false when none could be started, and without a real service.
    virtual bool OpenUrl(const QUrl& url);

    // One entry of a context menu: an icon's resource path (or none) and its text.
    struct CMenuEntry
    {
        QString icon;
        QString text;
    };
    // Opens a context menu at a screen position; returns the index of the entry chosen, -1
    // when the user closed the menu without choosing (and without a real service).
    virtual int Menu(QObject* parent, const QPoint& globalPos, const QList<CMenuEntry>& entries);
};

// The process-wide service.
CDialogService& Dialogs();
// Installs a service (not owned), or the silent default for nullptr.
void SetDialogService(CDialogService* service);
