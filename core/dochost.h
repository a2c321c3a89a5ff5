#pragma once
// What the project document asks of the windows around it: the main window implements this
// and plugs it into the document. While none is plugged in, the document simply skips these
// calls, so the model runs and is tested without any window.

#include <QColor>
#include <QString>
#include <limits>

// The 2D view's settings that are saved with a project.
struct C2DViewSettings
{
    bool locked = false;
    bool showGrid = false;
    bool magneticGrid = false;
    bool showImage = false;
    float zoom = 1.0f;
    float sceneX = 0.0f;
    float sceneY = 0.0f;
    float sceneWidth = std::numeric_limits<float>::quiet_NaN();
    float sceneHeight = std::numeric_limits<float>::quiet_NaN();
    QColor background = Qt::white;
    QString imageFile;
    int imageMode = 0; // 0 stretch, 1 adjust, 2 centre
};

class CDocHost
{
public:
    virtual ~CDocHost() = default;

    // The project has changed since it was last saved.
    virtual void SetModified() = 0;
    // The 2D view repaints its live colours.
    virtual void RefreshView() = 0;
    // The presets tab or the channel map, whichever is shown, shows the new levels.
    virtual void RefreshPresetsOrChannels() = 0;
    // Every central window rebuilds itself from the document (a new project).
    virtual void RefreshAll() = 0;
    // The 2D view's editing is switched off while an effect editor is open, and on again.
    virtual void SetViewEditing(bool enabled) = 0;
    // The 2D view's current settings; false when there is no view.
    virtual bool ReadViewSettings(C2DViewSettings& settings) = 0;
    // The selection changed: the palettes and the effect kinds offered follow it.
    virtual void SyncTouchedAndEffects() { }
    // The programs tab is shown: the selection's activation states are worked out with it.
    virtual bool ProgramsTabCurrent() const { return false; }
    // While the interfaces play from their own memory the 2D view is not shown, and a saved
    // project keeps the view settings it already holds.
    virtual bool InStandAloneMode() const { return false; }
};
