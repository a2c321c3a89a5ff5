// The 2D pane's Add from start to end: the add-fixtures dialog run over the project, its patch
// page driven as a user would (two library profiles and a 4 x 2 matrix over three universes),
// OK written back (identifiers, names, addresses, positions), saved and reopened equal; Cancel
// changing nothing; and the write-back's own rules on hand-made working patches: moves that
// programs follow, members and matrices removed and re-laid, profile changes.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "core/docfixtures.h"
#include "core/matrix.h"
#include "patch/addfixtures.h"
#include "patch/matrixdlg.h"
#include "patch/matrixwnd.h"
#include "patch/patchtab.h"
#include "patch/patchwriteback.h"
#include "patchlibrary.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/profileslist.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace {
class CHost : public CPatchHost
{
public:
    bool EngineSuspended() const override { return suspended; }
    void SetEngineSuspended(bool on) override
    {
        suspended = on;
        calls << QStringLiteral("suspend %1").arg(on);
    }
    void ResetSaChannelCounts() override { calls << "sa counts"; }
    void RefreshItemList() override { calls << "list"; }
    void RefreshPresetsOrChannels() override { calls << "presets"; }
    void SetModified() override { calls << "modified"; }

    bool suspended = false;
    QStringList calls;
};

// The plain layout, writing down what it is asked to do with items.
class CRecordingLayout : public CPictogramLayout
{
public:
    using CPictogramLayout::CPictogramLayout;
    void RemoveFixtureItem(CPatchFixture& fixture) override { calls << "-f" + fixture.Name(); }
    void RemoveMatrixItem(CMatrix& matrix) override
    {
        calls << QStringLiteral("-m%1").arg(matrix.Identifier());
    }
    void FixtureChanged(CPatchFixture& fixture) override { calls << "~f" + fixture.Name(); }
    void MatrixChanged(CMatrix& matrix) override
    {
        calls << QStringLiteral("~m%1").arg(matrix.Identifier());
        CPictogramLayout::MatrixChanged(matrix);
    }
    QStringList calls;
};

// What a saved project must give back: every fixture and matrix as text.
QStringList Describe(const CProjectDoc& doc)
{
    QStringList lines;
    for (const CPatchFixture* f : doc.patched()) {
        lines << QStringLiteral("F%1 %2 u%3 @%4 m%5 %6ch %7 (%8,%9)")
                     .arg(f->Identifier())
                     .arg(f->Name())
                     .arg(f->Universe())
                     .arg(f->Address())
                     .arg(f->MatrixId())
                     .arg(f->Profile() ? f->Profile()->ChannelCount() : -1)
                     .arg(f->Profile() ? f->Profile()->Path() : QString())
                     .arg(f->X())
                     .arg(f->Y());
    }
    for (const CMatrix* m : doc.matrices()) {
        QStringList members;
        for (int k = 0; k < m->Members().size(); ++k) {
            members << QStringLiteral("%1@%2,%3")
                           .arg(m->Members()[k]->Identifier())
                           .arg(m->Cells()[k].left())
                           .arg(m->Cells()[k].top());
        }
        lines << QStringLiteral("M%1 %2x%3 (%4,%5) %6")
                     .arg(m->Identifier())
                     .arg(m->Columns())
                     .arg(m->Rows())
                     .arg(m->X())
                     .arg(m->Y())
                     .arg(members.join(' '));
    }
    return lines;
}

// The patch page's work of the main test: three washes from channel 501 of the first
// universe, and a 4 x 2 matrix of bars from channel 481 of the second, in order H5.
void PatchOnThePage(CScriptedDialogs& dialogs, bool accept)
{
    dialogs.handlers << [accept](QDialog* dialog) {
        auto* addFixtures = qobject_cast<CAddFixturesDlg*>(dialog);
        auto* tab = addFixtures ? dynamic_cast<CPatchTab*>(addFixtures->PatchPage()) : nullptr;
        if (!tab)
            return int(QDialog::Rejected);
        if (!PatchLibrary::PatchWashes(*tab) || !PatchLibrary::PressMatrixOfBars(*tab))
            return int(QDialog::Rejected);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
        return dialog->result();
    };
    dialogs.handlers << [](QDialog* dialog) {
        auto* editor = qobject_cast<CMatrixDlg*>(dialog);
        if (!editor)
            return int(QDialog::Rejected);
        editor->ColumnsEdit()->setValue(4);
        editor->RowsEdit()->setValue(2);
        editor->OrderActions()[4]->trigger();
        editor->accept();
        return editor->result();
    };
}
}

