/*
 * Puts the application's own words on a box's OK and Cancel buttons, skipping either one the box
 * lacks.
 */
#include "options/optionstexts.h"

#include "base/uitext.h"

#include <QDialogButtonBox>
#include <QPushButton>

void OptionsText::TranslateOkCancel(QDialogButtonBox* buttons)
{
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
        ok->setText(UiText(Ok));
    if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
        cancel->setText(UiText(Cancel));
}
