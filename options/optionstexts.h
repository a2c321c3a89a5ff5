/*
 * Gives names to the text numbers that UiText looks up, so the code asks for OptionsText::Apply
 * rather than 600. Being compile-time constants, they can also fill constant tables such as the
 * dialog's page titles. A name belongs to the text kept under its number, so changing a number
 * alone shows another text.
 */
#pragma once
// The numbers of the UI strings of the options dialog, its pages, the firmware update and the
// maintenance tools entry. Where the options name a word the main window already shows, they
// share its line.

#include "base/uitextnames.h"

namespace OptionsText {
// Taken from Txt, so a renumbering there carries over here.
constexpr int Default = Txt::Default;
constexpr int DmxUniverse = Txt::DmxUniverse;
constexpr int Speed = Txt::Speed;
constexpr int LiveBoard = Txt::LiveBoard;
constexpr int Options = Txt::Options;
constexpr int NoConnectedDevice = Txt::NoConnectedDevice;
constexpr int Device = Txt::Device;
constexpr int LiveColor = Txt::LiveColor;
constexpr int Ok = Txt::Ok;
constexpr int Cancel = Txt::Cancel;
constexpr int SelectInterfaceType = 274;
constexpr int NotResponding = Txt::NotResponding;

constexpr int Apply = 600;
constexpr int General = 601;
constexpr int Midi = 602;
constexpr int Version = 603;
constexpr int Language = 604;
constexpr int Theme = 605;
constexpr int Refresh2DView = 606;
constexpr int Medium = 607;
constexpr int Dark = 608;
constexpr int AlwaysOnTop = 609;
constexpr int StartWithLastProject = 610;
constexpr int LaunchLiveBoard = 611;
constexpr int LockLiveBoard = 612;
constexpr int ForceQuitHint = 613;
constexpr int Password = 614;
constexpr int LiveBar = 615;
constexpr int LiveDimmer = 616;
constexpr int LiveSpeed = 617;
constexpr int Display = 618;
constexpr int Starting = 619;
constexpr int StartFirstScene = 620;
constexpr int StartLastScene = 621;
constexpr int SelectMidiInput = 622;
constexpr int Disconnected = 623;
constexpr int Firmware = 624;
constexpr int Break = 625;
constexpr int MarkAfterBreak = 626;
constexpr int Period = 627;
constexpr int Delay = 628;
constexpr int UpdateFirmware = 629;
constexpr int NotCompatible = 630;
constexpr int DoNotUnplug = 631;
constexpr int ReconnectDevice = 632;
constexpr int MaintenanceTools = 633;
constexpr int TimingRefused = 634;
constexpr int PortsRefused = 635;
constexpr int PatchNotSaved = 636;
constexpr int PrintFailed = 637;
// From here on the numbers no longer follow the order of the names: 920 to 922, 705, 911, then 849
// to 862. A free number therefore cannot be read off the last line.
constexpr int PrinterRefusedJob = 920;
// Its text takes two values: the pages asked for, then the number of pages the patch has.
constexpr int PagesNotInPatch = 921;
constexpr int PrintServerGone = 922;
constexpr int NoMidiInput = 705;
// Its text takes one value, the name of the port.
constexpr int MidiPortLost = 911;
constexpr int ToolCannotOpen = 849;
constexpr int ToolCannotRead = 850;
constexpr int ToolCannotWrite = 851;
constexpr int ToolNotText = 852;
constexpr int ToolMoreProblems = 853;
constexpr int ToolFileNotWritten = 854;
constexpr int ToolFolderUnreadable = 855;
constexpr int ToolSkippedLink = 856;
constexpr int ToolProfileNotConverted = 857;
constexpr int ToolNoFolderForCopy = 858;
constexpr int ToolProfileNotSetAside = 859;
constexpr int ToolProfileSetAside = 860;
constexpr int ToolFolderNotMade = 861;
constexpr int ToolPicturesNotChecked = 862;
}
