#pragma once
// The profile being edited in the add-fixtures dialog, shared by the profile tab, the channel
// strip and the patch page; null when none. It does not own the profile: the project
// document's profile list does.

class CProjectProfile;

CProjectProfile* EditedProfile();
void SetEditedProfile(CProjectProfile* profile);
