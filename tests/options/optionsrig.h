#pragma once
// The main window's options dialog as a user reaches it: Tools > Options, with the test
// playing the user inside the dialog while it runs.

#include "app/mainwindowrig.h"
#include "options/optionsdlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <functional>

namespace OptionsRig {

// The widget of that object name under parent; the test fails when there is none.
template <typename T> T* Find(const QObject* parent, const QString& name)
{
    T* child = parent->findChild<T*>(name);
    if (!child)
        qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return child;
}

// Opens Tools > Options; play acts in the dialog and gives the dialog's result.
inline void RunOptions(CRig& rig, const std::function<int(COptionsDlg&)>& play)
{
    rig.dialogs.handlers.enqueue([play](QDialog* dialog) {
        auto* options = qobject_cast<COptionsDlg*>(dialog);
        if (!options)
            return int(QDialog::Rejected);
        return play(*options);
    });
    rig.window->Action("Options")->trigger();
}

// Shows a page as a click on its icon does.
inline void ShowPage(COptionsDlg& dialog, int page)
{
    dialog.PageList()->setCurrentRow(page);
}

// Presses the dialog's Apply button.
inline void PressApply(COptionsDlg& dialog)
{
    Find<QAbstractButton>(&dialog, "Apply")->pressed();
}

}
