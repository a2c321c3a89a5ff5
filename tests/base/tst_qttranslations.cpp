// Qt's own dialogs speak the UI language: choosing a language, from the settings file or
// afterwards, puts Qt's translations for it in place, and English takes them away.
#include "base/qttranslations.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "common/bvtest.h"

#include <QLibraryInfo>

namespace {

// Texts of Qt's file dialog and of the buttons its dialogs share, as Qt looks them up.
QString LookIn()
{
    return QCoreApplication::translate("QFileDialog", "Look in:");
}

QString Cancel()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

bool QtTranslationsInstalled()
{
    return QFile::exists(
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm"));
}

}

class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!QtTranslationsInstalled())
            QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
    }

    void cleanup() { ChooseLanguage(LangEnglish); }

    void qtTextsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("lookIn");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("French") << int(LangFrench) << "fr"
                                << "Voir dans :"
                                << "Annuler";
        QTest::newRow("Spanish") << int(LangSpanish) << "es"
                                 << "Ver en:"
                                 << "Cancelar";
        QTest::newRow("German") << int(LangGerman) << "de"
                                << "Suchen in:"
                                << "Abbrechen";
        QTest::newRow("Brazilian, not Portugal's") << int(LangBrazilian) << "pt_BR"
                                                   << "Procurar em:"
                                                   << "Cancelar";
        QTest::newRow("Simplified Chinese") << int(LangSimpChinese) << "zh_CN"
                                            << "查找范围："
                                            << "取消";
        QTest::newRow("Traditional Chinese") << int(LangTradChinese) << "zh_TW"
                                             << "尋找於："
                                             << "取消";
        QTest::newRow("Korean") << int(LangKorean) << "ko"
                                << "다음에서 찾기:"
                                << "취소";
        QTest::newRow("Japanese") << int(LangJapanese) << "ja"
                                  << "アドレス:"
                                  << "キャンセル";
    }

    void qtTextsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, locale);
        QFETCH(QString, lookIn);
        QFETCH(QString, cancel);
        QCOMPARE(QtLocaleName(language), locale);

        ChooseLanguage(language);
        QCOMPARE(CurrentLanguage(), language);
        QCOMPARE(LookIn(), lookIn);
        QCOMPARE(Cancel(), cancel);

        ChooseLanguage(LangEnglish);
        QCOMPARE(LookIn(), "Look in:");
        QCOMPARE(Cancel(), "Cancel");
    }

    // A new language replaces the one before rather than standing behind it: a text the new
    // one lacks would otherwise read in the old language.
    void aNewLanguageReplacesTheOldOne()
    {
        ChooseLanguage(LangGerman);
        ChooseLanguage(LangJapanese);
        QCOMPARE(LookIn(), "アドレス:");
        QCOMPARE(QCoreApplication::translate("QFileDialog", "no such text"), "no such text");
        ChooseLanguage(LangGerman);
        QCOMPARE(LookIn(), "Suchen in:");
    }

    void theSettingsChooseQtsLanguage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("lookIn");
        QTest::newRow("German") << "Language=3"
                                << "Suchen in:";
        QTest::newRow("Korean") << "Language=7"
                                << "다음에서 찾기:";
        // The tests run in C.UTF-8, whose language has no translation.
        QTest::newRow("the system's") << "StayOnTop=1"
                                      << "Look in:";
    }

    void theSettingsChooseQtsLanguage()
    {
        QFETCH(QString, file);
        QFETCH(QString, lookIn);
        ChooseLanguage(LangFrench);
        CSettings settings;
        settings.filePath = QDir::current().filePath("Brivane.ini");
        QFile ini(settings.filePath);
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(file.toUtf8());
        ini.close();
        settings.Load();
        QCOMPARE(LookIn(), lookIn);
    }

    // The tables alone change for a moment (a manual's title in another language): Qt's
    // dialogs keep the language the user chose.
    void settingTheTablesLeavesQtAlone()
    {
        ChooseLanguage(LangGerman);
        SetLanguage(LangFrench);
        QCOMPARE(LookIn(), "Suchen in:");
        SetLanguage(LangGerman);
    }
};

BV_TEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
