// The patch page's editing commands on its working patch: Copy and Paste (with the universe's
// end), Rename, Remove of fixtures and matrix members, the matrix re-laid in the editor with
// unique identifiers and the clipboard kept clean, Update to another profile, and the import of
// the selection's profile into the profile editor.

#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "patch/matrixdlg.h"
#include "patch/matrixwnd.h"
#include "patch/patchedits.h"
#include "patch/patchtab.h"
#include "patchlibrary.h"
#include "profileeditor/addfixturesdlg.h"

#include <QAction>
#include <QSpinBox>
#include <QTabWidget>

using namespace PictureProfiles;

namespace {
// Puts an item straight into the tab's working patch, past the commands under test. AddItem works
// out the last channel from the profile; the id and name are then overwritten so that a test can
// predict the numbers later commands hand out. Channels and universes count from 0, and a matrixId
// of -1 means the fixture belongs to no matrix.
CPatchItem* Item(CPatchTab& tab, CProjectProfile* profile, int universe, int first, int id,
    const QString& name, int matrixId = -1)
{
    CPatchItem* item = tab.Working().AddItem(profile, universe, first, matrixId);
    item->id = id;
    item->name = name;
    return item;
}

// A project matrix of columns x rows members of the profile from channel 0 of universe 0, ids
// from 1 in grid order.
CMatrix* ProjectMatrix(CProjectDoc& doc, CProjectProfile* profile, int columns, int rows)
{
    // The 1 is the matrix's id, and the same 1 goes to each member below; the two must agree.
    CMatrix* matrix = doc.AddMatrix(profile, 1, columns, rows);
    const int n = profile->ChannelCount();
    for (int k = 0; k < columns * rows; ++k) {
        // Members lie end to end: with four channels and a 2 x 2 matrix they start at 0, 4, 8 and
        // 12 and fill channels 0 to 15, which the room calculation in editMatrixGrows() relies on.
        CPatchFixture* member = doc.AddPatchFixture(
            n * k, 0, k + 1, 1, QStringLiteral("Quad.%1").arg(k + 1), profile, false, false);
        // Grid order runs along the rows, in steps of 20: in a 2 x 2 matrix k = 3 lands at (20,
        // 20), the bottom-right cell.
        member->SetPosition(QPoint(20 * (k % columns), 20 * (k / columns)));
        matrix->AddMember(member);
    }
    return matrix;
}

// The items on the clipboard as Copy leaves them, the selection cleared afterwards.
void CopyItems(CPatchTab& tab, const QList<CPatchItem*>& items)
{
    // Copy takes the selection, so anything selected earlier has to go first or it would be copied
    // too.
    tab.ClearSelection();
    for (CPatchItem* item : items)
        tab.AddToSelection(item);
    tab.Copy();
    tab.ClearSelection();
}

// Keeps the list's order; callers that care only about which ids are present sort the result.
QList<int> Ids(const QList<CPatchItem*>& items)
{
    QList<int> ids;
    for (const CPatchItem* item : items)
        ids << item->id;
    return ids;
}
}

// Tests that need a project build their own document and tab, fill the working patch directly or
// with LoadDocument(), select items and run a command. What they have in common is the Profiles
// folder and m_dialogs, both renewed by init(). Answers for dialogs have to be queued in m_dialogs
// before the command that opens them.
class TestPatchCommands : public QObject
{
    Q_OBJECT

private slots:
    // The message texts are compared literally, so the language is fixed before the first test.
    void initTestCase() { SetLanguage(LangEnglish); }
    void init();
    void copyThenPaste();
    void pasteUpToTheUniverseEnd();
    void rename_data();
    void rename();
    void removeFixturesAndMembers();
    void editMatrixGrows();
    void editMatrixShrinksAndClipboardForgets();
    void editMatrixMoveToAnEmptyPlace();
    void updateProfiles();
    void updateAWholeMatrix();
    void importTexts_data();
    void importTexts();
    void importFromTheSelection();

private:
    // Stands in for the user: texts holds answers to text prompts, handlers are run on the dialogs
    // that open, and messages collects what was shown as "title|text".
    std::unique_ptr<CScriptedDialogs> m_dialogs;
};

