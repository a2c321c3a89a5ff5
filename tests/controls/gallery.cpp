// Every custom control in its states, in one window, for looking at.

#include "base/settings.h"
#include "controls/bvhouredit.h"
#include "controls/bvlistitemdelegate.h"
#include "controls/bvscrollarea.h"
#include "controls/bvtimeedit.h"
#include "controls/colorchooser.h"
#include "controls/colorcircle.h"
#include "controls/colordimmerdlg.h"
#include "controls/colorpicker.h"
#include "controls/dipswitchctrl.h"
#include "controls/directionctrl.h"
#include "controls/fulldirectionctrl.h"
#include "controls/gradientcolorctrl.h"
#include "controls/presetmodectrl.h"
#include "controls/seluniversectrl.h"
#include "controls/sliderctrl.h"
#include "controls/slidermodectrl.h"
#include "controls/themepalette.h"
#include "controls/titlewnd.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// setLayout makes the box the parent of the widgets in the layout. The box itself has no parent
// until the caller adds it to one.
QGroupBox* Group(const QString& title, QLayout* layout)
{
    auto* box = new QGroupBox(title);
    box->setLayout(layout);
    return box;
}

// Selects as a user would: the chooser has no other way to select a box.
void Click(QWidget* widget, const QPoint& point)
{
    // The position is in the widget's own coordinates, as BoxRect gives it. Only a press is sent,
    // with no release. sendEvent returns after the widget has handled it, so the caller can rely
    // on the new selection in its next statement.
    QMouseEvent press(QEvent::MouseButtonPress, point, widget->mapToGlobal(point), Qt::LeftButton,
        Qt::LeftButton, {});
    QApplication::sendEvent(widget, &press);
}

// Takes the widget over: the holder's layout becomes responsible for it and the caption. The
// centre alignment keeps the widget at its preferred width instead of stretching it to a longer
// caption. The holder is parentless until the caller puts it into a row.
QWidget* Captioned(const QString& caption, QWidget* widget)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(widget, 0, Qt::AlignHCenter);
    auto* label = new QLabel(caption);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return holder;
}

// Builds three pickers that differ in their constructor flags: the first is false only for the
// bare wheel, the second true only for CMY, the third true where a W value is shown. They get the
// address of the settings, which main declares before the window so that they outlive the pickers.
QGroupBox* Pickers(CSettings& settings)
{
    auto* row = new QHBoxLayout;
    auto* rgbw = new CColorPicker(true, false, true, &settings);
    // Three states spread over four toggles, so the last repeats the first.
    const int states[4] = { 0, 1, 2, 0 };
    for (int i = 0; i < 4; ++i) {
        rgbw->Toggle(i)->SetState(states[i]);
        // The window is not on screen yet, so show() only marks the toggle to appear together with
        // it.
        rgbw->Toggle(i)->show();
    }
    // Red, green, blue, then W as the fourth value; the CMY picker below leaves that one at 0.
    const unsigned char orange[4] = { 230, 120, 40, 60 };
    rgbw->Wheel()->SetColor(orange, true);
    row->addWidget(Captioned("RGB + W, toggles on / off / mixed", rgbw));
    auto* cmy = new CColorPicker(true, true, false, &settings);
    const unsigned char teal[4] = { 40, 180, 170, 0 };
    cmy->Wheel()->SetColor(teal, true);
    row->addWidget(Captioned("CMY", cmy));
    auto* wheelOnly = new CColorPicker(false, false, true, &settings);
    const unsigned char violet[4] = { 150, 60, 230, 90 };
    wheelOnly->Wheel()->SetColor(violet, true);
    row->addWidget(Captioned("wheel only, large, with W", wheelOnly));
    return Group("Colour pickers", row);
}

