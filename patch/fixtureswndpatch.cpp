// The 2D window's patch operations: the items of a loaded project, Remove, Add, and the 2D
// side of the add-fixtures write-back.

#include "patch/fixtureswnd.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "patch/fixtureshost.h"
#include "patch/fixturesview.h"
#include "patch/matrixitem.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace {
// A stored position, held where a scene can be (files may hold anything).
QPoint HeldPosition(int x, int y)
{
    // Negative places are let through down to the same limit; LoadProject moves such items onto
    // the scene afterwards.
    const auto held = [](int v) {
        return std::clamp(v, -CFixturesView::MaxSceneSide, CFixturesView::MaxSceneSide);
    };
    return QPoint(held(x), held(y));
}

// A side of the stored scene: the default below 1 (a new show, a damaged file).
bool SceneIsSized(float width, float height)
{
    // Both sides have to be usable, or LoadProject takes the default for both: 800 by 0 does not
    // keep its 800. An infinite side would pass the comparison with 1, hence the test for finite
    // values.
    return std::isfinite(width) && std::isfinite(height) && width >= 1.0f && height >= 1.0f;
}

int HeldSide(float side)
{
    // The limit is applied while the value is still a float, because converting a float beyond the
    // range of int is undefined. A fraction is cut off: 640.7 becomes 640.
    return int(std::min(side, float(CFixturesView::MaxSceneSide)));
}

// The wait cursor over a patch change, back to normal however it ends.
class CWaitCursor
{
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so every set needs exactly one restore. A copy of this
    // object would restore a second time.
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
}

const CMatrix* CFixturesWnd::MatrixOf(const CPatchFixture& fixture) const
{
    // A member of a matrix that the document does not hold (or that does not list it) stands
    // on its own.
    const CMatrix* matrix
        = fixture.MatrixId() >= 0 ? m_doc.FindMatrixById(fixture.MatrixId()) : nullptr;
    return matrix && matrix->Members().contains(&fixture) ? matrix : nullptr;
}

// The pointer is followed at once, so it must not be null.
bool CFixturesWnd::IsFree(const CPatchFixture* fixture) const
{
    return !MatrixOf(*fixture);
}

CFixtureItem* CFixturesWnd::ItemOf(const CPatchFixture& fixture) const
{
    if (const CMatrix* matrix = MatrixOf(fixture))
        return ItemOf(*matrix);
    // The lookup goes by the record's address and adds no entry when there is none.
    return m_fixtureItems.value(&fixture, nullptr);
}

CMatrixItem* CFixturesWnd::ItemOf(const CMatrix& matrix) const
{
    return m_matrixItems.value(&matrix, nullptr);
}

// The order matters: the look before the image, the scene size before the items, and the items
// before the scene is grown and their places are written back.
void CFixturesWnd::LoadProject()
{
    const C2DViewSettings& view = m_doc.viewSettings();
    CCanvasLook look;
    look.locked = view.locked;
    look.gridShown = view.showGrid;
    look.magneticGrid = view.magneticGrid;
    look.background = view.background.isValid() ? view.background : QColor(Qt::white);
    look.imageShown = view.showImage;
    look.imageFile = view.imageFile;
    // A mode out of range goes to the nearer end: 7 becomes 2 and -1 becomes 0.
    look.imageMode = std::clamp(view.imageMode, 0, 2);
    m_canvas->SetLook(look);
    m_canvas->LoadImage();
    if (SceneIsSized(view.sceneWidth, view.sceneHeight))
        m_canvas->SetSceneSize(HeldSide(view.sceneWidth), HeldSide(view.sceneHeight));
    else
        m_canvas->SetSceneSize(CFixturesView::DefaultSceneWidth, CFixturesView::DefaultSceneHeight);

    // The maps hold plain pointers to the items of the project shown before, so they are emptied
    // before the new items are entered.
    m_fixtureItems.clear();
    m_matrixItems.clear();
    m_canvas->UpdateLayout();
    for (CPatchFixture* fixture : m_doc.patched()) {
        // Members of a matrix get no item of their own, because the item of their matrix draws
        // them.
        if (IsFree(fixture))
            AddFixtureItem(*fixture, HeldPosition(fixture->X(), fixture->Y()));
    }
    for (CMatrix* matrix : m_doc.matrices())
        AddMatrixItem(*matrix, HeldPosition(matrix->X(), matrix->Y()));
    // Items a damaged file put off the scene are brought onto it, the scene grown for them.
    const QRect extent = m_canvas->ItemsExtent();
    const QRect scene = m_canvas->SceneRect();
    // QRect::right() is the last column inside, hence the + 1: an item at 780 that is 40 wide has
    // its right at 819 and needs a scene of 820. The larger value wins, so the scene never shrinks
    // here.
    m_canvas->SetSceneSize(
        std::max(scene.width(), extent.right() + 1), std::max(scene.height(), extent.bottom() + 1));
    // The records take the places their items stand at.
    for (CFixtureItem* item : m_canvas->FixtureItems()) {
        // Adding the item has already stored its place as read from the file. Clamping first and
        // storing again replaces that with the place on the scene.
        m_canvas->ClampToScene(item);
        m_canvas->StorePosition(item);
    }
    for (CMatrixItem* item : m_canvas->MatrixItems()) {
        m_canvas->ClampToScene(item);
        m_canvas->StorePosition(item);
    }
    UpdateLockActions();
    UpdateSelectionActions(m_editing && !m_doc.selectedFixtures().isEmpty());
}

