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
    bool IsPatched() const override { return m_patched; }
    void PatchEditedProfile() override;
    void SetCurrentProfile(const QString& name) override;
    void ClearCurrentProfile() override;
    void ProfileFileWritten(const QString& file) override { m_written << file; }
    void Refresh() override;

    QLineEdit* NameEdit() const { return m_nameEdit; }
    // Stands for a patch page that found the edited profile in use.
    void SetPatched(bool patched) { m_patched = patched; }
    // The profile files the dialog said it wrote.
    const QStringList& Written() const { return m_written; }

private:
    QLineEdit* m_nameEdit;
    bool m_patched = false;
    bool m_fromList = false;
    QStringList m_written;
    CProjectProfile* m_currentProfile = nullptr; // not owned: the project document's
};
