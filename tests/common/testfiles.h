#pragma once
// Files a test writes into its working folder, which the test fixture makes for it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace BVTest {

// Writes the bytes to the named file of the working folder; its absolute path.
inline QString WriteBytes(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::current().absoluteFilePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
    return path;
}

}
