// The stand-alone page in the main window, for screenshots (not a test): the show of the
// stand-alone tests with three scenes on buttons and clock schedules around today, the time
// line at the level asked for.
//   standaloneshot [year|month|day]

#include "app/bvproject.h"
#include "base/clock.h"
#include "controls/widgetdialogs.h"
#include "core/projectdoc.h"
#include "sashow.h"
#include "shows/sabuttons.h"
#include "shows/satimeline.h"
#include "shows/standalonewnd.h"

#include <QAction>
#include <QApplication>

namespace {

// Schedules around today: an opening on Fridays and Saturdays at 20:30, a chase that loops
// for ever from this morning, a finale every two hours this evening.
void Schedule(CProjectDoc& doc)
{
    const QDate today = Clock().Now().date();
    for (CScene* scene : doc.scenes())
        scene->SetSaTrigger(CSaTrigger());
    CSaTrigger opening;
    opening.startSet = true;
    opening.startDate = today.addDays(-40);
    opening.startTime = QTime(20, 30);
    opening.days[5] = opening.days[6] = true;
    doc.SceneByName(SaShow::Opening)->SetSaTrigger(opening);
    CSaTrigger chase;
    chase.startSet = true;
    chase.startDate = today.addDays(-3);
    chase.startTime = QTime(8, 0);
    doc.SceneByName(SaShow::Chase)->SetSaTrigger(chase);
    CSaTrigger finale;
    finale.startSet = true;
    finale.startDate = today;
    finale.startTime = QTime(17, 0);
    finale.repeat = true;
    finale.repeatTime = QTime(2, 0);
    finale.endSet = true;
    finale.endDate = today.addDays(60);
    finale.endTime = QTime(23, 0);
    doc.SceneByName(SaShow::Finale)->SetSaTrigger(finale);
    for (const QString& name : { SaShow::Opening, SaShow::Chase, SaShow::Finale })
        doc.SceneByName(name)->SetInMemory(true);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);
    const QString level = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("year");

    auto* window = new BVProject(QString()); // deletes itself when closed
    CProjectDoc& doc = *window->Document();
    SaShow::Build(doc);
    Schedule(doc);
    window->showMaximized();
    window->Action("StandAlone")->trigger();
    auto* page = window->findChild<CStandAloneWnd*>();
    if (!page)
        return 1;
    const QList<std::pair<QString, int>> buttons
        = { { SaShow::Opening, 0 }, { SaShow::Chase, 2 }, { SaShow::Finale, 6 } };
    for (const auto& [name, button] : buttons) {
        if (SaShow::Select(*page, name))
            page->SetSceneButton(button);
    }
    page->Buttons()->LoadScenes(true);
    const int zoomIns = level == "day" ? 2 : (level == "month" ? 1 : 0);
    for (int i = 0; i < zoomIns; ++i)
        page->TimeLine()->OnZoomIn();
    return app.exec();
}
