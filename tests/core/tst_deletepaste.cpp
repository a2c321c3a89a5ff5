/*
 * Runs eight edits on a small show in all their orders and checks after each one that nothing
 * refers to a fixture or scene the document no longer lists. CShow builds the start state,
 * Operations() supplies the edits as named functions, and the test permutes their indexes. An edit
 * must cope with whatever the ones before it left, such as an empty list or clipboard. At the end
 * the clipboards are dropped to see that detached fixtures go with their last holder.
 */
#include "common/bvtest.h"
#include "docfixtures.h"

#include <algorithm>
#include <functional>
#include <numeric>

using namespace DocFixtures;

namespace {

// Every reference the document keeps to a scene points at an item of its lists (the
// clipboard's own jump included).
bool SceneReferencesAreSound(const CProjectDoc& doc)
{
    auto listed = [&doc](const CScene* s) {
        return !s || doc.scenes().contains(s) || doc.programs().contains(s);
    };
    if (!listed(doc.currentItem()) || !listed(doc.defaultStartScene()))
        return false;
    // A program passes listed() but may not be the start scene, so the list of scenes is asked
    // separately.
    if (doc.defaultStartScene() && !doc.scenes().contains(doc.defaultStartScene()))
        return false;
    QList<const CScene*> all(doc.scenes().begin(), doc.scenes().end());
    all += QList<const CScene*>(doc.programs().begin(), doc.programs().end());
    if (doc.sceneClipboard())
        all.append(doc.sceneClipboard());
    return std::all_of(
        all.begin(), all.end(), [&listed](const CScene* s) { return listed(s->JumpTarget()); });
}

// A small show: two fixtures and a patch cell used by two scenes and a program.
struct CShow
{
    // Scene A is both the target of B's jump and the default start, and B is the current item, so
    // taking away either one leaves the document a reference to clear. The program's jump to
    // itself covers a target in the other list.
    CShow()
    {
        CProjectProfile* rgb = AddProfile(doc, "R G B");
        f1 = Patch(doc, rgb, 0, 0, 1, true);
        f2 = Patch(doc, rgb, 0, 3, 2);
        CPatchFixture* cell = doc.PatchCell(20, 0);
        CScene* a = AddScene(doc, "A", false, { f1, cell }, { 10, 20 });
        CScene* b = AddScene(doc, "B", false, { f2 }, { 30 });
        AddScene(doc, "P", true, { f1, f2 }, { 40, 50 });
        b->SetJump(false, a, -1);
        doc.programs()[0]->SetJump(false, doc.programs()[0], -1);
        doc.SetDefaultStartScene(a);
        doc.SetCurrentItem(b);
    }

    CProjectDoc doc;
    CPatchFixture* f1 = nullptr; // not owned; null once removed
    CPatchFixture* f2 = nullptr;
};

using COperation = std::function<void(CShow&)>;

CScene* FirstWithSteps(const QList<CScene*>& list)
{
    for (CScene* s : list) {
        if (!s->Steps().isEmpty())
            return s;
    }
    return nullptr;
}

const QList<QPair<QString, COperation>>& Operations()
{
    static const QList<QPair<QString, COperation>> operations {
        { "remove fixture 1",
            [](CShow& s) {
                // The pointer is nulled because the document may delete the fixture; each edit
                // runs once per show, so it is not needed again.
                s.doc.RemovePatchFixture(s.f1, false);
                s.f1 = nullptr;
            } },
        { "remove fixture 2",
            [](CShow& s) {
                s.doc.RemovePatchFixture(s.f2, true);
                s.f2 = nullptr;
            } },
        { "cut first scene",
            [](CShow& s) {
                bool changed = false;
                if (s.doc.scenes().isEmpty())
                    return;
                s.doc.SetSceneClipboard(s.doc.TakeScene(0, changed));
            } },
        { "paste scene",
            [](CShow& s) {
                if (!s.doc.sceneClipboard())
                    return;
                const QString name = s.doc.UniqueSceneName(s.doc.sceneClipboard()->Name());
                // The clipboard scene is copied twice, once into each list, and stays where it is;
                // each name is first made unique for its own list.
                s.doc.InsertScene(0, std::make_unique<CScene>(*s.doc.sceneClipboard(), name));
                const QString program = s.doc.UniqueProgramName(s.doc.sceneClipboard()->Name());
                s.doc.InsertProgram(0, std::make_unique<CScene>(*s.doc.sceneClipboard(), program));
            } },
        { "cut steps",
            [](CShow& s) {
                CScene* scene = FirstWithSteps(s.doc.programs());
                if (!scene)
                    scene = FirstWithSteps(s.doc.scenes());
                // No steps are left anywhere when, for example, one scene was cut and the other
                // scene and the program were deleted, with no paste between.
                if (!scene)
                    return;
                scene->SelectStep(0);
                QList<int> rows;
                s.doc.ClearStepClipboard();
                // RemoveEditedSteps hands over bare pointers, so the clipboard must take ownership
                // of each one.
                for (CStep* step : scene->RemoveEditedSteps(rows, false))
                    s.doc.AddToStepClipboard(std::unique_ptr<CStep>(step));
            } },
        { "paste steps",
            [](CShow& s) {
                // value(0) gives null for an empty list, such as the programs once the only one is
                // deleted.
                for (CScene* scene : { s.doc.scenes().value(0), s.doc.programs().value(0) }) {
                    if (!scene)
                        continue;
                    for (const CStep* step : s.doc.stepClipboard())
                        scene->InsertStep(0, step, s.doc);
                }
            } },
        { "delete first scene",
            [](CShow& s) {
                bool changed = false;
                // At most one of the two scenes has been cut by now, so index 0 exists in each
                // order.
                s.doc.DeleteScene(0, changed);
            } },
        { "delete first program", [](CShow& s) { s.doc.DeleteProgram(0); } },
    };
    return operations;
}

} // namespace

class TestDeletePaste : public QObject
{
    Q_OBJECT

private slots:
    // Runs the deletes, cuts and pastes in every order over a fresh show; after each step no
    // record, jump or current item may point at something the document let go of. Under
    // the sanitizers any use of a freed record stops the run.
    void everyOrderLeavesASoundDocument()
    {
        const auto& operations = Operations();
        QList<int> order(operations.size());
        // next_permutation returns false after the highest order, so only a start from the
        // ascending one reaches them all.
        std::iota(order.begin(), order.end(), 0);
        int runs = 0;
        do {
            CShow show;
            QStringList done;
            for (int index : order) {
                operations[index].second(show);
                done << operations[index].first;
                if (!RecordsAreSound(show.doc) || !SceneReferencesAreSound(show.doc))
                    QFAIL(qPrintable(done.join(", ")));
            }
            // Drops the holders outside the scene and program lists, so fixtures kept only for a
            // clipboard have to go too.
            show.doc.RemovePatchCell(0);
            show.doc.ClearStepClipboard();
            show.doc.SetSceneClipboard(nullptr);
            if (!RecordsAreSound(show.doc))
                QFAIL(qPrintable(done.join(", ") + ", clipboards dropped"));
            // Nothing is left detached that no holder needs.
            for (const CPatchFixture* f : show.doc.detached()) {
                if (!show.doc.IsFixtureHeld(f))
                    QFAIL(qPrintable(done.join(", ") + ": unused detached fixture kept"));
            }
            ++runs;
        } while (std::next_permutation(order.begin(), order.end()));
        // 8! = 40320; a ninth operation needs 9! = 362880 here and nine times as many runs.
        QCOMPARE(runs, 40320);
    }
};

BV_TEST_MAIN(TestDeletePaste)
#include "tst_deletepaste.moc"
