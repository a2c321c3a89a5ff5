#pragma once
// The "BVProfile" tree of profile files and project files: its writer, its reader and the
// quick properties-only reader used to list the library.

#include "base/dmxbank.h"

#include <QString>

class CProfile;
class CXmlFile;

// Limits on what a file may ask for: a beam index is a byte, a mode fits a universe. What
// lies beyond them is not read.
constexpr int MaxProfileBeams = 256;
constexpr int MaxModeChannels = CDmxBank::ChannelCount; // a mode fills a universe at most
constexpr int MaxChannelPresets = 256;
constexpr int MaxChannelRanges = 256;

// Appends "BVProfile" to the current element: every mode, or only the current mode.
// The cursor is where it was afterwards.
void WriteProfile(CXmlFile& xml, const CProfile& profile, bool allModes);
// Reads the first "BVProfile" child of the current element into a profile that has just been
// reset; false without "BVProfile" or its "BVProperties". The cursor is where it was afterwards.
bool ReadProfile(CXmlFile& xml, CProfile& profile);
// Kind, shape and the number of channels of every mode; false without "BVProperties" or
// "BVModes".
bool ReadProfileProperties(CXmlFile& xml, CProfile& profile);

// The profile library: the folder "Profiles/" in the writable program folder, made when missing.
QString ProfileLibraryFolder();
