#include "bvtest.h"

#include "base/bvpaths.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace BVTest {

QString SourceDir()
{
    return qEnvironmentVariable("BRIVANE_SOURCE_DIR");
}

int Run(QObject* test, int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        qFatal("cannot make a temporary working folder");
    BVPaths::SetFolderOverride(folder.path());
    return QTest::qExec(test, argc, argv);
}

}
