#pragma once
// OK and Cancel buttons in the program's own language.

#include <QDialogButtonBox>

// QDialogButtonBox gives its standard buttons Qt's own texts again at every language change,
// after their window has set ours; this box sets ours back, so a window that stays open across
// a change of language keeps translated buttons.
class CTextButtonBox : public QDialogButtonBox
{
    Q_OBJECT

public:
    explicit CTextButtonBox(StandardButtons buttons, QWidget* parent = nullptr);

    // Gives OK and Cancel the texts of the current language.
    void Retranslate();

protected:
    void changeEvent(QEvent* event) override;
};
