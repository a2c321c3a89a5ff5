#pragma once
// Every test runs its QtTest object inside an application object (offscreen platform) with a
// fresh temporary folder as working directory and as the program's writable folder: a
// QApplication in the programs of window tests, a QGuiApplication in those of the models, which
// link no widget.
//
//   class TestSettings : public QObject { Q_OBJECT ... };
//   BV_TEST_MAIN(TestSettings)
//   #include "tst_settings.moc"
//
// A test whose windows must take input through an X server (drags) uses BV_TEST_MAIN_ON_XVFB.
//
// The tests of one folder share one executable (linking a program per test cost more than
// compiling them); BV_TEST_MAIN registers the object under its file's name, and CTest runs
// "<folder>_tests tst_settings [QtTest arguments]".

#include <QtTest/QtTest>

namespace BVTest {
// The checked-out source tree, for fixtures kept in the repository.
QString SourceDir();
// Where a test's windows are shown: offscreen, or on an X display of the program's own
// (Xvfb, the xcb platform) for the tests that need input as a desktop delivers it.
enum class Display { Offscreen, Xvfb };
// Makes the program's application object; testmain.cpp picks its class.
using AppFactory = QCoreApplication* (*)(int& argc, char** argv);
// Runs the test object in the prepared environment, on that display.
int Run(
    QObject* test, int argc, char** argv, AppFactory makeApp, Display display = Display::Offscreen);

using Factory = QObject* (*)();
// Makes a test object known to the folder's runner under the base name of `file`.
struct Registration
{
    Registration(const char* file, Factory make, Display display = Display::Offscreen);
};
// Whether the test runs on an X display of its own; false for a test that asked for one
// where Xvfb is not installed, which then skips (its program runs offscreen meanwhile).
bool OnXvfb();
// The runner's main: argv[1] names the test, the rest goes to QtTest.
int RunNamed(int argc, char** argv, AppFactory makeApp);

// The child of that object name under parent, for tests that work a window's controls as a
// user does; the test program stops when there is none.
template <typename T> T* Child(const QObject& parent, const char* name)
{
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return child;
}
}

// The registration is named after the object: the tests of a folder are compiled in batches,
// where each file's registration must keep a name of its own.
#define BV_TEST_MAIN(TestObject)                                                                   \
    static const BVTest::Registration bvTestRegistration##TestObject(                              \
        __FILE__, []() -> QObject* { return new TestObject; });

// The same for a test whose windows take input as a desktop delivers it: its program starts an
// Xvfb of its own and runs on the xcb platform; its tests skip where Xvfb is not installed
// (QSKIP in initTestCase when BVTest::OnXvfb() is false).
#define BV_TEST_MAIN_ON_XVFB(TestObject)                                                           \
    static const BVTest::Registration bvTestRegistration##TestObject(                              \
        __FILE__, []() -> QObject* { return new TestObject; }, BVTest::Display::Xvfb);
