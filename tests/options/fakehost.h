#pragma once
// The main window as the options pages and the patch printout see it, for tests that build
// them without it: settings of its own, and what it is asked, written down.

#include "base/settings.h"
#include "options/optionshost.h"

#include <QStringList>

class CFakeHost : public COptionsHost
{
public:
    CSettings& Settings() override { return settings; }
    QPalette Palette() const override { return QPalette(); }
    QString VersionText() const override { return QStringLiteral("Version 1.2.4"); }
    void RetranslateUi() override { calls << "retranslate"; }
    void ApplyThemeColor() override { calls << "theme"; }
    void CollectDmxConfig() override { calls << "collect"; }
    void SetModified() override { calls << "modified"; }
    QString ProjectFile() const override { return project; }
    QList<const CPatchFixture*> PatchedFixtures() const override { return fixtures; }

    CSettings settings;
    QStringList calls;
    QString project;
    QList<const CPatchFixture*> fixtures;
};
