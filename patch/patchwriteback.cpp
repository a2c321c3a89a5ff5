/*
 * Applies an accepted working patch to the document in a fixed order: removals, free fixtures,
 * matrices, then the sweep of empty matrices, the remapping of moved addresses and the scene size.
 * Every change to a record is paired with a call on the layout, which either keeps drawn items in
 * step or, in the plain form, saves positions only. Positions for new items are measured against
 * what the document holds at that moment, so moving a step changes where things land. Working
 * items point at project records, so those pointers are checked against the document's lists
 * before use.
 */
#include "patch/patchwriteback.h"

#include "core/matrix.h"
#include "core/projectdoc.h"
#include "core/stepfixture.h"
#include "patch/fixturepicture.h"
#include "patch/workingpatch.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QSet>
#include <cmath>

namespace {
// The matrix of the document that lists the fixture as a member, if any.
CMatrix* MatrixOf(const CProjectDoc& doc, const CPatchFixture& fixture)
{
    // Both sides must agree: a fixture that names a matrix which does not list it counts as free
    // everywhere in this code.
    if (fixture.MatrixId() < 0)
        return nullptr;
    CMatrix* matrix = doc.FindMatrixById(fixture.MatrixId());
    return matrix && matrix->Members().contains(&fixture) ? matrix : nullptr;
}

// Appends a member for every item of the group: the item's own project fixture when it copies
// one that is still patched, else a new fixture; each with the group's cell at its index.
void AddMembers(CProjectDoc& doc, CMatrix& matrix, const CPatchGroup& group)
{
    for (int k = 0; k < group.items.size(); ++k) {
        const CPatchItem& item = *group.items[k];
        CPatchFixture* fixture = item.source;
        // A copied fixture that has since left the document gets a new record instead of its old
        // pointer being used.
        if (item.isNew || !fixture || !doc.patched().contains(fixture)) {
            fixture = doc.AddPatchFixture(item.firstChannel, item.universe, item.id,
                matrix.Identifier(), item.name, item.profile, item.invertPan, item.invertTilt);
        }
        fixture->SetMatrixId(matrix.Identifier());
        // A group with fewer cells than items yields an empty rectangle here rather than an index
        // out of range.
        const QRect cell = group.cells.value(k);
        doc.SetPosition(fixture, cell.topLeft());
        matrix.AddMember(fixture, cell);
    }
}

// Moves, renames, re-inverts and re-profiles the project fixture an item copies.
void UpdateFixture(CProjectDoc& doc, CPatchFixture& fixture, const CPatchItem& item,
    CStageLayout& layout, CPatchMoves& moves)
{
    // The five lists stay parallel: the old place is read before SetPlace, the new one after it.
    // The channel count is taken before the profile changes further down, so it is that of the
    // profile the fixture had until now.
    if (fixture.Universe() != item.universe || fixture.Address() != item.firstChannel) {
        moves.oldUniverses.append(fixture.Universe());
        moves.oldAddresses.append(fixture.Address());
        fixture.SetPlace(item.firstChannel, item.universe);
        moves.newUniverses.append(fixture.Universe());
        moves.newAddresses.append(fixture.Address());
        moves.counts.append(FixtureChannelCount(&fixture));
    }
    fixture.SetIdentifier(item.id);
    fixture.SetName(item.name);
    if (fixture.InvertPan() != item.invertPan || fixture.InvertTilt() != item.invertTilt)
        doc.SetInversion(&fixture, item.invertPan, item.invertTilt);
    // A member has no item of its own, so its profile change is not reported here; Apply reports
    // the matrix when it writes the group.
    const bool member = MatrixOf(doc, fixture) != nullptr;
    // A fixture whose matrix did not list it was worked on as a fixture of its own.
    if (!member && item.matrixId < 0)
        fixture.SetMatrixId(-1);
    if (item.profile != fixture.Profile()) {
        fixture.SetProfile(item.profile); // its beam flags follow the new profile's beams
        if (!member)
            layout.FixtureChanged(fixture);
    }
}

// Every fixture's item and matrix's item, for the scene's size.
QRect ItemsExtent(const CProjectDoc& doc, const CStageLayout& layout)
{
    // Starts as a null rectangle, which adds nothing to a union, so an empty project returns a
    // null extent.
    QRect extent;
    for (const CPatchFixture* fixture : doc.patched()) {
        if (!MatrixOf(doc, *fixture))
            extent |= layout.FixtureRect(*fixture);
    }
    for (const CMatrix* matrix : doc.matrices())
        extent |= layout.MatrixRect(*matrix);
    return extent;
}
}

CPictogramLayout::CPictogramLayout(CProjectDoc& doc)
    : m_doc(doc)
{
}

