#pragma once
// What the add-fixtures dialog and the profile tab ask of the dialog's patch page, which
// places fixtures of a profile into the project. The patch folder's CPatchTab implements it
// (the 2D pane's Add hands it to the dialog).

#include <QString>
#include <QWidget>

class CProjectProfile;

class CPatchPage : public QWidget
{
public:
    using QWidget::QWidget;

    // The dialog's edited profile (not owned; null when none), told whenever it changes.
    CProjectProfile* EditedProfile() const { return m_editedProfile; }
    void SetEditedProfile(CProjectProfile* profile) { m_editedProfile = profile; }

    // The text of the page's name field.
    virtual QString Name() const = 0;
    virtual void SetName(const QString& name) = 0;
    // Whether the page has patched the edited profile into the project.
    virtual bool IsPatched() const = 0;
    // Clears that flag and, when the page patches from its list, switches it to patching the
    // edited profile.
    virtual void PatchEditedProfile() = 0;
    // Makes the edited profile the page's current profile, shown under name.
    virtual void SetCurrentProfile(const QString& name) = 0;
    virtual void ClearCurrentProfile() = 0;
    // A profile file was written: a list of the library that shows its folder lists it now.
    virtual void ProfileFileWritten(const QString& file) = 0;
    // The page is shown again: its selections are emptied, its current profile is taken afresh
    // (its list's choice or the edited profile) and its choices and actions are refreshed.
    virtual void Refresh() = 0;

private:
    CProjectProfile* m_editedProfile = nullptr;
};
