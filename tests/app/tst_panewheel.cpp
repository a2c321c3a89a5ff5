// The wheel turned with the pointer held still, delivered through the window as the platform
// delivers it, changes no value the pointer was not on. In a main window lower than its panes,
// the panes stay where they are whatever the pane under the pointer leaves unused (the 2D view
// at its end, a list with nothing to scroll, the Presets strip and the channel map, which pass
// the wheel on), so no fader comes under the pointer and no level of the edited step changes.
// The same for the other areas that scroll boxes and sliders to fit a low window: an effect
// editor in its pane, the stand-alone page, the pages of the add-fixtures dialog. The wheel
// still scrolls what it is turned over: a scroll bar, the 2D view.

#include "common/bvtest.h"
#include "common/platformwheel.h"
#include "controls/sliderctrl.h"
#include "core/scene.h"
#include "core/step.h"
#include "core/stepfixture.h"
#include "effects/effect.h"
#include "effects/effectswnd.h"
#include "live/channelswnd.h"
#include "live/dmxpresetswnd.h"
#include "live/dmxsliderctrl.h"
#include "live/presetswnd.h"
#include "live/selpresetswnd.h"
#include "live/selpresetwnd.h"
#include "mainwindowrig.h"
#include "patch/fixtureswnd.h"
#include "profiles/profilechannel.h"
#include "startershow.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// A main window un-maximised on a desktop lower than the panes need.
const QSize kLowWindow(1100, 430);
// Enough to scroll any of the areas to its end several times over.
const int kNotches = 15;

// Every level of every record of the step, in order.
QList<int> Levels(const CStep& step)
{
    QList<int> levels;
    for (const CStepFixture* record : step.Records()) {
        for (quint8 value : record->Values())
            levels << value;
    }
    return levels;
}

QScrollArea& Panes(BVProject& window)
{
    auto* area = qobject_cast<QScrollArea*>(window.centralWidget());
    if (!area)
        qFatal("the panes are not in a scroll area");
    return *area;
}

// The rectangle of `widget` in the coordinates of the window.
QRect InWindow(const QWidget& widget, const QWidget& window)
{
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

// The picker of the selection palette for the channel of that name.
CSelPresetWnd* Picker(CDmxPresetsWnd& strip, const QString& channel)
{
    CSelPresetsWnd* panel = strip.SelPresetsPanel();
    for (CSelPresetWnd* picker : panel ? panel->Pickers() : QList<CSelPresetWnd*> {}) {
        if (picker->Channel()->Name() == channel)
            return picker;
    }
    return nullptr;
}

// Whether a wheel turned over `widget` stays short of `area`: with a control that takes it, or
// with a list or a tab bar of its own.
bool KeptShortOf(const QWidget* widget, const QWidget* area)
{
    for (; widget && widget != area; widget = widget->parentWidget()) {
        if (BVTest::TakesValue(widget) || qobject_cast<const QAbstractScrollArea*>(widget)
            || qobject_cast<const QTabBar*>(widget))
            return true;
    }
    return false;
}

bool OnAControl(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (BVTest::TakesValue(widget))
            return true;
    }
    return false;
}

// A point of `window` over `area` that leaves the wheel to the area while the area is at its
// top, and where a control that takes the wheel stands once the area is scrolled to its end; a
// null point where there is none. The area is left at its top.
QPoint SpotAControlWouldReach(QWidget& window, QAbstractScrollArea& area)
{
    QScrollBar& bar = *area.verticalScrollBar();
    const QRect view = InWindow(*area.viewport(), window);
    bar.setValue(bar.maximum());
    QCoreApplication::processEvents();
    QList<QPoint> reached;
    for (int y = view.top(); y <= view.bottom(); y += 3) {
        for (int x = view.left(); x <= view.right(); x += 3) {
            if (OnAControl(window.childAt(x, y)))
                reached << QPoint(x, y);
        }
    }
    bar.setValue(0);
    QCoreApplication::processEvents();
    for (const QPoint& point : reached) {
        if (!KeptShortOf(window.childAt(point), &area))
            return point;
    }
    return QPoint();
}

// The wheel turned kNotches down over a spot of `area` that a control would come to if the area
// scrolled: what moved, empty when nothing did.
QStringList MovedUnderAStillPointer(QWidget& window, QAbstractScrollArea& area)
{
    QScrollBar& bar = *area.verticalScrollBar();
    if (bar.maximum() == 0)
        return { QStringLiteral("the area has nothing to scroll") };
    const QPoint at = SpotAControlWouldReach(window, area);
    if (at.isNull())
        return { QStringLiteral("no control would come under the pointer") };
    const QStringList values = BVTest::ControlValues(window);
    BVTest::TurnWheel(window, at, kNotches);
    QStringList moved;
    if (bar.value() != 0)
        moved << QStringLiteral("the area from 0 to %1").arg(bar.value());
    const QStringList now = BVTest::ControlValues(window);
    for (int i = 0; i < values.size(); ++i) {
        if (now.value(i) != values[i])
            moved << QStringLiteral("%1 to %2").arg(values[i], now.value(i));
    }
    return moved;
}

}

