#pragma once
// What the parts of the stand-alone page share: the document and the interfaces they edit,
// the scene selected in either table, what the interfaces listed are, and the busy flag under
// which the page fills its controls (their signals then change nothing).

#include "shows/sapagehost.h"

class CDeviceManager;
class CProjectDoc;
class CScene;
class CSettings;

// What the interfaces listed on the page are, found each time the list is filled.
struct CSaPresence
{
    bool noDeviceOpen = true;
    bool saPresent = false;
    bool clockKind = false;
    bool smallKind = false;
    bool dmxInAvailable = false;
};

class CSaPageState
{
public:
    CSaPageState(CDeviceManager& devices, CProjectDoc& doc, CSettings& settings, CSaPageHost* host)
        : m_devices(devices)
        , m_doc(doc)
        , m_settings(settings)
        , m_host(host)
    {
    }
    CSaPageState(const CSaPageState&) = delete;
    CSaPageState& operator=(const CSaPageState&) = delete;

    CDeviceManager& Devices() const { return m_devices; }
    CProjectDoc& Doc() const { return m_doc; }
    // The program's settings: the default summer dates and whether the triggers are shown.
    CSettings& Settings() const { return m_settings; }
    CSaPageHost* Host() const { return m_host; }
    // The project's modified flag, when the page has a host.
    void SetModified() const
    {
        if (m_host)
            m_host->SetModified();
    }

    // The scene selected in either table, none when no row is.
    CScene* Scene() const { return m_scene; }
    void SetScene(CScene* scene) { m_scene = scene; }

    bool Busy() const { return m_busy; }
    void SetBusy(bool busy) { m_busy = busy; }
    // "Save in Memory" is writing the interfaces.
    bool Writing() const { return m_writing; }
    void SetWriting(bool writing) { m_writing = writing; }

    // The page is laid out tighter than its set sizes, for a small screen.
    bool Compact() const { return m_compact; }
    void SetCompact(bool compact) { m_compact = compact; }

    const CSaPresence& Presence() const { return m_presence; }
    void SetPresence(const CSaPresence& presence) { m_presence = presence; }

private:
    CDeviceManager& m_devices; // not owned: the main window's
    CProjectDoc& m_doc; // not owned: the main window's
    CSettings& m_settings; // not owned: the main window's
    CSaPageHost* m_host; // not owned: the main window, or none
    CScene* m_scene = nullptr; // not owned: a scene of the document
    bool m_busy = true;
    bool m_writing = false;
    bool m_compact = false;
    CSaPresence m_presence;
};

// Sets the busy flag for its life and puts back what it was.
class CSaBusy
{
public:
    explicit CSaBusy(CSaPageState& state)
        : m_state(state)
        , m_was(state.Busy())
    {
        m_state.SetBusy(true);
    }
    ~CSaBusy() { m_state.SetBusy(m_was); }
    CSaBusy(const CSaBusy&) = delete;
    CSaBusy& operator=(const CSaBusy&) = delete;

private:
    CSaPageState& m_state;
    bool m_was;
};
