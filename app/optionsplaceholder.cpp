/*
 * Builds a small dialog around one check box, runs it through the shared dialog service and
 * reports the state of the box. The box is readable as long as the dialog object lives, also after
 * it has closed.
 */
#include "app/optionsplaceholder.h"

#include "base/dialogservice.h"
#include "base/uitext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

COptionsPlaceholder::COptionsPlaceholder(bool stayOnTop, const QPalette& palette, QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setWindowTitle(UiText(145));
    setPalette(palette);
    setAutoFillBackground(true);
    // Made without a parent: adding it to the dialog's layout below makes the dialog its owner.
    m_stayOnTop = new QCheckBox("Stay on top");
    m_stayOnTop->setChecked(stayOnTop);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_stayOnTop);
    layout->addStretch();
    layout->addWidget(buttons);
    resize(360, 160);
}

int COptionsPlaceholder::Exec()
{
    return Dialogs().Exec(this);
}

bool COptionsPlaceholder::StayOnTop() const
{
    return m_stayOnTop->isChecked();
}
