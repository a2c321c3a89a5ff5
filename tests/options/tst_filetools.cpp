/*
 * Exercises the file tools at three levels: the key cipher on byte arrays, the rule that names an
 * output, and whole runs that read one file and leave another beside it. Most tests are tables: a
 * _data slot fills rows, and the slot of the same name runs once for each row. File tests build a
 * fresh folder, run a tool through RunTool and then compare the report with what is on the disk. A
 * success must list the output and leave the input alone; a failure must list one problem, no
 * written file, and a folder with the same entries as before.
 */
#include "common/bvtest.h"
#include "common/disklimit.h"
#include "options/aracrypt.h"
#include "options/maintenancetools.h"
#include "toolfiles.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace ToolFiles;

namespace {

// The values index Tags, so both lists must keep the same order. Tags[Scramble], for instance, is
// "ara", the tag the expected output path is built with.
enum Tool { Encode, Decode, Copy, Scramble };
// The output's name tag of each tool.
const QStringList Tags { "enc", "dec", "copy", "ara" };

// fromHex skips characters that are not hex digits without an error, so a typing slip in a row
// shows up only as a shorter or shifted array.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// Takes an int because the tables store the tool in an int column. The default branch serves
// Scramble, so a new enum value without its own case would also run AraCryptFile.
CToolReport RunTool(int tool, const QString& path)
{
    switch (tool) {
    case Encode:
        return EncodeFile(path);
    case Decode:
        return DecodeFile(path);
    case Copy:
        return CopyFileUtf16(path);
    default:
        return AraCryptFile(path);
    }
}

}

// Qt Test runs each private slot as a test, in the order declared, and pairs name_data with name.
// A helper added here must therefore stay out of the slots section.
class TestFileTools : public QObject
{
    Q_OBJECT

private slots:
    void scrambleGolden_data();
    void scrambleGolden();
    void scrambleKeyLength();
    void scrambleTwice();
    void outputPath_data();
    void outputPath();
    void transforms_data();
    void transforms();
    void failures_data();
    void failures();
    void failureKeepsOldOutput();
    void outputThatDoesNotFit_data();
    void outputThatDoesNotFit();
    void onlyRegularFilesOfABoundedSize_data();
    void onlyRegularFilesOfABoundedSize();
    void reportMessage();
};

// Frozen from a separate small computation of the three registers (the first key byte of
// "qelbrunot", 0xFD, was also worked by hand).
void TestFileTools::scrambleGolden_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray text("Brivane scrambles text.\n");
    // Each output byte is the text byte XORed with its key byte: 'B' is 0x42, and 0x42 ^ 0xFD
    // gives the leading 0xBF.
    QTest::newRow("qelbrunot") << "qelbrunot" << text
                               << Hex("BF336AE7700F8C17441FFE78765CAEBB843073438CB2F6EA");
    QTest::newRow("key stream: zero bytes give the key byte")
        << "qelbrunot" << QByteArray(8, '\0') << Hex("FD4103911161E937");
    // "é" is C3 A9: both bytes widen with their sign, which fills the registers with ones.
    const QString eAcute(QChar(0xE9));
    QTest::newRow("key bytes of 0x80 and above")
        << eAcute << text << Hex("3F6FA4C1D5BB70FE30A9A67307B2A9B3049DE24A89C29D71");
    // The key is one NUL character, so it is not empty and does not select the default key. The
    // first key byte is then 0xFE: 0x42 ^ 0xFE = 0xBC.
    QTest::newRow("a zero key leaves the start values")
        << QString(QChar(0)) << text << Hex("BC8A6B3F80795102BAA6F78FA1746C724850CED96345B52B");
    QTest::newRow("empty key: the default key")
        << QString() << text << Hex("32465B3E2A448F248DB1599CF94B634FF89DE1B165C29370");
}

void TestFileTools::scrambleGolden()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    CARACrypt crypt;
    QByteArray out;
    // Goes through the QString entry point, while the tests below call TransformBytes. The inputs
    // are ASCII or zero bytes, and the row of eight zeros must reach the cipher at its full
    // length.
    crypt.TransformString(key, QString::fromLatin1(input), out);
    QCOMPARE(out.toHex(' '), expected.toHex(' '));
}

