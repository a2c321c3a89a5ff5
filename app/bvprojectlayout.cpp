// The main window's central windows, theme, shortcut key names and MIDI routing.

#include "app/backgroundreader.h"
#include "app/bvproject.h"
#include "app/centralarea.h"
#include "app/scenestabwidget.h"
#include "base/dialogservice.h"
#include "base/shortcutkeys.h"
#include "controls/themepalette.h"
#include "effects/effectswnd.h"
#include "live/channelswnd.h"
#include "live/dmxpresetswnd.h"
#include "live/presetswnd.h"
#include "patch/fixturesview.h"
#include "patch/fixtureswnd.h"
#include "shows/programswnd.h"
#include "shows/sceneswnd.h"
#include "shows/scrollsawnd.h"
#include "shows/stepswnd.h"

#include <QColorDialog>
#include <QSplitter>

namespace {

// The order of the arguments fixes the indexes that setSizes and setStretchFactor use later: first
// is 0, second is 1. Both widgets become children of the splitter, which has no parent itself
// until the caller places it.
QSplitter* Splitter(Qt::Orientation orientation, QWidget* first, QWidget* second)
{
    auto* splitter = new QSplitter(orientation);
    splitter->setHandleWidth(4);
    splitter->addWidget(first);
    splitter->addWidget(second);
    return splitter;
}

}

// Gives null when there is no central area, no content or no match. The content is compared by
// hand first because findChild looks only at descendants, so the outermost widget would otherwise
// never be found by its own name.
QWidget* BVProject::CentralWindow(const QString& objectName) const
{
    QWidget* central = m_central ? m_central->Content() : nullptr;
    if (central && central->objectName() == objectName)
        return central;
    return central ? central->findChild<QWidget*>(objectName) : nullptr;
}

// Made on first use and owned by the window from setCentralWidget on. Later changes of content go
// through Hold on this same area, so its link to the status bar stays.
CCentralArea& BVProject::Central()
{
    if (!m_central) {
        m_central = new CCentralArea(statusBar());
        setCentralWidget(m_central);
    }
    return *m_central;
}

