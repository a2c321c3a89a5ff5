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
// The tests of one folder share one executable (linking a program per test cost more than
// compiling them); BV_TEST_MAIN registers the object under its file's name, and CTest runs
// "<folder>_tests tst_settings [QtTest arguments]".

#include <QtTest/QtTest>

namespace BVTest {
// The checked-out source tree, for fixtures kept in the repository.
QString SourceDir();
// Makes the program's application object; testmain.cpp picks its class.
using AppFactory = QCoreApplication* (*)(int& argc, char** argv);
// Runs the test object in the prepared environment.
int Run(QObject* test, int argc, char** argv, AppFactory makeApp);

using Factory = QObject* (*)();
// Makes a test object known to the folder's runner under the base name of `file`.
struct Registration
{
    Registration(const char* file, Factory make);
};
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
