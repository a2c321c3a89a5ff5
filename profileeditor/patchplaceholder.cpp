#include "profileeditor/patchplaceholder.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "profileeditor/editedprofile.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CPatchPlaceholder::CPatchPlaceholder(QWidget* parent)
    : CPatchPage(parent)
    , m_nameEdit(new QLineEdit(this))
{
    m_nameEdit->setAlignment(Qt::AlignCenter);
    m_nameEdit->setFixedWidth(200);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("    " + UiText(Txt::Name) + " :", this);
    layout->addWidget(label);
    layout->addWidget(m_nameEdit);
    layout->addStretch();
}

QString CPatchPlaceholder::Name() const
{
    return m_nameEdit->text();
}

void CPatchPlaceholder::SetName(const QString& name)
{
    m_nameEdit->setText(name);
}

void CPatchPlaceholder::PatchEditedProfile()
{
    m_patched = false;
    m_fromList = false;
}

void CPatchPlaceholder::SetCurrentProfile(const QString& name)
{
    m_currentProfile = EditedProfile();
    SetName(name);
}

void CPatchPlaceholder::ClearCurrentProfile()
{
    m_currentProfile = nullptr;
}

void CPatchPlaceholder::Refresh()
{
    if (!m_fromList)
        m_currentProfile = EditedProfile();
}
