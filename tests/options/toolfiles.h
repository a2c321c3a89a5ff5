#pragma once
// Files and folders for the maintenance tool tests, inside the test's working folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest/QtTest>

namespace ToolFiles {

// Writes bytes to path, making its folder first.
inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder of its own for each case.
inline QString FreshFolder()
{
    static int count = 0;
    const QString folder = QDir::current().filePath(QStringLiteral("case%1").arg(++count));
    QDir().mkpath(folder);
    return folder;
}

// False when the process reads and writes past file permissions (it runs as root), so that
// an unreadable file or a read-only folder cannot be made.
inline bool PermissionsApply()
{
    const QString folder = FreshFolder();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(folder + "/probe");
    const bool refused = !probe.open(QIODevice::WriteOnly);
    probe.remove();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return refused;
}

}