// Builds in three stages: the windows, the nested splitters and tabs that take them over, then the
// state that needs them all in place. A window handed to another, as the presets strip is to the
// effects pane, has to be created before that call.
void BVProject::createCentralWidgets()
{
    m_fixturesWnd = new CFixturesWnd(*m_document, m_settings, &m_fixturesHost, m_toolBarPosition);
    m_fixturesWnd->setObjectName("FixturesWnd");
    m_fixturesWnd->Canvas()->SetPictureReader(&BackgroundReader());
    SetViewTimer(m_fixturesWnd);
    m_scenesWnd = new CScenesWnd(*m_document, m_showsHost, m_toolBarPosition);
    m_stepsWnd = new CStepsWnd(*m_document, m_showsHost, false, m_toolBarPosition);
    m_programsWnd = new CProgramsWnd(*m_document, m_showsHost, m_toolBarPosition);
    m_programStepsWnd = new CStepsWnd(*m_document, m_showsHost, true, m_toolBarPosition);
    // Each list gets its own steps window and the other list, so all four must exist by now.
    m_scenesWnd->SetPartners(m_stepsWnd, m_programsWnd);
    m_programsWnd->SetPartners(m_programStepsWnd, m_scenesWnd);
    m_presetsWnd = new CPresetsWnd(*m_document, &m_settings);
    m_effectsWnd = new CEffectsWnd(m_document.get());
    m_effectsWnd->SetHost(&m_effectsHost);
    m_effectsWnd->SetPalettePanels(m_presetsWnd->Strip());
    m_channelsWnd = new CChannelsWnd(*m_document);
    // ReportDevice can lower the count while there is no channels window yet; the value it left is
    // picked up here.
    m_channelsWnd->SetChannelCount(m_smallestChannelCount);

    QSplitter* scenes = Splitter(Qt::Vertical, m_scenesWnd, m_stepsWnd);
    QSplitter* programs = Splitter(Qt::Vertical, m_programsWnd, m_programStepsWnd);
    for (QSplitter* list : { scenes, programs })
        list->setSizes({ 250, 250 });
    m_scenesTabs = new CScenesTabWidget;
    m_scenesTabs->setObjectName("ScenesTabs");
    m_scenesTabs->addTab(scenes, QIcon(":/BVProject/Images/Icons/Blue.png"), "Scenes");
    m_scenesTabs->addTab(programs, QIcon(":/BVProject/Images/Icons/Green.png"), "Programs");
    // Connected only after the tabs are in: adding the first tab to an empty QTabWidget already
    // emits currentChanged, which would run the slot half way through the building.
    connect(m_scenesTabs, &QTabWidget::currentChanged, this, &BVProject::OnTabSceneChanged);
    QSplitter* top = Splitter(Qt::Horizontal, m_scenesTabs, m_fixturesWnd);
    top->setSizes({ 420, 1000 });
    m_presetsTabs = new QTabWidget;
    m_presetsTabs->setObjectName("PresetsTabs");
    m_presetsTabs->addTab(m_presetsWnd, "Presets");
    m_presetsTabs->addTab(m_channelsWnd, "Channels");
    connect(m_presetsTabs, &QTabWidget::currentChanged, this, &BVProject::OnTabPresetChanged);
    QSplitter* bottom = Splitter(Qt::Horizontal, m_effectsWnd, m_presetsTabs);
    // The effects pane keeps its width as the window is resized, the tabs take the rest; the
    // Presets tab takes from the pane the width its palettes need.
    bottom->setStretchFactor(1, 1);
    bottom->setSizes({ CEffectsWnd::ListWidth, 1000 });
    QSplitter* whole = Splitter(Qt::Vertical, top, bottom);
    whole->setObjectName("CentralSplitter");
    whole->setSizes({ 600, 300 });
    // Hold takes ownership of the new splitter and schedules any earlier content for deletion, so
    // pointers into the old windows must not be used after this.
    Central().Hold(whole);

    SetToolBarPosition(4);
    if (m_programsTab)
        m_scenesTabs->setCurrentIndex(1);
    // The test is the reverse of the one above because index 1 is Channels here: a false
    // m_presetsTab selects it, a true one leaves Presets at index 0.
    if (!m_presetsTab)
        m_presetsTabs->setCurrentIndex(1);
    if (m_programsTab) {
        m_presetsWnd->Strip()->ShowPanels();
        m_channelsWnd->ShowMarks();
    }
    m_channelsWnd->UpdateChannels();
    m_channelsWnd->SyncLevels();
    RetranslateUi();
    // Comes last because it sets the palette on each pane directly and so needs them all created.
    ApplyThemeColor();
}

// The side is stored even when there are no windows to tell. m_scenesWnd stands for all five in
// the test, since createCentralWidgets makes them together.
void BVProject::SetToolBarPosition(int side)
{
    m_toolBarPosition = side;
    if (!m_scenesWnd) // stand-alone mode: the page has none
        return;
    m_fixturesWnd->SetToolBarPos(side);
    m_scenesWnd->SetToolBarOrientation(side);
    m_programsWnd->SetToolBarOrientation(side);
    m_stepsWnd->SetToolBarOrientation(side);
    m_programStepsWnd->SetToolBarOrientation(side);
}

// Derives the palette from the stored colour and sets it on the main window and on the panes of
// the present mode. The listed panes are used without a null test, so they must exist in that
// mode; a new pane has to be added to the list to follow the theme.
void BVProject::ApplyThemeColor()
{
    m_palette = ThemePalette(m_settings.themeColor);
    setPalette(m_palette);
    const QList<QWidget*> windows = IsStandAlone()
        ? QList<QWidget*> { m_saWnd }
        : QList<QWidget*> { m_fixturesWnd, m_scenesWnd, m_programsWnd, m_stepsWnd,
              m_programStepsWnd, m_effectsWnd, m_presetsWnd, m_channelsWnd };
    for (QWidget* window : windows)
        window->setPalette(m_palette);
    if (Levels())
        m_levels->Window()->setPalette(m_palette);
    if (m_liveBoard)
        m_liveBoard->Window()->setPalette(m_palette);
}

