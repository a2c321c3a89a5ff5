#pragma once
// Sets one fade and one hold time for the selected steps.

#include <QDialog>

class CBVTimeEdit;

class CTimeStepDlg : public QDialog
{
    Q_OBJECT

public:
    // Shows the current step's fade and hold (ms).
    CTimeStepDlg(int fade, int hold, QWidget* parent = nullptr);

    CBVTimeEdit* FadeEdit() const { return m_fade; }
    CBVTimeEdit* HoldEdit() const { return m_hold; }
    // The times chosen, in ms.
    int Fade() const;
    int Hold() const;

private:
    CBVTimeEdit* m_fade;
    CBVTimeEdit* m_hold;
};