void TestPatchCommands::init()
{
    // Assignment alone would construct the new object while the old one is still alive; the reset
    // makes sure that two never exist together.
    m_dialogs.reset();
    m_dialogs = std::make_unique<CScriptedDialogs>();
    // Files that a test leaves behind, such as the Spot_I2.vxp of importFromTheSelection(), would
    // change the names later tests get. The folder is emptied before the library is written into
    // it, not after.
    QDir("Profiles").removeRecursively();
    QVERIFY(PatchLibrary::Write());
}

void TestPatchCommands::copyThenPaste()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    CProjectProfile* six = doc.AdoptProfile(Make("X X X X X X"));
    CPatchItem* a = Item(tab, six, 0, 100, 1, "Wash.1");
    CPatchItem* b = Item(tab, four, 0, 10, 2, "Spot.Left.2");
    a->invertPan = true;
    b->invertTilt = true;
    // The order of selection matters, not the channel: a sits at 100 and b at 10, yet a comes
    // first on the clipboard and is pasted first.
    tab.AddToSelection(a);
    tab.AddToSelection(b);
    tab.UpdateActions();
    QVERIFY(!tab.PasteAction()->isEnabled());
    tab.CopyAction()->trigger();
    QVERIFY(tab.PasteAction()->isEnabled());
    QCOMPARE(tab.Clipboard(), QList<CPatchItem*>({ a, b }));
    // Paste copies the state at paste time; a flag that a move left is not copied.
    a->invertTilt = true;
    a->conflict = true;
    tab.ShowUniverse(2);
    tab.PasteAction()->trigger();
    QCOMPARE(tab.Working().items.size(), size_t(4));
    const CPatchItem& wash = *tab.Working().items[2];
    const CPatchItem& spot = *tab.Working().items[3];
    // Universe 2 is empty, so pasting starts at channel 0: six channels give 0 to 5, and the four
    // of the next item follow at 6 to 9.
    QCOMPARE(QList<int>({ wash.universe, wash.firstChannel, wash.lastChannel }),
        QList<int>({ 2, 0, 5 }));
    QCOMPARE(QList<int>({ spot.universe, spot.firstChannel, spot.lastChannel }),
        QList<int>({ 2, 6, 9 }));
    // Ids 1 and 2 are in use, so the copies get 3 and 4. Only the part after the last dot is
    // replaced, which is why "Spot.Left.2" keeps its inner dot and becomes "Spot.Left.4".
    QCOMPARE(QStringList({ wash.name, spot.name }), QStringList({ "Wash.3", "Spot.Left.4" }));
    QVERIFY(wash.invertPan && wash.invertTilt && !wash.conflict && wash.isNew);
    QVERIFY(spot.invertTilt && !spot.invertPan);
    a->conflict = false;
}

