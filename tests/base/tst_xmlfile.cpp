/*
 * Checks CXmlFile, CXmlWriter and the free functions that turn bytes and flags into text. Most
 * tests build a tree or a disk image, send it through one coding (hex, byte shift or plain) and
 * compare the bytes, the error text or the cursor that come out. The helpers at the top make the
 * coded bytes on their own, with plain Qt calls, so that an error in the class cannot hide in its
 * own expected values. Several tests write files under relative names and therefore need a current
 * directory they can write to.
 */
#include "base/xmlfile.h"
#include "base/xmlwriter.h"
#include "common/bvtest.h"

#include <atomic>
#include <poll.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace {
// Handed to each CXmlFile here. CreateRoot() puts it in the root's Version attribute, and a file
// that states another version is refused with a message that names this one.
const QString Version = QStringLiteral("1.0");
// 1 MiB, the limit passed when small files are read; the tests with megabytes of content pass 64
// << 20 instead.
constexpr qint64 MaxBytes = 1 << 20;

// A small tree with nesting, numbers, and text outside ASCII.
void BuildSample(CXmlFile& xml)
{
    // The attribute calls below name no element: they write to the current one, which
    // AddChildElement() sets to the element it has just added. Setting the profile's attributes
    // after the loop would put them on the last channel.
    xml.CreateRoot();
    QDomElement profile = xml.AddChildElement(xml.Root(), "BVProfile");
    xml.SetAttribute("BVFixtPath", QString::fromUtf8("Wash/Lyre µ 舞台.vxp"));
    xml.SetAttributeInt("BVAmpliPan", -540);
    for (int i = 0; i < 3; ++i) {
        // The parent is given outright, so the three channels become siblings; a child of the
        // current element would nest each in the one before.
        xml.AddChildElement(profile, "BVChannel");
        xml.SetAttributeInt("BVChannelType", i + 25);
        // Stored as red + 256 * green + 65536 * blue, so channel 0 gives 0 + 32768 + 16711680 =
        // 16744448 and the next two one more each. A test below relies on these numbers.
        xml.SetAttributeColor("BVChannelColorMin", QColor(i, 128, 255));
    }
}

// Gives the bytes as the shift coding has them on disk: '<' (0x3C) becomes '@' (0x40). The
// argument is a copy, so the caller's bytes stay as they are.
QByteArray Shift(QByteArray bytes)
{
    // The cast to quint8 makes the sum run from 4 to 259 even where char is signed; going back to
    // char keeps the low eight bits, so 0xFE + 4 = 0x102 ends as 0x02.
    for (char& byte : bytes)
        byte = char(quint8(byte) + 4);
    return bytes;
}

// Gives the text as the hex coding has it on disk: "<" becomes "fffe3c00", the byte-order mark and
// then four digits for each UTF-16 unit, low byte first.
QByteArray Hex(const QString& xml)
{
    // With the byte order named, the encoder writes a mark only if WriteBom asks for it.
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return QByteArray(encoder.encode(xml)).toHex();
}

// Returns what it wrote, so a caller can fill a file and keep the expected content in one
// statement. The file is closed by the time the caller goes on.
QByteArray Written(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // QVERIFY cannot be used here, because it returns without a value; qFatal ends the run instead
    // of letting a test go on with a file that is not there.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("%s could not be written", qPrintable(path));
    return content;
}

// Reads the current element, so it also tells where the cursor stands. Without a Name attribute
// the string stays empty.
QString Name(const CXmlFile& xml)
{
    QString name;
    xml.AttributeString("Name", name);
    return name;
}
}

