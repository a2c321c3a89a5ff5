#pragma once
// A small show for the stand-alone tests: a dimmer-and-RGB fixture (universe 1, channels
// 1-4), a moving head with 16-bit pan and tilt and a dimmer (universe 1, channels 11-15) and
// a dimmer on universe 2; three scenes with steps meant for the memory ("Opening", "Chase",
// "Finale at midnight"), a scene without steps and a program, with the triggers and
// schedules the page does not set itself.

#include "core/docfixtures.h"
#include "shows/satriggers.h"
#include "shows/standalonewnd.h"

#include <QTableWidget>

namespace SaShow {

inline const QString Opening = QStringLiteral("Opening");
inline const QString Chase = QStringLiteral("Chase");
inline const QString Finale = QStringLiteral("Finale at midnight");

inline void Build(CProjectDoc& doc)
{
    using namespace DocFixtures;
    CProjectProfile* par = AddProfile(doc, QStringLiteral("D R G B"), QStringLiteral("Par.vxp"));
    CProjectProfile* head
        = AddProfile(doc, QStringLiteral("P p T t D"), QStringLiteral("Head.vxp"));
    CProjectProfile* dimmer = AddProfile(doc, QStringLiteral("D"), QStringLiteral("Dim.vxp"));
    const QList<CPatchFixture*> fixtures
        = { Patch(doc, par, 0, 0, 1), Patch(doc, head, 0, 10, 2), Patch(doc, dimmer, 1, 0, 3) };

    CScene* opening = AddScene(doc, Opening, false, fixtures, { 40, 240 });
    opening->SetFade(1000);
    opening->SetLoopCount(3);
    opening->Steps()[0]->SetFade(0);
    opening->Steps()[0]->SetHold(1000);
    opening->Steps()[1]->SetFade(400);
    opening->Steps()[1]->SetHold(2000);
    CSaTrigger first = opening->SaTrigger();
    first.startSet = true;
    first.startDate = QDate(2012, 7, 1);
    first.startTime = QTime(20, 30);
    first.endSet = true;
    first.endDate = QDate(2012, 7, 1);
    first.endTime = QTime(23, 0);
    first.days[0] = first.days[6] = true; // Sunday and Saturday
    first.repeat = true;
    first.repeatTime = QTime(1, 30);
    opening->SetSaTrigger(first);

    AddScene(doc, QStringLiteral("Empty"), false, fixtures, {});

    CScene* chase = AddScene(doc, Chase, false, fixtures, { 10, 20, 30 });
    for (CStep* step : chase->Steps()) {
        step->SetFade(40);
        step->SetHold(80);
    }
    chase->SetLoopCount(0);
    chase->SetJump(false, opening, -1);
    SaTriggers::Edit(*chase, [&](CSaTrigger& trigger) {
        trigger.button = 2;
        trigger.contact = 4;
        trigger.dmxInChannel = 5;
        trigger.dmxInLevel = 200;
    });

    CScene* finale = AddScene(doc, Finale, false, fixtures, { 255 });
    finale->SetFade(1039);
    finale->SetLoopCount(1);
    finale->SetJump(true, nullptr, -1);
    finale->Steps()[0]->SetFade(1039);
    finale->Steps()[0]->SetHold(3000000);
    SaTriggers::Edit(*finale, [&](CSaTrigger& trigger) {
        trigger.startSet = true;
        trigger.startDate = QDate(2012, 12, 31);
        trigger.startTime = QTime(23, 59);
    });

    AddScene(doc, QStringLiteral("Program"), true, fixtures, { 99 });
    for (CScene* scene : doc.scenes())
        scene->UpdateDuration();
    doc.ResetView(true);
}

// The 16 levels a step of the show puts on universe 1 (the fixtures at 1-4 and 11-15) or
// universe 2 (the dimmer at 1).
inline QByteArray FirstUniverse(quint8 level)
{
    QByteArray levels(16, '\0');
    for (int channel : { 0, 1, 2, 3, 10, 11, 12, 13, 14 })
        levels[channel] = char(level);
    return levels;
}

inline QByteArray SecondUniverse(quint8 level)
{
    QByteArray levels(16, '\0');
    levels[0] = char(level);
    return levels;
}

// Selects a scene's row in whichever table of the page shows it, as a click does; true when
// the page then has that scene as its current one.
inline bool Select(const CStandAloneWnd& page, const QString& name)
{
    for (const char* tableName : { "SceneTable", "MemoryTable" }) {
        auto* table = page.findChild<QTableWidget*>(QString::fromLatin1(tableName));
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->text() == name) {
                table->selectRow(row);
                return page.CurrentScene() && page.CurrentScene()->Name() == name;
            }
        }
    }
    return false;
}

} // namespace SaShow