// Paste goes on after the highest used channel and leaves gaps below it alone. With 504 taken,
// seven channels remain, 505 to 511: Big needs ten and is passed over, Pix belongs to a matrix and
// is not pasted, and Small, still tried after both, takes 505 to 508.
void TestPatchCommands::pasteUpToTheUniverseEnd()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* ten = doc.AdoptProfile(Make("X X X X X X X X X X"));
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    CProjectProfile* one = doc.AdoptProfile(Make("X"));
    Item(tab, one, 1, 504, 1, "Last.1"); // the highest used channel is 505, shown 1-based
    CPatchItem* big = Item(tab, ten, 0, 0, 2, "Big.2");
    CPatchItem* member = Item(tab, four, 0, 20, 3, "Pix.3", 1);
    CPatchItem* small = Item(tab, four, 0, 30, 4, "Small.4");
    CopyItems(tab, { big, member, small });
    tab.ShowUniverse(1);
    tab.Paste();
    QCOMPARE(tab.Working().items.size(), size_t(5));
    const CPatchItem& placed = *tab.Working().items.back();
    QCOMPARE(QList<int>({ placed.universe, placed.firstChannel, placed.lastChannel }),
        QList<int>({ 1, 505, 508 }));
    // Ids 1 to 4 are taken, so the copy is number 5; the two items passed over used up no number.
    QCOMPARE(placed.name, QStringLiteral("Small.5"));
    // Nothing more fits: pasting again adds nothing.
    CopyItems(tab, { small });
    // Only 509 to 511 are left, three channels for a fixture of four, and the 504 free channels at
    // the start of the universe are not considered.
    tab.Paste();
    tab.Paste();
    QCOMPARE(tab.Working().items.size(), size_t(5));
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestPatchCommands::rename_data()
{
    QTest::addColumn<QStringList>("answer"); // empty: cancelled
    QTest::addColumn<QStringList>("names");
    // Each fixture keeps its own id behind the new text; the selection is not renumbered from 1.
    QTest::newRow("renamed") << QStringList { "Spot" }
                             << QStringList { "Spot.3", "Spot.7", "Spot.9" };
    QTest::newRow("cancelled") << QStringList {} << QStringList { "A.3", "B.7", "C.9" };
    // An accepted but empty text differs from a cancelled prompt, yet it too must leave the names
    // alone.
    QTest::newRow("empty") << QStringList { "" } << QStringList { "A.3", "B.7", "C.9" };
}

void TestPatchCommands::rename()
{
    QFETCH(QStringList, answer);
    QFETCH(QStringList, names);
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    QList<CPatchItem*> items { Item(tab, four, 0, 0, 3, "A.3"), Item(tab, four, 0, 4, 7, "B.7"),
        Item(tab, four, 0, 8, 9, "C.9") };
    for (CPatchItem* item : items)
        tab.AddToSelection(item);
    // For the cancelled row nothing is queued, so the prompt finds no answer.
    for (const QString& text : answer)
        m_dialogs->texts << text;
    // This test doesn't call UpdateActions(), so it enables the action itself before calling the
    // command directly.
    tab.RenameAction()->setEnabled(true);
    tab.Rename();
    QStringList now;
    for (CPatchItem* item : items)
        now << item->name;
    QCOMPARE(now, names);
}

void TestPatchCommands::removeFixturesAndMembers()
{
    CProjectDoc doc;
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    CMatrix* matrix = ProjectMatrix(doc, four, 2, 1);
    CPatchFixture* lone = doc.AddPatchFixture(100, 0, 5, -1, "Lone.5", four, false, false);
    CPatchTab tab(doc, 512);
    // The working patch is filled from the document as it is at this moment, so the matrix and the
    // lone fixture have to exist already.
    tab.Working().LoadDocument(doc);
    // Looks items up afresh by id, because pointers taken before a Remove may point to items that
    // are gone.
    auto find = [&tab](int id) {
        for (const auto& item : tab.Working().items) {
            if (item->id == id)
                return item.get();
        }
        // The cast gives both return statements the same type; a bare nullptr would make the
        // lambda's return type impossible to deduce.
        return static_cast<CPatchItem*>(nullptr);
    };
    CPatchItem* first = find(1);
    CPatchItem* loneItem = find(5);
    QVERIFY(first && loneItem);
    // One member and the lone fixture: the matrix keeps its other member.
    tab.AddToSelection(first);
    tab.AddToSelection(loneItem);
    tab.Copy();
    tab.Remove();
    QCOMPARE(tab.Working().items.size(), size_t(1));
    QCOMPARE(tab.Working().groups.size(), size_t(1));
    QCOMPARE(tab.Working().groups.front()->items.size(), 1);
    // Items and cells run in parallel, so both lists must shrink together.
    QCOMPARE(tab.Working().groups.front()->cells.size(), 1);
    const QList<CPatchFixture*> removed = tab.Working().removedFixtures;
    // Compared as sets, so the order in which the fixtures were removed doesn't matter. The
    // working patch only notes the project's fixtures as removed; the document still holds them,
    // and the matrix can still be asked for its members.
    QCOMPARE(QSet<CPatchFixture*>(removed.begin(), removed.end()),
        QSet<CPatchFixture*>({ lone, matrix->Members()[0] }));
    // Both copied items were the ones removed, so the clipboard ends up empty and Paste is
    // switched off again.
    QVERIFY(tab.Clipboard().isEmpty() && tab.Selection().isEmpty());
    QVERIFY(!tab.PasteAction()->isEnabled());
    // The last member takes the matrix with it.
    tab.AddToSelection(find(2));
    tab.Remove();
    QVERIFY(tab.Working().items.empty() && tab.Working().groups.empty());
    QCOMPARE(tab.Working().removedMatrices, QList<CMatrix*>({ matrix }));
}