// Pins how a key is brought to twelve bytes: a shorter one is repeated from its start, so nine
// letters are followed by "qel", and a longer one is cut, so "XYZ" has no effect.
void TestFileTools::scrambleKeyLength()
{
    const QByteArray text("A key of nine letters is used as twelve.");
    auto scrambled = [&](const QString& key) { return CARACrypt().TransformBytes(key, text); };
    QCOMPARE(scrambled("qelbrunot"), scrambled("qelbrunotqel"));
    QCOMPARE(scrambled("qelbrunotqelXYZ"), scrambled("qelbrunotqel"));
    QVERIFY(scrambled("qelbrunot") != scrambled("qelbrunotxyz"));
    QCOMPARE(CARACrypt::DefaultKey().size(), CARACrypt::KeyLength);
}

void TestFileTools::scrambleTwice()
{
    QByteArray bytes;
    for (int n = 0; n < 256; ++n)
        bytes.append(char(n));
    bytes.append(QByteArray(3, '\0'));
    const QByteArray once = CARACrypt().TransformBytes("qelbrunot", bytes);
    const QByteArray twice = CARACrypt().TransformBytes("qelbrunot", once);
    // Zero bytes come out as the key bytes themselves, which makes this run a copy of the key
    // stream for the comparison below.
    const QByteArray stream = CARACrypt().TransformBytes("qelbrunot", QByteArray(bytes.size(), 0));
    QVERIFY(once != bytes);
    // The cipher is its own inverse except where the XOR would give 0, because then the byte is
    // left alone. With key byte 0xFD, 0x42 goes to 0xBF and back to 0x42, but 0x00 goes to 0xFD
    // and then stays 0xFD.
    for (int i = 0; i < bytes.size(); ++i) {
        // A byte equal to its key byte stays as it was; 0 comes back as the key byte.
        const char expected = bytes[i] != 0 ? bytes[i] : stream[i];
        QCOMPARE(twice[i], expected);
        if (bytes[i] == stream[i])
            QCOMPARE(once[i], bytes[i]);
    }
}

// The name is kept up to its first dot, then come "_", the tag and the part from the last dot on.
// What lies between two dots is dropped, as "list" is in the first row.
void TestFileTools::outputPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two dots") << "C:/data/show.list.txt"
                              << "enc"
                              << "C:/data/show_enc.txt";
    QTest::newRow("one dot") << "/d/a.txt"
                             << "ara"
                             << "/d/a_ara.txt";
    // An empty suffix still gets its dot, so the output name ends in one.
    QTest::newRow("no dot") << "/d/README"
                            << "copy"
                            << "/d/README_copy.";
    QTest::newRow("no folder") << "a.b.txt"
                               << "dec"
                               << "./a_dec.txt";
}

void TestFileTools::outputPath()
{
    QFETCH(QString, path);
    QFETCH(QString, tag);
    QFETCH(QString, expected);
    QCOMPARE(ToolOutputPath(path, tag), expected);
}

void TestFileTools::transforms_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<QByteArray>("expected");
    // Encoding adds 4 to each byte modulo 256: 0x41 becomes 0x45, and 0xFC + 4 = 0x100 is stored
    // as 0x00.
    QTest::newRow("encode: 0xFC wraps to 0")
        << int(Encode) << "a.b.txt" << Hex("41FC007A0A") << "a_enc.txt" << Hex("4500047E0E");
    // Subtracts 4, the reverse of the row above. The bytes 41 FC 00 are no valid UTF-8, yet
    // without a byte order mark this is no failure here, unlike for the copy tool.
    QTest::newRow("decode: 0 wraps to 0xFC")
        << int(Decode) << "a_enc.txt" << Hex("4500047E0E") << "a_enc_dec.txt" << Hex("41FC007A0A");
    QTest::newRow("encode UTF-8 text")
        << int(Encode) << "u.txt" << QByteArray("\xC3\xA9") << "u_enc.txt" << Hex("C7AD");
    // Were the mark kept, the output would begin with F3 BF C3, its three bytes plus 4.
    QTest::newRow("encode: a UTF-8 mark is dropped")
        << int(Encode) << "m.txt" << Hex("EFBBBF41") << "m_enc.txt" << Hex("45");
    // The UTF-16 text "Aé" is first turned into 41 C3 A9, and only then is 4 added to each byte.
    QTest::newRow("encode: UTF-16 text becomes UTF-8")
        << int(Encode) << "w.txt" << Hex("FFFE4100E900") << "w_enc.txt" << Hex("45C7AD");
    QTest::newRow("encode empty") << int(Encode) << "e.txt" << QByteArray() << "e_enc.txt"
                                  << QByteArray();
    QTest::newRow("copy abc") << int(Copy) << "abc.txt" << QByteArray("abc") << "abc_copy.txt"
                              << Hex("FFFE610062006300");
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits give D83D and its lower ten DE00, written
    // low byte first as 3D D8 00 DE after the mark.
    QTest::newRow("copy: beyond 16 bits as a surrogate pair")
        << int(Copy) << "s.txt" << QByteArray("\xC3\xA9\xF0\x9F\x98\x80") << "s_copy.txt"
        << Hex("FFFEE9003DD800DE");
    QTest::newRow("copy: a UTF-8 mark")
        << int(Copy) << "m.txt" << Hex("EFBBBF61") << "m_copy.txt" << Hex("FFFE6100");
    QTest::newRow("copy: UTF-16 big-endian")
        << int(Copy) << "b.txt" << Hex("FEFF0061") << "b_copy.txt" << Hex("FFFE6100");
    // The same bytes as the "qelbrunot" row of scrambleGolden, so AraCryptFile has to work with
    // that key.
    QTest::newRow("scramble") << int(Scramble) << "s.list.txt"
                              << QByteArray("Brivane scrambles text.\n") << "s_ara.txt"
                              << Hex("BF336AE7700F8C17441FFE78765CAEBB843073438CB2F6EA");
}

