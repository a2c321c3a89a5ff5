/*
 * Checks how a CProjectDoc keeps its scene list and its program list: what creating, moving,
 * cutting and deleting an item does to the order, the current item and the links between items,
 * and how names, triggers, counts and colours depend on the lists. Each test builds its own
 * document, so no state passes from one to the next. Where a test has a _data slot, Qt Test runs
 * that slot first and then calls the test once per row, with QFETCH reading the columns by name.
 * The raw CScene pointers do not own anything: the document does, or a unique_ptr while an item is
 * outside the lists.
 */
#include "common/bvtest.h"
#include "docfixtures.h"

using namespace DocFixtures;

namespace {
// A span of controller values for the trigger rows. The pair -1, -1 is used as an expected result
// when no span is left.
struct CcRange
{
    int min;
    int max;
};
}
// Lets QTest::addColumn and QFETCH carry the struct in a QVariant. The macro specialises a Qt
// template, so it must stand at global scope, outside the unnamed namespace, and before the struct
// is used as a column type.
Q_DECLARE_METATYPE(CcRange)

class TestSceneLists : public QObject
{
    Q_OBJECT

private slots:
    void createAndInsertMakeTheItemCurrent()
    {
        CProjectDoc doc;
        // B goes in first, then A takes index 0 and pushes B to 1. Index 99 is past the end and is
        // clamped to it, which gives A, B, C.
        CScene* b = doc.CreateScene(0, "B");
        CScene* a = doc.CreateScene(0, "A");
        CScene* c = doc.CreateScene(99, "C");
        QCOMPARE(doc.scenes(), (QList<CScene*> { a, b, c }));
        QCOMPARE(doc.currentItem(), c);
        QVERIFY(!c->IsProgram());
        // A negative index is clamped to 0. There is one current item for both lists, so once the
        // program takes over, the current scene index reads -1.
        CScene* p = doc.CreateProgram(-5, "P");
        QVERIFY(p->IsProgram());
        QCOMPARE(doc.CurrentProgramIndex(), 0);
        QCOMPARE(doc.CurrentSceneIndex(), -1);
        doc.SetCurrentSceneIndex(1);
        QCOMPARE(doc.currentItem(), b);
        // Three scenes have the indexes 0 to 2, so 3 selects nothing and clears the current item
        // instead of leaving B there.
        doc.SetCurrentSceneIndex(3);
        QCOMPARE(doc.currentItem(), nullptr);
        doc.SetCurrentProgramIndex(0);
        QCOMPARE(doc.currentItem(), p);
        // A null item is ignored: the list must not end up with a null entry, so its size stays 3.
        doc.InsertScene(0, nullptr);
        QCOMPARE(doc.scenes().size(), 3);
    }

    void movingBetweenListsConvertsTheItem()
    {
        CProjectDoc doc;
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        CPatchFixture* f = Patch(doc, rgb, 0, 0, 1);
        CScene* scene = AddScene(doc, "S", false, { f }, { 0 });
        // Red has a level and the other two have none, so the conversion to a program has both
        // cases to tell apart.
        const quint8 levels[] = { 200, 0, 0 };
        scene->Steps()[0]->Records()[0]->CopyLevels(levels, 3);
        CScene* target = doc.CreateScene(1, "T");
        // A jump is a target or the next scene, never both: the target is the harder to drop.
        scene->SetJump(false, target, -1);
        bool changed = false;
        // Taking hands over ownership of the same object, without a copy. That is why the raw
        // pointer scene stays valid through both moves and can be checked after each insert.
        std::unique_ptr<CScene> taken = doc.TakeScene(0, changed);
        QVERIFY(taken);
        doc.InsertProgram(0, std::move(taken));
        QVERIFY(scene->IsProgram());
        QVERIFY(!scene->AutoJump());
        QCOMPARE(scene->JumpTarget(), nullptr);
        // Becoming a program derives the driven channels from the step levels: red at 200 is
        // driven, green at 0 is not.
        QVERIFY(scene->Activation().At(0, 0));
        QVERIFY(!scene->Activation().At(0, 1));
        taken = doc.TakeProgram(0);
        QVERIFY(taken);
        doc.InsertScene(0, std::move(taken));
        QVERIFY(!scene->IsProgram());
        // Back among the scenes the item has no driven channels any more: its activation equals a
        // freshly made bank. The insert also makes it the current item.
        QCOMPARE(scene->Activation(), CDmxBank());
        QCOMPARE(doc.currentItem(), scene);
    }

