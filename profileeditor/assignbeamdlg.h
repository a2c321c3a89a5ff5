#pragma once
// The beam assignment dialog: the grid of the current mode's channels against the profile's
// beams, in a scroll area, with Ok and Cancel. It edits the channels' beams in place; its
// caller keeps a backup and restores it unless the dialog is accepted.

#include <QDialog>

class CAssignBeamWnd;
class CProfile;

class CAssignBeamDlg : public QDialog
{
    Q_OBJECT
public:
    // profile is not owned.
    CAssignBeamDlg(CProfile* profile, QWidget* parent = nullptr);

    CAssignBeamWnd* Grid() const { return m_grid; }

private:
    CAssignBeamWnd* m_grid; // child widget
};
