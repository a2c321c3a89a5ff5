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
#include "live/dmxpresetswnd.h"
#include "live/presetswnd.h"
#include "mainwindowrig.h"
#include "patch/fixturesview.h"
#include "patch/matrixdimdlg.h"
#include "patch/viewoptionsdlg.h"
#include "shows/standalonewnd.h"
#include "shows/summerdatesdlg.h"
#include "shows/timestepdlg.h"
#include "startershow.h"

#include <QAction>
#include <QDebug>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <cstdlib>
#include <functional>
#include <memory>
#include <tuple>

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
// its title bar; the same on a 1920 x 1080 screen.
const QSize kSmallScreen(1366, 768 - 40 - 32);
const QSize kLargeScreen(1920, 1080 - 40 - 32);
// The height a main window has on a 1366 x 768 desktop with a 44-pixel panel, under a title bar
// of 33 pixels as Qt draws its own where the compositor draws none.
const int kDesktopRoom = 768 - 44 - 33;

// Counts the events of one type that reach an object.
class CEventCounter : public QObject
{
public:
    CEventCounter(QObject* watched, QEvent::Type type)
        : m_type(type)
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        count += event->type() == m_type ? 1 : 0;
        return false;
    }

private:
    QEvent::Type m_type;
};

int EditorType(const QString& name)
{
    for (const auto& [editor, type] : kEditors) {
        if (name == QLatin1String(editor))
            return type;
    }
    return 0;
}

// Makes `language` the main window's as the options do. The window took the language of the
// settings when it was built: the one the window before it left there, whose menus (and their
// font's line height) would otherwise stay.
void InLanguage(BVProject& window, int language)
{
    SetLanguage(language);
    window.RetranslateUi();
}

// Builds in the window's document what the editor of `type` works on, selected as the 2D
// view selects it: moving heads for the pan/tilt figure, an LED matrix for the matrix editors,
// RGB fixtures for the others.
void SelectFor(BVProject& window, int type)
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
}

// Opens the editor of `type` in the effects pane on what the selection offers it.
CEffectsWnd* OpenSelected(BVProject& window, int type)
{
    CEffectsWnd& pane = *window.EffectsWindow();
    pane.OnSelChanged(pane.Item(type));
    return pane.Editor() ? &pane : nullptr;
}

CEffectsWnd* OpenEditor(BVProject& window, int type)
{
    SelectFor(window, type);
    return OpenSelected(window, type);
}

// Shows the main window at `size` once the start's report has left the status bar (the panes
// get its row back); false when it is not shown.
bool ShowAt(CRig& rig, const QSize& size)
{
    rig.clock.Advance(5000);
    rig.Tick();
    rig.window->resize(size);
    rig.window->show();
    return QTest::qWaitForWindowExposed(rig.window.get());
}

// Drags the handle between the splitter's two panes `by` pixels along it with the mouse, as the
// user moves a splitter.
void DragSplitter(QSplitter& splitter, int by)
{
    QSplitterHandle* handle = splitter.handle(1);
    const QPoint from = handle->rect().center();
    const QPoint to
        = from + (splitter.orientation() == Qt::Horizontal ? QPoint(by, 0) : QPoint(0, by));
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
}

// Lets the layouts settle: over a few rounds of events a page is laid out anew and its notes'
// lines take their widths.
void Settle()
{
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents();
}

// Whether the widget's layout settles: after it has, nothing lays it out again.
bool Settles(QWidget* widget)
{
    Settle();
    CEventCounter layouts(widget, QEvent::LayoutRequest);
    Settle();
    return layouts.count == 0;
}

// Shows the main window at `size` over the starter rig, a scene current as the rig's
// selections need; false when it is not shown.
bool ShowStarterRig(CRig& rig, const QSize& size, StarterShow::CShow* show)
{
    if (!ShowAt(rig, size))
        return false;
    CProjectDoc& doc = *rig.window->Document();
    *show = StarterShow::Build(doc);
    doc.SetCurrentItem(doc.CreateScene(0, QStringLiteral("Looks")));
    rig.window->FollowPatch();
    return true;
}

