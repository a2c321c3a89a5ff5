#pragma once
// A virtual X display of a test program's own, for the tests that need input as a desktop
// delivers it: a drag runs its own event loop and reaches its target through the X server,
// which the offscreen platform does not have (its drags end at once). Xvfb picks a display
// number nobody uses; the server ends with the test program, also when the program dies.

#include <QString>

namespace BVTest {

class CXvfbDisplay
{
public:
    // The size of the display's one screen: a laptop's, as users have it.
    static constexpr int Width = 1366;
    static constexpr int Height = 768;

    CXvfbDisplay() = default;
    CXvfbDisplay(const CXvfbDisplay&) = delete;
    CXvfbDisplay& operator=(const CXvfbDisplay&) = delete;
    // Ends the server.
    ~CXvfbDisplay();

    // Whether Xvfb is installed.
    static bool Available();
    // Starts the server, its messages going to `logFile`; the display's name (":N") on
    // success, else empty with the reason in `error`.
    QString Start(const QString& logFile, QString& error);

private:
    long long m_pid = -1;
};

}
