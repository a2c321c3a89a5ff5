#pragma once
// Asks which kind of interface one that stopped answering is, before its firmware is
// updated: the choice decides which firmware file it is given.

#include <QDialog>

class QRadioButton;

class CFirmwareVersionDlg : public QDialog
{
    Q_OBJECT

public:
    // 1 plain interface, 2 the same with stand-alone memory, 3 the stand-alone family.
    static constexpr int ChoiceCount = 3;

    CFirmwareVersionDlg(const QPalette& palette, QWidget* parent);

    // The kind chosen, 1 to 3; read once the dialog was accepted.
    int Choice() const { return m_choice; }
    QRadioButton* Button(int choice) const;

public slots:
    void OnRadio01() { m_choice = 1; }
    void OnRadio02() { m_choice = 2; }
    void OnRadio03() { m_choice = 3; }
    // The button checked decides, however it was reached (keys move the check too).
    void accept() override;

private:
    int m_choice = 1;
    QRadioButton* m_buttons[ChoiceCount] = {}; // owned through the layout
};