void TestPatchCommands::editMatrixGrows()
{
    CProjectDoc doc;
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    // The file name has a dot of its own, while the member names checked below are plain "Quad."
    // and a number, without the "v2".
    four->SetLibraryPath(QStringLiteral("Profiles/Pixels/Quad.v2.vxp"));
    ProjectMatrix(doc, four, 2, 2);
    CPatchTab tab(doc, 512);
    tab.Working().LoadDocument(doc);
    // Assign IDs swapped a member's id with a free fixture's: the members carry 1, 2, 3, 8.
    CPatchItem* free = Item(tab, four, 0, 200, 4, "Free.4");
    tab.Working().items[3]->id = 8;
    // One selected member is enough for Edit to apply to its whole matrix.
    tab.AddToSelection(tab.Working().items[0].get());
    tab.UpdateActions();
    QVERIFY(tab.EditAction()->isEnabled());
    int room = 0;
    QSize opened;
    // The handler works the dialog in place of a user and returns its result. The room and the
    // opening size are read before the size fields are changed.
    m_dialogs->handlers << [&room, &opened](QDialog* dialog) {
        auto* editor = qobject_cast<CMatrixDlg*>(dialog);
        room = editor->FixtureCount();
        opened = QSize(editor->ColumnsEdit()->value(), editor->RowsEdit()->value());
        editor->ColumnsEdit()->setValue(3);
        editor->RowsEdit()->setValue(3);
        editor->accept();
        return editor->result();
    };
    tab.EditAction()->trigger();
    QVERIFY(m_dialogs->messages.isEmpty());
    // The four members already there, plus what fits between them and the free fixture: channels
    // 16 to 199 are 184 channels, 46 more fixtures of four, 50 in all.
    QCOMPARE(room, 4 + (200 - 16) / 4);
    QCOMPARE(opened, QSize(2, 2)); // the size fields start at the matrix's own size
    CPatchGroup& group = *tab.Working().groups.front();
    QCOMPARE(QPoint(group.columns, group.rows), QPoint(3, 3));
    QVERIFY(group.changed);
    QCOMPARE(group.items.size(), 9);
    QCOMPARE(group.cells.size(), 9);
    // The test fixes which ids are used, not which cell gets which, hence the sorting.
    QList<int> ids = Ids(group.items);
    std::sort(ids.begin(), ids.end());
    // Nine members get nine consecutive ids. A run from 1 would hit the free fixture's 4, so it
    // starts at 5; the 8 in its middle is held by a member of this same matrix and doesn't stand
    // in the way.
    QCOMPARE(ids, QList<int>({ 5, 6, 7, 8, 9, 10, 11, 12, 13 }));
    QCOMPARE(free->id, 4);
    for (const CPatchItem* member : std::as_const(group.items)) {
        QCOMPARE(member->name, QStringLiteral("Quad.%1").arg(member->id));
        // No member may overlap the free fixture on channels 200 to 203.
        QVERIFY(member->lastChannel < 200 || member->firstChannel > 203);
    }
    QVERIFY(tab.Working().removedFixtures.isEmpty()); // every project member kept its place
    QVERIFY(tab.Selection().isEmpty());
}

