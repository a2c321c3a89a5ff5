/*
 * Drives the colour picker as a user would, with clicks and drags on the wheel, the value bar, the
 * preset rows and the toggles, and with values typed into spin boxes. The outcome is read back
 * from the wheel's state, the spin boxes, the signals and pixels of the grabbed picture, which
 * must all agree. Pickers hold a plain pointer to the CSettings that init() renews, so a test
 * writes settings before building a picker when the constructor is to see them. The wheel stores
 * RGB plus white even where the controls show filters.
 */
#include "base/settings.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "controls/colorcircle.h"
#include "controls/colormath.h"
#include "controls/colorpicker.h"
#include "controls/colorpreset.h"
#include "controls/presetmodectrl.h"
#include "controls/sliderctrl.h"
#include "fakeediteditem.h"

#include <QCheckBox>
#include <QMenu>
#include <QSpinBox>
#include <memory>

namespace {

// Skips components without a control, so the list has three entries for a picker without white and
// four with it. In the CMY form these are filter levels, not the wheel's RGB.
QList<int> Shown(const CColorPicker& picker)
{
    QList<int> values;
    for (int i = 0; i < 4; ++i) {
        if (picker.Control(i))
            values << picker.Control(i)->SpinBox()->value();
    }
    return values;
}

// Returns the arguments of the latest colorChanged as red, green, blue, white. The spy must hold
// at least one signal, since last() needs an entry.
QList<int> LastColor(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QVariant& v : spy.last())
        values << v.value<unsigned char>();
    return values;
}

QList<int> WheelColor(const CColorCircle& wheel)
{
    const QColor colour = wheel.Rgb();
    return { colour.red(), colour.green(), colour.blue() };
}

}

// QtTest runs the private slots as tests. Pickers are locals of a test function and are destroyed
// before cleanup() frees m_settings, so the pointer handed to them stays valid for their whole
// life.
class TestColorPicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<CSettings> m_settings;

    // Builds a picker on m_settings, keeps its own width and fixes the height at 260. Returns null
    // when the window is not exposed in time, because QVERIFY cannot be used in a function that
    // returns a value; callers verify the pointer themselves.
    std::unique_ptr<CColorPicker> ShownPicker(bool sliders, bool cmy, bool white)
    {
        auto picker = std::make_unique<CColorPicker>(sliders, cmy, white, m_settings.get());
        picker->resize(picker->width(), 260);
        picker->show();
        if (!QTest::qWaitForWindowExposed(picker.get()))
            return nullptr;
        return picker;
    }

    // Saves the wheel's colour in box index of the row, through the row's context menu.
    static bool SaveThroughMenu(CColorPreset* row, int index)
    {
        // The right-click creates or reopens the menu, and qWaitFor runs the event loop until it
        // is visible. Triggering the action from code does not close the popup, so it is hidden
        // explicitly; left open, it would go on taking mouse input meant for the picker.
        QTest::mouseClick(row, Qt::RightButton, {}, row->BoxRect(index).center());
        if (!row->SaveMenu() || !QTest::qWaitFor([row] { return row->SaveMenu()->isVisible(); }))
            return false;
        row->SaveMenu()->actions().first()->trigger();
        row->SaveMenu()->hide();
        return true;
    }