// Rows of small controls with fixed sizes, since the layouts would otherwise stretch them and they
// would not look as they do in use.
QGroupBox* SmallControls()
{
    auto* row = new QHBoxLayout;
    auto* narrow = new CSliderCtrl("Int.");
    narrow->setFixedHeight(200);
    narrow->SetValue(180);
    row->addWidget(Captioned("slider", narrow));
    auto* wide = new CSliderCtrl(QString(), true);
    wide->setFixedHeight(200);
    wide->SetValue(90);
    row->addWidget(Captioned("wide slider", wide));

    auto* toggles = new QVBoxLayout;
    for (bool on : { true, false }) {
        auto* toggle = new CSliderModeCtrl;
        toggle->SetState(on);
        toggle->setFixedWidth(48);
        toggles->addWidget(toggle);
    }
    for (int state : { 0, 1, 2 }) {
        auto* toggle = new CPresetModeCtrl;
        toggle->SetState(state);
        toggle->setFixedWidth(60);
        toggles->addWidget(toggle);
    }
    // Captioned takes a widget, not a layout, so the column of toggles needs a holder of its own.
    auto* toggleHolder = new QWidget;
    toggleHolder->setLayout(toggles);
    row->addWidget(Captioned("toggles", toggleHolder));

    auto* column = new QVBoxLayout;
    auto* title = new CTitleWnd("Devices");
    title->setFixedWidth(160);
    column->addWidget(title);
    auto* list = new QListWidget;
    // The view does not take ownership of a delegate, so the list is also passed as its parent to
    // have it deleted.
    list->setItemDelegate(new CBVListItemDelegate(list));
    list->addItems({ "Scene 1", "Scene 2", "Scene 3" });
    // Rows count from 0, so this is "Scene 2", shown selected between two unselected rows.
    list->setCurrentRow(1);
    list->setFixedSize(160, 80);
    column->addWidget(list);
    auto* area = new CBVScrollArea;
    auto* content = new QLabel("scroll area\n(wheel passes on)");
    // Larger than the 160 x 60 area around it in both directions, so there is something to scroll.
    content->setMinimumSize(200, 200);
    area->setWidget(content);
    area->setFixedSize(160, 60);
    column->addWidget(area);
    auto* columnHolder = new QWidget;
    columnHolder->setLayout(column);
    row->addWidget(Captioned("title bar, list, scroll area", columnHolder));

    // Room for ten boxes with six of them in use, which shows that the unused ones stay out of
    // sight.
    auto* chooser = new CColorChooser(10, 6);
    const unsigned char colors[6][4] = { { 255, 0, 0, 0 }, { 255, 160, 0, 0 }, { 255, 255, 0, 0 },
        { 0, 200, 80, 0 }, { 0, 120, 255, 0 }, { 160, 0, 255, 0 } };
    for (int i = 0; i < 6; ++i) {
        // SetColor paints the selected box, so each box has to be selected before its colour is
        // set.
        Click(chooser, chooser->BoxRect(i).center());
        chooser->SetColor(colors[i]);
    }
    // The loop leaves the last box, index 5, selected; this moves the selection to the third, as
    // the caption says.
    Click(chooser, chooser->BoxRect(2).center());
    row->addWidget(Captioned("colour chooser (6 of 10, third selected)", chooser));
    auto* strip = new CGradientColorCtrl(QColor(20, 0, 60), QColor(255, 200, 40));
    strip->setFixedSize(41, 200);
    row->addWidget(Captioned("gradient strip", strip));
    // The stretch takes the spare width, so the controls stay together at the left.
    row->addStretch();
    return Group("Small controls", row);
}

