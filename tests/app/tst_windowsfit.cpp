// The dialogs and pages with sizes of their own, at the font in use and in the languages with
// the longest texts: no control narrower or lower than its text, no window smaller than its
// layout.

#include "base/settings.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/widgetfit.h"
#include "devices/devicemanager.h"
#include "devices/simulateddriver.h"
#include "effects/effect.h"
#include "effects/effectsdoc.h"
#include "effects/effectswnd.h"
#include "live/dmxlevelsdlg.h"
#include "mainwindowrig.h"
#include "patch/fixturesview.h"
#include "patch/matrixdimdlg.h"
#include "patch/viewoptionsdlg.h"
#include "shows/standalonewnd.h"
#include "shows/summerdatesdlg.h"
#include "shows/timestepdlg.h"

#include <QDialogButtonBox>
#include <QScreen>
#include <functional>
#include <memory>

namespace {

// Every kind of effect editor, by the name its rows carry.
const std::pair<const char*, int> kEditors[]
    = { { "gradient editor", CEffect::Gradient }, { "sequencer editor", CEffect::Sequencer },
          { "curve editor", CEffect::Curve }, { "pan/tilt editor", CEffect::PanTilt },
          { "animation editor", CEffect::MatrixAnim }, { "GIF editor", CEffect::MatrixGif },
          { "media editor", CEffect::MatrixMedia }, { "text editor", CEffect::MatrixText } };

const std::pair<const char*, int> kLanguages[]
    = { { "English", LangEnglish }, { "German", LangGerman }, { "French", LangFrench },
          { "Spanish", LangSpanish }, { "Brazilian", LangBrazilian },
          { "Simplified Chinese", LangSimpChinese }, { "Traditional Chinese", LangTradChinese },
          { "Japanese", LangJapanese }, { "Korean", LangKorean } };

// The room a maximised main window has on a 1366 x 768 screen, less a 40-pixel task bar and
// its title bar.
const QSize kSmallScreen(1366, 768 - 40 - 32);

int EditorType(const QString& name)
{
    for (const auto& [editor, type] : kEditors) {
        if (name == QLatin1String(editor))
            return type;
    }
    return 0;
}

// Builds in the window's document what the editor of `type` works on, selected as the 2D
// view selects it, and opens the editor in the effects pane: moving heads for the pan/tilt
// figure, an LED matrix for the matrix editors, RGB fixtures for the others.
CEffectsWnd* OpenEditor(BVProject& window, int type)
{
    using namespace EffectsDoc;
    CProjectDoc& doc = *window.Document();
    doc.SetCurrentItem(doc.CreateScene(0, QStringLiteral("Edited")));
    if (CEffect::IsMatrixType(type)) {
        QList<QPoint> cells;
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 16; ++column)
                cells << QPoint(column, row);
        }
        CMatrix* matrix = AddMatrix(doc, AddProfile(doc, "R G B", "Pixel.vxp"), 1, 16, 8, cells);
        Select(doc, matrix->Members(), { matrix });
    } else {
        const QString codes = type == CEffect::PanTilt ? "P p T t R G B D" : "R G B";
        Select(doc, PatchRow(doc, AddProfile(doc, codes, "Fixture.vxp"), 6));
    }
    window.UpdateAvailableEffects();
    CEffectsWnd& pane = *window.EffectsWindow();
    pane.OnSelChanged(pane.Item(type));
    return pane.Editor() ? &pane : nullptr;
}

}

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
            CSummerDatesDlg dialog(&devices, m_settings, nullptr);
            check(dialog);
        } else if (name == "levels monitor") {
            CProjectDoc doc;
            CDMXLevelsDlg monitor(doc.output(), {}, nullptr);
            check(monitor);
        } else if (name.startsWith("stand-alone page")) {
            CRig rig({ Interface("Brivane 512", 1) });
            SetLanguage(language); // the main window took the settings' language
            rig.window->resize(name.endsWith("small screen") ? kSmallScreen : QSize(1920, 1080));
            rig.window->show();
            rig.window->StandAlone();
            CStandAloneWnd* page = rig.window->findChild<CStandAloneWnd*>();
            if (!page)
                return { "no stand-alone page" };
            check(*page);
        } else if (const int type = EditorType(name)) {
            CRig rig;
            SetLanguage(language); // the main window took the settings' language
            rig.window->resize(kSmallScreen);
            rig.window->show();
            CEffectsWnd* pane = OpenEditor(*rig.window, type);
            if (!pane)
                return { "the editor does not open" };
            check(*pane);
        }
        return problems;
    }

private slots:
    void init() { m_settings.filePath = QDir::current().filePath("Brivane.ini"); }
    void cleanup() { SetLanguage(LangEnglish); }

    void controlsHaveRoomForTheirTexts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("language");
        QStringList windows { "view options", "matrix dimensions", "step times", "summer dates",
            "levels monitor", "stand-alone page", "stand-alone page on a small screen" };
        for (const auto& [editor, type] : kEditors)
            windows << editor;
        for (const QString& window : windows) {
            for (const auto& [name, language] : kLanguages)
                QTest::addRow("%s, %s", qPrintable(window), name) << window << language;
        }
    }
    void controlsHaveRoomForTheirTexts()
    {
        QFETCH(QString, window);
        QFETCH(int, language);
        const QStringList problems = ClippedIn(window, language);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // With any editor open, the main window's smallest size still fits a small screen, so
    // that the editor's OK and Cancel are never below its bottom edge.
    void mainWindowWithAnEditorFitsASmallScreen_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("language");
        for (const auto& [editor, type] : kEditors) {
            for (const auto& [name, language] : kLanguages)
                QTest::addRow("%s, %s", editor, name) << type << language;
        }
    }
    void mainWindowWithAnEditorFitsASmallScreen()
    {
        QFETCH(int, type);
        QFETCH(int, language);
        CRig rig;
        SetLanguage(language); // the main window took the settings' language
        BVProject& window = *rig.window;
        // The start's report leaves the status bar, and the panes get its row back.
        rig.clock.Advance(5000);
        rig.Tick();
        window.resize(kSmallScreen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CEffectsWnd* pane = OpenEditor(window, type);
        QVERIFY(pane);
        const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
        QVERIFY2(
            smallest.width() <= kSmallScreen.width() && smallest.height() <= kSmallScreen.height(),
            qPrintable(
                QStringLiteral("needs %1 x %2").arg(smallest.width()).arg(smallest.height())));
        QCOMPARE(window.size(), kSmallScreen);
        QDialogButtonBox* buttons = pane->ButtonBox();
        QVERIFY(buttons->isVisible());
        const QRect inWindow(buttons->mapTo(&window, QPoint(0, 0)), buttons->size());
        QVERIFY2(window.rect().contains(inWindow),
            qPrintable(QStringLiteral("OK and Cancel at %1, %2 to %3, %4")
                           .arg(inWindow.left())
                           .arg(inWindow.top())
                           .arg(inWindow.right())
                           .arg(inWindow.bottom())));
    }
};

BV_TEST_MAIN(TestWindowsFit)
#include "tst_windowsfit.moc"
