#pragma once
// The patch page of a dialog given none (the patch folder builds after this one): the name
// field and the flags the profile editor reads, with no patching of its own.

#include "profileeditor/patchpage.h"

#include <QStringList>

class CProjectProfile;
class QLineEdit;

class CPatchPlaceholder : public CPatchPage
{
    Q_OBJECT
public:
    explicit CPatchPlaceholder(QWidget* parent = nullptr);

    QString Name() const override;
    void SetName(const QString& name) override;
    bool IsPatched() const override { return patched; }
    void PatchEditedProfile() override;
    void SetCurrentProfile(const QString& name) override;
    void ClearCurrentProfile() override;
    void ProfileFileWritten(const QString& file) override { written << file; }
    void Refresh() override;

    QLineEdit* nameEdit;
    bool patched = false;
    bool fromList = false;
    QStringList written; // the profile files the dialog said it wrote
    CProjectProfile* currentProfile = nullptr; // not owned: the project document's
};