    // The rows cross the two lists with the two ways out of them: deletion, which destroys the
    // item, and a cut, which hands it to the caller.
    void deletingAnItemForgetsEveryReferenceToIt_data()
    {
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("destroy");
        QTest::newRow("scene removed") << false << true;
        QTest::newRow("scene cut") << false << false;
        QTest::newRow("program removed") << true << true;
        QTest::newRow("program cut") << true << false;
    }
    void deletingAnItemForgetsEveryReferenceToIt()
    {
        QFETCH(bool, program);
        QFETCH(bool, destroy);
        CProjectDoc doc;
        // Index 99 is clamped to the end, so the items stand in the order they are created and the
        // victim is at index 1.
        auto create = [&](const QString& name) {
            return program ? doc.CreateProgram(99, name) : doc.CreateScene(99, name);
        };
        CScene* a = create("A");
        CScene* victim = create("V");
        CScene* b = create("B");
        // One jump carries a step index and the other has none (-1). Both forms must end as no
        // target and index -1.
        a->SetJump(false, victim, 1);
        b->SetJump(false, victim, -1);
        // The clipboard item is a copy of A, so it brings along A's jump to the victim. It is in
        // neither list, and clearing links by walking the lists alone would leave it with a
        // dangling target.
        auto owned = std::make_unique<CScene>(*a, "clip");
        CScene* clip = owned.get();
        doc.SetSceneClipboard(std::move(owned));
        doc.SetCurrentItem(victim);
        if (!program) {
            doc.SetDefaultStartScene(victim);
            doc.SetDefaultStartIndex(1);
        }
        bool changed = false;
        // Declared out here so that a cut item lives to the end of the test. In those rows the
        // links are cleared while the victim still exists, not because it was destroyed.
        std::unique_ptr<CScene> taken;
        if (!destroy)
            taken = program ? doc.TakeProgram(1) : doc.TakeScene(1, changed);
        const bool deleted = destroy
            ? (program ? doc.DeleteProgram(1) : doc.DeleteScene(1, changed))
            : taken != nullptr;
        QVERIFY(deleted);
        // The program calls take no such flag, so it stays false for them. For a scene that is the
        // default start, both the deletion and the cut must set it.
        QCOMPARE(changed, !program);
        for (CScene* s : { a, b, clip }) {
            QCOMPARE(s->JumpTarget(), nullptr);
            QCOMPARE(s->JumpIndex(), -1);
            QVERIFY(!s->AutoJump());
        }
        QCOMPARE(doc.currentItem(), nullptr);
        // In the program rows no default start was ever set, so these two lines have their effect
        // in the scene rows, where it was the victim with index 1.
        QCOMPARE(doc.defaultStartScene(), nullptr);
        QCOMPARE(doc.defaultStartIndex(), -1);
        const QList<CScene*>& list = program ? doc.programs() : doc.scenes();
        QCOMPARE(list, (QList<CScene*> { a, b }));
        QCOMPARE(taken.get(), destroy ? nullptr : victim);
    }

    // A move within a list keeps what links to the item: jumps, the default start scene.
    void movingWithinAListKeepsTheLinks()
    {
        CProjectDoc doc;
        CScene* a = doc.CreateScene(0, "A");
        CScene* b = doc.CreateScene(1, "B");
        CScene* c = doc.CreateScene(2, "C");
        a->SetJump(false, c, -1);
        c->SetJump(false, a, -1);
        QVERIFY(doc.SetDefaultStartScene(c));
        // The second argument is the final position: A, B, C becomes C, A, B. The jumps and the
        // default start hold pointers to items, so a new order must not disturb them.
        QVERIFY(doc.MoveScene(2, 0));
        QCOMPARE(doc.scenes(), (QList<CScene*> { c, a, b }));
        QCOMPARE(doc.currentItem(), c);
        QCOMPARE(a->JumpTarget(), c);
        QCOMPARE(c->JumpTarget(), a);
        QCOMPARE(doc.defaultStartScene(), c);
        // With three scenes the last valid target is 2, so 3 is refused and not clamped as it
        // would be on creation. A refused move leaves the order as it was.
        QVERIFY(!doc.MoveScene(0, 3));
        QVERIFY(!doc.MoveScene(-1, 0));
        QCOMPARE(doc.scenes(), (QList<CScene*> { c, a, b }));
        CScene* p = doc.CreateProgram(0, "P");
        CScene* q = doc.CreateProgram(1, "Q");
        // Q was created last and is current at this point. The move makes the moved item P
        // current.
        QVERIFY(doc.MoveProgram(0, 1));
        QCOMPARE(doc.programs(), (QList<CScene*> { q, p }));
        QCOMPARE(doc.currentItem(), p);
    }

