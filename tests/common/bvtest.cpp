#include "bvtest.h"

#include "base/bvpaths.h"
#include "xvfbdisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

// The sanitizer runtime of this compiler takes a heap block that happens to lie at a certain
// offset for the thread-local storage of a library loaded late (Qt's plugins), and the leak
// check at the end of a test then reads through the bogus range it makes of it and dies
// ("Tracer caught signal 11") after every test passed: about one run in thirty on a busy
// machine. What makes those ranges is its interception of __tls_get_addr, which the tests go
// without. The environment's own options still apply after these.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

namespace {
struct Entry
{
    BVTest::Factory make;
    BVTest::Display display;
};

std::map<std::string, Entry>& Registry()
{
    static std::map<std::string, Entry> registry;
    return registry;
}

bool onXvfb = false;

std::string BaseName(const char* file)
{
    return QFileInfo(QString::fromLocal8Bit(file)).completeBaseName().toStdString();
}

int ListTests(const char* program)
{
    std::fprintf(stderr, "usage: %s TEST [QtTest arguments]\ntests:\n", program);
    for (const auto& entry : Registry())
        std::fprintf(stderr, "  %s\n", entry.first.c_str());
    return 2;
}

// A test meets nothing the machine or the user's session holds, whatever ran before it: what
// it and the programs it starts put under the temporary and the runtime folder (the
// single-instance markers' key files and local sockets among them) stays in `folder` and goes
// with it; the language and formats are the same everywhere; the machine's printers are not
// offered (the print server is asked for at a socket nobody serves, so Qt's print dialogs show
// the same choices everywhere and no test sends a job to a real queue); and the variables that
// give the program simulated or real interfaces are set by the tests that want them, never
// inherited.
void IsolateFromMachine(const QString& folder)
{
    const QString runtime = folder + "/runtime";
    if (!QDir(folder).mkdir("runtime")
        || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qFatal("cannot make a runtime folder");
    qputenv("TMPDIR", QFile::encodeName(folder));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    qputenv("CUPS_SERVER", QFile::encodeName(runtime + "/no-print-server"));
    // Nor the session's message bus: on an X display libdbus would otherwise start a bus of
    // its own for the display.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(runtime + "/no-bus"));
    for (const char* name : { "PRINTER", "LPDEST", "BRIVANE_SIMULATED_INTERFACES",
             "BRIVANE_PROTOCOL_KEY", "BRIVANE_LOADER_TOKEN" })
        qunsetenv(name);
}
}

namespace BVTest {

Registration::Registration(const char* file, Factory make, Display display)
{
    Registry()[BaseName(file)] = { make, display };
}

bool OnXvfb()
{
    return onXvfb;
}

int RunNamed(int argc, char** argv, AppFactory makeApp)
{
    if (argc < 2)
        return ListTests(argv[0]);
    const auto found = Registry().find(argv[1]);
    if (found == Registry().end())
        return ListTests(argv[0]);
    // Each test keeps the name its own program had: "<folder>_<test>", so that whatever a
    // test keys on the application's name stays apart from the other tests'.
    // The model tests of a folder, in a program of their own, keep the folder's name too.
    const std::string folder = BaseName(argv[0]);
    std::string area = folder.substr(0, folder.rfind("_tests"));
    const std::string model = "_model";
    if (area.size() > model.size()
        && area.compare(area.size() - model.size(), model.size(), model) == 0)
        area.resize(area.size() - model.size());
    const QString name = QString::fromStdString(area + "_" + found->first);
    QCoreApplication::setApplicationName(name);
    std::unique_ptr<QObject> test(found->second.make());
    // QtTest sees the test's own arguments only.
    argv[1] = argv[0];
    return Run(test.get(), argc - 1, argv + 1, makeApp, found->second.display);
}

QString SourceDir()
{
    return qEnvironmentVariable("BRIVANE_SOURCE_DIR");
}

int Run(QObject* test, int argc, char** argv, AppFactory makeApp, Display display)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir temporary;
    if (!temporary.isValid())
        qFatal("cannot make a temporary folder");
    IsolateFromMachine(temporary.path());
    // Declared before the application, which must leave its display before the server ends.
    CXvfbDisplay xvfb;
    if (display == Display::Xvfb && CXvfbDisplay::Available()) {
        QString error;
        const QString name = xvfb.Start(temporary.filePath("xvfb.log"), error);
        if (name.isEmpty())
            qFatal("%s", qPrintable(error));
        qputenv("DISPLAY", name.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        onXvfb = true;
    }
    const std::unique_ptr<QCoreApplication> app(makeApp(argc, argv));
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        qFatal("cannot make a temporary working folder");
    BVPaths::SetFolderOverride(folder.path());
    return QTest::qExec(test, argc, argv);
}

}
