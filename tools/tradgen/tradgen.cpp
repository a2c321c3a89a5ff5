// Turns an editable UI string table into the embedded ".trad" format.
//
// Source: UTF-8 text, one string a line as "<number><TAB><text>"; lines that are empty or
// start with '#' are comments. Numbers may come in any order; a number not given is an
// empty string. Output: UTF-16 little-endian with a byte-order mark, line k is string k,
// CR LF between lines and none after the last.
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QStringEncoder>
#include <cstdio>

static int fail(const QString& text)
{
    std::fprintf(stderr, "tradgen: %s\n", qPrintable(text));
    return 1;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail("usage: tradgen SOURCE.txt OUTPUT.trad");

    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QString("cannot read %1").arg(args[1]));

    QMap<int, QString> strings;
    int lineNumber = 0;
    for (const QByteArray& raw : source.readAll().split('\n')) {
        ++lineNumber;
        QString line = QString::fromUtf8(raw);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const int tab = line.indexOf('\t');
        bool ok = false;
        const int number = line.left(tab).toInt(&ok);
        if (tab < 0 || !ok || number < 0 || number > 9999)
            return fail(
                QString("%1:%2: expected <number><TAB><text>").arg(args[1]).arg(lineNumber));
        if (strings.contains(number))
            return fail(
                QString("%1:%2: string %3 given twice").arg(args[1]).arg(lineNumber).arg(number));
        strings.insert(number, line.mid(tab + 1));
    }

    QStringList lines;
    const int count = strings.isEmpty() ? 0 : strings.lastKey() + 1;
    for (int i = 0; i < count; ++i)
        lines << strings.value(i);

    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QSaveFile output(args[2]);
    if (!output.open(QIODevice::WriteOnly))
        return fail(QString("cannot write %1").arg(args[2]));
    output.write(encoder.encode(lines.join("\r\n")));
    if (!output.commit())
        return fail(QString("cannot write %1").arg(args[2]));
    return 0;
}
