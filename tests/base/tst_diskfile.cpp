// The reasons the program gives itself for a file it cannot read or write speak the UI
// language; the system's own reason is passed on as the system words it.
#include "base/diskfile.h"
#include "base/uitext.h"
#include "common/bvtest.h"

namespace {

// The data rows carry these as int, the type of their column, and the test casts them back.
enum Case { Missing, Folder, TooLarge, NotSaved, NotSavedWithoutReason };

// What a failure of that case reads.
QString ReasonFor(Case what)
{
    QFile file;
    QString reason;
    switch (what) {
    case Missing:
        // Nothing here creates gone.vx1, so the open fails; its result is ignored because only the
        // reason it leaves is compared.
        DiskFile::OpenRegular(file, QDir::current().filePath("gone.vx1"), 100, &reason);
        return reason;
    case Folder:
        // mkpath also succeeds on a folder that is already there, so this case can run again in
        // the same place.
        QDir().mkpath("folder.vx1");
        DiskFile::OpenRegular(file, QDir::current().filePath("folder.vx1"), 100, &reason);
        return reason;
    case TooLarge:
        // 3 << 20 is the file's size and 1 << 20 the limit, in bytes; the French row reads them
        // back as 3.0 Mo and 1 Mo.
        return DiskFile::TooLargeText(3 << 20, 1 << 20);
    case NotSaved:
        return DiskFile::NotSavedText(QStringLiteral("No space left on device"));
    case NotSavedWithoutReason:
        return DiskFile::NotSavedText(QString());
    }
    // Reached only by a value outside the enum, which the test's cast from int would let through.
    return QString();
}

}

class TestDiskFile : public QObject
{
    Q_OBJECT

private slots:
    // The language is shared by the whole process, so it is put back after each row, a failed one
    // too.
    void cleanup() { SetLanguage(LangEnglish); }

    void reasonsSpeakTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English, missing")
            << int(LangEnglish) << int(Missing) << "The file does not exist.";
        QTest::newRow("German, missing")
            << int(LangGerman) << int(Missing) << "Die Datei existiert nicht.";
        QTest::newRow("Japanese, a folder")
            << int(LangJapanese) << int(Folder) << "ファイルではなくフォルダーです。";
        QTest::newRow("French, too large")
            << int(LangFrench) << int(TooLarge)
            << "Le fichier est trop volumineux pour être lu : 3.0 Mo, alors que 1 Mo au plus "
               "sont attendus.";
        // The reason comes in without a full stop and gets one, then the program's own sentence
        // follows on a line of its own.
        QTest::newRow("English, not saved") << int(LangEnglish) << int(NotSaved)
                                            << "No space left on device.\n"
                                               "Nothing on disk was changed.";
        QTest::newRow("German, not saved")
            << int(LangGerman) << int(NotSaved)
            << "No space left on device.\nAuf dem Datenträger wurde nichts geändert.";
        QTest::newRow("Japanese, not saved")
            << int(LangJapanese) << int(NotSaved)
            << "No space left on device.\nディスク上は何も変更されていません。";
        // With no reason to pass on, the text is the program's sentence alone, without an empty
        // line before it.
        QTest::newRow("Korean, no reason known")
            << int(LangKorean) << int(NotSavedWithoutReason) << "디스크에서 변경된 것은 없습니다.";
    }

    void reasonsSpeakTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(int, what);
        QFETCH(QString, expected);
        // Has to come before ReasonFor, which returns finished text in the language set at that
        // time.
        SetLanguage(language);
        QCOMPARE(ReasonFor(Case(what)), expected);
    }

    void fullStop_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the system's, without one") << "File too large"
                                                   << "File too large.";
        QTest::newRow("with one") << "The file does not exist."
                                  << "The file does not exist.";
        QTest::newRow("a question") << "Is it there?"
                                    << "Is it there?";
        QTest::newRow("Japanese") << "ファイルが存在しません。"
                                  << "ファイルが存在しません。";
        // The mark added follows the script of the text: 。 after Japanese and Chinese, a plain dot
        // after Korean and English.
        QTest::newRow("Japanese, without one") << "許可されていません"
                                               << "許可されていません。";
        QTest::newRow("Chinese, full width") << "文件不存在！"
                                             << "文件不存在！";
        QTest::newRow("Chinese, without one") << "权限不够"
                                              << "权限不够。";
        QTest::newRow("Korean ends with a dot") << "권한이 없습니다"
                                                << "권한이 없습니다.";
    }

    void fullStop()
    {
        QFETCH(QString, reason);
        QFETCH(QString, expected);
        QCOMPARE(DiskFile::WithFullStop(reason), expected);
    }
};

BV_TEST_MAIN(TestDiskFile)
#include "tst_diskfile.moc"