class TestPaneWheel : public QObject
{
    Q_OBJECT

    std::unique_ptr<CRig> m_rig;
    StarterShow::CShow m_show;
    CScene* m_scene = nullptr;

    // A main window of that size over the rig, shown; null when it is not.
    BVProject* Show(const QSize& size, const QList<CSimulatedInterface::CSetup>& interfaces = {})
    {
        m_rig = std::make_unique<CRig>(interfaces);
        m_rig->clock.Advance(5000); // the start's report leaves the status bar
        m_rig->Tick();
        BVProject& window = *m_rig->window;
        window.resize(size);
        window.show();
        return QTest::qWaitForWindowExposed(&window) ? &window : nullptr;
    }

    // The main window low over the starter rig, a scene with one step current, the moving head
    // selected with its dimmer at 200; false when it is not shown.
    bool ShowLowWindow()
    {
        BVProject* window = Show(kLowWindow);
        if (!window)
            return false;
        CProjectDoc& doc = *window->Document();
        m_show = StarterShow::Build(doc);
        m_scene = DocFixtures::AddScene(doc, QStringLiteral("Looks"), false, m_show.spots, { 0 });
        doc.SetCurrentItem(m_scene);
        m_scene->SelectStep(0);
        window->FollowPatch();
        StarterShow::Select(doc, m_show, QStringLiteral("moving head"));
        QCoreApplication::processEvents();
        CSliderCtrl* dimmer = DimmerFader();
        if (!dimmer)
            return false;
        dimmer->SetValue(200);
        return true;
    }

    // The moving head's dimmer fader in the Presets strip.
    CSliderCtrl* DimmerFader() const
    {
        CSelPresetWnd* picker
            = Picker(*m_rig->window->PresetsWindow()->Strip(), QStringLiteral("Dimmer"));
        return picker ? picker->ValueCtrl() : nullptr;
    }

    // The 2D view's scroll area.
    QScrollArea* View() const
    {
        return m_rig->window->findChild<CFixturesWnd*>()->findChild<QScrollArea*>();
    }

    // Opens the pan/tilt editor on the selected moving head, the panes scrolled to their foot
    // where the effects pane stands; the pane's scroll area.
    QScrollArea* PanTiltEditor()
    {
        BVProject& window = *m_rig->window;
        CEffectsWnd& pane = *window.EffectsWindow();
        window.UpdateAvailableEffects();
        pane.OnSelChanged(pane.Item(CEffect::PanTilt));
        QCoreApplication::processEvents();
        QScrollBar& panes = *Panes(window).verticalScrollBar();
        panes.setValue(panes.maximum());
        QCoreApplication::processEvents();
        return pane.Editor() ? pane.findChild<QScrollArea*>() : nullptr;
    }

    // A point of the window over `what` with the panes at the scroll position it is seen from,
    // which the panes' scroll bar is set to; a null point when the pane is not there.
    QPoint PointOver(const QString& what)
    {
        BVProject& window = *m_rig->window;
        QScrollBar& bar = *Panes(window).verticalScrollBar();
        if (what == "2D view") {
            // Where the panes scrolled to their end would bring the dimmer fader.
            bar.setValue(bar.maximum());
            QCoreApplication::processEvents();
            const QRect fader = InWindow(*DimmerFader()->Slider(), window);
            bar.setValue(0);
            QCoreApplication::processEvents();
            const QRect shared = fader.intersected(InWindow(*View()->viewport(), window));
            return shared.isEmpty() ? QPoint() : shared.center();
        }
        if (what == "scenes list") {
            bar.setValue(0);
            QCoreApplication::processEvents();
            auto* list = window.CentralWindow("ScenesTabs")->findChild<QTableWidget*>();
            return InWindow(*list->viewport(), window).center();
        }
        // The Presets strip and the channel map stand at the panes' foot.
        auto* tabs = qobject_cast<QTabWidget*>(window.CentralWindow("PresetsTabs"));
        tabs->setCurrentIndex(what == "Presets strip" ? 0 : 1);
        bar.setValue(bar.maximum());
        QCoreApplication::processEvents();
        if (what == "Presets strip") {
            const QWidget& picker = *DimmerFader()->parentWidget();
            return InWindow(*picker.findChild<QLabel*>(), window).center();
        }
        // The name under the first cell that shows one.
        for (const CDmxSliderCtrl* cell :
            window.ChannelsWindow()->findChildren<CDmxSliderCtrl*>()) {
            if (cell->NameLabel()->isVisible())
                return InWindow(*cell->NameLabel(), window).center();
        }
        return QPoint();
    }

private slots:
    void cleanup() { m_rig.reset(); }

