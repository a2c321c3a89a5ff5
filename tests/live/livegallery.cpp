// Not a test: the program's main window on a small club show, switched to the live board with a
// scene and a program playing, to look at (under Xvfb with two simulated interfaces).
//
//   live_gallery [windowed] [monitor-small | monitor-large]

#include "app/bvproject.h"
#include "base/settings.h"
#include "controls/widgetdialogs.h"
#include "core/docfixtures.h"
#include "live/livebuttonswnd.h"
#include "live/livewnd.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Builds a club show in memory, saves it to a temporary folder and opens it in the main window,
// then puts the live board in a fixed state to look at. WriteShow turns the CItem tables into
// scenes and programs and returns the path that main hands to the window. The rest waits for a
// timer inside the event loop: it places the levels monitor if asked, opens the board, finds it
// through Board and starts one scene and one program. The dialog service and the temporary folder
// live on main's stack, so they last until the event loop ends.
struct CItem
{
    const char* name;
    int level;
    const char* key;
    int midiNote; // -1 none
    int button; // stand-alone button, -1 none
    int remote;
    int loops;
    bool jumps;
};

// Wash lights and dimmers on two universes; scenes and programs with the triggers and loops a
// show uses.
QString WriteShow(const QString& path)
{
    using namespace DocFixtures;
    CProjectDoc doc;
    CProjectProfile* wash = AddProfile(doc, "R G B W D", "Wash RGBW.vxp");
    CProjectProfile* dimmer = AddProfile(doc, "D", "Dimmer.vxp");
    QList<CPatchFixture*> washes;
    // The profile has five channels, so a step of 5 packs the fixtures without overlap: addresses
    // 0, 5, ... 35, with ids 1 to 8.
    for (int i = 0; i < 8; ++i)
        washes << Patch(doc, wash, 0, i * 5, i + 1);
    QList<CPatchFixture*> dimmers;
    // One channel each, so addresses 0 to 11 on universe 1. The ids run from 20 to 31, clear of
    // the washes' 1 to 8.
    for (int i = 0; i < 12; ++i)
        dimmers << Patch(doc, dimmer, 1, i, 20 + i);
    const CItem scenes[] = { { "Walk-in", 60, "1", -1, 0, 0, 0, false },
        { "Opening", 255, "2", 60, 1, 0, 1, true }, { "Blue wash", 180, "3", 62, -1, 3, 0, false },
        { "Verse", 140, "Q", -1, -1, 0, 0, false }, { "Chorus", 230, "W", 64, 2, 0, 4, false },
        { "Ballad", 90, "", 65, -1, 0, 0, false }, { "Strobe hit", 255, "F5", -1, 3, 5, 2, true },
        { "Finale", 250, "F12", 72, 4, 0, 0, false },
        { "House lights", 200, "0", -1, -1, 0, 0, false } };
    for (const CItem& item : scenes) {
        // Two levels make two steps, the second at half by integer division: "Opening" goes from
        // 255 to 127.
        CScene* scene = AddScene(doc, item.name, false, washes, { item.level, item.level / 2 });
        scene->SetFade(1500);
        scene->SetShortcut(item.key);
        if (item.midiNote >= 0)
            scene->SetMidiTrigger(QStringLiteral("1|0|%1|0|0").arg(item.midiNote));
        // Changes a copy and sets it back, so the trigger's fields other than button and remote
        // keep their values.
        CSaTrigger trigger = scene->SaTrigger();
        trigger.button = item.button;
        trigger.remote = quint8(item.remote);
        scene->SetSaTrigger(trigger);
        scene->SetLoopCount(qint16(item.loops));
        scene->SetJump(item.jumps, nullptr, -1);
    }
    const CItem programs[] = { { "Audience blinders", 255, "B", -1, -1, 0, 0, false },
        { "Drum riser", 200, "D", 36, -1, 0, 0, false },
        { "Candles", 120, "", -1, -1, 0, 3, false } };
    for (const CItem& item : programs) {
        CScene* program = AddScene(doc, item.name, true, dimmers.mid(0, 6), { item.level, 30 });
        program->SetShortcut(item.key);
        if (item.midiNote >= 0)
            program->SetMidiTrigger(QStringLiteral("1|0|%1|0|0").arg(item.midiNote));
        program->SetLoopCount(qint16(item.loops));
    }
    doc.ResetView(true);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the show");
    // The coding follows from the path, so the same path must be used here and for the file. The
    // file is closed when it goes out of scope, which puts the show on disk before main opens it.
    file.write(DocFixtures::Saved(doc, CXmlFile::CodingForPath(path)));
    return path;
}

// Searches the application's top-level widgets, since nothing here holds a pointer to the board.
// Returns null when there is none, so callers must check.
CLiveWnd* Board()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* board = qobject_cast<CLiveWnd*>(widget))
            return board;
    }
    return nullptr;
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);
    QTemporaryDir folder;
    const QString show = WriteShow(folder.filePath("Club night.vx1"));
    auto* window = new BVProject(show);
    window->showMaximized();
    // The delay lets the event loop show the maximised window first. With the window as context
    // the call is dropped if the window is gone, and the arguments are captured by value.
    QTimer::singleShot(500, window, [window, arguments] {
        // With both monitor words given, the large size wins.
        const bool large = arguments.contains("monitor-large");
        if (large || arguments.contains("monitor-small")) {
            window->DmxLevels();
            // The monitor is reached as a dialog child of the window, so it must have been opened
            // by the call above.
            for (QWidget* monitor : window->findChildren<QDialog*>()) {
                monitor->setGeometry(large ? QRect(660, 330, 900, 560) : QRect(900, 500, 450, 300));
            }
        }
        window->Live();
        CLiveWnd* board = Board();
        if (!board)
            qFatal("no live board");
        if (arguments.contains("windowed"))
            board->OnMaximize();
        board->ScenePanel()->StartItem(2);
        board->ProgramPanel()->StartItem(1);
    });
    return app.exec();
}
