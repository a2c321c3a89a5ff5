#pragma once
// What the options dialog, its pages and the patch printout reach in the main window: the
// settings, its look and texts, the interfaces' ports kept with the project, and the patch.

#include <QList>
#include <QPalette>
#include <QString>

class CPatchFixture;
class CSettings;

class COptionsHost
{
public:
    virtual ~COptionsHost() = default;

    virtual CSettings& Settings() = 0;
    // The theme palette that the dialogs take.
    virtual QPalette Palette() const = 0;
    virtual QString VersionText() const = 0;
    // Sets every text of the main window and of the windows built so far again.
    virtual void RetranslateUi() = 0;
    // Rebuilds the palette from the settings' theme colour.
    virtual void ApplyThemeColor() = 0;
    // Copies the port directions and universes of every interface into the project.
    virtual void CollectDmxConfig() = 0;
    virtual void SetModified() = 0;

    // The project file, empty for a project that has none yet.
    virtual QString ProjectFile() const = 0;
    // The patched fixtures in patch order (owned by the document).
    virtual QList<const CPatchFixture*> PatchedFixtures() const = 0;
};
