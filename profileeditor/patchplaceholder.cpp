/*
 * Keeps a name field and a remembered profile pointer, refreshed from the page's edited profile.
 */
#include "profileeditor/patchplaceholder.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "profileeditor/editedprofile.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CPatchPlaceholder::CPatchPlaceholder(QWidget* parent)
    : CPatchPage(parent)
    , nameEdit(new QLineEdit(this))
{
    nameEdit->setAlignment(Qt::AlignCenter);
    nameEdit->setFixedWidth(200);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("    " + UiText(Txt::Name) + " :", this);
    layout->addWidget(label);
    layout->addWidget(nameEdit);
    layout->addStretch();
}

QString CPatchPlaceholder::Name() const
{
    return nameEdit->text();
}

void CPatchPlaceholder::SetName(const QString& name)
{
    nameEdit->setText(name);
}

void CPatchPlaceholder::PatchEditedProfile()
{
    patched = false;
    fromList = false;
}

void CPatchPlaceholder::SetCurrentProfile(const QString& name)
{
    // Inside the class this name finds CPatchPage's member, not the global function of
    // editedprofile.h, so the page's own SetEditedProfile must have run before.
    currentProfile = EditedProfile();
    SetName(name);
}

void CPatchPlaceholder::ClearCurrentProfile()
{
    // Only the pointer is dropped; the name field keeps its text.
    currentProfile = nullptr;
}

void CPatchPlaceholder::Refresh()
{
    if (!fromList)
        currentProfile = EditedProfile();
}
