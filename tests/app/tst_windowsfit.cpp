// The dialogs and pages with sizes of their own, at the font in use and in the languages with
// the longest texts: no control narrower or lower than its text, no window smaller than its
// layout.

#include "base/settings.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/widgetfit.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"
#include "live/dmxlevelsdlg.h"
#include "mainwindowrig.h"
#include "patch/fixturesview.h"
#include "patch/matrixdimdlg.h"
#include "patch/viewoptionsdlg.h"
#include "shows/standalonewnd.h"
#include "shows/summerdatesdlg.h"
#include "shows/timestepdlg.h"

#include <QScreen>
#include <functional>
#include <memory>

class TestWindowsFit : public QObject
{
    Q_OBJECT

    CSettings m_settings;

    // The clipped controls of the window `name` made in `language`.
    QStringList ClippedIn(const QString& name, int language)
    {
        SetLanguage(language);
        QStringList problems;
        const auto check = [&problems](QWidget& window) {
            window.show();
            if (!QTest::qWaitForWindowExposed(&window)) {
                problems << "not shown";
                return;
            }
            problems = WidgetFit::Clipped(&window);
        };
        if (name == "view options") {
            CFixturesView canvas;
            CViewOptionsDlg dialog(canvas);
            check(dialog);
        } else if (name == "matrix dimensions") {
            CMatrixDimDlg dialog(240);
            check(dialog);
        } else if (name == "step times") {
            CTimeStepDlg dialog(1200, 61040);
            check(dialog);
        } else if (name == "summer dates") {
            CDeviceManager devices(std::make_unique<CSimulatedDriver>());
            CSummerDatesDlg dialog(&devices, nullptr);
            check(dialog);
        } else if (name == "levels monitor") {
            CProjectDoc doc;
            CDMXLevelsDlg monitor(doc.output(), {}, nullptr);
            check(monitor);
        } else if (name == "stand-alone page") {
            CRig rig({ Interface("Brivane 512", 1) });
            rig.window->resize(1920, 1080);
            rig.window->show();
            rig.window->StandAlone();
            CStandAloneWnd* page = rig.window->findChild<CStandAloneWnd*>();
            if (!page)
                return { "no stand-alone page" };
            check(*page);
        }
        return problems;
    }

private slots:
    void init()
    {
        m_settings.filePath = QDir::current().filePath("Brivane.ini");
        PublishSettings(&m_settings);
    }
    void cleanup()
    {
        SetLanguage(LangEnglish);
        PublishSettings(nullptr);
    }

    void controlsHaveRoomForTheirTexts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("language");
        const std::pair<const char*, int> languages[]
            = { { "English", LangEnglish }, { "German", LangGerman }, { "French", LangFrench },
                  { "Spanish", LangSpanish }, { "Brazilian", LangBrazilian } };
        for (const char* window : { "view options", "matrix dimensions", "step times",
                 "summer dates", "levels monitor", "stand-alone page" }) {
            for (const auto& [name, language] : languages)
                QTest::addRow("%s, %s", window, name) << QString(window) << language;
        }
    }
    void controlsHaveRoomForTheirTexts()
    {
        QFETCH(QString, window);
        QFETCH(int, language);
        const QStringList problems = ClippedIn(window, language);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

BV_TEST_MAIN(TestWindowsFit)
#include "tst_windowsfit.moc"