// Fills one row with the time editors, universes, direction pictures and DIP switches, each set to
// a value that shows something.
QGroupBox* TimeAndPictures()
{
    auto* row = new QHBoxLayout;
    auto* times = new QVBoxLayout;
    auto* shortTime = new CBVTimeEdit;
    shortTime->SetTime(QTime(0, 42, 59, 960));
    times->addWidget(new QLabel("duration, 42-minute form"));
    times->addWidget(shortTime);
    // The second argument picks the 60-minute form; the editor above leaves it at its default.
    auto* longTime = new CBVTimeEdit(nullptr, true);
    longTime->SetTime(QTime(0, 59, 5, 440));
    times->addWidget(new QLabel("duration, 60-minute form"));
    times->addWidget(longTime);
    auto* hour = new CBVHourEdit;
    hour->SetTime(QTime(21, 30));
    times->addWidget(new QLabel("time of day"));
    times->addWidget(hour);
    times->addStretch();
    auto* timeHolder = new QWidget;
    timeHolder->setLayout(times);
    // Without a fixed width the editors would spread over the room the row has left.
    timeHolder->setFixedWidth(220);
    row->addWidget(timeHolder);

    auto* universes = new CSelUniverseCtrl(10);
    universes->SetSelected(2);
    row->addWidget(Captioned("universes", universes));

    auto* directions = new QGridLayout;
    // Relies on the directions being numbered from 0 without gaps, DirDown last; the value doubles
    // as the column, so these five take columns 0 to 4 of the first row.
    for (int d = 0; d <= DirDown; ++d)
        directions->addWidget(new CDirectionCtrl(static_cast<eDirection>(d)), 0, d);
    // The nine start at column 5, clear of the five above, and wrap after five: value 7 lands in
    // row 7 / 5 = 1, column 5 + 7 % 5 = 7. A sixth plain direction would collide with column 5.
    for (int d = 0; d <= FullLeftDown; ++d)
        directions->addWidget(
            new CFullDirectionCtrl(static_cast<eFullDirection>(d)), d / 5, 5 + d % 5);
    auto* directionHolder = new QWidget;
    directionHolder->setLayout(directions);
    row->addWidget(Captioned("directions: five, then nine", directionHolder));

    auto* dips = new QVBoxLayout;
    // The edges and an ordinary value: 0 has no bit set, 1 only the lowest, 512 is one more than
    // nine bits can hold (511), and 300 is 256 + 32 + 8 + 4, a mix of on and off. Each is drawn in
    // both forms side by side, the nine-bit one second.
    for (int address : { 0, 1, 512, 300 }) {
        auto* line = new QHBoxLayout;
        for (bool nine : { false, true }) {
            auto* dip = new CDipSwitchCtrl;
            dip->SetNineBit(nine);
            dip->SetAddress(static_cast<unsigned short>(address));
            line->addWidget(dip);
        }
        line->addWidget(new QLabel(QString::number(address)));
        dips->addLayout(line);
    }
    auto* dipHolder = new QWidget;
    dipHolder->setLayout(dips);
    row->addWidget(Captioned("DIP switches", dipHolder));
    row->addStretch();
    return Group("Time editors and picture controls", row);
}

}

int main(int argc, char** argv)
{
    // Has to exist before the first widget is made.
    QApplication app(argc, argv);
    CSettings settings;
    // Presets 0, 1 and 4 get colours here; the others keep what CSettings gives them.
    settings.colorPresets[0] = QColor(255, 120, 0);
    settings.colorPresets[1] = QColor(0, 90, 255);
    settings.colorPresets[4] = QColor(40, 40, 40);
    settings.autoWhiteChannel = false;

    // The theme palette, as the main window gives its windows.
    QWidget window;
    window.setWindowTitle("Brivane controls");
    // Children without a palette of their own inherit this one.
    window.setPalette(ThemePalette(settings.themeColor));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(Pickers(settings));
    layout->addWidget(SmallControls());
    layout->addWidget(TimeAndPictures());

    // The dialog, as its own window over the free corner of the gallery.
    CColorDimmerDlg dimmer(QColor(0, 0, 40), QColor(255, 140, 0), &settings, &window);
    window.move(0, 0);
    window.show();
    dimmer.move(1290, 395);
    // show() returns at once, so the one event loop below serves the gallery and the dialog
    // together.
    dimmer.show();
    // When the loop ends, the dialog is destroyed before the window, its parent, because it was
    // declared later. The other way round the window would try to delete an object on the stack.
    return app.exec();
}