// Clears the canvas, the actions and the document's selection together. DelFixtures may call this
// only after its loops, which take what to remove from that selection.
void CFixturesWnd::DeselectEverything()
{
    m_canvas->DeselectAll(true);
    UpdateSelectionActions(false);
    m_doc.SetSelection({});
}

bool CFixturesWnd::MayRemove(const QList<CPatchFixture*>& going)
{
    if (going.isEmpty())
        return false;
    // Counts a scene once however many of the fixtures it uses: one that uses three of them adds
    // 1, not 3.
    const auto losing = [&going](const QList<CScene*>& items) {
        return std::count_if(items.begin(), items.end(), [&going](const CScene* item) {
            return std::any_of(going.begin(), going.end(),
                [item](const CPatchFixture* fixture) { return item->UsesFixture(fixture); });
        });
    };
    const QString text
        = QStringList { UiText(RemoveQuestionText), UiText(RemovedFixturesText).arg(going.size()),
              UiText(LosingScenesText).arg(losing(m_doc.scenes())),
              UiText(LosingProgramsText).arg(losing(m_doc.programs())), UiText(NoUndoText) }
              .join(QLatin1Char('\n'));
    // Any answer other than Ok, such as closing the question, counts as a no.
    return Dialogs().Message(this, CDialogService::Warning, UiText(RemoveTitleText), text,
               CDialogService::Ok | CDialogService::Cancel, CDialogService::Cancel)
        == CDialogService::Ok;
}

void CFixturesWnd::DelFixtures()
{
    // Everything that goes: the free fixtures selected and every member of a matrix selected.
    QList<CPatchFixture*> going;
    for (CPatchFixture* fixture : m_doc.selectedFixtures()) {
        // Selected members are skipped here because the next loop adds every member of a selected
        // matrix, so nobody is counted twice in the question.
        if (IsFree(fixture))
            going << fixture;
    }
    for (const CMatrix* matrix : m_doc.selectedMatrices())
        going << matrix->Members();
    // Nothing brings them back, nor their levels in the scenes: the user says so first.
    if (!MayRemove(going))
        return;
    CWaitCursor wait;
    // A copy, since removing fixtures may change the document's own list while the loop runs.
    const QList<CPatchFixture*> fixtures = m_doc.selectedFixtures();
    for (int i = int(fixtures.size()) - 1; i >= 0; --i) {
        CPatchFixture* fixture = fixtures[i];
        // Members go with their matrix only.
        if (!IsFree(fixture))
            continue;
        RemoveFixtureItem(*fixture);
        m_doc.RemovePatchFixture(fixture, false);
    }
    // Matrices go after the free fixtures: IsFree looks for the matrix in the document, so a
    // member would pass for a free fixture once its matrix was gone.
    const QList<CMatrix*> matrices = m_doc.selectedMatrices();
    for (int i = int(matrices.size()) - 1; i >= 0; --i) {
        CMatrix* matrix = matrices[i];
        RemoveMatrixItem(*matrix);
        // The members are copied before any is removed, because the matrix's own list may shrink
        // with each removal.
        const QList<CPatchFixture*> members = matrix->Members();
        for (int m = int(members.size()) - 1; m >= 0; --m)
            m_doc.RemovePatchFixture(members[m], false);
        m_doc.RemoveMatrix(matrix);
    }
    DeselectEverything();
    m_doc.ResetView(false);
    m_canvas->update();
    {
        CProjectDoc::CBusyScope busy(m_doc);
        if (m_host)
            m_host->PatchReduced();
    }
    SetModified();
}