void TestPatchCommands::editMatrixShrinksAndClipboardForgets()
{
    CProjectDoc doc;
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    ProjectMatrix(doc, four, 2, 2);
    CPatchTab tab(doc, 512);
    tab.Working().LoadDocument(doc);
    // All four members are copied, so that the two about to disappear are on the clipboard as
    // well.
    for (const auto& item : tab.Working().items)
        tab.AddToSelection(item.get());
    tab.Copy();
    m_dialogs->handlers << [](QDialog* dialog) {
        auto* editor = qobject_cast<CMatrixDlg*>(dialog);
        editor->RowsEdit()->setValue(1);
        editor->accept();
        return editor->result();
    };
    tab.EditMatrix();
    const CPatchGroup& group = *tab.Working().groups.front();
    QCOMPARE(group.items.size(), 2);
    QCOMPARE(tab.Working().items.size(), size_t(2));
    QCOMPARE(tab.Working().removedFixtures.size(), 2);
    // The clipboard kept only the members that still exist; Paste reads none that was freed.
    QCOMPARE(tab.Clipboard().size(), 2);
    for (CPatchItem* item : std::as_const(tab.Clipboard()))
        QVERIFY(group.items.contains(item));
    // An empty universe has room for everything, so only their membership in the matrix can keep
    // the items from being pasted.
    tab.ShowUniverse(4);
    tab.Paste();
    QCOMPARE(tab.Working().items.size(), size_t(2)); // members are never pasted
}

void TestPatchCommands::editMatrixMoveToAnEmptyPlace()
{
    CProjectDoc doc;
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    CMatrix* matrix = ProjectMatrix(doc, four, 2, 2);
    CPatchTab tab(doc, 512);
    tab.Working().LoadDocument(doc);
    // The pointer is kept to tell, after the edit, whether the item itself survived or was
    // replaced by a new one.
    CPatchItem* moved = tab.Working().items[0].get(); // id 1, top left
    moved->invertPan = true;
    tab.AddToSelection(moved);
    // The bottom-right fixture is removed, then the top-left one dragged to its empty place.
    m_dialogs->handlers << [](QDialog* dialog) {
        auto* editor = qobject_cast<CMatrixDlg*>(dialog);
        CMatrixWnd* grid = editor->Grid();
        // Copied before the removal, since cell 3 is gone afterwards. Index 0 stays valid because
        // the removed cell was the last.
        const QRect bottomRight = grid->Cells().Rectangles()[3];
        grid->SetSelection({ 3 });
        grid->RemoveSelected();
        grid->MoveCell(0, bottomRight);
        editor->accept();
        return editor->result();
    };
    tab.EditMatrix();
    const CPatchGroup& group = *tab.Working().groups.front();
    QCOMPARE(group.items.size(), 3);
    // The moved fixture is still the project's fixture 1, now in the bottom-right cell; the
    // removed one is the one that goes.
    QVERIFY(group.items.contains(moved));
    QVERIFY(moved->invertPan);
    // The cell at an index belongs to the item at the same index.
    QCOMPARE(group.cells[group.IndexOf(moved)].topLeft(), QPoint(20, 20));
    // Matching by cell position alone would keep fixture 4, whose place is filled again, and drop
    // fixture 1 instead.
    QCOMPARE(tab.Working().removedFixtures, QList<CPatchFixture*>({ matrix->Members()[3] }));
}