class TestAddFixtures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetLanguage(LangEnglish); }
    void init();
    void placedFromTheLibrary();
    void cancelChangesNothing();
    void movesThatProgramsFollow();
    void removingMembersAndMatrices();
    void relaidMatrixWithoutItsOldMembers();
    void profileChanges();
    void onlyRenames();
    void membersOfAMissingMatrix();
};

void TestAddFixtures::init()
{
    QDir("Profiles").removeRecursively();
    QVERIFY(PatchLibrary::Write());
}

void TestAddFixtures::placedFromTheLibrary()
{
    CScriptedDialogs dialogs;
    CProjectDoc doc;
    CHost host;
    CRecordingLayout layout(doc);
    PatchOnThePage(dialogs, true);
    QVERIFY(AddFixtures::Run(doc, host, layout, nullptr, nullptr));
    QCOMPARE(dialogs.executed, QStringList({ "CAddFixturesDlg", "CMatrixDlg" }));
    QCOMPARE(host.calls,
        QStringList({ "suspend 1", "presets", "sa counts", "list", "suspend 0", "modified" }));
    QVERIFY(doc.newProfiles().isEmpty());
    QCOMPARE(doc.profiles().size(), 2);
    // The washes: ids 1 to 3, spilling into the second universe, in a row from (20, 20); the
    // matrix: ids 4 to 11 in its wiring order, right of them, its members in grid order.
    const QStringList expected {
        "F1 Wash.1 u0 @500 m-1 6ch Acme/Wash.vxp (20,20)",
        "F2 Wash.2 u0 @506 m-1 6ch Acme/Wash.vxp (40,20)",
        "F3 Wash.3 u1 @0 m-1 6ch Acme/Wash.vxp (60,20)",
        "F4 Bar.4 u1 @480 m1 12ch Pixels/Bar.vxp (0,0)",
        "F5 Bar.5 u1 @492 m1 12ch Pixels/Bar.vxp (80,0)",
        "F6 Bar.6 u2 @0 m1 12ch Pixels/Bar.vxp (160,0)",
        "F7 Bar.7 u2 @12 m1 12ch Pixels/Bar.vxp (240,0)",
        "F8 Bar.8 u2 @24 m1 12ch Pixels/Bar.vxp (240,20)",
        "F9 Bar.9 u2 @36 m1 12ch Pixels/Bar.vxp (160,20)",
        "F10 Bar.10 u2 @48 m1 12ch Pixels/Bar.vxp (80,20)",
        "F11 Bar.11 u2 @60 m1 12ch Pixels/Bar.vxp (0,20)",
        "M1 4x2 (100,20) 4@0,0 5@80,0 6@160,0 7@240,0 11@0,20 10@80,20 9@160,20 8@240,20",
    };
    QCOMPARE(Describe(doc), expected);
    QCOMPARE(doc.matrices().first()->PixelWidth(), 16);
    QCOMPARE(doc.matrices().first()->PixelHeight(), 2);
    // The view was reset: levels 0, the three universes active, fixtures in patch order.
    QVERIFY(doc.active()[0] && doc.active()[1] && doc.active()[2] && !doc.active()[3]);
    QCOMPARE(doc.viewSettings().sceneWidth, 600.0f);
    QCOMPARE(doc.viewSettings().sceneHeight, 400.0f);

    // Saved and opened again: the same patch.
    QVERIFY(doc.Save(QStringLiteral("patched.vx1")));
    CProjectDoc reopened;
    QVERIFY(reopened.Load(QStringLiteral("patched.vx1")));
    QCOMPARE(Describe(reopened), expected);
}

void TestAddFixtures::cancelChangesNothing()
{
    using namespace DocFixtures;
    CScriptedDialogs dialogs;
    CProjectDoc doc;
    CProjectProfile* dimmer = AddProfile(doc, "D", "Dim.vxp");
    Patch(doc, dimmer, 5, 0, 1);
    const QStringList before = Describe(doc);
    const QList<CProjectProfile*> profiles = doc.profiles();
    CHost host;
    host.suspended = true; // paused before: paused after
    CRecordingLayout layout(doc);
    PatchOnThePage(dialogs, false);
    QVERIFY(!AddFixtures::Run(doc, host, layout, nullptr, nullptr));
    QCOMPARE(Describe(doc), before);
    QCOMPARE(doc.profiles(), profiles); // the library copies the page brought in went again
    QVERIFY(doc.newProfiles().isEmpty());
    QVERIFY(host.suspended);
    QVERIFY(!host.calls.contains("modified"));
    QVERIFY(layout.calls.isEmpty());
}

