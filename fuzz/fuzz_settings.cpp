// The settings file from arbitrary bytes. Whatever it holds loads without harm, and what the
// program then writes reads back to the very same file: a setting that did not read is not
// carried on as something the next start cannot read either.

#include "base/settings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir* g_folder = nullptr;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir folder;
    g_folder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = g_folder->filePath(QStringLiteral("in.ini"));
    const QString first = g_folder->filePath(QStringLiteral("first.ini"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    CSettings settings;
    settings.filePath = input;
    settings.Load();
    settings.filePath = first;
    if (!settings.Save())
        std::abort();
    CSettings again;
    again.filePath = first;
    again.Load();
    for (int i = 0; i < CSettings::SummerYearCount; ++i) {
        if (!again.summerDates[i].isValid() || !again.winterDates[i].isValid())
            std::abort();
    }
    again.filePath = input;
    if (!again.Save() || ReadAll(input) != ReadAll(first))
        std::abort();
    return 0;
}