    void deletingOutOfRangeDoesNothing()
    {
        CProjectDoc doc;
        doc.CreateScene(0, "A");
        doc.CreateProgram(0, "P");
        bool changed = false;
        // Index 1 is one past the single scene. Deletion reports false, taking returns a null
        // pointer, and the changed flag is left alone in both cases.
        QVERIFY(!doc.DeleteScene(1, changed));
        QVERIFY(!doc.DeleteScene(-1, changed));
        QVERIFY(!doc.DeleteProgram(1));
        QVERIFY(!doc.TakeScene(1, changed));
        QVERIFY(!doc.TakeProgram(-1));
        QVERIFY(!changed);
        QCOMPARE(doc.scenes().size() + doc.programs().size(), 2);
    }

    void destroyingAnItemReleasesOnlyItsOwnDetachedFixtures()
    {
        CProjectDoc doc;
        CProjectProfile* dimmer = AddProfile(doc, "D");
        CPatchFixture* mine = Patch(doc, dimmer, 0, 0, 1);
        CPatchFixture* shared = Patch(doc, dimmer, 0, 1, 2);
        CScene* s = AddScene(doc, "S", false, { mine, shared }, { 5 });
        // The program also records the shared fixture, which gives that fixture a second user that
        // outlives the scene.
        AddScene(doc, "P", true, { shared }, { 5 });
        // Both fixtures are still recorded by an item, so removing them from the patch puts them
        // on the detached list instead of ending them at once.
        doc.RemovePatchFixture(mine, false);
        doc.RemovePatchFixture(shared, false);
        QCOMPARE(doc.detached().size(), 2);
        bool changed = false;
        doc.DeleteScene(doc.scenes().indexOf(s), changed);
        // Deleting the scene drops the last records of mine, which leaves the list. The program
        // still records shared, so that one has to stay or the program's records would point at
        // nothing.
        QCOMPARE(doc.detached(), QList<CPatchFixture*> { shared });
        QVERIFY(RecordsAreSound(doc));
    }