// Qt Test calls the private slots through the meta-object. A slot whose name ends in _data fills a
// table, and the slot of the same name without that ending runs once for each row.
class TestXmlFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsTheTree_data()
    {
        // QFETCH needs the exact type of the column, hence the casts to int in the rows of all
        // these tables.
        QTest::addColumn<int>("coding");
        QTest::newRow("hex") << int(CXmlFile::CodingHex);
        QTest::newRow("byte shift") << int(CXmlFile::CodingShift);
        QTest::newRow("plain") << int(CXmlFile::CodingPlain);
    }
    void roundTripKeepsTheTree()
    {
        QFETCH(int, coding);
        CXmlFile written(Version);
        BuildSample(written);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(written.Save(&buffer, coding));
        buffer.close();

        // Opening the buffer again puts its position back to the start; without that, Parse()
        // would begin behind the last byte written.
        buffer.open(QIODevice::ReadOnly);
        CXmlFile read(Version);
        QString error;
        QVERIFY2(read.Parse(&buffer, coding, &error), qPrintable(error));
        // The container writes attributes in a fixed order; the DOM's own text does not.
        QCOMPARE(read.ToBytes(CXmlFile::CodingPlain), written.ToBytes(CXmlFile::CodingPlain));
        // Parsing leaves the cursor on the root, so callers can go down from there at once.
        QCOMPARE(read.Current(), read.Root());
        QCOMPARE(read.Root().tagName(), QStringLiteral("BVFile"));
    }

    void hexCodingIsLowerCaseUtf16WithByteOrderMark()
    {
        CXmlFile xml(Version);
        BuildSample(xml);
        const QByteArray disk = xml.ToBytes(CXmlFile::CodingHex);
        QVERIFY(disk.startsWith("fffe"));
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        // Two bytes are dropped after the hex is undone: the mark ff fe, which Hex() adds again in
        // the next comparison.
        const QString text = decoder.decode(QByteArray::fromHex(disk).mid(2));
        QCOMPARE(disk, Hex(text));
        // The hex form indents by one space a level. BVAmpliPan comes first although BuildSample()
        // sets it second, as attributes are written in order of name.
        QVERIFY2(text.contains("\n <BVProfile BVAmpliPan=\"-540\" BVFixtPath="), qPrintable(text));
        for (const char c : disk)
            QVERIFY2(QByteArray("0123456789abcdef").contains(c), "only lower-case hex digits");
    }

    // The writer codes its text a piece at a time; pieces of any size give the bytes of the
    // whole text, characters outside the basic plane and escaped ones included.
    void piecesOfAnySizeGiveTheWholeText_data()
    {
        QTest::addColumn<int>("coding");
        QTest::addColumn<int>("piece");
        for (const auto& [name, coding] : { std::pair { "hex", CXmlFile::CodingHex },
                 std::pair { "byte shift", CXmlFile::CodingShift },
                 std::pair { "plain", CXmlFile::CodingPlain } }) {
            // The smallest pieces can end inside a surrogate pair or an escape such as &quot;, and
            // the largest hold many elements at once. Three codings and six sizes make 18 rows.
            for (int piece : { 1, 2, 3, 5, 64, int(CXmlWriter::DefaultPieceChars) })
                QTest::addRow("%s, %d", name, piece) << int(coding) << piece;
        }
    }
    void piecesOfAnySizeGiveTheWholeText()
    {
        QFETCH(int, coding);
        QFETCH(int, piece);
        CXmlFile xml(Version);
        BuildSample(xml);
        // BuildSample() leaves the cursor on the last channel; the name below belongs on the
        // profile.
        xml.SetCurrent(xml.Root().firstChildElement());
        // The first and last characters take two UTF-16 units and four UTF-8 bytes each, so a
        // piece of one unit has to split them. The signs between them must all be escaped.
        xml.SetAttribute("BVName", QString::fromUtf8("\xf0\x9f\x8e\xad \"<&>\" \xf0\x9f\x92\xa1"));
        // Written out by hand so that layout, escapes and attribute order are checked too: a line
        // break first, four spaces a level, attributes by name, and no line break at the end.
        QString text = QString::fromUtf8(
            "\n<BVFile Version=\"1.0\">\n"
            "    <BVProfile BVAmpliPan=\"-540\" BVFixtPath=\"Wash/Lyre \xc2\xb5 "
            "\xe8\x88\x9e\xe5\x8f\xb0.vxp\" "
            "BVName=\"\xf0\x9f\x8e\xad &quot;&lt;&amp;&gt;&quot; \xf0\x9f\x92\xa1\">\n"
            "        <BVChannel BVChannelColorMin=\"16744448\" BVChannelType=\"25\"/>\n"
            "        <BVChannel BVChannelColorMin=\"16744449\" BVChannelType=\"26\"/>\n"
            "        <BVChannel BVChannelColorMin=\"16744450\" BVChannelType=\"27\"/>\n"
            "    </BVProfile>\n"
            "</BVFile>");
        QByteArray expected;
        // Each run of four spaces becomes one, so the channels' eight become two. Only the
        // indentation holds such runs. The replacement changes text itself, which nothing reads
        // after this.
        if (coding == CXmlFile::CodingHex)
            expected = Hex(text.replace(QStringLiteral("    "), QStringLiteral(" ")));
        else
            expected = coding == CXmlFile::CodingShift ? Shift(text.toUtf8()) : text.toUtf8();

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CXmlWriter writer(&buffer, coding, piece);
        int pieces = 0;
        // Counts the calls and returns true at each, since the count is above zero once it has
        // gone up.
        writer.SetPieceHook([&pieces](bool) { return ++pieces > 0; });
        writer.WriteNode(xml.Document());
        QVERIFY(writer.Finish());
        QCOMPARE(buffer.data(), expected);
        // The tree has five elements: the root, the profile and three channels. Larger pieces may
        // hold several of them, so their number is not checked.
        QVERIFY(piece >= 64 || pieces >= 5); // one an element
        QCOMPARE(xml.ToBytes(coding), expected);
    }

    void sameContentGivesTheSameBytes_data()
    {
        QTest::addColumn<int>("coding");
        QTest::newRow("hex") << int(CXmlFile::CodingHex);
        QTest::newRow("byte shift") << int(CXmlFile::CodingShift);
    }
    void sameContentGivesTheSameBytes()
    {
        // Attributes set in another order still give the same file.
        QFETCH(int, coding);
        CXmlFile first(Version);
        first.CreateRoot();
        CXmlFile second(Version);
        second.CreateRoot();
        const QStringList names { "BVPresetType", "BVPresetName", "zz", "BVPresetDmxStart",
            "BVPresetIcon", "aa", "BVPresetDmxEnd", "Name" };
        for (qsizetype i = 0; i < names.size(); ++i) {
            first.SetAttributeInt(names[i], int(i));
            // Runs through the names backwards but gives each the same number as in first: at i =
            // 0 it sets "Name" to 7, which first receives at i = 7. Only the order differs.
            second.SetAttributeInt(names[names.size() - 1 - i], int(names.size() - 1 - i));
        }
        QCOMPARE(first.ToBytes(coding), second.ToBytes(coding));
    }

    void byteShiftWrapsAroundModulo256()
    {
        // In Latin-1, 0xFA is 'ú' and 0xFE is 'þ': on disk 0xFE and 0x02.
        const QByteArray latin1 = QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                             "<BVFile Name=\"\xfa\xfe\"/>");
        const QByteArray disk = Shift(latin1);
        QVERIFY(disk.contains(char(0xfe)));
        QVERIFY(disk.contains(char(0x02)));
        CXmlFile xml(Version);
        QString error;
        QVERIFY2(xml.ParseBytes(disk, CXmlFile::CodingShift, &error), qPrintable(error));
        QCOMPARE(Name(xml), QString::fromLatin1("\xfa\xfe"));
    }

    // Only the start of each message is given, as the rest of a parse error carries a position and
    // the parser's own words.
    void parseFailuresSayWhy_data()
    {
        QTest::addColumn<QByteArray>("disk");
        QTest::addColumn<int>("coding");
        QTest::addColumn<QString>("error");
        const int hex = CXmlFile::CodingHex;
        const QString parseError = QStringLiteral("Parse error at line ");
        QTest::newRow("not XML") << Hex("hello there") << hex << parseError;
        QTest::newRow("empty file") << QByteArray() << hex << parseError;
        QTest::newRow("truncated XML")
            << Hex("<BVFile Version=\"1.0\"><BVProfile>") << hex << parseError;
        QTest::newRow("wrong root") << Hex("<BVProject Version=\"1.0\"/>") << hex
                                    << QStringLiteral("The file is not a VX file.");
        QTest::newRow("version 2.0") << Hex("<BVFile Version=\"2.0\"/>") << hex
                                     << QStringLiteral("Bad version, open only 1.0.");
        // Ten UTF-16 units with the mark make 40 digits; cutting one leaves 39, and the last has
        // no partner.
        QTest::newRow("odd hex length") << Hex("<BVFile/>").chopped(1) << hex
                                        << QStringLiteral("The file is damaged: it ends in "
                                                          "the middle of a byte.");
        // Characters are counted from 1: eight good digits, then the first z is the ninth.
        QTest::newRow("not hex") << QByteArray("fffe3c00zz00") << hex
                                 << QStringLiteral("The file is damaged: character 9 is no "
                                                   "hexadecimal digit.");
        // With the root this stands 1002 deep. Every element is closed, so the depth is the only
        // thing wrong with it.
        const QString deep = "<BVFile>" + QString("<a>").repeated(1001)
            + QString("</a>").repeated(1001) + "</BVFile>";
        const QString nesting = QStringLiteral("The file is damaged: its elements are nested "
                                               "more than 1000 deep.");
        QTest::newRow("nested too deeply") << Hex(deep) << hex << nesting;
        QTest::newRow("nested too deeply, shifted")
            << Shift(deep.toUtf8()) << int(CXmlFile::CodingShift) << nesting;
        // The units are copied in the machine's own byte order with no mark before them, so the
        // depth has to be counted without a mark to tell that the text is UTF-16.
        QTest::newRow("nested too deeply, UTF-16 without mark")
            << QByteArray(reinterpret_cast<const char*>(deep.utf16()), deep.size() * 2).toHex()
            << hex << nesting;
        // None of these elements is closed, yet the message must be about the nesting: the depth
        // is judged before the missing end tags are.
        QTest::newRow("nested far too deeply")
            << Shift("<BVFile>" + QByteArray("<a>").repeated(300000)) << int(CXmlFile::CodingShift)
            << nesting;
        // a0 to a256 make 257, one above the limit. Each value is itself an equals sign, which
        // must not count as another attribute.
        QString attributes;
        for (int i = 0; i < 257; ++i)
            attributes += QStringLiteral(" a%1='='").arg(i);
        const QString many = QStringLiteral("The file is damaged: an element holds more than "
                                            "256 attributes.");
        QTest::newRow("257 attributes") << Hex("<BVFile" + attributes + "/>") << hex << many;
        QTest::newRow("257 attributes, shifted")
            << Shift(("<BVFile><a" + attributes + "></a></BVFile>").toUtf8())
            << int(CXmlFile::CodingShift) << many;
        // Counted before anything reads the root, whatever the start says: a reader that does
        // checks each attribute against all before it.
        QTest::newRow("257 attributes, counted before the start is read")
            << Shift(("<?xml version='1.0' encoding='UTF-7'?><BVFile" + attributes + "/>").toUtf8())
            << int(CXmlFile::CodingShift) << many;
        QByteArray flood;
        for (int i = 0; i < 300000; ++i)
            flood += " a" + QByteArray::number(i) + "='='";
        QTest::newRow("300,000 attributes on the root")
            << Hex(QString::fromLatin1("<BVFile" + flood + "/>")) << hex << many;
        // The entity's text holds an end tag. Expanding it would add markup that cannot be seen by
        // counting the tags in the file, so the declaration alone is enough to refuse it.
        QTest::newRow("document type declaration")
            << Hex("<!DOCTYPE BVFile [<!ENTITY e \"</a>\">]><BVFile>&e;</BVFile>") << hex
            << QStringLiteral("The file is not a VX file: it holds a document type declaration.");
        // In UTF-7, +ADw- stands for '<' and +AD4- for '>'. After the XML declaration the bytes
        // hold no '<' at all, so a count over them would find no nesting; the encoding is refused
        // by its name.
        QTest::newRow("UTF-7 hiding the nesting")
            << Shift("<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-BVFile+AD4-"
                   + QByteArray("+ADw-a+AD4-").repeated(2000))
            << int(CXmlFile::CodingShift)
            << QStringLiteral("The file is not a VX file: it is written in the encoding UTF-7.");
        // Undoing a shift that was never made turns '<' (0x3C) into '8' (0x38), and the text no
        // longer begins with markup.
        QTest::newRow("plain XML read as shifted")
            << QByteArray("<BVFile Version=\"1.0\"/>") << int(CXmlFile::CodingShift) << parseError;
    }
    void parseFailuresSayWhy()
    {
        QFETCH(QByteArray, disk);
        QFETCH(int, coding);
        QFETCH(QString, error);
        CXmlFile xml(Version);
        QString text;
        QVERIFY(!xml.ParseBytes(disk, coding, &text));
        QVERIFY2(text.startsWith(error), qPrintable(text));
        // A failed reading leaves no tree behind, not even the part before the fault.
        QVERIFY(xml.Root().isNull());
    }

    void parseErrorNamesLineAndColumn_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("start");
        QTest::newRow("tags that do not match") << "<BVFile>\n  <a></b>\n</BVFile>"
                                                << "Parse error at line 2, column ";
        QTest::newRow("cut short") << "<BVFile>\n  <a>"
                                   << "Parse error at line 2, column ";
    }
    void parseErrorNamesLineAndColumn()
    {
        QFETCH(QString, xml);
        QFETCH(QString, start);
        CXmlFile read(Version);
        QString text;
        QVERIFY(!read.ParseBytes(Hex(xml), CXmlFile::CodingHex, &text));
        QVERIFY2(text.startsWith(start), qPrintable(text));
        QVERIFY(text.contains(":\n"));
        // One full stop, whether the parser's message brings its own or not.
        QVERIFY2(text.endsWith('.') && !text.endsWith(".."), qPrintable(text));
    }

    // The hex text is decoded many digits at a time: a character that is no digit is found
    // wherever it stands, and digits of either case decode as they read.
    void everyCharacterThatIsNoDigitIsFound_data()
    {
        // The characters next to the ranges 0-9, A-F and a-f, digits with the top bit set (0xB0 is
        // '0' + 0x80), and the ends of the value range: the places where a test by range or by bit
        // mask goes wrong.
        QTest::addColumn<char>("wrong");
        for (const char c :
            { '/', ':', '@', 'G', '`', 'g', 'x', '\0', '\x7f', '\xb0', '\xc1', '\xe6', '\xff' })
            QTest::newRow(qPrintable(QStringLiteral("0x%1").arg(quint8(c), 2, 16, QChar('0'))))
                << c;
        // Has a row of its own because white space before the digits is allowed, which gives the
        // first place another result below.
        QTest::newRow("space among the digits") << ' ';
    }
    void everyCharacterThatIsNoDigitIsFound()
    {
        QFETCH(char, wrong);
        QByteArray bytes;
        // 24 bytes make 48 digits, and every third is put in upper case where it is a letter, so
        // both cases are mixed in one run.
        for (int i = 0; i < 24; ++i)
            bytes.append(char(i * 37 + 5));
        QByteArray digits = bytes.toHex();
        for (qsizetype i = 0; i < digits.size(); i += 3)
            digits[i] = char(QChar::toUpper(digits[i]));
        QByteArray xml;
        QString error;
        QVERIFY2(
            CXmlFile::DecodeContainer(digits, CXmlFile::CodingHex, xml, &error), qPrintable(error));
        QCOMPARE(xml, bytes);
        // The last place is left out: a space there would be white space after the digits, which
        // is allowed, and an odd number of digits would remain.
        for (qsizetype at = 0; at < digits.size() - 1; ++at) {
            QByteArray damaged = digits;
            damaged[at] = wrong;
            QVERIFY(!CXmlFile::DecodeContainer(damaged, CXmlFile::CodingHex, xml, &error));
            // A leading space is skipped, which leaves 47 digits and the message about half a
            // byte. Anywhere else the message names the place, counted from 1.
            const qsizetype first = wrong == ' ' && at == 0 ? 1 : 0; // white space before
            const QString expected = first > 0
                ? QStringLiteral("The file is damaged: it ends in the middle of a byte.")
                : QStringLiteral("The file is damaged: character %1 is no hexadecimal digit.")
                      .arg(at + 1);
            QCOMPARE(error, expected);
            // On the first pass xml still holds the bytes of the good decoding above, so this
            // shows that a failure empties it.
            QVERIFY(xml.isEmpty());
        }
    }

    // A file is read a piece at a time; what it holds decodes as a whole all the same.
    void fileReadInPiecesDecodesAsAWhole_data()
    {
        QTest::addColumn<QByteArray>("disk");
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("error");
        QByteArray bytes;
        // Adding i / 256 makes each block of 256 bytes differ from the next, so a piece read twice
        // or in the wrong order shows up.
        for (int i = 0; i < 700000; ++i)
            bytes.append(char(i * 7 + i / 256));
        const QByteArray digits = bytes.toHex();
        QTest::newRow("digits") << digits << bytes << QString();
        // Not so much before the digits that the coding could not be told.
        QTest::newRow("white space around")
            << QByteArray(40, ' ') + digits + QByteArray(300000, '\n') << bytes << QString();
        QByteArray late = digits;
        // Index 1000001 is character 1000002 in the message. The place must be counted from the
        // start of the file, not of the piece that holds it.
        late[1000001] = 'z';
        QTest::newRow("no digit far in")
            << late << QByteArray()
            << QStringLiteral("The file is damaged: character 1000002 is no hexadecimal digit.");
        QTest::newRow("odd length")
            << digits + "0" << QByteArray()
            << QStringLiteral("The file is damaged: it ends in the middle of a byte.");
        // The test writes this row to a .vx1 file too, a suffix that stands for hex. It can only
        // be read if the first bytes decide the coding and not the name.
        QTest::newRow("shifted") << Shift("\n<BVFile>" + digits + "</BVFile>")
                                 << "\n<BVFile>" + digits + "</BVFile>" << QString();
    }
    void fileReadInPiecesDecodesAsAWhole()
    {
        QFETCH(QByteArray, disk);
        QFETCH(QByteArray, xml);
        QFETCH(QString, error);
        Written("pieces.vx1", disk);
        QByteArray read;
        QString reason;
        // A row without an error text expects success. In the other rows the call fails, and read
        // has to be empty as their xml column is.
        QCOMPARE(CXmlFile::ReadXmlFromPath("pieces.vx1", 64 << 20, read, &reason), error.isEmpty());
        QCOMPARE(reason, error);
        QCOMPARE(read, xml);
    }

    // A file that another program goes on writing to while it is read: what it held when it
    // was opened is read, and nothing after.
    void fileIsReadAsItWasWhenOpened()
    {
        const QString path = QStringLiteral("growing.vx1");
        // 16 MiB of digits, so that the reading lasts long enough for the other thread to append
        // while it goes on.
        const QByteArray digits = Written(path, QByteArray(16 << 20, '0'));
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        // Must be in place before the reading starts, because inotify reports only what happens
        // after the watch is added. IN_ACCESS tells of reads, so the thread's own appending does
        // not count.
        QVERIFY(inotify_add_watch(watch, qPrintable(path), IN_ACCESS) >= 0);
        // done is polled while both threads run and so is atomic. appended is a plain bool: it is
        // read only after join(), which makes the thread's write visible.
        std::atomic<bool> done { false };
        bool appended = false;
        // From the first read of the file on, what follows is no hex digit.
        std::thread writer([&done, &appended, watch, path] {
            pollfd read { watch, POLLIN, 0 };
            for (;;) {
                // Taken before poll(), so that after the reading has ended there is one more look
                // for an event. Asking after a poll() that timed out could miss an event that came
                // in between.
                const bool last = done.load();
                if (poll(&read, 1, 10) > 0) {
                    // Two characters that are no hex digits: if they were read, decoding would
                    // fail with a message instead of giving a longer result.
                    QFile file(path);
                    appended = file.open(QIODevice::Append) && file.write("zz") == 2;
                    return;
                }
                if (last)
                    return;
            }
        });
        QByteArray xml;
        QString error;
        const bool read = CXmlFile::ReadXmlFromPath(path, 64 << 20, xml, &error);
        // The thread leaves its loop at an event or once it has seen done, so this comes before
        // join(), or a run without an event would hang. The descriptor is closed only when the
        // thread no longer polls it. The checks wait until then as well: a failing QVERIFY returns
        // at once, and destroying a thread that was not joined ends the program.
        done.store(true);
        writer.join();
        close(watch);
        // Without this the test would pass even if nothing had been appended during the reading.
        QVERIFY(appended);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(xml.size(), digits.size() / 2);
    }

    // The read of a file and the checks of its markup each move the progress across the part
    // of it they are given.
    void readingAndChecksFillTheirPartOfTheProgress()
    {
        QString body;
        for (int i = 0; i < 20000; ++i)
            body += QStringLiteral("<a b='%1'/>").arg(i);
        Written("large.vx1", Hex("<BVFile>" + body + "</BVFile>"));
        CReadControl control;
        // Setting a span moves the progress to its start at once; the work then carries it to the
        // end, here 300.
        control.SetSpan(100, 300);
        QCOMPARE(control.progress.load(), 100);
        QByteArray xml;
        QString error;
        QVERIFY2(CXmlFile::ReadXmlFromPath("large.vx1", 64 << 20, xml, &error, &control),
            qPrintable(error));
        QCOMPARE(control.progress.load(), 300);
        control.SetSpan(300, 450);
        QVERIFY2(CXmlFile::CheckMarkup(xml, &error, &control), qPrintable(error));
        QCOMPARE(control.progress.load(), 450);
        // It never goes back.
        control.SetSpan(0, 1000);
        QCOMPARE(control.progress.load(), 450);
    }

    // A reading that is cancelled stops with nothing read and no reason given.
    void cancelledReadingGivesNoReason()
    {
        // 300 attributes are above the limit of 256, and the file below has characters that are no
        // digits. Either would give a message if it were examined, so an empty error shows that
        // cancelling comes first.
        QString flood;
        for (int i = 0; i < 300; ++i)
            flood += QStringLiteral(" a%1='='").arg(i);
        Written("damaged.vx1", Hex("<BVFile/>") + "zz");
        CReadControl control;
        control.cancelled.store(true);
        QByteArray xml;
        QString error;
        QVERIFY(!CXmlFile::ReadXmlFromPath("damaged.vx1", MaxBytes, xml, &error, &control));
        QVERIFY(xml.isEmpty());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!CXmlFile::CheckMarkup(("<BVFile" + flood + "/>").toUtf8(), &error, &control));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void rootWithoutVersionOpens_data()
    {
        QTest::addColumn<QByteArray>("disk");
        QTest::newRow("no version") << Hex("<BVFile Name=\"a\"/>");
        QTest::newRow("version 1.0") << Hex("<BVFile Version=\"1.0\" Name=\"a\"/>");
        QTest::newRow("white space around") << "\n " + Hex("<BVFile Name=\"a\"/>") + "\r\n";
        QTest::newRow("upper-case hex") << Hex("<BVFile Name=\"a\"/>").toUpper();
        // Signs inside values and around attributes are not attributes of their own.
        QString attributes;
        // With Name this makes exactly 256, the most that is allowed. Counting the signs inside
        // the values would go over the limit.
        for (int i = 0; i < 255; ++i)
            attributes += QStringLiteral(" a%1 = \"==\"").arg(i);
        QTest::newRow("256 attributes") << Hex("<BVFile Name='a'" + attributes + "/>");
    }
    void rootWithoutVersionOpens()
    {
        QFETCH(QByteArray, disk);
        CXmlFile xml(Version);
        QString error;
        QVERIFY2(xml.ParseBytes(disk, CXmlFile::CodingHex, &error), qPrintable(error));
        QCOMPARE(Name(xml), QStringLiteral("a"));
    }

    void markupThatDoesNotNestIsNotCounted_data()
    {
        // Each repeated row holds 2000 pieces, so one miscounted level in each would soon pass the
        // limit of 1000.
        QTest::addColumn<QString>("inner");
        QTest::addColumn<bool>("opens");
        QTest::newRow("exactly 1000 deep") << "<b/>" << true;
        QTest::newRow("empty elements") << QString("<b x='/'/><b/>").repeated(2000) << true;
        QTest::newRow("comments") << QString("<!-- <a> -->").repeated(2000) << true;
        QTest::newRow("character data") << QString("<![CDATA[<a>]]>").repeated(2000) << true;
        // The first value holds "/>" and the second ">", neither of which ends the tag.
        QTest::newRow("quoted markup") << QString("<b x=\"/>\" y='>'></b>").repeated(2000) << true;
        // c stands at depth 1000 and d at 1001; b before it is closed and must no longer count.
        QTest::newRow("one level more") << "<b>x</b><c><d/></c>" << false;
    }
    void markupThatDoesNotNestIsNotCounted()
    {
        QFETCH(QString, inner);
        QFETCH(bool, opens);
        // The elements of inner stand 1000 deep.
        const QString xml = "<BVFile>" + QString("<a>").repeated(997) + "<e>" + inner + "</e>"
            + QString("</a>").repeated(997) + "</BVFile>";
        CXmlFile xml16(Version);
        QString error;
        QVERIFY2(
            xml16.ParseBytes(Hex(xml), CXmlFile::CodingHex, &error) == opens, qPrintable(error));
        // The same text goes through once as UTF-16 and once as single bytes, and the depth must
        // come out alike.
        CXmlFile xml8(Version);
        QCOMPARE(xml8.ParseBytes(Shift(xml.toUtf8()), CXmlFile::CodingShift, &error), opens);
    }

    void firstChildMovesTheCursor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("nameAfter");
        // The number counts from 0 among the children of that name, and -1 means the first as 0
        // does. BVOther stands between m0 and m1 and is not counted, so 2 gives m2. When nothing
        // is found the cursor stays on the parent, whose name is "modes".
        QTest::newRow("first by -1") << "BVMode" << -1 << true << "m0";
        QTest::newRow("first by 0") << "BVMode" << 0 << true << "m0";
        QTest::newRow("third of three") << "BVMode" << 2 << true << "m2";
        QTest::newRow("fourth of three") << "BVMode" << 3 << false << "modes";
        QTest::newRow("other name skipped") << "BVOther" << 0 << true << "o0";
        QTest::newRow("missing name") << "BVNone" << -1 << false << "modes";
        // Two dots go up to the root, which has no Name attribute here, hence the empty string.
        QTest::newRow("parent") << ".." << -1 << true << "";
    }
    void firstChildMovesTheCursor()
    {
        QFETCH(QString, name);
        QFETCH(int, n);
        QFETCH(bool, moved);
        QFETCH(QString, nameAfter);
        CXmlFile xml(Version);
        QVERIFY(xml.ParseBytes("<BVFile><BVModes Name=\"modes\"><BVMode Name=\"m0\"/>"
                               "<BVOther Name=\"o0\"/><BVMode Name=\"m1\"/>"
                               "<BVMode Name=\"m2\"/></BVModes></BVFile>",
            CXmlFile::CodingPlain, nullptr));
        QVERIFY(xml.FirstChild("BVModes"));
        QCOMPARE(xml.FirstChild(name, n), moved);
        QCOMPARE(Name(xml), nameAfter);
    }

    // A failed step up leaves the cursor on the root, so Current() never becomes null this way.
    void parentOfTheRootIsRefused()
    {
        CXmlFile xml(Version);
        xml.CreateRoot();
        QVERIFY(!xml.FirstChild(".."));
        QCOMPARE(xml.Current(), xml.Root());
    }

    void markReturnsToASavedPlace()
    {
        CXmlFile xml(Version);
        xml.CreateRoot();
        // No place has been saved yet, so there is nothing to return to.
        QVERIFY(!xml.RestoreMark());
        const QDomElement patch = xml.AddChildElement(xml.Root(), "BVPatch");
        xml.SetMark();
        xml.AddChildElement(patch, "BVFixtures");
        // Leaves the cursor on the new matrix element, deeper in the tree than the mark. The
        // second argument becomes BVMatrixSizeY.
        xml.WriteMatrixElement(4, 3);
        QCOMPARE(xml.Current().tagName(), QStringLiteral("BVMatrix"));
        QCOMPARE(xml.Current().attribute("BVMatrixSizeY"), QStringLiteral("3"));
        QVERIFY(xml.RestoreMark());
        QCOMPARE(xml.Current(), patch);
    }

    void attributesReadAsTheirType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<int>("asByte");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<QColor>("asColor");
        // A byte is the low eight bits of the number: 300 = 256 + 44 gives 44. A colour takes red
        // from the lowest byte, then green, then blue, so 300 is red 44 and green 1.
        QTest::newRow("300") << "300" << 300 << 44 << true << QColor(44, 1, 0);
        QTest::newRow("255 is red") << "255" << 255 << 255 << true << QColor(255, 0, 0);
        QTest::newRow("green and blue")
            << "16776960" << 16776960 << 0 << true << QColor(0, 255, 255);
        QTest::newRow("zero") << "0" << 0 << 0 << false << QColor(0, 0, 0);
        QTest::newRow("negative") << "-1" << -1 << 255 << true << QColor(255, 255, 255);
        QTest::newRow("no number") << "abc" << 0 << 0 << false << QColor(0, 0, 0);
        // Does not fit an int and reads as 0, the same as text that is no number.
        QTest::newRow("too large") << "99999999999" << 0 << 0 << false << QColor(0, 0, 0);
    }
    void attributesReadAsTheirType()
    {
        QFETCH(QString, text);
        QFETCH(int, asInt);
        QFETCH(int, asByte);
        QFETCH(bool, asBool);
        QFETCH(QColor, asColor);
        CXmlFile xml(Version);
        xml.CreateRoot();
        xml.SetAttribute("A", text);
        // The targets start at values that no row expects, and the colour with an alpha of 4, so a
        // read that leaves its target alone is noticed.
        int i = 7;
        quint8 b = 7;
        bool f = !asBool;
        QColor c(1, 2, 3, 4);
        // The result tells whether the attribute is there, not whether its text is a number: "abc"
        // also returns true.
        QVERIFY(xml.AttributeInt("A", i) && xml.AttributeByte("A", b) && xml.AttributeBool("A", f)
            && xml.AttributeColor("A", c));
        QCOMPARE(i, asInt);
        QCOMPARE(int(b), asByte);
        QCOMPARE(f, asBool);
        QCOMPARE(c, asColor);
        QCOMPARE(c.alpha(), 255);
    }

    // Callers can put a default in the variable first and ignore the result, since a missing
    // attribute changes nothing.
    void absentAttributeLeavesTheTarget()
    {
        CXmlFile xml(Version);
        xml.CreateRoot();
        int i = 7;
        quint8 b = 8;
        bool f = true;
        QString s = "kept";
        QColor c(1, 2, 3);
        QVERIFY(!xml.AttributeInt("A", i) && !xml.AttributeByte("A", b)
            && !xml.AttributeBool("A", f) && !xml.AttributeString("A", s)
            && !xml.AttributeColor("A", c));
        QCOMPARE(i, 7);
        QCOMPARE(int(b), 8);
        QVERIFY(f);
        QCOMPARE(s, QStringLiteral("kept"));
        QCOMPARE(c, QColor(1, 2, 3));
    }

    void attributesWriteAsDecimal()
    {
        CXmlFile xml(Version);
        xml.CreateRoot();
        xml.SetAttributeColor("C", QColor(1, 2, 3, 100));
        xml.SetAttributeBool("F", true);
        xml.SetAttributeBool("G", false);
        xml.SetAttributeByte("B", 200);
        xml.SetAttributeInt("I", -5);
        const QDomElement root = xml.Root();
        // 1 + 2 * 256 + 3 * 65536 = 197121. The alpha of 100 is not stored, which is why colours
        // read back as opaque.
        QCOMPARE(root.attribute("C"), QStringLiteral("197121"));
        QCOMPARE(root.attribute("F"), QStringLiteral("1"));
        QCOMPARE(root.attribute("G"), QStringLiteral("0"));
        QCOMPARE(root.attribute("B"), QStringLiteral("200"));
        QCOMPARE(root.attribute("I"), QStringLiteral("-5"));
        QCOMPARE(root.attribute("Version"), QStringLiteral("1.0"));
    }

    // Each byte is three decimal digits. Text is read leniently, in threes, and written strictly
    // with leading zeros, so written can differ from text.
    void byteTriplesConvert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("written");
        QTest::newRow("7 and 255") << "007255" << QByteArray("\x07\xff", 2) << "007255";
        QTest::newRow("short tail dropped") << "0072551" << QByteArray("\x07\xff", 2) << "007255";
        // The length is given because the bytes begin with a zero, at which a plain string literal
        // would end.
        QTest::newRow("no number") << "abc001" << QByteArray("\x00\x01", 2) << "000001";
        // Only the low eight bits are kept: 300 - 256 = 44, or 0x2c. In the next row -1 becomes
        // 255 in the same way.
        QTest::newRow("above a byte") << "300" << QByteArray("\x2c", 1) << "044";
        QTest::newRow("signed") << "-01+02" << QByteArray("\xff\x02", 2) << "255002";
        QTest::newRow("empty") << "" << QByteArray() << "";
    }
    void byteTriplesConvert()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, written);
        QCOMPARE(StringToBytes(text), bytes);
        QCOMPARE(BytesToString(bytes), written);
    }

    void flagRowsConvert()
    {
        quint8 flags[FlagRowLength] = {};
        // The first and last places of a row; a conversion that is off by one loses one of them.
        flags[0] = 1;
        flags[511] = 1;
        const QString text = FlagsToString(flags);
        QCOMPARE(text.size(), FlagRowLength);
        QCOMPARE(text.count('1'), 2);
        QVERIFY(text.startsWith("10") && text.endsWith("01"));

        quint8 read[FlagRowLength] = {};
        read[5] = 1;
        // 702 characters for a row of 512 flags: the rest must be ignored, as writing it would run
        // past the array.
        StringToFlags(read, "01" + QString(700, '1'));
        QCOMPARE(read[0], quint8(0));
        QCOMPARE(read[1], quint8(1));
        QCOMPARE(read[511], quint8(1));
        quint8 shortRow[FlagRowLength] = {};
        shortRow[300] = 1;
        // A character other than '1' reads as 0, as the x does here.
        StringToFlags(shortRow, "1x1");
        QCOMPARE(shortRow[1], quint8(0));
        QCOMPARE(shortRow[2], quint8(1));
        QCOMPARE(shortRow[300], quint8(1)); // beyond the text: left alone
    }

    void filesPickTheCodingBySuffix_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("coding");
        QTest::newRow("bvp") << "a.bvp" << int(CXmlFile::CodingShift);
        QTest::newRow("bvs") << "a.bvs" << int(CXmlFile::CodingShift);
        // Suffixes are compared with their case, and any that is not known gives the hex coding.
        QTest::newRow("upper-case BVS") << "a.BVS" << int(CXmlFile::CodingHex);
        QTest::newRow("vxp") << "a.vxp" << int(CXmlFile::CodingHex);
        QTest::newRow("vx1") << "a.vx1" << int(CXmlFile::CodingHex);
        QTest::newRow("no suffix") << "a" << int(CXmlFile::CodingHex);
    }
    void filesPickTheCodingBySuffix()
    {
        QFETCH(QString, file);
        QFETCH(int, coding);
        QCOMPARE(CXmlFile::CodingForPath("Profiles/" + file), coding);
        CXmlFile written(Version);
        BuildSample(written);
        QFile disk(file);
        QVERIFY(disk.open(QIODevice::WriteOnly));
        disk.write(written.ToBytes(coding));
        // Closed first, so that the content is on disk before LoadFromPath() opens the file under
        // the same name.
        disk.close();
        CXmlFile read(Version);
        QString error;
        QVERIFY2(read.LoadFromPath(file, MaxBytes, &error), qPrintable(error));
        QCOMPARE(read.ToBytes(CXmlFile::CodingPlain), written.ToBytes(CXmlFile::CodingPlain));
    }

    // The coding by the first bytes: hex digits (after white space) for the hex text, anything
    // else for the shifted bytes, whose first character is never a hex digit.
    void codingOfContent_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<int>("coding");
        const int hex = CXmlFile::CodingHex;
        const int shift = CXmlFile::CodingShift;
        QTest::newRow("byte-order mark") << QByteArray("fffe3c00") << hex;
        QTest::newRow("upper case") << QByteArray("FFFE3C00") << hex;
        QTest::newRow("no mark") << QByteArray("3c42") << hex;
        QTest::newRow("white space first") << QByteArray("\r\n fffe") << hex;
        QTest::newRow("shifted '<'") << Shift("<BVFile/>") << shift;
        // The shift moves these out of reach of the hex digits: a line break becomes 0x0E, a space
        // '$' and '<' becomes '@'.
        QTest::newRow("shifted white space") << Shift("\n\t <BVFile/>") << shift;
        QTest::newRow("shifted UTF-8 mark") << Shift("\xef\xbb\xbf<BVFile/>") << shift;
        QTest::newRow("empty") << QByteArray() << shift;
    }
    void codingOfContent()
    {
        QFETCH(QByteArray, start);
        QFETCH(int, coding);
        QCOMPARE(CXmlFile::CodingOfContent(start), coding);
    }

    void saveToPathReplacesOrFailsCleanly()
    {
        CXmlFile xml(Version);
        BuildSample(xml);
        // A missing folder is not created; the save reports failure and leaves nothing at the
        // path.
        QVERIFY(!xml.SaveToPath("missing/folder/a.vxp"));
        QVERIFY(!QFile::exists("missing/folder/a.vxp"));
        QFile old("a.vxp");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
        old.close();
        QVERIFY(xml.SaveToPath("a.vxp"));
        // Opening again goes by name, so this reads the file that took the place of the old one.
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), xml.ToBytes(CXmlFile::CodingHex));
        CXmlFile read(Version);
        QString error;
        QVERIFY(!read.LoadFromPath("missing.vxp", MaxBytes, &error));
        QVERIFY(!error.isEmpty());
    }

    // What a save killed before its rename leaves goes at the next save; files of other names,
    // and copies a user may have named so, stay.
    void saveRemovesStaleTemporariesOfItsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        // The names that go have six letters or digits after the last dot, with lower-case letters
        // and a capital beyond the first place. Of the kept names with six letters or digits, none
        // has both, so words, dates and numbered copies stay.
        QTest::newRow("temporary") << "show.vx1.aBcDeF" << true;
        QTest::newRow("temporary with digits") << "show.vx1.x7Q2mZ" << true;
        QTest::newRow("copy in capitals") << "show.vx1.BACKUP" << false;
        QTest::newRow("capitalised copy") << "show.vx1.Backup" << false;
        QTest::newRow("numbered copy") << "show.vx1.copy01" << false;
        QTest::newRow("lower-case copy") << "show.vx1.backup" << false;
        QTest::newRow("dated copy") << "show.vx1.201512" << false;
        QTest::newRow("five characters") << "show.vx1.aBcDe" << false;
        QTest::newRow("seven characters") << "show.vx1.aBcDeFg" << false;
        QTest::newRow("not a letter") << "show.vx1.aBc-eF" << false;
        QTest::newRow("another show's") << "shows.vx1.aBcDeF" << false;
        QTest::newRow("without the dot") << "show.vx1aBcDeFg" << false;
    }
    void saveRemovesStaleTemporariesOfItsName()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        // A new folder for each row, so the file count at the end depends on this row alone.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile stale(folder.filePath(name));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("a whole show");
        stale.close();
        CXmlFile xml(Version);
        BuildSample(xml);
        QVERIFY(xml.SaveToPath(folder.filePath("show.vx1")));
        QCOMPARE(QFile::exists(stale.fileName()), !removed);
        // One file is the saved show, a second the copy that was kept. A temporary left by this
        // save itself would raise the count.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), removed ? 1 : 2);
    }
};

// The class has Q_OBJECT in a .cpp file, so moc's output must be included after its definition;
// without it the meta-object that Qt Test needs is undefined and the program does not link.
BV_TEST_MAIN(TestXmlFile)
#include "tst_xmlfile.moc"