// A member's saved position is its cell's corner inside the matrix, not a place in the scene, so
// the whole matrix's rectangle is the answer for it.
QRect CPictogramLayout::FixtureRect(const CPatchFixture& fixture) const
{
    if (const CMatrix* matrix = MatrixOf(m_doc, fixture))
        return MatrixRect(*matrix);
    return QRect(QPoint(fixture.X(), fixture.Y()), NewFixtureSize(fixture.Profile()));
}

QRect CPictogramLayout::MatrixRect(const CMatrix& matrix) const
{
    // Cells are relative to the matrix's corner and their right and bottom are inclusive, hence
    // the + 1 below: cells reaching x = 99 give a width of 100. Without cells both stay at -1 and
    // the result is empty.
    int right = -1;
    int bottom = -1;
    for (const QRect& cell : matrix.Cells()) {
        right = std::max(right, cell.right());
        bottom = std::max(bottom, cell.bottom());
    }
    if (right < 0 || bottom < 0)
        return QRect();
    return QRect(matrix.X(), matrix.Y(), right + 1, bottom + 1);
}

// Sets up a throwaway pictogram at the default cell size and measures it; a missing profile is
// measured as a rectangle.
QSize CPictogramLayout::NewFixtureSize(const CProjectProfile* profile) const
{
    CFixturePicture picture;
    picture.Setup(profile ? profile->Shape() : CFixturePicture::ShapeRectangle, 0, profile,
        CFixturePicture::DefaultCellSize, CFixturePicture::DefaultCellSize);
    return picture.BoundingRect().size();
}

void CPictogramLayout::AddFixtureItem(CPatchFixture& fixture, const QPoint& topLeft)
{
    m_doc.SetPosition(&fixture, topLeft);
}

void CPictogramLayout::AddMatrixItem(CMatrix& matrix, const QPoint& topLeft)
{
    // The matrix needs its members and cells before this call, because MatrixChanged saves each
    // member's position from its cell.
    m_doc.SetPosition(&matrix, topLeft);
    MatrixChanged(matrix);
}

void CPictogramLayout::MatrixChanged(CMatrix& matrix)
{
    for (CPatchFixture* member : std::as_const(matrix.Members()))
        m_doc.SetPosition(member, matrix.MemberCell(member));
}

QSize CPictogramLayout::SceneSize() const
{
    const C2DViewSettings& settings = m_doc.viewSettings();
    // The negated comparison also catches NaN, which would pass a plain test for less than 1.
    if (!(settings.sceneWidth >= 1.0f) || !(settings.sceneHeight >= 1.0f))
        return QSize();
    return QSize(int(settings.sceneWidth), int(settings.sceneHeight));
}

void CPictogramLayout::SetSceneSize(const QSize& size)
{
    // Works on a copy of the settings, so the zoom, background and grid are handed back unchanged.
    C2DViewSettings settings = m_doc.viewSettings();
    settings.sceneWidth = float(size.width());
    settings.sceneHeight = float(size.height());
    m_doc.SetViewSettings(settings);
}