// The colour is stored first because ApplyThemeColor reads it from the settings, not from an
// argument.
void BVProject::SetThemeColor(const QColor& color)
{
    m_settings.themeColor = color;
    ApplyThemeColor();
}

// Like the fixed colours below, this goes through SetThemeColor and so replaces a custom colour in
// the settings.
void BVProject::DefaultThemeColor()
{
    SetThemeColor(QColor(240, 240, 255));
}
void BVProject::BlueThemeColor()
{
    SetThemeColor(QColor(178, 208, 255));
}
void BVProject::PurpleThemeColor()
{
    SetThemeColor(QColor(246, 226, 255));
}
void BVProject::RedThemeColor()
{
    SetThemeColor(QColor(255, 208, 209));
}
void BVProject::MagentaThemeColor()
{
    SetThemeColor(QColor(255, 231, 252));
}
void BVProject::CyanThemeColor()
{
    SetThemeColor(QColor(204, 231, 240));
}
void BVProject::GreenThemeColor()
{
    SetThemeColor(QColor(235, 255, 209));
}
void BVProject::OrangeThemeColor()
{
    SetThemeColor(QColor(250, 232, 151));
}
void BVProject::YellowThemeColor()
{
    SetThemeColor(QColor(255, 255, 177));
}

// The dialog starts from the present colour; cancelling it leaves both settings and palettes as
// they were.
void BVProject::CustomThemeColor()
{
    QColorDialog dialog(m_settings.themeColor, this);
    if (Dialogs().Exec(&dialog) == QDialog::Accepted)
        SetThemeColor(dialog.selectedColor());
}

// The names are fetched anew on each call, but the map from name to key code is filled only while
// it is empty. The leading :: reaches the free function, which this method's own name would hide.
void BVProject::ShortcutKeyNames()
{
    m_keyNames = ::ShortcutKeyNames();
    if (!m_keyMap.isEmpty())
        return;
    for (const QString& name : m_keyNames) {
        if (!name.isEmpty())
            m_keyMap.insert(name, ShortcutKeyCode(name));
    }
}

// One message goes to one receiver: the live board while it is up, else the key dialog if there is
// one, else nowhere.
void BVProject::RouteMidi(int kind, int channel, int number, int value)
{
    if (m_liveUp && m_liveBoard)
        m_liveBoard->OnMidiTrigger(kind, channel, number, value);
    else if (m_keyDialog)
        m_keyDialog->SetMidiTrigger(kind, channel, number, value);
}

// Notes go on as kind 1, with the value telling on from off: note 60 on channel 0 becomes (1, 0,
// 60, 1) here and (1, 0, 60, 0) in OnNoteOff. The velocity is not passed on.
void BVProject::OnNoteOn(unsigned char channel, unsigned char note, unsigned char)
{
    RouteMidi(1, channel, note, 1);
}

void BVProject::OnNoteOff(unsigned char channel, unsigned char note, unsigned char)
{
    RouteMidi(1, channel, note, 0);
}

// Kind 2 carries the controller's own value: controller 7 at 100 on channel 2 becomes (2, 2, 7,
// 100).
void BVProject::OnControlChange(
    unsigned char channel, unsigned char controller, unsigned char value)
{
    RouteMidi(2, channel, controller, value);
}

// A program change has no value, so -1 is sent, which neither a note (0 or 1) nor a controller (an
// unsigned char) can give.
void BVProject::OnProgramChange(unsigned char channel, unsigned char program)
{
    RouteMidi(3, channel, program, -1);
}