    // A taken name gets the suffix _copy_ and the first free number from 1 up: with Intro and
    // Intro_copy_1 in use the result is Intro_copy_2. The comparison is case-sensitive, so intro
    // does not block Intro.
    void uniqueNamesCountUp_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList { "Other" } << "Intro"
                              << "Intro";
        QTest::newRow("taken") << QStringList { "Intro" } << "Intro"
                               << "Intro_copy_1";
        QTest::newRow("copy taken") << QStringList { "Intro", "Intro_copy_1" } << "Intro"
                                    << "Intro_copy_2";
        QTest::newRow("case counts") << QStringList { "intro" } << "Intro"
                                     << "Intro";
    }
    void uniqueNamesCountUp()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        CProjectDoc doc;
        for (const QString& t : taken)
            doc.CreateScene(0, t);
        QCOMPARE(doc.UniqueSceneName(name), expected);
        // Programs have their own names.
        QCOMPARE(doc.UniqueProgramName(name), name);
        for (const QString& t : taken)
            doc.CreateProgram(0, t);
        QCOMPARE(doc.UniqueProgramName(name), expected);
        // Every scene was inserted at index 0, so the first name in the row has been pushed to the
        // end of the list.
        QCOMPARE(doc.SceneByName(taken.first()), doc.scenes().last());
        QCOMPARE(doc.SceneByName("missing"), nullptr);
    }

    void controllerRangesAreMadeToTouch_data()
    {
        QTest::addColumn<CcRange>("other");
        QTest::addColumn<CcRange>("expected"); // min -1: the trigger is gone
        // The scene under test holds 10 to 50. The other range is cut or stretched to share one
        // end value with it: 30 to 80 becomes 50 to 80, and 60 to 90 becomes 50 to 90. A range
        // lying within 10 to 50 has nothing left and loses its trigger.
        QTest::newRow("overlapping above") << CcRange { 30, 80 } << CcRange { 50, 80 };
        QTest::newRow("inside") << CcRange { 20, 40 } << CcRange { -1, -1 };
        QTest::newRow("same range") << CcRange { 10, 50 } << CcRange { -1, -1 };
        QTest::newRow("above, apart") << CcRange { 60, 90 } << CcRange { 50, 90 };
        QTest::newRow("below, apart") << CcRange { 0, 5 } << CcRange { 0, 10 };
        // A range reaching past both ends would leave two pieces. The lower one is kept, so 0 to
        // 100 becomes 0 to 10.
        QTest::newRow("enclosing") << CcRange { 0, 100 } << CcRange { 0, 10 };
    }
    void controllerRangesAreMadeToTouch()
    {
        QFETCH(CcRange, other);
        QFETCH(CcRange, expected);
        CProjectDoc doc;
        CScene* scene = doc.CreateScene(0, "This");
        // The fields are kind, channel, number, minimum and maximum, where kind 2 is a controller.
        scene->SetMidiTrigger("2|4|7|10|50");
        CScene* target = doc.CreateScene(1, "Other");
        target->SetMidiTrigger(QStringLiteral("2|4|7|%1|%2").arg(other.min).arg(other.max));
        CScene* elsewhere = doc.CreateScene(2, "Other channel");
        elsewhere->SetMidiTrigger("2|5|7|10|50");
        QList<int> changed;
        doc.ClearTriggerConflicts(scene, changed);
        // The list holds the indexes of the altered scenes. It names the target at 1 but not the
        // scene itself, nor the one at 2, which uses the same controller on channel 5.
        QCOMPARE(changed, QList<int> { 1 });
        if (expected.min < 0) {
            // A zeroed trigger is no trigger: a controller 0 at value 0 must not start it.
            QCOMPARE(target->MidiKind(), int(MidiNone));
            QVERIFY(!target->HasTrigger());
            QCOMPARE(target->TriggerText(), QStringLiteral("[...]"));
            QCOMPARE(target->MidiTriggerString(), QString());
        } else {
            QCOMPARE(target->MidiTriggerString(),
                QStringLiteral("2|4|7|%1|%2").arg(expected.min).arg(expected.max));
        }
        QCOMPARE(elsewhere->MidiTriggerString(), QStringLiteral("2|5|7|10|50"));
    }

    void otherTriggersAreTakenAway_data()
    {
        QTest::addColumn<QString>("mine");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("theirsAfter");
        // For notes the last two fields take no part in the match: 0, 127 and 1, 0 still conflict,
        // because kind, channel and note are equal.
        QTest::newRow("same note") << "1|0|60|0|127"
                                   << "1|0|60|1|0"
                                   << "";
        QTest::newRow("same program") << "3|2|5|0|0"
                                      << "3|2|5|0|0"
                                      << "";
        QTest::newRow("other note") << "1|0|60|0|127"
                                    << "1|0|61|0|127"
                                    << "1|0|61|0|127";
        // The kind is part of the match, so note 60 and controller 60 on the same channel can live
        // side by side.
        QTest::newRow("note against controller") << "1|0|60|0|127"
                                                 << "2|0|60|0|127"
                                                 << "2|0|60|0|127";
        // A scene without a trigger conflicts with nothing. An empty trigger must not clear those
        // of other scenes.
        QTest::newRow("no trigger of mine") << ""
                                            << "1|0|60|0|127"
                                            << "1|0|60|0|127";
    }
    void otherTriggersAreTakenAway()
    {
        QFETCH(QString, mine);
        QFETCH(QString, theirs);
        QFETCH(QString, theirsAfter);
        CProjectDoc doc;
        CScene* scene = doc.CreateScene(0, "Mine");
        scene->SetMidiTrigger(mine);
        CScene* other = doc.CreateScene(1, "Theirs");
        other->SetMidiTrigger(theirs);
        QList<int> changed;
        doc.ClearTriggerConflicts(scene, changed);
        QCOMPARE(other->MidiTriggerString(), theirsAfter);
        // An index is reported exactly when the trigger text was altered, so the two conditions
        // must agree in every row.
        QCOMPARE(changed.isEmpty(), theirs == theirsAfter);
    }

    void sameKeyIsTakenAway()
    {
        CProjectDoc doc;
        CScene* first = doc.CreateScene(0, "A");
        CScene* mine = doc.CreateScene(1, "B");
        CScene* other = doc.CreateScene(2, "C");
        // Has no shortcut at all. It must not count as a conflict, which the exact result list,
        // index 0 alone, confirms.
        CScene* none = doc.CreateScene(3, "D");
        first->SetShortcut("F5");
        mine->SetShortcut("F5");
        other->SetShortcut("A");
        QList<int> changed;
        doc.ClearTriggerConflicts(mine, changed);
        QCOMPARE(changed, QList<int> { 0 });
        QCOMPARE(first->ShortcutIndex(), -1);
        QCOMPARE(first->ShortcutText(), QString());
        QCOMPARE(other->ShortcutText(), QStringLiteral("A"));
        Q_UNUSED(none);
    }

    void memoryScenesAreCountedInListOrder()
    {
        CProjectDoc doc;
        CProjectProfile* dimmer = AddProfile(doc, "D");
        CPatchFixture* f = Patch(doc, dimmer, 0, 0, 1);
        // m: in memory, s: with steps.
        CScene* emptyMemory = doc.CreateScene(9, "empty");
        emptyMemory->SetInMemory(true);
        CScene* m1 = AddScene(doc, "m1", false, { f }, { 1 });
        m1->SetInMemory(true);
        CScene* free1 = AddScene(doc, "free1", false, { f }, { 1 });
        CScene* m2 = AddScene(doc, "m2", false, { f }, { 1 });
        m2->SetInMemory(true);
        CScene* program = AddScene(doc, "prog", true, { f }, { 1 });
        program->SetInMemory(true);

        QCOMPARE(doc.MemorySceneCount(), 2);
        QCOMPARE(doc.MemorySceneWithSteps(0), m1);
        QCOMPARE(doc.MemorySceneWithSteps(1), m2);
        QCOMPARE(doc.MemorySceneWithSteps(2), nullptr);
        QCOMPARE(doc.MemorySceneWithSteps(-1), nullptr);
        QCOMPARE(doc.NonMemorySceneWithSteps(0), free1);
        QCOMPARE(doc.NonMemorySceneWithSteps(1), nullptr);
        // Look-up by position starts at 0 but the number of a scene starts at 1: m2 is at position
        // 1 and has number 2. That leaves 0 free to mean no number, also for null.
        QCOMPARE(doc.MemorySceneNumber(m2), 2);
        QCOMPARE(doc.MemorySceneNumber(emptyMemory), 0);
        QCOMPARE(doc.MemorySceneNumber(free1), 0);
        QCOMPARE(doc.MemorySceneNumber(program), 0);
        QCOMPARE(doc.MemorySceneNumber(nullptr), 0);
    }

    void liveCountsTakeOnlyPlayableItems()
    {
        CProjectDoc doc;
        CProjectProfile* dimmer = AddProfile(doc, "D");
        CPatchFixture* f = Patch(doc, dimmer, 0, 0, 1);
        AddScene(doc, "plays", false, { f }, { 1 });
        CScene* hidden = AddScene(doc, "hidden", false, { f }, { 1 });
        hidden->SetOnLiveBoard(false);
        // A single pass with no hold leaves nothing that stays on stage, so this scene is not
        // counted. The looping scene below has the same step times but keeps running, so it is.
        CScene* once = AddScene(doc, "zero hold once", false, { f }, { 1 });
        once->Steps()[0]->SetHold(0);
        once->Steps()[0]->SetFade(500);
        once->SetLoopCount(1);
        // The step times were set directly on the step, so the duration is brought up to date
        // before the counting.
        once->UpdateDuration();
        CScene* loops = AddScene(doc, "fade only, loops", false, { f }, { 1 });
        loops->Steps()[0]->SetHold(0);
        loops->Steps()[0]->SetFade(500);
        loops->UpdateDuration();
        doc.CreateScene(9, "no steps");
        QCOMPARE(doc.LiveSceneCount(), 2);
        AddScene(doc, "P", true, { f }, { 1 });
        QCOMPARE(doc.LiveProgramCount(), 1);
    }

    // Seven colours repeat along the list, so position 7 gives 7 % 7 = 0, the first colour again.
    // A negative position also falls back to the first and does not wrap from the end.
    void sceneColoursFollowTheListPosition_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QColor>("color");
        QTest::newRow("0") << 0 << QColor(138, 168, 228);
        QTest::newRow("1") << 1 << QColor(186, 166, 225);
        QTest::newRow("2") << 2 << QColor(240, 158, 159);
        QTest::newRow("3") << 3 << QColor(216, 171, 192);
        QTest::newRow("4") << 4 << QColor(154, 191, 180);
        QTest::newRow("5") << 5 << QColor(189, 205, 159);
        QTest::newRow("6") << 6 << QColor(247, 182, 131);
        QTest::newRow("7 wraps") << 7 << QColor(138, 168, 228);
        QTest::newRow("negative") << -3 << QColor(138, 168, 228);
    }
    void sceneColoursFollowTheListPosition()
    {
        QFETCH(int, n);
        QFETCH(QColor, color);
        QCOMPARE(SceneColorByIndex(n), color);
        CProjectDoc doc;
        // Creates n + 1 scenes so that index n exists, and at least one when n is negative.
        for (int i = 0; i <= std::max(n, 0); ++i)
            doc.CreateScene(i, QString::number(i));
        // QList::value returns null for a negative index, so the negative row also checks that a
        // null scene gets the first colour.
        QCOMPARE(doc.SceneColor(doc.scenes().value(n)), n < 0 ? SceneColorByIndex(0) : color);
    }
};

BV_TEST_MAIN(TestSceneLists)
#include "tst_scenelists.moc"