void TestFileTools::transforms()
{
    QFETCH(int, tool);
    QFETCH(QString, name);
    QFETCH(QByteArray, input);
    QFETCH(QString, outputName);
    QFETCH(QByteArray, expected);
    const QString folder = FreshFolder();
    WriteBytes(folder + "/" + name, input);
    const CToolReport report = RunTool(tool, folder + "/" + name);
    QCOMPARE(report.problems, QStringList());
    QCOMPARE(report.written, QStringList { folder + "/" + outputName });
    QCOMPARE(ReadBytes(folder + "/" + outputName).toHex(' '), expected.toHex(' '));
    QCOMPARE(ReadBytes(folder + "/" + name), input);
    // Input and output make two, so a leftover visible working file would fail the row.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
}

void TestFileTools::failures_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QByteArray>("input"); // no input file when null
    QTest::addColumn<bool>("outputIsFolder");
    QTest::addColumn<QString>("problem");
    QTest::newRow("no input") << int(Encode) << QByteArray() << false << "Cannot open";
    // 0xFC cannot occur in UTF-8. The next row fails for another reason: 0xC3 opens a two-byte
    // sequence whose second byte is absent.
    QTest::newRow("copy of bytes that are no UTF-8")
        << int(Copy) << Hex("41FC42") << false << "is not valid text";
    QTest::newRow("copy of UTF-8 cut short")
        << int(Copy) << Hex("41C3") << false << "is not valid text";
    // After the mark come three bytes, one and a half UTF-16 units. Decoding accepts arbitrary
    // bytes without a mark, but a mark commits it to well-formed text.
    QTest::newRow("odd UTF-16") << int(Decode) << Hex("FFFE410042") << false << "is not valid text";
    QTest::newRow("output blocked by a folder")
        << int(Scramble) << QByteArray("text") << true << "Cannot write";
}

void TestFileTools::failures()
{
    QFETCH(int, tool);
    QFETCH(QByteArray, input);
    QFETCH(bool, outputIsFolder);
    QFETCH(QString, problem);
    const QString folder = FreshFolder();
    const QString path = folder + "/in.txt";
    // Null and empty differ here: a null array leaves the file out, while an empty one would
    // create a file of no bytes.
    if (!input.isNull())
        WriteBytes(path, input);
    const QString output = ToolOutputPath(path, Tags[tool]);
    if (outputIsFolder)
        QVERIFY(QDir().mkpath(output));
    // Taken once the input and the blocking folder exist, so that the comparison at the end
    // reveals anything the failed run added or removed.
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const CToolReport report = RunTool(tool, path);
    QCOMPARE(report.written, QStringList());
    QCOMPARE(report.problems.size(), 1);
    QVERIFY2(report.problems[0].contains(problem), qPrintable(report.problems[0]));
    const QString named = QDir::toNativeSeparators(outputIsFolder ? output : path);
    QVERIFY2(report.problems[0].contains(named), qPrintable(report.problems[0]));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestFileTools::failureKeepsOldOutput()
{
    if (!PermissionsApply())
        QSKIP("this process writes into read-only folders (root)");
    const QString folder = FreshFolder();
    WriteBytes(folder + "/in.txt", "new");
    WriteBytes(folder + "/in_enc.txt", "old output");
    // Without write permission on the folder no new file can be created in it or renamed over the
    // old one; the next line also bars writing into the old output directly. Both files must be
    // written before this.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QFile::setPermissions(folder + "/in_enc.txt", QFile::ReadOwner));
    const CToolReport report = EncodeFile(folder + "/in.txt");
    // Restored before the first check, since a failing QCOMPARE returns at once and would leave
    // behind a folder whose contents cannot be deleted.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(report.written, QStringList());
    QCOMPARE(report.problems.size(), 1);
    QVERIFY(report.problems[0].startsWith("Cannot write"));
    QCOMPARE(ReadBytes(folder + "/in_enc.txt"), QByteArray("old output"));
}

void TestFileTools::outputThatDoesNotFit_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("encode at the size limit") << int(Encode) << false;
    QTest::newRow("encode on a full disk") << int(Encode) << true;
    QTest::newRow("copy at the size limit") << int(Copy) << false;
    QTest::newRow("scramble on a full disk") << int(Scramble) << true;
}

