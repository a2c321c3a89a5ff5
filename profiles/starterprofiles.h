#pragma once
// The starter library: generic profiles of what a small rig holds (dimmers, LED pars, moving
// heads, an LED bar, a pixel cell for matrices, a strobe, a fog machine), so that a newcomer
// can patch a fixture before authoring one. They are built here and written with the profile
// writer into the "Generic" manufacturer folder of the user's library.

#include "profiles/profile.h"

#include <QString>
#include <memory>
#include <vector>

struct CStarterProfile
{
    QString fileName; // in the "Generic" folder, such as "LED Par RGB.vxp"
    std::unique_ptr<CProfile> profile;
};

// The manufacturer folder the starter profiles are offered in.
extern const char* const StarterFolderName;

// Every starter profile, linked, in the order the folder lists them.
std::vector<CStarterProfile> StarterProfiles();

// Writes the starter profiles into libraryFolder/Generic when that folder is missing; a folder
// that is there (the user's own, or one that was offered before and since edited) is left as
// it is, so no profile the user made or changed is ever overwritten. The folder appears whole
// or not at all. Returns false when it was missing and could not be made, errorText then
// saying so with the system's reason, in the UI language: the folder is still missing, and is
// offered again at the next start.
bool OfferStarterProfiles(const QString& libraryFolder, QString* errorText = nullptr);
