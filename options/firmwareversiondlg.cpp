/*
 * Lets the user pick one of three interface kinds. The constructor checks the first button and
 * links each button's press to a slot that stores its number; accept() then reads the checked
 * button again, so its result overrides whatever the slots stored.
 */
#include "options/firmwareversiondlg.h"

#include "base/uitext.h"
#include "controls/textbuttonbox.h"
#include "options/optionstexts.h"
#include "options/pagelayout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

CFirmwareVersionDlg::CFirmwareVersionDlg(const QPalette& palette, QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setWindowTitle(UiText(OptionsText::UpdateFirmware));
    setPalette(palette);
    setAutoFillBackground(true);

    auto* label = new QLabel(
        QStringLiteral("%1\n%2\n%3")
            .arg(UiText(OptionsText::NotCompatible), UiText(OptionsText::SelectInterfaceType),
                UiText(OptionsText::DoNotUnplug)));
    const QStringList texts = { QStringLiteral("Brivane 512 / 1024"),
        QStringLiteral("Brivane 512 / 1024 SA"), QStringLiteral("Brivane Stand Alone") };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    for (int i = 0; i < ChoiceCount; ++i) {
        m_buttons[i] = new QRadioButton(texts[i]);
        layout->addWidget(m_buttons[i]);
    }
    m_buttons[0]->setChecked(true);
    connect(m_buttons[0], &QRadioButton::pressed, this, &CFirmwareVersionDlg::OnRadio01);
    connect(m_buttons[1], &QRadioButton::pressed, this, &CFirmwareVersionDlg::OnRadio02);
    connect(m_buttons[2], &QRadioButton::pressed, this, &CFirmwareVersionDlg::OnRadio03);

    auto* buttons = new CTextButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // QDialog::accept is virtual, so OK runs this class's override and not the base version.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Measured after the layout is filled, so longer translated texts widen the window: a hint of
    // 500 by 160 gives 500 by 190.
    setFixedSize(QSize(450, 190).expandedTo(sizeHint()));
}

QRadioButton* CFirmwareVersionDlg::Button(int choice) const
{
    // Choices count from 1 and the array from 0: choice 3 gives m_buttons[2], while 0 or 4 gives
    // null.
    return choice >= 1 && choice <= ChoiceCount ? m_buttons[choice - 1] : nullptr;
}

void CFirmwareVersionDlg::accept()
{
    // A press released outside its button runs the slot without moving the check, so m_choice can
    // differ from the check until this scan.
    for (int i = 0; i < ChoiceCount; ++i) {
        if (m_buttons[i]->isChecked())
            m_choice = i + 1;
    }
    QDialog::accept();
}