QSplitter* EffectsSplitter(BVProject& main)
{
    return qobject_cast<QSplitter*>(main.EffectsWindow()->parentWidget());
}

// The sizes of the splitter between the panes above and below, and of the one between the
// effects pane and the Presets tab.
QList<QList<int>> SplitterSizes(BVProject& main)
{
    return { main.findChild<QSplitter*>("CentralSplitter")->sizes(),
        EffectsSplitter(main)->sizes() };
}

// Whether the splitters' sizes are those expected, but for the pixel a splitter rounds to as it
// shares out a resize; a line saying how they differ where they are not.
QString NotWithinAPixel(const QList<QList<int>>& sizes, const QList<QList<int>>& expected)
{
    bool within = sizes.size() == expected.size();
    for (int i = 0; within && i < sizes.size(); ++i) {
        within = sizes[i].size() == expected[i].size();
        for (int j = 0; within && j < sizes[i].size(); ++j)
            within = std::abs(sizes[i][j] - expected[i][j]) <= 1;
    }
    QString text;
    if (!within)
        QDebug(&text).nospace() << "splitters " << sizes << ", expected " << expected;
    return text;
}

// What keeps the Presets tab from showing its palettes whole without scrolling, and the effects
// pane beside it from showing its kinds whole.
QStringList PanesCut(BVProject& main)
{
    auto* area = main.PresetsWindow()->findChild<QScrollArea*>();
    CEffectsWnd& effects = *main.EffectsWindow();
    return WidgetFit::CutByScrollArea(area) + WidgetFit::Clipped(area->widget())
        + WidgetFit::CutByScrollArea(effects.findChild<QScrollArea*>(), true)
        + WidgetFit::CutItems(effects.List());
}

// PanesCut, and an effects pane narrower than its width with the list while the Presets tab
// beside it is wider than its palettes need.
QStringList PresetsProblems(BVProject& main)
{
    QStringList problems = PanesCut(main);
    const CEffectsWnd& effects = *main.EffectsWindow();
    const auto* area = main.PresetsWindow()->findChild<QScrollArea*>();
    const int beyond = area->viewport()->width() - area->widget()->minimumSizeHint().width();
    if (effects.width() < CEffectsWnd::ListWidth && beyond > 0)
        problems << QStringLiteral("the effects pane is %1 wide, the Presets tab %2 wider than "
                                   "its palettes need")
                        .arg(effects.width())
                        .arg(beyond);
    return problems;
}

}

class TestWindowsFit : public QObject
{
    Q_OBJECT

    CSettings m_settings;
    // The main window over the starter rig that presetsFitBothScreens keeps from one row to the
    // next while the selection and the screen stay: the languages are switched within it.
    std::unique_ptr<CRig> m_shown;
    QString m_shownFor;
    StarterShow::CShow m_show;

