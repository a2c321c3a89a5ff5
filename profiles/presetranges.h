#pragma once
// The range rules of a channel's presets, without widgets: the ranges stay inside 0..255 in
// list order, an edit that runs into a neighbour pushes it aside, a new preset is given room
// by splitting a neighbour, and at most one preset is the default. The preset rows edit the
// channel through this class and only show the result.

#include "profiles/profilechannel.h"

#include <QRgb>
#include <memory>

class CPresetRanges
{
public:
    // presets: a list edited in place (not owned).
    explicit CPresetRanges(CPresetList& presets)
        : m_presets(presets)
    {
    }
    // The presets of a channel, edited in place.
    explicit CPresetRanges(CProfileChannel& channel)
        : m_presets(channel.m_presets)
    {
    }

    int Count() const { return int(m_presets.size()); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }
    CProfilePreset* At(int index) const
    {
        return IsValid(index) ? m_presets[index].get() : nullptr;
    }

    // The width (end minus start) given to new presets; -1 until a start or end was edited,
    // meaning "split in the middle".
    int LastWidth() const { return m_lastWidth; }
    void SetLastWidth(int width) { m_lastWidth = width; }

    // A new preset of a palette entry. Dimmer, Iris, Zoom and Shutter open presets become the
    // default preset when no preset of the list is one yet.
    std::unique_ptr<CProfilePreset> MakePreset(int kind, const QString& name, const QString& icon,
        int variant, QRgb color, QRgb color2) const;
    // Places preset at index (-1 or past the end: above all) and sets index to its place. Fails
    // without changing any range when no room can be made; the preset then stays with the
    // caller. Automatic half colours take a colour neighbour's colour for each half.
    bool Insert(int& index, std::unique_ptr<CProfilePreset>& preset, bool autoHalfColors);
    // Gives preset index a new kind, picture path, colours and variant; name and range stay.
    bool Update(int index, int kind, const QString& icon, int variant, QRgb color, QRgb color2);
    bool Remove(int index);
    // Takes a preset out for a drag; its neighbours keep their ranges.
    std::unique_ptr<CProfilePreset> Take(int index);
    // Puts a taken preset back at its old place with its old range.
    void PutBack(int index, std::unique_ptr<CProfilePreset> preset);

    // Value edits: the typed value is clamped and the neighbours pushed as needed.
    void SetStart(int index, int value);
    void SetEnd(int index, int value);
    // Returns the stored default level, clamped into the preset's range.
    int SetDefault(int index, int value);
    // Marks or unmarks a preset as the channel's default; marking clears every other mark.
    // Kinds whose default the profile file cannot keep are never marked.
    bool SetDefaultFlag(int index, bool on);
    bool HasDefault() const;
    static bool IsDefaultByKind(int kind);

private:
    void PushLowerNeighbours(int index);
    void PushUpperNeighbours(int index);

    CPresetList& m_presets;
    int m_lastWidth = -1;
};