void TestPatchCommands::updateProfiles()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    QVERIFY(PatchLibrary::ChooseProfile(tab, "Acme", "Wash")); // six channels, one beam
    CProjectProfile* six = doc.AdoptProfile(Make("X X X X X X"));
    CProjectProfile* four = doc.AdoptProfile(Make("X X X X"));
    // As many channels as the Wash, but spread over three beams, so the channel count alone would
    // not tell them apart.
    CProjectProfile* bar
        = doc.AdoptProfile(Make("R:0 G:0 R:1 G:1 R:2 G:2", { { 0, 0 }, { 1, 0 }, { 2, 0 } }));
    CPatchItem* lone = Item(tab, six, 0, 0, 1, "A.1");
    CPatchItem* small = Item(tab, four, 0, 10, 2, "B.2");
    CPatchItem* pixel = Item(tab, bar, 0, 20, 3, "P.3", 1);
    auto group = std::make_unique<CPatchGroup>(bar, 1, 1);
    group->id = 1;
    group->AddItem(pixel, QRect(0, 0, 60, 20));
    tab.Working().AddGroup(std::move(group));

    const QString mismatch
        = "Update profile(s)|The number of channels doesn't match with the selected profiles";
    // B.2 differs in channels, P.3 in beams. One unsuitable fixture refuses the whole update: lone
    // would fit, yet it keeps its profile.
    for (CPatchItem* refused : { small, pixel }) {
        m_dialogs->messages.clear();
        tab.ClearSelection();
        tab.AddToSelection(lone);
        tab.AddToSelection(refused);
        tab.UpdateSelectionProfiles();
        QCOMPARE(m_dialogs->messages, QStringList({ mismatch }));
        QCOMPARE(lone->profile, six);
    }
    // Same size: the fixture takes the project copy of the list profile.
    m_dialogs->messages.clear();
    tab.ClearSelection();
    tab.AddToSelection(lone);
    tab.UpdateSelectionProfiles();
    QVERIFY(m_dialogs->messages.isEmpty());
    QVERIFY(lone->profile != six && doc.newProfiles().contains(lone->profile));
    // Asking again for the profile to patch gives the very copy the fixture took, not a second
    // one.
    QCOMPARE(lone->profile, tab.ProfileToPatch());
}

void TestPatchCommands::updateAWholeMatrix()
{
    CProjectDoc doc;
    CPatchTab tab(doc, 512);
    const QList<QPointF> beams { { 0, 0 }, { 1, 0 }, { 2, 0 } };
    CProjectProfile* old = doc.AdoptProfile(Make("R:0 G:0 R:1 G:1 R:2 G:2", beams));
    // Same channel count and beams as the old profile, only blue in place of green, so the update
    // is allowed.
    CProjectProfile* edited = doc.AdoptNewProfile(Make("R:0 B:0 R:1 B:1 R:2 B:2", beams));
    // Without a library path the profile has no file name of its own; the name set below supplies
    // it, and the path ends up as "Pix.vxp".
    edited->SetLibraryPath(QString());
    tab.SetEditedProfile(edited);
    tab.SetCurrentProfile(QStringLiteral("Pix"));
    auto owned = std::make_unique<CPatchGroup>(old, 2, 1);
    owned->id = 1;
    // AddGroup takes ownership, so from here on the group is reached through the returned pointer.
    // Its id matches the matrix id given to both items.
    CPatchGroup* group = tab.Working().AddGroup(std::move(owned));
    CPatchItem* a = Item(tab, old, 0, 0, 1, "P.1", 1);
    CPatchItem* b = Item(tab, old, 0, 6, 2, "P.2", 1);
    group->AddItem(a, QRect(0, 0, 60, 20));
    group->AddItem(b, QRect(60, 0, 60, 20));
    // One member selected: the whole matrix takes the profile.
    tab.AddToSelection(b);
    tab.UpdateActions();
    QVERIFY(tab.UpdateAction()->isEnabled());
    tab.UpdateAction()->trigger();
    QVERIFY(m_dialogs->messages.isEmpty());
    // The group carries a profile of its own, which has to change along with those of its members.
    QCOMPARE(QList<CProjectProfile*>({ a->profile, b->profile, group->profile }),
        QList<CProjectProfile*>({ edited, edited, edited }));
    QCOMPARE(edited->Path(), QStringLiteral("Pix.vxp"));
}

