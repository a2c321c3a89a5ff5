/*
 * Puts the program's texts on the buttons at construction and again after each language change.
 */
#include "controls/textbuttonbox.h"

#include "base/uitext.h"
#include "base/uitextnames.h"

#include <QEvent>
#include <QPushButton>

CTextButtonBox::CTextButtonBox(StandardButtons buttons, QWidget* parent)
    : QDialogButtonBox(buttons, Qt::Horizontal, parent)
{
    Retranslate();
}

void CTextButtonBox::Retranslate()
{
    // button() gives null for a button the box was not built with.
    if (QPushButton* ok = button(Ok))
        ok->setText(UiText(Txt::Ok));
    if (QPushButton* cancel = button(Cancel))
        cancel->setText(UiText(Txt::Cancel));
}

void CTextButtonBox::changeEvent(QEvent* event)
{
    // The base class runs first, since its own texts would otherwise replace ours.
    QDialogButtonBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}
