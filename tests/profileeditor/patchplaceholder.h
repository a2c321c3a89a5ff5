#pragma once
// The patch page of a dialog under test on its own (the patch folder builds after this one):
// the name field and the flags the profile editor reads, with no patching of its own.

#include "base/uitext.h"
#include "profileeditor/patchpage.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

class CProjectProfile;

class CPatchPlaceholder : public CPatchPage
{
public:
    explicit CPatchPlaceholder(QWidget* parent = nullptr)
        : CPatchPage(parent)
        , nameEdit(new QLineEdit(this))
    {
        nameEdit->setAlignment(Qt::AlignCenter);
        nameEdit->setFixedWidth(200);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("    " + UiText(0) + " :", this));
        layout->addWidget(nameEdit);
        layout->addStretch();
    }

    QString Name() const override { return nameEdit->text(); }
    void SetName(const QString& name) override { nameEdit->setText(name); }
    bool IsPatched() const override { return patched; }
    void PatchEditedProfile() override
    {
        patched = false;
        fromList = false;
    }
    void SetCurrentProfile(const QString& name) override
    {
        currentProfile = EditedProfile();
        SetName(name);
    }
    void ClearCurrentProfile() override { currentProfile = nullptr; }
    void ProfileFileWritten(const QString& file) override { written << file; }
    void Refresh() override
    {
        if (!fromList)
            currentProfile = EditedProfile();
    }

    QLineEdit* NameEdit() const { return nameEdit; }
    void SetPatched(bool value) { patched = value; }
    const QStringList& Written() const { return written; }

    QLineEdit* nameEdit;
    bool patched = false;
    bool fromList = false;
    QStringList written; // the profile files the dialog said it wrote
    CProjectProfile* currentProfile = nullptr; // not owned: the project document's
};
