#pragma once
// The main window with the real live board and levels monitor over two simulated interfaces
// under a manual clock, playing a show opened from its file: scenes drive a dimmer on universe
// 0, each at its own level; programs each drive their own dimmer on universe 1.

#include "app/livewindows.h"
#include "app/mainwindowrig.h"
#include "core/playstate.h"
#include "live/livebuttonswnd.h"

#include <QAction>

namespace LiveShow {

// The level scene i (from 0) holds on the scene dimmer, and program j on its own dimmer.
inline int SceneLevel(int i)
{
    return 20 + 10 * i;
}
inline int ProgramLevel(int j)
{
    return 100 + 10 * j;
}
constexpr int ProgramUniverse = 1;

// Scenes of two 1 s steps on the dimmer at 0/0 ("Scene 1", ...); programs of two 1 s steps on
// the dimmer at 1/j ("Program 1", ...).
inline void Build(CProjectDoc& doc, int scenes, int programs)
{
    using namespace DocFixtures;
    CProjectProfile* dimmer = AddProfile(doc, QStringLiteral("D"), QStringLiteral("Dim.vxp"));
    CPatchFixture* sceneDimmer = Patch(doc, dimmer, 0, 0, 1);
    for (int i = 0; i < scenes; ++i)
        AddScene(doc, QStringLiteral("Scene %1").arg(i + 1), false, { sceneDimmer },
            { SceneLevel(i), SceneLevel(i) });
    for (int j = 0; j < programs; ++j) {
        CPatchFixture* own = Patch(doc, dimmer, ProgramUniverse, j, 100 + j);
        AddScene(doc, QStringLiteral("Program %1").arg(j + 1), true, { own },
            { ProgramLevel(j), ProgramLevel(j) });
    }
    doc.ResetView(true);
}

// The show written through the project writer; universe 0 goes out on port A, 1 on port B.
inline QString Save(const QString& name, int scenes, int programs)
{
    CProjectDoc doc;
    Build(doc, scenes, programs);
    doc.SetDmxConfig(CDmxPortConfig::ParseList(QStringLiteral("2;2;0;1;-1;-1|2;2;0;1;-1;-1")));
    return WriteFile(name, DocFixtures::Saved(doc, CXmlFile::CodingForPath(name)));
}

}

// The centre of the button of item `index` on a panel; outside the panel when it has none.
inline QPoint ButtonCentre(const CLiveButtonsWnd* panel, int index)
{
    const int n = int(panel->Shown().indexOf(index));
    return n < 0 ? QPoint(-1, -1) : panel->Buttons().at(n).center();
}

struct CLiveRig
{
    explicit CLiveRig(int scenes = 4, int programs = 2)
        : rig(CSimulatedDriver::WithDefaultInterfaces(2),
            LiveShow::Save(QStringLiteral("live.vx1"), scenes, programs))
    {
        BVProject* w = rig.window.get();
        w->SetLiveBoardMaker([this, w] {
            auto made = std::make_unique<CLiveBoardWnd>(*w);
            board = made.get();
            board->SetCtrlHeld([this] { return ctrl; });
            return made;
        });
        w->SetLevelsMaker([w] { return new CLevelsMonitorDlg(*w, w); });
        rig.Tick(); // past the pauses of the port commands sent on opening
    }

    BVProject& Window() { return *rig.window; }
    CProjectDoc& Doc() { return *rig.window->Document(); }
    void Live() { rig.window->Action("Live")->trigger(); }
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            rig.Tick();
    }
    // The scene playing as the main scene, or none; the programs playing beside it.
    CScene* MainScene()
    {
        const CPlayState* main = Doc().Player().MainPlayState();
        return main ? main->scene : nullptr;
    }
    int MainIndex() { return int(Doc().scenes().indexOf(MainScene())); }
    QStringList Extras()
    {
        QStringList names;
        for (const CPlayState* play : Doc().Player().ExtraPlayStates())
            names << play->scene->Name();
        return names;
    }
    // The level the last frame of an interface's port (1 A, 2 B) carried at an address.
    int Sent(int device, int portByte, int address)
    {
        const QList<CSimRequest> frames = rig.driver->Interface(device).FramesOnPort(portByte);
        if (frames.isEmpty() || address >= frames.last().payload.size())
            return -1;
        return quint8(frames.last().payload.at(address));
    }

    CRig rig;
    CLiveBoardWnd* board = nullptr; // owned by the window
    bool ctrl = false;
};