    // The main window at the screen's size with the selection made once it has its size;
    // null when it is not shown.
    BVProject* ShownSelection(const QString& selection, const QSize& screen)
    {
        const QString key
            = QStringLiteral("%1, %2x%3").arg(selection).arg(screen.width()).arg(screen.height());
        if (m_shown && m_shownFor == key)
            return m_shown->window.get();
        m_shown.reset();
        m_shownFor.clear();
        auto rig = std::make_unique<CRig>();
        if (!ShowStarterRig(*rig, screen, &m_show))
            return nullptr;
        BVProject& main = *rig->window;
        StarterShow::Select(*main.Document(), m_show, selection);
        m_shown = std::move(rig);
        m_shownFor = key;
        return &main;
    }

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
        } else if (name == "add fixtures") {
            CRig rig;
            InLanguage(*rig.window, language);
            rig.dialogs.handlers.enqueue([&check](QDialog* dialog) {
                check(*dialog);
                return int(QDialog::Rejected);
            });
            rig.window->Action("AddFixturesAct")->trigger();
            if (rig.dialogs.executed != QStringList { "CAddFixturesDlg" })
                return { "the dialog does not open" };
        } else if (name.startsWith("stand-alone page")) {
            CRig rig({ Interface("Brivane 512", 1) });
            InLanguage(*rig.window, language);
            rig.window->resize(name.endsWith("small screen") ? kSmallScreen : QSize(1920, 1080));
            rig.window->show();
            rig.window->StandAlone();
            CStandAloneWnd* page = rig.window->findChild<CStandAloneWnd*>();
            if (!page)
                return { "no stand-alone page" };
            check(*page);
        } else if (const int type = EditorType(name)) {
            CRig rig;
            InLanguage(*rig.window, language);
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
    void init()
    {
        m_settings.filePath = QDir::current().filePath("Brivane.ini");
        // One main window at a time: the one kept for presetsFitBothScreens goes before others.
        if (QTest::currentTestFunction() != QLatin1String("presetsFitBothScreens"))
            m_shown.reset();
    }
    void cleanupTestCase() { m_shown.reset(); }
    void cleanup() { SetLanguage(LangEnglish); }

    void controlsHaveRoomForTheirTexts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("language");
        QStringList windows { "view options", "matrix dimensions", "step times", "summer dates",
            "levels monitor", "add fixtures", "stand-alone page",
            "stand-alone page on a small screen" };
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

    // The stand-alone page (over two clock-family interfaces) and the pan/tilt editor in a
    // maximised main window on both screens: neither scrolls sideways, and no button or box
    // is cut at the edges of its scroll area. The page shows whole on both; the pan/tilt
    // editor on the large one (on the small one the window leaves its pane less than the
    // 256-pixel pad and OK/Cancel need). The large screen has both laid out as set (the page
    // not compact, the editor's tool bar above its pad), the small one tighter; the layouts
    // settle, and the page follows the window from one size to the other.
    void pagesFitBothScreens_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("whole");
        for (const char* window : { "stand-alone page", "pan/tilt editor" }) {
            for (const QSize& screen : { kSmallScreen, kLargeScreen }) {
                const bool whole = screen == kLargeScreen || window[0] == 's';
                for (const auto& [name, language] : kLanguages) {
                    QTest::addRow("%s, %dx%d, %s", window, screen.width(), screen.height(), name)
                        << QString(window) << screen << language << whole;
                }
            }
        }
    }
    void pagesFitBothScreens()
    {
        QFETCH(QString, window);
        QFETCH(QSize, screen);
        QFETCH(int, language);
        QFETCH(bool, whole);
        const bool page = window == "stand-alone page";
        CRig rig(page
                ? QList<CSimulatedInterface::CSetup> { Interface("VX02-B", 1, FtdiProductTwoFamily),
                    Interface("VX02-B", 2, FtdiProductTwoFamily) }
                : QList<CSimulatedInterface::CSetup> {});
        BVProject& main = *rig.window;
        InLanguage(main, language);
        QVERIFY(ShowAt(rig, screen));
        QScrollArea* area = nullptr;
        std::function<bool()> asSet;
        if (page) {
            main.StandAlone();
            area = main.findChild<QScrollArea*>("StandAloneScroll");
            CStandAloneWnd* shown = main.findChild<CStandAloneWnd*>();
            asSet = [shown] { return !shown->Compact(); };
        } else if (CEffectsWnd* pane = OpenEditor(main, CEffect::PanTilt)) {
            area = pane->findChild<QScrollArea*>();
            auto* bar = pane->Editor()->findChild<QToolBar*>();
            asSet = [bar] { return bar->orientation() == Qt::Horizontal; };
        }
        QVERIFY(area);
        QVERIFY(Settles(area->widget()));
        QCOMPARE(main.size(), screen);
        const QStringList problems = WidgetFit::CutByScrollArea(area, !whole);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QCOMPARE(asSet(), screen == kLargeScreen);

        // The page follows the window to the other screen's size and back.
        if (!page)
            return;
        for (const QSize& size : { screen == kLargeScreen ? kSmallScreen : kLargeScreen, screen }) {
            main.resize(size);
            Settle();
            const QStringList after = WidgetFit::CutByScrollArea(area);
            QVERIFY2(after.isEmpty(), qPrintable(after.join('\n')));
            QCOMPARE(asSet(), size == kLargeScreen);
        }
    }

    // The Presets tab of a maximised main window on both screens, for a selection of each
    // profile of the starter library and for mixed ones: every palette shows whole, with no
    // scroll bar, and its texts have room in every language, the language switched as the
    // options switch it; the effects pane beside the tab keeps its kinds whole; the window keeps
    // the screen's size and the layouts settle. The palettes are laid out as set wherever that
    // fits: compact only for the moving heads on the small screen, where their pan/tilt pad is
    // drawn smaller.
    void presetsFitBothScreens_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("language");
        for (const QString& selection : StarterShow::kSelections) {
            for (const QSize& screen : { kSmallScreen, kLargeScreen }) {
                for (const auto& [name, language] : kLanguages) {
                    QTest::addRow("%s, %dx%d, %s", qPrintable(selection), screen.width(),
                        screen.height(), name)
                        << selection << screen << language;
                }
            }
        }
    }
    void presetsFitBothScreens()
    {
        QFETCH(QString, selection);
        QFETCH(QSize, screen);
        QFETCH(int, language);
        BVProject* shown = ShownSelection(selection, screen);
        QVERIFY(shown);
        BVProject& main = *shown;
        InLanguage(main, language);
        auto* area = main.PresetsWindow()->findChild<QScrollArea*>();
        QVERIFY(area);
        QVERIFY(Settles(area->widget()));
        QCOMPARE(main.size(), screen);
        QStringList problems = PanesCut(main);
        // No palette narrower or lower than its controls: they would lie over each other.
        for (const QWidget* panel : main.PresetsWindow()->Strip()->Panels()) {
            if (const QString smaller = WidgetFit::SmallerThanLayout(panel); !smaller.isEmpty())
                problems << smaller;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QCOMPARE(main.PresetsWindow()->Strip()->Compact(),
            screen == kSmallScreen && selection.startsWith("moving head"));
    }

    // An editor higher than the effects pane takes the height it needs from the panes above,
    // as far as their least heights allow, and gives it back when it closes: on a 1366 x 768
    // screen without a task bar the pan/tilt editor then shows whole, its tool bar beside its
    // pad. The heads' palettes took their part when they were selected, and give it back when
    // they are not.
    void anEditorTakesTheHeightItNeeds()
    {
        CRig rig;
        BVProject& main = *rig.window;
        QVERIFY(ShowAt(rig, QSize(1366, 768 - 32)));
        auto* splitter = main.findChild<QSplitter*>("CentralSplitter");
        QVERIFY(splitter);
        const QList<int> before = splitter->sizes();
        SelectFor(main, CEffect::PanTilt);
        const QList<int> selected = splitter->sizes();
        CEffectsWnd* pane = OpenSelected(main, CEffect::PanTilt);
        QVERIFY(pane);
        Settle();
        QVERIFY(splitter->sizes()[1] > before[1]);
        QCOMPARE(pane->Editor()->findChild<QToolBar*>()->orientation(), Qt::Vertical);
        const QStringList problems = WidgetFit::CutByScrollArea(pane->findChild<QScrollArea*>());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        pane->CloseEditor();
        QCOMPARE(splitter->sizes(), selected);
        EffectsDoc::Select(*main.Document(), {});
        QCOMPARE(splitter->sizes(), before);
    }

    // A selection's palettes take from the panes above the height they need as set, and give
    // it back when they go; a splitter the user moved meanwhile stays where the user put it.
    void presetsTakeTheHeightTheyNeed()
    {
        CRig rig;
        BVProject& main = *rig.window;
        QVERIFY(ShowAt(rig, kLargeScreen));
        auto* splitter = main.findChild<QSplitter*>("CentralSplitter");
        QVERIFY(splitter);
        CProjectDoc& doc = *main.Document();
        const StarterShow::CShow show = StarterShow::Build(doc);
        main.FollowPatch();
        const QList<int> before = splitter->sizes();
        StarterShow::Select(doc, show, "moving head");
        const QList<int> grown = splitter->sizes();
        QVERIFY(grown[1] > before[1]);
        StarterShow::Select(doc, show, "LED par"); // lower than the head's palettes
        QCOMPARE(splitter->sizes(), before);
        StarterShow::Select(doc, show, "moving head");
        QCOMPARE(splitter->sizes(), grown);
        StarterShow::Select(doc, show, "none");
        QCOMPARE(splitter->sizes(), before);

        StarterShow::Select(doc, show, "moving head");
        const QList<int> moved { grown[0] - 20, grown[1] + 20 };
        DragSplitter(*splitter, -20);
        QCOMPARE(splitter->sizes(), moved);
        StarterShow::Select(doc, show, "none");
        QCOMPARE(splitter->sizes(), moved);
    }

    // On the small screen the wash's palettes take from the effects pane beside them the width
    // they need, and give it back when they go; an editor opened meanwhile widens the pane as it
    // needs and leaves the palettes their width when it closes. A splitter the user moved stays
    // where the user put it.
    void presetsTakeTheWidthTheyNeed()
    {
        CRig rig;
        BVProject& main = *rig.window;
        StarterShow::CShow show;
        QVERIFY(ShowStarterRig(rig, kSmallScreen, &show));
        QSplitter* splitter = EffectsSplitter(main);
        QVERIFY(splitter);
        CProjectDoc& doc = *main.Document();
        const QList<int> before = splitter->sizes();
        StarterShow::Select(doc, show, "moving head wash");
        const QList<int> grown = splitter->sizes();
        QVERIFY(grown[0] < before[0]);
        StarterShow::Select(doc, show, "LED par"); // narrower than the room
        QCOMPARE(splitter->sizes(), before);
        StarterShow::Select(doc, show, "moving head wash");
        QCOMPARE(splitter->sizes(), grown);

        CEffectsWnd* pane = OpenSelected(main, CEffect::Gradient);
        QVERIFY(pane);
        Settle();
        QVERIFY(splitter->sizes()[0] >= CEffectsWnd::ListWidth);
        pane->CloseEditor();
        Settle();
        QCOMPARE(splitter->sizes(), grown);
        StarterShow::Select(doc, show, "none");
        QCOMPARE(splitter->sizes(), before);

        StarterShow::Select(doc, show, "moving head wash");
        const QList<int> moved { grown[0] + 20, grown[1] - 20 };
        DragSplitter(*splitter, 20);
        QCOMPARE(splitter->sizes(), moved);
        StarterShow::Select(doc, show, "none");
        QCOMPARE(splitter->sizes(), moved);
    }

    // The room the palettes take follows the window's size: shown and selected at the first
    // size, then resized to each of the others (un-maximised, maximised after the selection,
    // maximised and restored), the Presets tab shows its palettes whole without scrolling and
    // the effects pane keeps what is left of its width, its kinds whole. Selecting nothing gives
    // back all that was taken, as the window then is: the panes have the sizes of a window
    // where the palettes went before the same resizes.
    void presetsFollowTheWindowsSize_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QList<QSize>>("sizes");
        // The window's size before a window manager maximises it, and maximised on a 1366 x 768
        // screen under a title bar with no task bar.
        const QSize unmaximised(1024, 700);
        const QSize maximised(1366, 751);
        const QString wash("moving head wash");
        QTest::newRow("wash, large to small screen")
            << wash << QList<QSize> { kLargeScreen, kSmallScreen };
        QTest::newRow("wash, small to large screen")
            << wash << QList<QSize> { kSmallScreen, kLargeScreen };
        QTest::newRow("wash, maximised after the selection")
            << wash << QList<QSize> { unmaximised, maximised };
        QTest::newRow("wash, small to large screen and back")
            << wash << QList<QSize> { kSmallScreen, kLargeScreen, kSmallScreen };
        // The spot's palettes take only height on the large screen, and less width than the
        // wash's where the window is narrow.
        const QString spot("moving head");
        QTest::newRow("spot, small to large screen")
            << spot << QList<QSize> { kSmallScreen, kLargeScreen };
        QTest::newRow("spot, maximised after the selection")
            << spot << QList<QSize> { unmaximised, maximised };
    }
    void presetsFollowTheWindowsSize()
    {
        QFETCH(QString, selection);
        QFETCH(QList<QSize>, sizes);
        // The sizes of a window where the palettes gave back what they took before the resizes.
        QList<QList<int>> givenBackFirst;
        {
            CRig rig;
            StarterShow::CShow show;
            QVERIFY(ShowStarterRig(rig, sizes.first(), &show));
            StarterShow::Select(*rig.window->Document(), show, selection);
            StarterShow::Select(*rig.window->Document(), show, "none");
            for (const QSize& size : sizes.mid(1)) {
                rig.window->resize(size);
                Settle();
            }
            givenBackFirst = SplitterSizes(*rig.window);
        }

        CRig rig;
        BVProject& main = *rig.window;
        StarterShow::CShow show;
        QVERIFY(ShowStarterRig(rig, sizes.first(), &show));
        CProjectDoc& doc = *main.Document();
        StarterShow::Select(doc, show, selection);
        Settle();
        auto* area = main.PresetsWindow()->findChild<QScrollArea*>();
        for (const QSize& size : sizes.mid(1)) {
            main.resize(size);
            QVERIFY(Settles(area->widget()));
            QCOMPARE(main.size(), size);
            const QStringList problems = PresetsProblems(main);
            QVERIFY2(problems.isEmpty(),
                qPrintable(QStringLiteral("at %1 x %2:\n%3")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(problems.join('\n'))));
            if (size == kLargeScreen) {
                QCOMPARE(main.EffectsWindow()->width(), CEffectsWnd::ListWidth);
                QVERIFY(!main.PresetsWindow()->Strip()->Compact());
            }
        }
        StarterShow::Select(doc, show, "none");
        Settle();
        QCOMPARE(main.EffectsWindow()->width(), CEffectsWnd::ListWidth);
        const QString sizesDiffer = NotWithinAPixel(SplitterSizes(main), givenBackFirst);
        QVERIFY2(sizesDiffer.isEmpty(), qPrintable(sizesDiffer));
    }

    // A splitter the user dragged keeps the sizes the user set while the window is resized and
    // when the palettes go; the other splitter still follows the window for the palettes.
    void presetsLeaveADraggedSplitter_data()
    {
        QTest::addColumn<bool>("effectsPane"); // the handle beside it, else the one below the
                                               // panes above
        QTest::addColumn<int>("by");
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("then");
        QTest::newRow("effects pane wider, small to large screen")
            << true << 40 << kSmallScreen << kLargeScreen;
        QTest::newRow("effects pane narrower, large to small screen")
            << true << -100 << kLargeScreen << kSmallScreen;
        QTest::newRow("panes above higher, large to small screen")
            << false << 30 << kLargeScreen << kSmallScreen;
    }
    void presetsLeaveADraggedSplitter()
    {
        QFETCH(bool, effectsPane);
        QFETCH(int, by);
        QFETCH(QSize, first);
        QFETCH(QSize, then);
        CRig rig;
        BVProject& main = *rig.window;
        StarterShow::CShow show;
        QVERIFY(ShowStarterRig(rig, first, &show));
        CProjectDoc& doc = *main.Document();
        StarterShow::Select(doc, show, "moving head wash");
        Settle();
        QSplitter& dragged
            = effectsPane ? *EffectsSplitter(main) : *main.findChild<QSplitter*>("CentralSplitter");
        const QList<int> set { dragged.sizes()[0] + by, dragged.sizes()[1] - by };
        DragSplitter(dragged, by);
        QCOMPARE(dragged.sizes(), set);
        Settle();
        QCOMPARE(dragged.sizes(), set);

        main.resize(then);
        Settle();
        if (effectsPane) {
            QCOMPARE(main.EffectsWindow()->width(), set[0]);
        } else {
            const QStringList sideways
                = WidgetFit::CutByScrollArea(main.PresetsWindow()->findChild<QScrollArea*>(), true);
            QVERIFY2(sideways.isEmpty(), qPrintable(sideways.join('\n')));
        }
        main.resize(first);
        Settle();
        QCOMPARE(dragged.sizes(), set);
        StarterShow::Select(doc, show, "none");
        Settle();
        QCOMPARE(dragged.sizes(), set);
    }

    // An open editor follows the window's size as the palettes do: the window resized shows it
    // as it shows one opened at the new size (its tool bar above its pad on the large screen,
    // beside it on the small one; nothing cut, OK and Cancel in the window), and closed, it
    // gives back what it took as the window then is.
    void anEditorFollowsTheWindowsSize_data()
    {
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("then");
        QTest::newRow("large to small screen") << kLargeScreen << kSmallScreen;
        QTest::newRow("small screen without a task bar to large")
            << QSize(1366, 768 - 32) << kLargeScreen;
        QTest::newRow("maximised on the small screen") << QSize(1024, 700) << kSmallScreen;
    }
    void anEditorFollowsTheWindowsSize()
    {
        QFETCH(QSize, first);
        QFETCH(QSize, then);
        // The sizes of a window where the editor closed before the same resize.
        QList<QList<int>> closedFirst;
        {
            CRig rig;
            QVERIFY(ShowAt(rig, first));
            CEffectsWnd* pane = OpenEditor(*rig.window, CEffect::PanTilt);
            QVERIFY(pane);
            pane->CloseEditor();
            EffectsDoc::Select(*rig.window->Document(), {});
            rig.window->resize(then);
            Settle();
            closedFirst = SplitterSizes(*rig.window);
        }

        CRig rig;
        BVProject& main = *rig.window;
        QVERIFY(ShowAt(rig, first));
        CEffectsWnd* pane = OpenEditor(main, CEffect::PanTilt);
        QVERIFY(pane);
        Settle();
        main.resize(then);
        auto* area = pane->findChild<QScrollArea*>();
        QVERIFY(Settles(area->widget()));
        const bool large = then == kLargeScreen;
        QCOMPARE(pane->Editor()->findChild<QToolBar*>()->orientation(),
            large ? Qt::Horizontal : Qt::Vertical);
        const QStringList problems = WidgetFit::CutByScrollArea(area, !large);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        const QDialogButtonBox* buttons = pane->ButtonBox();
        QVERIFY(main.rect().contains(QRect(buttons->mapTo(&main, QPoint(0, 0)), buttons->size())));

        pane->CloseEditor();
        EffectsDoc::Select(*main.Document(), {});
        Settle();
        const QString sizesDiffer = NotWithinAPixel(SplitterSizes(main), closedFirst);
        QVERIFY2(sizesDiffer.isEmpty(), qPrintable(sizesDiffer));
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
        BVProject& window = *rig.window;
        InLanguage(window, language);
        QVERIFY(ShowAt(rig, kSmallScreen));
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

        // At its smallest the window is as wide as the editor needs: the panes scroll down only.
        window.resize(smallest);
        Settle();
        auto* area = qobject_cast<QScrollArea*>(window.centralWidget());
        QVERIFY(area && area->widget());
        QVERIFY2(area->widget()->width() <= area->viewport()->width()
                && area->widget()->width() >= area->widget()->minimumSizeHint().width(),
            qPrintable(QStringLiteral("the panes are %1 wide in %2, need %3")
                           .arg(area->widget()->width())
                           .arg(area->viewport()->width())
                           .arg(area->widget()->minimumSizeHint().width())));
    }

    void aReportLeavesTheLeastSize_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("standAlone");
        for (const auto& [name, language] : kLanguages)
            QTest::addRow("panes, %s", name) << language << false;
        QTest::newRow("stand-alone page") << int(LangEnglish) << true;
    }
    // The start's report and menu entries' tips stand in the status bar in turn: with one, the
    // main window's least height leaves room for a 44-pixel panel and a title bar on a 1366 x 768
    // desktop. The bar coming and going changes neither the least size nor the size of a window
    // at its least or filling the desktop (a window that grew with it would pass the desktop's
    // room); the panes keep the height they need, scrolled where the window is lower.
    void aReportLeavesTheLeastSize()
    {
        QFETCH(int, language);
        QFETCH(bool, standAlone);
        CRig rig(standAlone ? QList<CSimulatedInterface::CSetup> { Interface("Brivane 512", 1) }
                            : QList<CSimulatedInterface::CSetup> {});
        BVProject& window = *rig.window;
        InLanguage(window, language);
        if (standAlone)
            window.StandAlone();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Settle();
        QStatusBar& bar = *window.statusBar();
        if (!standAlone) {
            QVERIFY(bar.isVisible());
            QCOMPARE(bar.currentMessage(), QStringLiteral("No connected Device."));
        }
        const QSize least = window.minimumSize();
        QVERIFY2(least.height() <= kDesktopRoom,
            qPrintable(QStringLiteral("needs %1 of %2").arg(least.height()).arg(kDesktopRoom)));

        const auto tip = [&window](const QString& text) {
            QStatusTipEvent event(text);
            QCoreApplication::sendEvent(&window, &event);
        };
        const auto panesCut = [&window]() -> QString {
            auto* area = qobject_cast<QScrollArea*>(window.centralWidget());
            const QWidget* panes = area ? area->widget() : nullptr;
            if (!panes)
                return QStringLiteral("no scroll area around the panes");
            const QSize needed = panes->minimumSizeHint().expandedTo(panes->minimumSize());
            if (panes->height() < needed.height() || area->horizontalScrollBar()->maximum() > 0)
                return QStringLiteral("the panes are %1 x %2 in %3 x %4, need %5 x %6")
                    .arg(panes->width())
                    .arg(panes->height())
                    .arg(area->viewport()->width())
                    .arg(area->viewport()->height())
                    .arg(needed.width())
                    .arg(needed.height());
            return WidgetFit::SmallerThanLayout(&window);
        };
        const QSize desktop(1366, kDesktopRoom);
        const std::tuple<const char*, QSize, std::function<void()>> steps[] = {
            { "the start's report went", least, [&rig] { rig.clock.Advance(5000), rig.Tick(); } },
            { "a tip came", least, [&tip] { tip(QStringLiteral("Opens a show")); } },
            { "the tip went", least, [&tip] { tip(QString()); } },
            { "a tip came, filling the desktop", desktop,
                [&tip] { tip(QStringLiteral("Saves the show")); } },
            { "the tip went, filling the desktop", desktop, [&tip] { tip(QString()); } },
        };
        for (const auto& [step, size, act] : steps) {
            window.resize(size);
            Settle();
            const bool shown = bar.isVisible();
            act();
            Settle();
            QVERIFY2(bar.isVisible() != shown, step);
            QVERIFY2(window.minimumSize() == least, step);
            QVERIFY2(window.size() == size, step);
            const QString cut = panesCut();
            QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(step, cut)));
        }
    }
};

BV_TEST_MAIN(TestWindowsFit)
#include "tst_windowsfit.moc"