void CFixturesWnd::AddFixtures()
{
    if (!m_host)
        return;
    // The write-back can remove fixtures and matrices, so no selection may point to them any more.
    // It then calls the layout methods below on this window.
    DeselectEverything();
    // The write-back itself has the palettes and the channel map follow the rewritten patch.
    AddFixtures::Run(m_doc, *m_host, *this, &m_settings, this);
    m_canvas->update();
}

QRect CFixturesWnd::FixtureRect(const CPatchFixture& fixture) const
{
    const CFixtureItem* item = ItemOf(fixture);
    return item ? item->rect : QRect();
}

QRect CFixturesWnd::MatrixRect(const CMatrix& matrix) const
{
    const CFixtureItem* item = ItemOf(matrix);
    return item ? item->rect : QRect();
}

QSize CFixturesWnd::NewFixtureSize(const CProjectProfile* profile) const
{
    // A pictogram built only to be measured; it never enters the canvas or the map. Being of the
    // same class and kind as a real item, it gives the size that item starts with.
    const CFixtureItem pictogram(profile, CFixtureItem::KindFixture);
    return pictogram.rect.size();
}

void CFixturesWnd::AddFixtureItem(CPatchFixture& fixture, const QPoint& topLeft)
{
    auto* item = new CFixtureItem(&fixture, CFixtureItem::KindFixture);
    item->MoveTo(topLeft);
    m_fixtureItems.insert(&fixture, item);
    m_canvas->AddItem(item);
    // Comes after MoveTo, because the place written to the record is the one the item has now.
    m_canvas->StorePosition(item);
    m_canvas->update();
}

void CFixturesWnd::AddMatrixItem(CMatrix& matrix, const QPoint& topLeft)
{
    // Such a matrix gets no map entry either, so ItemOf returns null for it and MatrixRect an
    // empty rectangle.
    if (matrix.Members().isEmpty())
        return; // nothing to show or to select
    auto* item = new CMatrixItem(&matrix);
    item->MoveTo(topLeft);
    item->SetMatrix(&matrix);
    m_matrixItems.insert(&matrix, item);
    m_canvas->AddMatrixItem(item);
    m_canvas->StorePosition(item);
    m_canvas->update();
}

void CFixturesWnd::RemoveFixtureItem(CPatchFixture& fixture)
{
    for (CFixtureItem* item : m_canvas->FixtureItems()) {
        if (item->fixture == &fixture) {
            m_canvas->RemoveFixtureItem(item);
            // The list being walked may have changed with the removal, so the loop has to end
            // here.
            break;
        }
    }
    m_fixtureItems.remove(&fixture);
    m_canvas->update();
}

void CFixturesWnd::RemoveMatrixItem(CMatrix& matrix)
{
    for (CMatrixItem* item : m_canvas->MatrixItems()) {
        if (item->Matrix() == &matrix) {
            m_canvas->RemoveMatrixItem(item);
            break;
        }
    }
    // Done whether or not an item was found; removing a missing key does nothing. The map must not
    // keep the address of a matrix about to be deleted.
    m_matrixItems.remove(&matrix);
    m_canvas->update();
}

// The existing item is updated and not replaced, so its map entry stays valid. A matrix member has
// no item here and causes only the repaint.
void CFixturesWnd::FixtureChanged(CPatchFixture& fixture)
{
    for (CFixtureItem* item : m_canvas->FixtureItems()) {
        if (item->fixture == &fixture) {
            item->SetProfile(fixture.Profile());
            item->SetFixture(&fixture);
            break;
        }
    }
    m_canvas->update();
}

void CFixturesWnd::MatrixChanged(CMatrix& matrix)
{
    for (CMatrixItem* item : m_canvas->MatrixItems()) {
        if (item->Matrix() == &matrix) {
            item->SetProfile(matrix.Profile());
            item->SetMatrix(&matrix);
            break;
        }
    }
    m_canvas->update();
}

QSize CFixturesWnd::SceneSize() const
{
    return m_canvas->SceneRect().size();
}

void CFixturesWnd::SetSceneSize(const QSize& size)
{
    m_canvas->SetSceneSize(size.width(), size.height());
}