private slots:
    // Runs before each data row as well as each plain test, so presets or the automatic white flag
    // set by one do not reach the next.
    void init() { m_settings = std::make_unique<CSettings>(); }
    void cleanup() { m_settings.reset(); }

    void wheelLaysOutItsAreas()
    {
        // The four null pointers make the wheel stand alone: layout and painting must work without
        // them.
        CColorCircle wheel(false, false, nullptr, nullptr, nullptr, nullptr);
        wheel.resize(220, 180);
        wheel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wheel));
        // With radius 80 the area starts at 95 - 80 = 15 and 90 - 80 = 10. A QRect made from two
        // points includes both corners, so the colour box 179 to 208 is 30 pixels wide and the bar
        // 49 to 168 is 120 high.
        QCOMPARE(wheel.Centre(), QPoint(95, 90));
        QCOMPARE(wheel.Area(), QRect(QPoint(15, 10), QPoint(204, 169)));
        QCOMPARE(wheel.ColorBox(), QRect(QPoint(179, 10), QPoint(208, 39)));
        QCOMPARE(wheel.ValueBar(), QRect(QPoint(184, 49), QPoint(203, 168)));
        // White: full value puts the marker at the top of the bar, the cursor at the centre.
        QCOMPARE(wheel.ValueMarker().top(), 168 - 120 - 3);
        QCOMPARE(wheel.Cursor(), wheel.Centre());
        // The second flag selects the large wheel, whose radius is 120 instead of 80.
        CColorCircle large(false, true, nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(large.Radius(), 120);
        QVERIFY(large.minimumWidth() >= 300);
    }

    // Offsets are from the centre of a wheel of radius 80. Saturation is distance * 255 / 80,
    // truncated: 79 pixels give 251, which leaves 255 - 251 = 4 in the low components. Straight up
    // is hue 90, half way through the second sector, so at the rim red is 127.
    void wheelPicksWhatItShows_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QList<int>>("rgb");
        QTest::addColumn<QList<int>>("hsv");
        QTest::newRow("centre is hue 0, grey")
            << QPoint(0, 0) << QList<int> { 255, 255, 255 } << QList<int> { 0, 0, 255 };
        QTest::newRow("right, near the rim")
            << QPoint(79, 0) << QList<int> { 255, 4, 4 } << QList<int> { 0, 251, 255 };
        QTest::newRow("top of the rim")
            << QPoint(0, -80) << QList<int> { 127, 255, 0 } << QList<int> { 90, 255, 255 };
        QTest::newRow("half way up")
            << QPoint(0, -40) << QList<int> { 191, 255, 128 } << QList<int> { 90, 127, 255 };
        QTest::newRow("left, near the rim")
            << QPoint(-79, 0) << QList<int> { 4, 255, 255 } << QList<int> { 180, 251, 255 };
    }
    void wheelPicksWhatItShows()
    {
        QFETCH(QPoint, offset);
        QFETCH(QList<int>, rgb);
        QFETCH(QList<int>, hsv);
        auto picker = ShownPicker(true, false, false);
        QVERIFY(picker);
        CColorCircle* wheel = picker->Wheel();
        QSignalSpy changed(picker.get(), &CColorPicker::colorChanged);
        const QPoint point = wheel->Centre() + offset;
        QTest::mouseClick(wheel, Qt::LeftButton, {}, point);
        QVERIFY(!changed.isEmpty());
        // The signal carries four values even when the picker has no white control; white is then
        // 0.
        QCOMPARE(LastColor(changed), rgb + QList<int> { 0 });
        QCOMPARE(QList<int>({ wheel->Hsv().h, wheel->Hsv().s, wheel->Hsv().v }), hsv);
        QCOMPARE(Shown(*picker), rgb);
        // The cursor is placed from the stored hue and saturation, not from the raw click, so it
        // may lie a pixel away from it.
        QCOMPARE(wheel->Cursor(), PolarToPoint(hsv[0], hsv[1], 80, wheel->Centre()));
        // The wheel's picture shows at the click the colour the click picked.
        const QColor shown = wheel->grab().toImage().pixelColor(point);
        // The cursor now lies at or beside this pixel, so its drawing must leave the picked colour
        // visible there. The match is exact, which ties the wheel's picture to the same arithmetic
        // as the pick.
        QCOMPARE(QList<int>({ shown.red(), shown.green(), shown.blue() }), rgb);
    }

    // At level 0 every hue is black: a hue picked then comes at full level, the bar with it.
    void hueAtLevelZeroComesAtFullLevel()
    {
        auto picker = ShownPicker(true, false, false);
        QVERIFY(picker);
        CColorCircle* wheel = picker->Wheel();
        const QRect bar = wheel->ValueBar();
        // 30 pixels past the end of the bar, so the drag runs into the clamp and reaches level 0
        // whatever the bar's height.
        const QPoint below(bar.center().x(), bar.bottom() + 30);
        QTest::mousePress(wheel, Qt::LeftButton, {}, bar.center());
        QTest::mouseMove(wheel, below);
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, below);
        QCOMPARE(WheelColor(*wheel), QList<int>({ 0, 0, 0 }));
        const int blackMarker = wheel->ValueMarker().top();
        QSignalSpy changed(picker.get(), &CColorPicker::colorChanged);
        QTest::mouseClick(wheel, Qt::LeftButton, {}, wheel->Centre() + QPoint(0, -80));
        QCOMPARE(wheel->Hsv().v, 255);
        QCOMPARE(WheelColor(*wheel), QList<int>({ 127, 255, 0 }));
        QCOMPARE(LastColor(changed), QList<int>({ 127, 255, 0, 0 }));
        // Screen y grows downwards, so a smaller top means the marker moved up the bar.
        QVERIFY(wheel->ValueMarker().top() < blackMarker);
    }

    void dragPastTheRimKeepsFullSaturation()
    {
        auto picker = ShownPicker(true, false, false);
        QVERIFY(picker);
        CColorCircle* wheel = picker->Wheel();
        QTest::mousePress(wheel, Qt::LeftButton, {}, wheel->Centre());
        // 150 pixels is nearly twice the radius and would give a saturation of 478; it must stop
        // at 255 while the hue still follows the angle, here 270 for straight down.
        QTest::mouseMove(wheel, wheel->Centre() + QPoint(0, 150));
        QCOMPARE(QList<int>({ wheel->Hsv().h, wheel->Hsv().s }), QList<int>({ 270, 255 }));
        QCOMPARE(WheelColor(*wheel), QList<int>({ 127, 0, 255 }));
        // While dragging, the moved spin boxes do not feed back into the wheel.
        QCOMPARE(Shown(*picker), QList<int>({ 127, 0, 255 }));
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, wheel->Centre() + QPoint(0, 150));
        // A release outside the rim must end the drag too, or later moves would go on picking.
        QVERIFY(!wheel->IsButtonDown());
    }

    // The sign of beyond chooses the end of the bar: negative goes above its top, positive below
    // its bottom.
    void valueBarClampsAtItsEnds_data()
    {
        QTest::addColumn<int>("beyond");
        QTest::addColumn<int>("value");
        QTest::newRow("above the top") << -30 << 255;
        QTest::newRow("below the bottom") << 30 << 0;
    }
    void valueBarClampsAtItsEnds()
    {
        QFETCH(int, beyond);
        QFETCH(int, value);
        auto picker = ShownPicker(true, false, false);
        QVERIFY(picker);
        CColorCircle* wheel = picker->Wheel();
        const QRect bar = wheel->ValueBar();
        QTest::mousePress(wheel, Qt::LeftButton, {}, bar.center());
        // A new picker starts at level 255, so the press must first be seen to reach the middle;
        // otherwise the row for the top would pass with the bar ignoring the mouse.
        QVERIFY(wheel->Hsv().v > 100 && wheel->Hsv().v < 155);
        const int y = beyond < 0 ? bar.top() + beyond : bar.bottom() + beyond;
        QTest::mouseMove(wheel, QPoint(bar.center().x(), y));
        QCOMPARE(wheel->Hsv().v, value);
        // Saturation is still 0, so the colour is a grey of the same level.
        QCOMPARE(WheelColor(*wheel), QList<int>({ value, value, value }));
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, QPoint(bar.center().x(), y));
    }

    void dragStartedBesideTheWheelPicksNothing()
    {
        auto picker = ShownPicker(true, false, false);
        QVERIFY(picker);
        CColorCircle* wheel = picker->Wheel();
        // Starts from saturated red, so that a pick at the centre, where the drag ends, would show
        // as white. The click is exactly on the rim, which still counts as inside.
        QTest::mouseClick(wheel, Qt::LeftButton, {}, wheel->Centre() + QPoint(80, 0));
        QCOMPARE(WheelColor(*wheel), QList<int>({ 255, 0, 0 }));
        QSignalSpy changed(picker.get(), &CColorPicker::colorChanged);
        const QPoint beside(wheel->Area().left() - 3, wheel->Area().bottom() + 3);
        // Makes sure the point belongs to the widget: the press has to arrive and be turned down,
        // not miss the wheel altogether.
        QVERIFY(wheel->rect().contains(beside));
        QTest::mousePress(wheel, Qt::LeftButton, {}, beside);
        // Where the press landed decides the whole drag, so moving onto the wheel later must not
        // start a pick.
        QTest::mouseMove(wheel, wheel->Centre());
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, wheel->Centre());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(WheelColor(*wheel), QList<int>({ 255, 0, 0 }));
    }

    void cmyFormShowsFilters()
    {
        auto picker = ShownPicker(true, true, false);
        QVERIFY(picker);
        CColorCircle* wheel = picker->Wheel();
        QCOMPARE(Shown(*picker), QList<int>({ 0, 0, 0 })); // white: no filter
        QSignalSpy changed(picker.get(), &CColorPicker::colorChanged);
        QTest::mouseClick(wheel, Qt::LeftButton, {}, wheel->Centre() + QPoint(80, 0));
        // Each filter is 255 minus its light: red is no cyan with full magenta and yellow. The
        // signal below still reports RGB, so receivers need not know which form is in use.
        QCOMPARE(Shown(*picker), QList<int>({ 0, 255, 255 }));
        QCOMPARE(LastColor(changed), QList<int>({ 255, 0, 0, 0 }));
        // Typing a filter level sets 255 minus it.
        picker->Control(2)->SpinBox()->setValue(55);
        // The yellow control was set to 55, so blue becomes 255 - 55 = 200, while red and green
        // keep their values.
        QCOMPARE(WheelColor(*wheel), QList<int>({ 255, 0, 200 }));
        QCOMPARE(LastColor(changed), QList<int>({ 255, 0, 200, 0 }));
    }

    void componentControlsSetTheWheel()
    {
        auto picker = ShownPicker(true, false, true);
        QVERIFY(picker);
        QSignalSpy changed(picker.get(), &CColorPicker::colorChanged);
        // The new picker shows white, so changing green alone leaves red and blue at 255.
        picker->Control(1)->SpinBox()->setValue(100);
        QCOMPARE(WheelColor(*picker->Wheel()), QList<int>({ 255, 100, 255 }));
        QCOMPARE(LastColor(changed), QList<int>({ 255, 100, 255, 0 }));
        // White is a separate channel: it changes the fourth value of the signal and leaves the
        // RGB part alone.
        picker->Control(3)->SpinBox()->setValue(80);
        QCOMPARE(LastColor(changed), QList<int>({ 255, 100, 255, 80 }));
        // The colour box shows the colour with its white part mixed in like light.
        const QColor mixed = MixColors(QColor(255, 100, 255), QColor(80, 80, 80), true);
        const QRect box = picker->Wheel()->ColorBox();
        QCOMPARE(picker->Wheel()->grab().toImage().pixelColor(box.center()), mixed);
    }

    void automaticWhiteFollowsTheColour()
    {
        // Set before the picker is built, so the constructor has to take over the flag: white
        // starts disabled, with the box checked.
        m_settings->autoWhiteChannel = true;
        auto picker = ShownPicker(true, false, true);
        QVERIFY(picker);
        CColorCircle* wheel = picker->Wheel();
        CSliderCtrl* white = picker->Control(3);
        QVERIFY(!white->isEnabled());
        QVERIFY(picker->AutoWhiteBox()->isChecked());
        // Automatic white is the smallest RGB component, which is 255 for the white a picker
        // starts with.
        QCOMPARE(white->SpinBox()->value(), 255);

        QSignalSpy changed(picker.get(), &CColorPicker::colorChanged);
        QTest::mouseClick(wheel, Qt::LeftButton, {}, wheel->ValueBar().center());
        QTest::mouseClick(wheel, Qt::LeftButton, {}, wheel->Centre());
        // Read back instead of written as a number, since the level at the bar's centre depends on
        // the bar's geometry.
        const int v = wheel->Hsv().v;
        QCOMPARE(white->SpinBox()->value(), v);
        QCOMPARE(LastColor(changed), QList<int>({ v, v, v, v }));
        // On the rim the saturation is full, so one component is 0 and no white is left.
        QTest::mouseClick(wheel, Qt::LeftButton, {}, wheel->Centre() + QPoint(0, -80));
        QCOMPARE(white->SpinBox()->value(), 0);

        // The box works in both directions: it unlocks or locks the white control and writes the
        // choice to the settings at once.
        picker->AutoWhiteBox()->setChecked(false);
        QVERIFY(!m_settings->autoWhiteChannel);
        QVERIFY(white->isEnabled());
        picker->AutoWhiteBox()->setChecked(true);
        QVERIFY(m_settings->autoWhiteChannel);
        QVERIFY(!white->isEnabled());
    }

    void silentUpdatesReportNothing()
    {
        auto picker = ShownPicker(true, false, true);
        QVERIFY(picker);
        QSignalSpy changed(picker.get(), &CColorPicker::colorChanged);
        const unsigned char rgbw[4] = { 10, 20, 30, 40 };
        // With true as second argument the wheel still brings the spin boxes up to date but sends
        // no colorChanged, so a caller loading a colour does not hear its own change back.
        picker->Wheel()->SetColor(rgbw, true);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(Shown(*picker), QList<int>({ 10, 20, 30, 40 }));
        unsigned char out[4] = {};
        picker->Wheel()->GetColor(out);
        QCOMPARE(QList<int>({ out[0], out[1], out[2], out[3] }), QList<int>({ 10, 20, 30, 40 }));

        picker->Wheel()->SetQColor(QColor(200, 100, 50), false);
        QVERIFY(!changed.isEmpty());
        // A QColor has no white channel, so the 40 set before must survive.
        QCOMPARE(LastColor(changed), QList<int>({ 200, 100, 50, 40 }));
    }

    // State 0 is the one in which a component is on. With a current item, a pick must put all four
    // toggles there; without one, it must leave them alone.
    void pickingInAnEditedProgramSwitchesTheColourOn_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::newRow("program with steps") << true;
        QTest::newRow("no current item") << false;
    }
    void pickingInAnEditedProgramSwitchesTheColourOn()
    {
        QFETCH(bool, editable);
        // Declared before the picker, so it exists while the picker is built and outlives it.
        CFakeEditedItem item;
        item.hasItem = editable;
        auto picker = ShownPicker(true, false, true);
        QVERIFY(picker);
        // Two different non-zero states, on a colour component and on white. Toggles 1 and 2 keep
        // their starting state, which the row without an item also requires to be non-zero.
        picker->Toggle(0)->SetState(1);
        picker->Toggle(3)->SetState(2);
        QSignalSpy modes(picker.get(), &CColorPicker::modeChanged);
        QTest::mouseClick(picker->Wheel(), Qt::LeftButton, {}, picker->Wheel()->Centre());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(picker->Toggle(i)->State() == 0, editable);
        // Switching on as a side effect of a pick is silent; modeChanged is kept for clicks on a
        // toggle.
        QCOMPARE(modes.count(), 0);
    }

    // The rgbw column is what the wheel holds afterwards. An idle light is 0, but an idle filter
    // lets all light through, so switching cyan off leaves red at 255.
    void switchingAComponentOffIdlesIt_data()
    {
        QTest::addColumn<bool>("cmy");
        QTest::addColumn<int>("component");
        QTest::addColumn<QList<int>>("rgbw");
        QTest::newRow("red off") << false << 0 << QList<int> { 0, 100, 50, 60 };
        QTest::newRow("cyan off") << true << 0 << QList<int> { 255, 100, 50, 60 };
        QTest::newRow("white off") << false << 3 << QList<int> { 200, 100, 50, 0 };
    }
    void switchingAComponentOffIdlesIt()
    {
        QFETCH(bool, cmy);
        QFETCH(int, component);
        QFETCH(QList<int>, rgbw);
        CFakeEditedItem item;
        auto picker = ShownPicker(true, cmy, true);
        QVERIFY(picker);
        const unsigned char start[4] = { 200, 100, 50, 60 };
        picker->Wheel()->SetColor(start, true);
        CPresetModeCtrl* toggle = picker->Toggle(component);
        // Puts the toggle in the on state, so that the next click switches it off.
        toggle->SetState(0);
        QSignalSpy changed(picker.get(), &CColorPicker::colorChanged);
        QSignalSpy modes(picker.get(), &CColorPicker::modeChanged);
        QTest::mouseClick(toggle, Qt::LeftButton);
        // The stored colour does change, yet the click is reported by a single modeChanged with
        // the component's index and the new on state, and by no colorChanged.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(modes.count(), 1);
        QCOMPARE(modes.at(0).at(0).toInt(), component);
        QCOMPARE(modes.at(0).at(1).toBool(), false);
        unsigned char out[4];
        picker->Wheel()->GetColor(out);
        QCOMPARE(QList<int>({ out[0], out[1], out[2], out[3] }), rgbw);
        // The control shows the idle level: 0 for a light, 0 for a filter as well.
        QCOMPARE(picker->Control(component)->SpinBox()->value(), 0);

        // The second click switches the component back on, again without a colour signal.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(modes.last().at(1).toBool(), true);
        QCOMPARE(changed.count(), 0);
    }

    void colourRowsApplyAndSave_data()
    {
        QTest::addColumn<bool>("savedRow");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("applies");
        QTest::newRow("standard, left") << false << Qt::LeftButton << true;
        QTest::newRow("standard, right") << false << Qt::RightButton << true;
        QTest::newRow("saved, left") << true << Qt::LeftButton << true;
        QTest::newRow("saved, right opens the menu") << true << Qt::RightButton << false;
    }
    void colourRowsApplyAndSave()
    {
        QFETCH(bool, savedRow);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, applies);
        // Stored before the picker is built, so the saved row has to read it from the settings.
        m_settings->colorPresets[3] = QColor(0, 0, 255);
        // The tooltip checks below look for English words.
        SetLanguage(LangEnglish);

        auto picker = ShownPicker(true, false, true);
        QVERIFY(picker);
        CColorPreset* row = savedRow ? picker->SavedRow() : picker->StandardRow();
        // Eight boxes at a pitch of 26 plus a margin of 5 make 213 pixels. A box is 21 pixels
        // square, so box 3 starts at x = 5 + 3 * 26 = 83.
        QCOMPARE(row->size(), QSize(8 * 26 + 5, 23));
        QCOMPARE(row->BoxRect(0), QRect(QPoint(5, 1), QPoint(25, 21)));
        QSignalSpy changed(picker.get(), &CColorPicker::colorChanged);
        QTest::mouseClick(row, button, {}, row->BoxRect(3).center());
        QCOMPARE(!changed.isEmpty(), applies);
        // Box 3 is cyan in the standard row and blue from the settings in the saved row.
        const QList<int> boxColor
            = savedRow ? QList<int> { 0, 0, 255 } : QList<int> { 0, 255, 255 };
        // The wheel starts white, which neither row has in box 3, so a match proves that the click
        // applied the colour.
        QCOMPARE(WheelColor(*picker->Wheel()) == boxColor, applies);
        // The menu is created on the first right-click in the saved row; until then SaveMenu() is
        // null.
        QCOMPARE(row->SaveMenu() != nullptr, !applies);
        // grab() renders the row itself, so an open menu does not cover the box, and this check
        // holds whether or not the click applied.
        QCOMPARE(row->grab().toImage().pixelColor(row->BoxRect(3).center()),
            QColor(boxColor[0], boxColor[1], boxColor[2]));
        // The tooltip tells how to recall, and where there is one, how to store.
        QVERIFY(row->toolTip().startsWith("Click"));
        QCOMPARE(row->toolTip().contains("Right-click"), savedRow);
    }

    void savingKeepsTheColourInTheSettings()
    {
        auto picker = ShownPicker(true, false, true);
        QVERIFY(picker);
        // The white value 78 is not saved: a preset is a QColor holding just the RGB part.
        const unsigned char color[4] = { 12, 34, 56, 78 };
        picker->Wheel()->SetColor(color, true);
        CColorPreset* row = picker->SavedRow();
        QVERIFY(SaveThroughMenu(row, 3));
        QCOMPARE(row->Color(3), QColor(12, 34, 56));
        // Saving must touch the clicked box alone; the others keep their default white.
        for (int i = 0; i < CSettings::ColorPresetCount; ++i)
            QCOMPARE(m_settings->colorPresets[i], i == 3 ? QColor(12, 34, 56) : QColor(Qt::white));
        // A second right-click reuses the one menu.
        QMenu* menu = row->SaveMenu();
        // A different box is clicked on purpose: the shared menu has to save into the box of the
        // latest click, 5, and not into 3 again.
        QTest::mouseClick(row, Qt::RightButton, {}, row->BoxRect(5).center());
        QCOMPARE(row->SaveMenu(), menu);
        // Counting the children shows that the menu belongs to the row and that no second one was
        // left behind.
        QCOMPARE(row->findChildren<QMenu*>().size(), 1);
        menu->actions().first()->trigger();
        menu->hide();
        QCOMPARE(m_settings->colorPresets[5], QColor(12, 34, 56));

        // Another picker shows the saved colours once it reloads them.
        CColorPicker other(true, false, false, m_settings.get());
        // Changed after the second picker was built, so box 7 can show it just because
        // LoadPresets() reads the settings again.
        m_settings->colorPresets[7] = QColor(1, 2, 3);
        other.LoadPresets();
        QCOMPARE(other.SavedRow()->Color(3), QColor(12, 34, 56));
        QCOMPARE(other.SavedRow()->Color(7), QColor(1, 2, 3));
    }

    void withoutSettingsNothingIsKept()
    {
        // Both values differ from the defaults, so a picker that reached these settings without
        // being given them would be noticed.
        m_settings->autoWhiteChannel = true;
        m_settings->colorPresets[3] = QColor(0, 0, 255);
        CColorPicker picker(true, false, true, nullptr);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QCOMPARE(picker.SavedRow()->Color(3), QColor(Qt::white));
        QVERIFY(!picker.AutoWhiteBox()->isChecked());
        QVERIFY(picker.Control(3)->isEnabled());
        // The box still governs the white control without settings; there is merely nowhere to
        // store the choice.
        picker.AutoWhiteBox()->setChecked(true);
        QVERIFY(!picker.Control(3)->isEnabled());

        const unsigned char color[4] = { 12, 34, 56, 0 };
        picker.Wheel()->SetColor(color, true);
        CColorPreset* row = picker.SavedRow();
        QVERIFY(SaveThroughMenu(row, 3));
        QCOMPARE(row->Color(3), QColor(12, 34, 56));
        // The settings that were not handed in stay as they were.
        QCOMPARE(m_settings->colorPresets[3], QColor(0, 0, 255));
        // Without settings, reloading must leave the row alone, so the colour saved by hand is not
        // lost.
        picker.LoadPresets();
        QCOMPARE(row->Color(3), QColor(12, 34, 56));
    }

    void formsAndTheirWidths_data()
    {
        QTest::addColumn<bool>("sliders");
        QTest::addColumn<bool>("white");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("radius");
        QTest::newRow("sliders") << true << false << 380 << 80;
        QTest::newRow("sliders and white") << true << true << 432 << 80;
        QTest::newRow("wheel only") << false << false << 340 << 120;
        QTest::newRow("wheel and white") << false << true << 380 << 120;
    }
    // The picker is never shown here; its width is settled by the constructor and by ShowWhite().
    void formsAndTheirWidths()
    {
        QFETCH(bool, sliders);
        QFETCH(bool, white);
        QFETCH(int, width);
        QFETCH(int, radius);
        CColorPicker picker(sliders, false, white, m_settings.get());
        // The usual width, wider where the font needs more: the row of standard colours is
        // never cut.
        const auto fits = [&picker](int usual) {
            return picker.width() >= usual
                && picker.width() >= picker.layout()->totalMinimumSize().width();
        };
        // The message gives the actual width, which depends on the font of the machine running the
        // test.
        QVERIFY2(fits(width), qPrintable(QString::number(picker.width())));
        QCOMPARE(picker.Wheel()->Radius(), radius);
        QCOMPARE(picker.Control(0) != nullptr, sliders);
        QCOMPARE(picker.Control(3) != nullptr, white);
        // The box for automatic white needs both sliders and white, while the white control itself
        // exists in the wheel form too.
        QCOMPARE(picker.AutoWhiteBox() != nullptr, sliders && white);
        QCOMPARE(picker.Toggle(2) != nullptr, sliders);
        if (white) {
            // Hiding the W slider gives its room back; showing it takes the room it needs.
            picker.ShowWhite(false);
            QVERIFY(fits(sliders ? 380 : 340));
            // A strictly smaller width is demanded of the wheel form alone.
            QVERIFY(picker.width() < width || sliders);
            // isHidden() tells an explicit hide even though the window was never shown;
            // isVisible() would be false in either case.
            QVERIFY(picker.Control(3)->isHidden());
            // Changed after construction, so ShowWhite(true) has to read the setting again and
            // lock the control, even in the form that has no box for it.
            m_settings->autoWhiteChannel = true;
            picker.ShowWhite(true);
            QVERIFY(fits(width));
            QVERIFY(!picker.Control(3)->isHidden());
            QVERIFY(!picker.Control(3)->isEnabled());
        }
    }
};

BV_TEST_MAIN(TestColorPicker)
#include "tst_colorpicker.moc"