namespace PatchWriteBack {

QList<QPoint> PlaceNewItems(const QList<QSize>& sizes, int x0)
{
    QList<QPoint> places;
    const int n = int(sizes.size());
    if (n == 0)
        return places;
    // The row length starts at the whole part of sqrt(n) and grows if that would leave more full
    // rows than columns: 5 items give 2 per row, while 8 start at 2, have 8 / 2 = 4 rows and so
    // become 4 per row.
    int perRow = std::max(1, int(std::sqrt(double(n))));
    if (n / perRow > perRow)
        perRow = n / perRow;
    int x = x0;
    int y = Margin;
    int rowBottom = Margin;
    int k = 0;
    for (const QSize& size : sizes) {
        places.append(QPoint(x, y));
        // The row ends below its tallest item, the last one included.
        rowBottom = std::max(rowBottom, y + size.height() - 1);
        // The next row starts just below the tallest item: a row at y = 20 whose tallest item is
        // 40 high ends at 59, so the next begins at 60.
        if (++k == perRow) {
            x = x0;
            y = rowBottom + 1;
            rowBottom = Margin;
            k = 0;
        } else {
            x += size.width();
        }
    }
    return places;
}

int FreeLeft(const CProjectDoc& doc, const CStageLayout& layout)
{
    int left = Margin;
    for (const CPatchFixture* fixture : doc.patched()) {
        const QRect item = layout.FixtureRect(*fixture);
        // Right edges are inclusive: an item ending at 99 moves the free edge to 120, leaving 20
        // empty columns. Empty rectangles are passed over.
        if (item.isValid() && item.right() >= left)
            left = item.right() + Margin + 1;
    }
    return left;
}

CPatchMoves Apply(CProjectDoc& doc, CWorkingPatch& patch, CStageLayout& layout)
{
    CPatchMoves moves;
    // Profiles brought in or edited while the dialog was open are grouped afresh.
    for (CProjectProfile* profile : doc.newProfiles())
        profile->Prepare();
    doc.ClearNewProfiles();

    // Matrices whose item is already gone, so that a repeated entry or the final sweep does not
    // remove it a second time.
    QSet<const CMatrix*> itemless;
    for (CMatrix* matrix : std::as_const(patch.removedMatrices)) {
        if (doc.matrices().contains(matrix) && !itemless.contains(matrix)) {
            layout.RemoveMatrixItem(*matrix);
            itemless.insert(matrix);
        }
    }
    // A member leaves its matrix with its cell; no matrix is deleted before the groups are
    // written, as an edited group may still stand for it.
    for (CPatchFixture* fixture : std::as_const(patch.removedFixtures)) {
        // Only the pointer is compared, so an entry no longer in the document is skipped without
        // being read.
        if (!doc.patched().contains(fixture))
            continue;
        // Membership has to be asked while the fixture is still in the document; only a free
        // fixture has an item of its own to remove.
        if (!MatrixOf(doc, *fixture))
            layout.RemoveFixtureItem(*fixture);
        doc.RemovePatchFixture(fixture, false);
    }

    // Sizes are gathered with the same test and in the same order as the loop below adds the
    // fixtures, so the running index places each fixture where its own size was reckoned.
    QList<QSize> sizes;
    for (const std::unique_ptr<CPatchItem>& item : patch.items) {
        if (item->isNew && item->matrixId < 0)
            sizes.append(layout.NewFixtureSize(item->profile));
    }
    // Measured after the removals, so the room of deleted fixtures is free again, and before any
    // new fixture joins the document.
    const QList<QPoint> places = PlaceNewItems(sizes, FreeLeft(doc, layout));
    int placed = 0;
    for (const std::unique_ptr<CPatchItem>& item : patch.items) {
        if (item->isNew) {
            if (item->matrixId >= 0)
                continue; // written with its matrix
            CPatchFixture* fixture = doc.AddPatchFixture(item->firstChannel, item->universe,
                item->id, -1, item->name, item->profile, item->invertPan, item->invertTilt);
            layout.AddFixtureItem(*fixture, places.value(placed++));
        } else if (item->source && doc.patched().contains(item->source)) {
            UpdateFixture(doc, *item->source, *item, layout, moves);
        }
    }

    // Measured again, because the new free fixtures now stand in the document and new matrices
    // must go to the right of them too.
    int left = patch.groups.empty() ? Margin : FreeLeft(doc, layout);
    for (const std::unique_ptr<CPatchGroup>& group : patch.groups) {
        // An existing matrix whose group has lost all its items is left to the sweep below.
        if (group->items.isEmpty())
            continue;
        if (group->isNew) {
            CMatrix* matrix = doc.AddMatrix(group->profile, group->id, group->columns, group->rows);
            AddMembers(doc, *matrix, *group);
            matrix->SortMembers();
            // The members are added and sorted first, since the layout reads their cells here and
            // MatrixRect needs them for the next step: a matrix 100 wide at 120 puts the following
            // one at 241.
            layout.AddMatrixItem(*matrix, QPoint(left, Margin));
            left += layout.MatrixRect(*matrix).width() + Margin + 1;
            continue;
        }
        CMatrix* matrix = group->source;
        if (!doc.matrices().contains(matrix))
            continue;
        bool changed = false;
        if (group->profile != matrix->Profile()) {
            matrix->SetProfile(group->profile);
            changed = true;
        }
        if (group->changed) {
            matrix->SetGrid(group->columns, group->rows);
            // AddMembers appends the kept fixtures as well as the new ones, so the old list has to
            // be emptied first.
            matrix->ClearMembers();
            AddMembers(doc, *matrix, *group);
            matrix->SortMembers();
            changed = true;
        }
        if (changed)
            layout.MatrixChanged(*matrix);
    }
    // Matrices left without members go, their items first.
    for (CMatrix* matrix : QList<CMatrix*>(doc.matrices())) {
        // The loop walks a copy of the list because RemoveMatrix changes the document's own.
        if (!matrix->Members().isEmpty())
            continue;
        if (!itemless.contains(matrix))
            layout.RemoveMatrixItem(*matrix);
        doc.RemoveMatrix(matrix);
    }

    // All moves are handed over in one call, once every fixture has its final address.
    doc.RemapPatch(moves.oldUniverses, moves.oldAddresses, moves.newUniverses, moves.newAddresses,
        moves.counts);

    const QRect extent = ItemsExtent(doc, layout);
    // Leaves a margin past the last item: a right edge of 699 asks for a width of 720. The max
    // covers the null extent, whose right edge is -1.
    const int wide = std::max(extent.right(), 0) + Margin + 1;
    const int high = std::max(extent.bottom(), 0) + Margin + 1;
    const QSize scene = layout.SceneSize();
    // An existing scene only ever grows here; a project without one gets at least 600 x 400.
    layout.SetSceneSize(scene.isValid()
            ? QSize(std::max(scene.width(), wide), std::max(scene.height(), high))
            : QSize(std::max(wide, 600), std::max(high, 400)));
    return moves;
}

}
