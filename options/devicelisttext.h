#pragma once
// The texts of the device page's list: one line per interface, saying how its ports are set.

#include <QString>

class CDeviceRecord;

// "A In", "A Out" for one port; "AB In", "A In B Out", "A Out B In", "AB Out" for two.
QString PortDirectionsText(bool hasPortB, bool aIn, bool bIn);
// "# DMX Universe 1", or "# DMX Universe 1 | # DMX Universe 2" for two ports.
QString PortUniversesText(const CDeviceRecord& record);
// "Device #1 : <name> | <directions> | <universes>" with the given directions.
QString OpenDeviceText(int position, const CDeviceRecord& record, bool aIn, bool bIn);
// The line of the interface at a position of the list: open, not responding or disconnected.
QString DeviceItemText(int position, const CDeviceRecord& record);
