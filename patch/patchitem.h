#pragma once
// The add-fixtures dialog's working copy of one patched fixture. The patch tab places, moves,
// renames and deletes these copies; the project's patch changes only when the dialog is
// accepted and the 2D view writes them back.

#include "base/dmxbank.h"

#include <QString>
#include <memory>
#include <vector>

class CPatchFixture;
class CProjectProfile;

class CPatchItem
{
public:
    static constexpr int UniverseChannels = CDmxBank::ChannelCount;

    // A new item of the profile, placed at `address` of `universe` (see SetAddress).
    CPatchItem(CProjectProfile* profile, int universe, int address, int matrixId);
    // A new item made like `other` (profile, source, conflict and inversion flags), outside any
    // matrix, placed at `address` of `universe`.
    CPatchItem(const CPatchItem& other, int universe, int address);

    // Makes this the working copy of a project fixture: its profile, identifier, name and
    // inversions; the place and matrix id stay as constructed.
    void FromFixture(CPatchFixture* fixture);
    // The number of channels of the profile's current mode; 0 without a valid mode.
    int ChannelCount() const;
    // Puts the first channel at `address` (never below 0), pulled back so that the item ends on
    // the universe's last channel instead of passing it; the last channel follows. A profile of
    // more channels than a universe holds fits nowhere: false, and the item stays where it was.
    bool SetAddress(int address);

    QString name;
    int id = -1;
    int matrixId = -1; // -1: in no matrix
    int firstChannel = 0; // 0-based
    int lastChannel = -1; // firstChannel + ChannelCount() - 1
    int universe = 0;
    bool isNew = true; // made while the dialog is open
    bool conflict = false; // being moved onto channels another item holds
    bool invertPan = false;
    bool invertTilt = false;
    CPatchFixture* source = nullptr; // not owned: the project fixture copied, if any
    CProjectProfile* profile = nullptr; // not owned: a project profile
};

// The patch tab's items; the groups, the selection and the clipboard point into it.
using CPatchItemList = std::vector<std::unique_ptr<CPatchItem>>;