void TestAddFixtures::movesThatProgramsFollow()
{
    using namespace DocFixtures;
    CProjectDoc doc;
    CProjectProfile* rgb = AddProfile(doc, "R G B");
    CPatchFixture* a = Patch(doc, rgb, 0, 0, 1);
    CPatchFixture* b = Patch(doc, rgb, 0, 3, 2);
    CPatchFixture* c = Patch(doc, rgb, 0, 20, 3);
    CScene* program = AddScene(doc, "P", true, { a, c }, { 255 });
    QVERIFY(program->Activation().At(0, 0) && !program->Activation().At(0, 3));
    CWorkingPatch patch;
    patch.LoadDocument(doc);
    // a and b swap places; c moves to another universe; nothing else changes.
    patch.items[0]->SetAddress(3);
    patch.items[1]->SetAddress(0);
    patch.items[2]->universe = 1;
    patch.items[2]->SetAddress(100);
    CRecordingLayout layout(doc);
    const CPatchMoves moves = PatchWriteBack::Apply(doc, patch, layout);
    QCOMPARE(moves.oldAddresses, QList<int>({ 0, 3, 20 }));
    QCOMPARE(moves.newUniverses, QList<int>({ 0, 0, 1 }));
    QCOMPARE(moves.counts, QList<int>({ 3, 3, 3 }));
    QCOMPARE(QPoint(a->Universe(), a->Address()), QPoint(0, 3));
    QCOMPARE(QPoint(b->Universe(), b->Address()), QPoint(0, 0));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!program->Activation().At(0, i)); // b's place now: b drove nothing
        QVERIFY(program->Activation().At(0, 3 + i)); // a's flags came along, not b's
        QVERIFY(program->Activation().At(1, 100 + i));
        QVERIFY(!program->Activation().At(0, 20 + i));
    }
    QVERIFY(layout.calls.isEmpty());
}

void TestAddFixtures::removingMembersAndMatrices()
{
    using namespace DocFixtures;
    CProjectDoc doc;
    CProjectProfile* rgb = AddProfile(doc, "R G B");
    auto matrixOf = [&doc, rgb](int id, int first, int count) {
        CMatrix* matrix = doc.AddMatrix(rgb, id, count, 1);
        matrix->SetPosition(QPoint(300, 40));
        for (int k = 0; k < count; ++k) {
            CPatchFixture* member = doc.AddPatchFixture(3 * (first + k), 0, first + k, id,
                QStringLiteral("M.%1").arg(first + k), rgb, false, false);
            member->SetPosition(QPoint(20 * k, member->Y()));
            matrix->AddMember(member);
        }
        return matrix;
    };
    CMatrix* three = matrixOf(1, 1, 3);
    matrixOf(2, 10, 2);
    CWorkingPatch patch;
    patch.LoadDocument(doc);
    // The middle member of matrix 1 and all of matrix 2 go, as the page's Remove does.
    auto removeItem = [&patch](CPatchItem* item) {
        CPatchGroup* group = patch.GroupById(item->matrixId);
        group->RemoveAt(group->IndexOf(item));
        patch.removedFixtures << item->source;
        if (group->items.isEmpty())
            patch.removedMatrices << group->source;
        for (auto it = patch.items.begin(); it != patch.items.end(); ++it) {
            if (it->get() == item) {
                patch.items.erase(it);
                break;
            }
        }
    };
    removeItem(patch.groups[0]->items[1]);
    removeItem(patch.groups[1]->items[0]);
    removeItem(patch.groups[1]->items[0]);
    CRecordingLayout layout(doc);
    PatchWriteBack::Apply(doc, patch, layout);
    QCOMPARE(doc.matrices(), QList<CMatrix*>({ three }));
    QCOMPARE(three->Members().size(), 2);
    QCOMPARE(three->Cells(), QList<QRect>({ QRect(0, 0, 20, 20), QRect(40, 0, 20, 20) }));
    QCOMPARE(QPoint(three->X(), three->Y()), QPoint(300, 40)); // the matrix keeps its place
    QCOMPARE(doc.patched().size(), 2);
    QCOMPARE(layout.calls, QStringList({ "-m2" }));
}

