#pragma once
// What the stand-alone page asks of the main window around it: the project's modified flag
// and the splash screen on which a memory write shows its progress.

class QString;

class CSaPageHost
{
public:
    virtual ~CSaPageHost() = default;
    virtual void SetModified() = 0;
    virtual void ShowSplashMessage(const QString& text) = 0;
    virtual void CloseSplash() = 0;
};
