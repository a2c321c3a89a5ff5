/*
 * Holds a single program-wide pointer; setting it neither copies nor deletes a profile.
 */
#include "profileeditor/editedprofile.h"

namespace {
CProjectProfile* editedProfile = nullptr; // not owned
}

CProjectProfile* EditedProfile()
{
    return editedProfile;
}

void SetEditedProfile(CProjectProfile* profile)
{
    editedProfile = profile;
}