void TestAddFixtures::relaidMatrixWithoutItsOldMembers()
{
    using namespace DocFixtures;
    CProjectDoc doc;
    CProjectProfile* rgb = AddProfile(doc, "R G B");
    CMatrix* matrix = doc.AddMatrix(rgb, 1, 2, 1);
    for (int k = 0; k < 2; ++k) {
        CPatchFixture* member = doc.AddPatchFixture(
            3 * k, 0, k + 1, 1, QStringLiteral("M.%1").arg(k + 1), rgb, false, false);
        member->SetPosition(QPoint(20 * k, member->Y()));
        matrix->AddMember(member);
    }
    CWorkingPatch patch;
    patch.LoadDocument(doc);
    // The editor re-lays the matrix as 1 x 3 of three new fixtures and drops both old ones.
    CPatchGroup& group = *patch.groups[0];
    group.DeleteItems({}, patch.items, patch.removedFixtures);
    group.changed = true;
    group.columns = 1;
    group.rows = 3;
    for (int k = 0; k < 3; ++k) {
        CPatchItem* item = patch.AddItem(rgb, 1, 3 * k, 1);
        item->id = 5 + k;
        item->name = QStringLiteral("M.%1").arg(item->id);
        group.AddItem(item, QRect(0, 20 * k, 20, 20));
    }
    CRecordingLayout layout(doc);
    PatchWriteBack::Apply(doc, patch, layout);
    QCOMPARE(doc.matrices(), QList<CMatrix*>({ matrix }));
    QCOMPARE(QSize(matrix->Columns(), matrix->Rows()), QSize(1, 3));
    QCOMPARE(matrix->Members().size(), 3);
    QCOMPARE(matrix->Members()[2]->Identifier(), 7);
    QCOMPARE(matrix->Members()[2]->MatrixId(), 1);
    QCOMPARE(doc.patched().size(), 3);
    QCOMPARE(layout.calls, QStringList({ "~m1" }));
}

void TestAddFixtures::profileChanges()
{
    using namespace DocFixtures;
    CProjectDoc doc;
    CProjectProfile* single = AddProfile(doc, "R G B");
    CProjectProfile* bar = doc.AdoptProfile(
        PictureProfiles::Make("R:0 G:0 B:0 R:1 G:1 B:1", { { 0, 0 }, { 1, 0 } }));
    CPatchFixture* fixture = Patch(doc, single, 0, 0, 1);
    QCOMPARE(fixture->BeamSelection().size(), 1);
    CWorkingPatch patch;
    patch.LoadDocument(doc);
    patch.items[0]->profile = bar;
    patch.items[0]->invertPan = true;
    CRecordingLayout layout(doc);
    PatchWriteBack::Apply(doc, patch, layout);
    QCOMPARE(fixture->Profile(), bar);
    QCOMPARE(fixture->BeamSelection().size(), 2); // one flag per beam of the new profile
    QVERIFY(fixture->InvertPan());
    QCOMPARE(doc.inversions(), QList<CPatchFixture*>({ fixture }));
    QCOMPARE(layout.calls, QStringList({ "~fF1" }));
}

void TestAddFixtures::onlyRenames()
{
    using namespace DocFixtures;
    CProjectDoc doc;
    CProjectProfile* rgb = AddProfile(doc, "R G B");
    CPatchFixture* fixture = Patch(doc, rgb, 2, 7, 4);
    fixture->SetPosition(QPoint(333, fixture->Y()));
    CWorkingPatch patch;
    patch.LoadDocument(doc);
    patch.items[0]->name = QStringLiteral("Front.4");
    CRecordingLayout layout(doc);
    const CPatchMoves moves = PatchWriteBack::Apply(doc, patch, layout);
    QVERIFY(moves.oldUniverses.isEmpty());
    QCOMPARE(fixture->Name(), QStringLiteral("Front.4"));
    QCOMPARE(fixture->X(), 333);
    // The scene grows to the items' extent plus 20.
    QCOMPARE(doc.viewSettings().sceneWidth, 600.0f);
    C2DViewSettings settings = doc.viewSettings();
    settings.sceneWidth = 200;
    settings.sceneHeight = 900;
    doc.SetViewSettings(settings);
    PatchWriteBack::Apply(doc, patch, layout);
    QCOMPARE(doc.viewSettings().sceneWidth, float(333 + 19 + 21)); // right edge 352
    QCOMPARE(doc.viewSettings().sceneHeight, 900.0f);
}

void TestAddFixtures::membersOfAMissingMatrix()
{
    using namespace DocFixtures;
    CProjectDoc doc;
    CProjectProfile* rgb = AddProfile(doc, "R G B");
    // A fixture that says it is in matrix 9, which the project does not have.
    CPatchFixture* orphan
        = doc.AddPatchFixture(30, 0, 1, 9, QStringLiteral("Lost.1"), rgb, false, false);
    CWorkingPatch patch;
    patch.LoadDocument(doc);
    QCOMPARE(patch.items.size(), size_t(1));
    QCOMPARE(patch.items[0]->matrixId, -1);
    CPatchOccupancy occupancy;
    occupancy.Build(patch.items);
    QVERIFY(!occupancy.IsChannelFree(0, 31)); // its channels stay held
    CRecordingLayout layout(doc);
    PatchWriteBack::Apply(doc, patch, layout);
    QCOMPARE(orphan->MatrixId(), -1);
}

BV_TEST_MAIN(TestAddFixtures)
#include "tst_addfixtures.moc"
