#pragma once
// Where a firmware update shows how it goes: a small window of the caller's (the options
// dialog's progress window) or, in tests, a recorder. The device manager only talks to it
// through this interface.

#include <QString>

class CFirmwareProgress
{
public:
    virtual ~CFirmwareProgress() = default;
    virtual void ShowProgress() = 0;
    // One line of progress or of trouble, replacing the previous one.
    virtual void SetStatus(const QString& text) = 0;
    virtual void CloseProgress() = 0;
};