    void panesStayUnderAStillPointer_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<int>("notches");
        QTest::newRow("2D view") << "2D view" << kNotches;
        QTest::newRow("scenes list") << "scenes list" << kNotches;
        QTest::newRow("Presets strip") << "Presets strip" << -kNotches;
        QTest::newRow("channel map") << "channel map" << -kNotches;
    }
    void panesStayUnderAStillPointer()
    {
        QFETCH(QString, over);
        QFETCH(int, notches);
        QVERIFY(ShowLowWindow());
        BVProject& window = *m_rig->window;
        QScrollBar& bar = *Panes(window).verticalScrollBar();
        QVERIFY2(bar.maximum() > 0, "the window is not lower than the panes");
        const QPoint at = PointOver(over);
        QVERIFY2(!at.isNull(), "the pane is not where the pointer would be");
        const QList<int> levels = Levels(*m_scene->CurrentStep());
        QCOMPARE(DimmerFader()->Value(), 200);
        QVERIFY2(levels.contains(200), "the dimmer's 200 is not in the step");
        const QStringList controls = BVTest::ControlValues(window);
        const int scrolled = bar.value();

        BVTest::TurnWheel(window, at, notches);
        QStringList moved;
        if (bar.value() != scrolled)
            moved << QStringLiteral("the panes from %1 to %2").arg(scrolled).arg(bar.value());
        if (DimmerFader()->Value() != 200)
            moved << QStringLiteral("the dimmer from 200 to %1").arg(DimmerFader()->Value());
        if (Levels(*m_scene->CurrentStep()) != levels)
            moved << QStringLiteral("the step's levels");
        if (BVTest::ControlValues(window) != controls)
            moved << QStringLiteral("the controls' values");
        QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("moved: ") + moved.join(", ")));
    }

    void areasStayUnderAStillPointer_data()
    {
        QTest::addColumn<QString>("area");
        QTest::newRow("pan/tilt editor") << "pan/tilt editor";
        QTest::newRow("stand-alone page") << "stand-alone page";
        QTest::newRow("add fixtures, patch page") << "patch page";
        QTest::newRow("add fixtures, profile page") << "profile page";
    }
    // Each area scrolls in a low window, and holds a box or a slider that it would bring under
    // a pointer held over a spot that leaves it the wheel.
    void areasStayUnderAStillPointer()
    {
        QFETCH(QString, area);
        QStringList moved;
        if (area == "pan/tilt editor") {
            QVERIFY(ShowLowWindow());
            QScrollArea* editor = PanTiltEditor();
            QVERIFY(editor);
            moved = MovedUnderAStillPointer(*m_rig->window, *editor);
        } else if (area == "stand-alone page") {
            BVProject* window = Show(kLowWindow, { Interface("Brivane 512", 1) });
            QVERIFY(window);
            window->StandAlone();
            QCoreApplication::processEvents();
            auto* page = window->findChild<QScrollArea*>("StandAloneScroll");
            QVERIFY(page);
            moved = MovedUnderAStillPointer(*window, *page);
        } else {
            QVERIFY(ShowLowWindow());
            // A desktop lower than the dialog's least size as set: its pages scroll.
            m_rig->dialogs.handlers.enqueue([&](QDialog* dialog) {
                dialog->setMinimumSize(0, 0);
                dialog->resize(800, 560);
                dialog->show();
                if (!QTest::qWaitForWindowExposed(dialog)) {
                    moved << QStringLiteral("the dialog is not shown");
                    return int(QDialog::Rejected);
                }
                auto* tabs = dialog->findChild<QTabWidget*>();
                tabs->setCurrentIndex(area == "patch page" ? 0 : 1);
                QCoreApplication::processEvents();
                moved = MovedUnderAStillPointer(
                    *dialog, *qobject_cast<QAbstractScrollArea*>(tabs->currentWidget()));
                return int(QDialog::Rejected);
            });
            m_rig->window->Action("AddFixturesAct")->trigger();
            QCOMPARE(m_rig->dialogs.executed, QStringList { "CAddFixturesDlg" });
        }
        QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("moved: ") + moved.join(", ")));
    }

    void wheelScrollsWhatItIsTurnedOver_data()
    {
        QTest::addColumn<QString>("over");
        QTest::newRow("panes' scroll bar") << "panes' scroll bar";
        QTest::newRow("2D view") << "2D view";
        QTest::newRow("pan/tilt editor's scroll bar") << "pan/tilt editor's scroll bar";
    }
    // Down and back up again, the values of the controls kept.
    void wheelScrollsWhatItIsTurnedOver()
    {
        QFETCH(QString, over);
        QVERIFY(ShowLowWindow());
        BVProject& window = *m_rig->window;
        QScrollBar* bar = Panes(window).verticalScrollBar();
        QPoint at = InWindow(*bar, window).center();
        if (over == "2D view") {
            bar = View()->verticalScrollBar();
            at = InWindow(*View()->viewport(), window).center();
        } else if (over != "panes' scroll bar") {
            QScrollArea* editor = PanTiltEditor();
            QVERIFY(editor);
            bar = editor->verticalScrollBar();
            at = InWindow(*bar, window).center();
        }
        QVERIFY2(bar->maximum() > 0, "nothing to scroll");
        QCOMPARE(bar->value(), 0);
        const QStringList controls = BVTest::ControlValues(window);
        BVTest::TurnWheel(window, at, 2);
        QVERIFY(bar->value() > 0);
        BVTest::TurnWheel(window, at, -2);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(BVTest::ControlValues(window), controls);
    }
};

BV_TEST_MAIN(TestPaneWheel)
#include "tst_panewheel.moc"