void TestPatchCommands::importTexts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("result");
    QTest::newRow("first") << "Profiles/Wash/Spot.vxp" << 1 << "Profiles/Wash/Spot_I1.vxp";
    QTest::newRow("second") << "Profiles/Wash/Spot.vxp" << 2 << "Profiles/Wash/Spot_I2.vxp";
    // The suffix starts at the last dot: cutting at the first would give "Profiles/Acme_I3.vxp".
    // Whatever the old suffix was, the result ends in .vxp.
    QTest::newRow("dotted folder")
        << "Profiles/Acme.Inc/Spot.bvp" << 3 << "Profiles/Acme.Inc/Spot_I3.vxp";
    QTest::newRow("no suffix") << "Spot" << 1 << "Spot_I1.vxp";
}

void TestPatchCommands::importTexts()
{
    QFETCH(QString, path);
    QFETCH(int, counter);
    QFETCH(QString, result);
    QCOMPARE(PatchEdits::ReplaceFileSuffix(path, counter), result);
}

void TestPatchCommands::importFromTheSelection()
{
    CProjectDoc doc;
    auto* tab = new CPatchTab(doc, 512);
    CAddFixturesDlg dialog(doc, nullptr, tab);
    // The tab needs the dialog because an import loads the profile into the editor and turns to
    // that page, index 1.
    tab->AttachDialog(&dialog);
    CProjectProfile* spot = doc.AdoptProfile(Make("X X X X"));
    spot->SetLibraryPath(QStringLiteral("Profiles/Wash/Spot.vxp"));
    // The channels equal those of Spot, so what makes the selection mixed is the profile itself,
    // not its layout.
    CProjectProfile* other = doc.AdoptProfile(Make("X X X X"));
    other->SetLibraryPath(QStringLiteral("Profiles/Wash/Other.vxp"));
    CPatchItem* a = Item(*tab, spot, 0, 0, 1, "Spot.1");
    CPatchItem* b = Item(*tab, spot, 0, 4, 2, "Spot.2");
    CPatchItem* c = Item(*tab, other, 0, 8, 3, "Other.3");
    tab->AddToSelection(a);
    tab->AddToSelection(c);
    tab->ImportProfileFromSelection();
    QCOMPARE(m_dialogs->messages,
        QStringList({ "Import profile|There are different types of selected profiles" }));
    // A refused import stays on the patch page.
    QCOMPARE(dialog.Tabs()->currentIndex(), 0);
    // The first import of the run, then a second whose next name a file of the library holds.
    tab->ClearSelection();
    tab->AddToSelection(a);
    tab->AddToSelection(b);
    tab->ImportProfileFromSelection();
    QCOMPARE(dialog.Tabs()->currentIndex(), 1);
    QVERIFY(dialog.EditedProfile());
    // The number is 1 although an import was tried before: the refused one used up none.
    QCOMPARE(dialog.EditedProfile()->Path(), QStringLiteral("Profiles/Wash/Spot_I1.vxp"));
    // Opening a file for writing creates the file but not its folders.
    QDir().mkpath("Profiles/Wash");
    QFile taken("Profiles/Wash/Spot_I2.vxp");
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    dialog.Tabs()->setCurrentIndex(0);
    tab->AddToSelection(a);
    tab->ImportProfileFromSelection();
    // The count goes on from the first import to 2, finds that name taken on disk, though the file
    // is empty, and moves on to 3.
    QCOMPARE(dialog.EditedProfile()->Path(), QStringLiteral("Profiles/Wash/Spot_I3.vxp"));
}

BV_TEST_MAIN(TestPatchCommands)
#include "tst_patchcommands.moc"
