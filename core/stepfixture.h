#pragma once
// The channel levels of one fixture in one step: count values from the fixture's start
// address on. Owned by its step; the fixture, its profile and the scene belong to the
// document.

#include <QtGlobal>
#include <memory_resource>
#include <vector>

class CDmxBank;
class CPatchFixture;
class CProfileChannel;
class CProfilePreset;
class CProjectProfile;
class CScene;

// The live board's controls as a render applies them. The defaults render the stored
// levels unchanged.
struct CLiveRender
{
    bool liveOn = false;
    int dimmer = 50; // 0..100, 50 leaves levels unchanged
    bool blackout = false;
    bool colorOverride = false;
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;
    quint8 white = 0;
};

// A level under the live dimmer at level 0..100: darker below 50, brighter above.
quint8 LiveDimmed(int level, quint8 value);

// What a blackout sends on a channel of a type: 0 for the light-making types, 255 for
// cyan, magenta and yellow, -1 for the types it leaves alone.
int BlackoutLevel(int type);

// The level a dimmer preset sends for a dimmer level 0..255: the level itself over the
// whole range 0..255, else its place between the preset's start and end.
int DimmerPresetLevel(const CProfilePreset* preset, int level);
// The dimmer level 0..255 that a DMX value stands for within a dimmer preset's range,
// clamped to 0..255; 255 for a preset of a single value.
int DimmerDmxToLevel(const CProfilePreset* preset, int value);

// The number of channels a fixture takes in the patch: its profile's current mode, 1 for a
// single-channel patch cell.
int FixtureChannelCount(const CPatchFixture* fixture);
// The channel at a position of a fixture's current mode; null without one.
const CProfileChannel* FixtureChannel(const CPatchFixture* fixture, int index);

class CStepFixture
{
public:
    // Values zeroed, or, with a bank to capture from, the fixture's levels in it followed by
    // ActivateUsed. The values take their memory from `memory`: the step's block for the
    // records a step makes, the heap otherwise.
    CStepFixture(CPatchFixture* fixture, CScene* scene, const CDmxBank* capture,
        std::pmr::memory_resource* memory = std::pmr::get_default_resource());
    // A copy of source bound to scene, followed by ActivateUsed.
    CStepFixture(const CStepFixture& source, CScene* scene,
        std::pmr::memory_resource* memory = std::pmr::get_default_resource());
    CStepFixture(const CStepFixture&) = delete;
    CStepFixture& operator=(const CStepFixture&) = delete;

    // Takes the fixture's current levels from the bank.
    void Capture(const CDmxBank& bank);
    // Stores one value; in a program, a channel not yet driven becomes driven.
    void SetValue(int index, quint8 value);
    // Stores the first levels, as many as the record and the list both hold, and drives
    // nothing new: a copy of levels kept elsewhere (a file, another step).
    void CopyLevels(const quint8* levels, int n);
    // Marks the channel as driven by the program, with its fine partner and, for a colour
    // channel, the other channels of its colour group.
    void Activate(int index);
    // In a program, every non-zero channel not yet driven becomes driven; true when any did.
    bool ActivateUsed();
    // The colour of a colour group (inverted for cyan, magenta and yellow; white never).
    void SetColor(int group, quint8 red, quint8 green, quint8 blue, quint8 white);
    // Pan and tilt of a pan/tilt pair, with the fine bytes where the pair has fine channels.
    void SetPanTilt(int group, quint8 pan, quint8 tilt, quint8 panFine, quint8 tiltFine);
    // Writes the levels into a bank at the fixture's place; a program writes only the
    // channels it drives. With the live board on, the live dimmer, blackout and colour
    // override act on them, and the channels they set directly are marked not to be faded.
    void Render(CDmxBank& bank, const CLiveRender& live = CLiveRender()) const;

    bool IsProgramRecord() const;
    bool IsDetached() const;

    // The number of channels the record was made for.
    int Count() const { return m_count; }
    CPatchFixture* Fixture() const { return m_fixture; }
    CProjectProfile* Profile() const { return m_profile; }
    CScene* Scene() const { return m_scene; }
    const std::pmr::vector<quint8>& Values() const { return m_values; }

private:
    friend class CStep; // binds its records to the scene that takes the step

    int m_count = 0;
    CPatchFixture* m_fixture = nullptr; // not owned: patched, detached fixture or patch cell
    CProjectProfile* m_profile = nullptr; // not owned
    CScene* m_scene = nullptr; // not owned: the scene that owns the step, or none
    std::pmr::vector<quint8> m_values;

    bool Drives(int index) const;
    void Force(CDmxBank& bank, int index, quint8 value) const;
    void RenderBlackout(CDmxBank& bank) const;
    void RenderColorOverride(CDmxBank& bank, const CLiveRender& live) const;
};