// An output that does not fit on the disk: the old output stays byte for byte with nothing
// beside it, and the report lists no file written but the system's reason, and says that the
// earlier output was kept.
void TestFileTools::outputThatDoesNotFit()
{
    QFETCH(int, tool);
    QFETCH(bool, fullDisk);
    const QString folder = FreshFolder();
    const QString path = folder + "/in.txt";
    // Large enough to pass the 1024 limit with each tool in the table: encode and scramble keep
    // the 5000 bytes, and copy makes 2 + 2 * 5000 = 10002.
    WriteBytes(path, QByteArray(5000, 'a'));
    const QString output = ToolOutputPath(path, Tags[tool]);
    WriteBytes(output, "old output");
    // Hidden entries are included so that a leftover working file whose name starts with a dot
    // counts too.
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);
    // Declared outside the block because the disk limit must end with it, before the checks run,
    // while the report is still needed there. The input and old output are likewise written before
    // the limit starts.
    CToolReport report;
    {
        CDiskLimit disk(fullDisk ? CDiskLimit::FullDisk : 1024);
        report = RunTool(tool, path);
    }
    QCOMPARE(report.written, QStringList());
    QCOMPARE(report.problems,
        QStringList { "Cannot write " + QDir::toNativeSeparators(output)
            + ": File too large. Any earlier file of that name was left as it was." });
    QCOMPARE(ReadBytes(output), QByteArray("old output"));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), before);
}

void TestFileTools::onlyRegularFilesOfABoundedSize_data()
{
    // Either one of the words "pipe", "folder" and "large", for which the test builds the file, or
    // a path to use as it stands, as with /dev/zero.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    // Before the check, a pipe blocked the tool for good and the endless device took all
    // memory.
    QTest::newRow("a pipe") << "pipe"
                            << "not a regular file";
    QTest::newRow("an endless device") << "/dev/zero"
                                       << "not a regular file";
    QTest::newRow("a folder") << "folder"
                              << "a folder";
    QTest::newRow("one byte past the bound") << "large"
                                             << "too large";
}

void TestFileTools::onlyRegularFilesOfABoundedSize()
{
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    QString path = FreshFolder() + "/in.txt";
    if (kind == "pipe") {
        // Nobody opens the pipe for writing, so a plain blocking open for reading would wait here
        // without end.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "large") {
        // Sparse: the size is there without the disk space.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte more than MaxToolFileBytes must be refused; a file of exactly that size is not
        // tried here.
        QVERIFY(file.resize(MaxToolFileBytes + 1));
    } else {
        path = kind;
    }
    // The tools can share one path because each must refuse it without writing, which leaves the
    // next tool the same situation.
    for (int tool : { int(Encode), int(Decode), int(Copy), int(Scramble) }) {
        const CToolReport report = RunTool(tool, path);
        QCOMPARE(report.written, QStringList());
        QCOMPARE(report.problems.size(), 1);
        QVERIFY2(report.problems[0].startsWith("Cannot open " + QDir::toNativeSeparators(path)),
            qPrintable(report.problems[0]));
        QVERIFY2(report.problems[0].contains(problem), qPrintable(report.problems[0]));
    }
}

void TestFileTools::reportMessage()
{
    CToolReport report;
    QCOMPARE(report.Message(), QString("Done !!"));
    for (int n = 1; n <= 5; ++n)
        report.problems.append(QStringLiteral("problem %1").arg(n));
    // With five problems and a limit of 3, the first three are listed and the last line counts the
    // other 5 - 3 = 2. Called without a limit, the message below must hold all five.
    QCOMPARE(report.Message(3), QString("problem 1\nproblem 2\nproblem 3\n... and 2 more."));
    QCOMPARE(report.Message(), report.problems.join('\n'));
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it, as the last line does.
BV_TEST_MAIN(TestFileTools)
#include "tst_filetools.moc"
