// The 2D window: tool bar, zoom, editing states, the tick and the document's selection. The
// patch operations (load, add, remove) are in fixtureswndpatch.cpp.

#include "patch/fixtureswnd.h"

#include "base/dialogservice.h"
#include "base/settings.h"
#include "base/uitext.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "patch/fixturesview.h"
#include "patch/matrixitem.h"
#include "patch/viewoptionsdlg.h"
#include "profiles/patchfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <algorithm>
#include <iterator>

namespace {
// The zoom steps, compared as the float the zoom is.
constexpr float ZoomLadder[] = { 0.1f, 0.25f, 0.5f, 1.0f, 2.0f, 3.0f };

// One button of the tool bar. CreateActions uses the row number as the action id, so a row
// inserted or moved here needs the same change in the ActionId enum, or buttons get the wrong
// slot.
struct CActionEntry
{
    const char* icon;
    const char* text;
    int tip; // UI string
    void (CFixturesWnd::*slot)();
    bool separatorBefore;
};

// In tool-bar order, as the action ids.
const CActionEntry ActionTable[CFixturesWnd::ActionCount] = {
    { "AddFixture.png", "New fixture", 38, &CFixturesWnd::AddFixtures, false },
    { "DelFixture.png", "Remove fixture", 42, &CFixturesWnd::DelFixtures, false },
    { "DefaultLevels.png", "Default levels", 144, &CFixturesWnd::DefaultLevels, false },
    { "ZoomIn.png", "Zoom In", 46, &CFixturesWnd::ZoomIn, true },
    { "ZoomOut.png", "Zoom Out", 47, &CFixturesWnd::ZoomOut, false },
    { "DrawPicture.png", "Draw picture", 114, &CFixturesWnd::DrawPicture, false },
    { "DrawColors.png", "Draw colors", 168, &CFixturesWnd::DrawColors, false },
    { "Params.png", "Options", 145, &CFixturesWnd::Options, false },
    { "Lock.png", "Lock", 107, &CFixturesWnd::Lock, true },
    { "PosLine.png", "Pos Line", 115, &CFixturesWnd::SetPosLine, false },
    { "PosCircle.png", "Pos Circle", 116, &CFixturesWnd::SetPosCircle, false },
    { "PosMatrix.png", "Pos Matrix", 117, &CFixturesWnd::SetPosMatrix, false },
    { "SelectActiv.png", "Select Activ", 311, &CFixturesWnd::SelectActiv, true },
    { "SelectAll.png", "Select All", 151, &CFixturesWnd::SelectAll, false },
    { "Select12.png", "Select 1/2", 152, &CFixturesWnd::Select12, false },
    { "InvertSelect.png", "Invert Selection", 153, &CFixturesWnd::InvertSelection, false },
};
}

CFixturesWnd::CFixturesWnd(CProjectDoc& doc, CSettings& settings, CFixturesHost* host,
    int toolBarPosition, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_settings(settings)
    , m_host(host)
    , m_layout(new QGridLayout(this))
    , m_toolBar(new QToolBar(this))
    , m_scrollArea(new QScrollArea(this))
    , m_canvas(new CFixturesView(doc, settings, doc.viewSettings().zoom))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // CreateActions ends by asking the canvas for its lock and zoom, so the canvas has to exist by
    // now; the initializer list has built it.
    CreateActions();
    m_scrollArea->setWidget(m_canvas);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAlignment(Qt::AlignCenter);
    connect(m_canvas, &CFixturesView::selChanged, this, &CFixturesWnd::OnSelChanged);
    connect(m_canvas, &CFixturesView::itemsMoved, this, &CFixturesWnd::SetModified);
    // m_toolBarPos is still -1 here, so this first call cannot be taken for an unchanged position
    // and does put both widgets into the grid.
    SetToolBarPos(toolBarPosition);
    Retranslate();
}

// The document may be gone already (the main window's children go after its members): the
// items hold no link that the records point back through, so nothing is touched here.
CFixturesWnd::~CFixturesWnd() = default;

void CFixturesWnd::CreateActions()
{
    for (int id = 0; id < ActionCount; ++id) {
        const CActionEntry& entry = ActionTable[id];
        if (entry.separatorBefore)
            m_toolBar->addSeparator();
        auto* action = new QAction(
            QIcon(QStringLiteral(":/BVProject/Images/Icons/") + entry.icon), tr(entry.text), this);
        // The signal triggered comes from the user's click and not from setChecked, so the methods
        // below can set a check mark without running the slot again.
        connect(action, &QAction::triggered, this, entry.slot);
        m_toolBar->addAction(action);
        m_actions[id] = action;
    }
    // The main window and its tests reach Add by this name.
    m_actions[ActAdd]->setObjectName(QStringLiteral("AddFixturesAct"));
    m_actions[ActDrawColors]->setCheckable(true);
    // The colour switch is a setting and is known now. The lock belongs to the project, and its
    // check mark follows in UpdateLockActions.
    m_actions[ActDrawColors]->setChecked(m_settings.drawColors2D);
    m_actions[ActLock]->setCheckable(true);
    UpdateSelectionActions(false);
    UpdateZoomActions();
}

// Sets the tool tips only, as the tool bar shows icons without text. It can run again at any time,
// because it looks each text up anew.
void CFixturesWnd::Retranslate()
{
    for (int id = 0; id < ActionCount; ++id)
        m_actions[id]->setToolTip(UiText(ActionTable[id].tip));
}

void CFixturesWnd::SetToolBarPos(int position)
{
    if (position < 0 || position > 5)
        position = 3;
    // Runs after the range check, so that a repeated 7 is compared as the 3 it was kept as and
    // does not lay the window out again.
    if (position == m_toolBarPos)
        return;
    // Both widgets leave the grid before they get new cells. They remain children of the window,
    // so nothing is deleted; on the first call the grid is still empty.
    if (m_toolBarPos >= 0) {
        m_layout->removeWidget(m_toolBar);
        m_layout->removeWidget(m_scrollArea);
    }
    m_toolBarPos = position;
    switch (position) {
    case 1:
        m_toolBar->setOrientation(Qt::Horizontal);
        m_layout->addWidget(m_scrollArea, 0, 0);
        m_layout->addWidget(m_toolBar, 1, 0);
        break;
    case 2:
        m_toolBar->setOrientation(Qt::Vertical);
        m_layout->addWidget(m_toolBar, 0, 0);
        m_layout->addWidget(m_scrollArea, 0, 1);
        break;
    case 3:
        m_toolBar->setOrientation(Qt::Vertical);
        m_layout->addWidget(m_scrollArea, 0, 0);
        m_layout->addWidget(m_toolBar, 0, 1);
        break;
    // Only 0, 4 and 5 get here, since the check at the top has turned every value out of range
    // into 3.
    default:
        m_toolBar->setOrientation(Qt::Horizontal);
        m_layout->addWidget(m_toolBar, 0, 0);
        m_layout->addWidget(m_scrollArea, 1, 0);
        break;
    }
}

// The argument means that fixtures are selected and editing is on: callers pass false while
// editing is off, because m_editing is not looked at here.
void CFixturesWnd::UpdateSelectionActions(bool any)
{
    m_actions[ActRemove]->setEnabled(any);
    m_actions[ActDefaultLevels]->setEnabled(any);
    // Pictures can be switched only while live colours are off. DrawColors repeats this condition,
    // so the two have to change together.
    m_actions[ActDrawPicture]->setEnabled(any && !m_settings.drawColors2D);
    for (ActionId id : { ActPosLine, ActPosCircle, ActPosMatrix })
        m_actions[id]->setEnabled(any && !m_canvas->Locked());
}

// Brings the check mark and the three arranging actions in line with the canvas's lock. It works
// out the selection itself, because the lock changes without a selection change, by the Lock
// button or a loaded project.
void CFixturesWnd::UpdateLockActions()
{
    m_actions[ActLock]->setChecked(m_canvas->Locked());
    const bool any = m_editing && !m_doc.selectedFixtures().isEmpty();
    for (ActionId id : { ActPosLine, ActPosCircle, ActPosMatrix })
        m_actions[id]->setEnabled(any && !m_canvas->Locked());
}

// Unlike DisableEditing, this leaves m_editing and the canvas's playing state as they are, so
// ticks go on or stay ignored as before.
void CFixturesWnd::SetEditEnabled(bool enabled)
{
    UpdateSelectionActions(enabled && !m_doc.selectedFixtures().isEmpty());
    m_actions[ActAdd]->setEnabled(enabled);
    m_canvas->setEnabled(enabled);
}

void CFixturesWnd::DisableEditing()
{
    // Kept as a member so that a selection change or a loaded project during playback does not
    // enable the actions again.
    m_editing = false;
    UpdateSelectionActions(false);
    m_actions[ActAdd]->setEnabled(false);
    m_canvas->setEnabled(false);
    // Counting starts afresh, so the first repaint comes after one full divider of ticks and not
    // after what an earlier run left over.
    m_ticks = 0;
    m_canvas->SetPlaying(true);
}

void CFixturesWnd::EnableEditing()
{
    m_editing = true;
    m_actions[ActAdd]->setEnabled(true);
    // DisableEditing greys the actions but leaves the document's selection alone, so the actions
    // can come back from that selection.
    UpdateSelectionActions(!m_doc.selectedFixtures().isEmpty());
    m_canvas->setEnabled(true);
    m_canvas->SetPlaying(false);
}

bool CFixturesWnd::IsPlaying() const
{
    return m_canvas->Playing();
}

void CFixturesWnd::RefreshView()
{
    if (m_settings.drawColors2D)
        m_canvas->update();
}

void CFixturesWnd::OnTimer()
{
    if (!m_canvas->Playing())
        return;
    // A divider below 1 from a hand-edited settings file still repaints on every tick.
    if (++m_ticks < std::max(1, m_settings.refreshDivisor2D))
        return;
    // With a divider of 4, m_ticks reaches 1, 2 and 3 on calls that return above; the fourth call
    // gets here, starts again from 0 and repaints.
    m_ticks = 0;
    m_canvas->UpdateLiveLevels();
}

void CFixturesWnd::SetModified()
{
    if (CDocHost* host = m_doc.Host())
        host->SetModified();
}

// Reads the canvas and not the document's own copy, so that changes made since loading are saved.
// A new field of the look has to be copied both here and in LoadProject to survive saving and
// opening.
void CFixturesWnd::ReadViewSettings(C2DViewSettings& settings) const
{
    const CCanvasLook& look = m_canvas->Look();
    settings.locked = look.locked;
    settings.showGrid = look.gridShown;
    settings.magneticGrid = look.magneticGrid;
    settings.showImage = look.imageShown;
    settings.zoom = m_canvas->Zoom();
    const QRect scene = m_canvas->SceneRect();
    settings.sceneX = float(scene.left());
    settings.sceneY = float(scene.top());
    settings.sceneWidth = float(scene.width());
    settings.sceneHeight = float(scene.height());
    settings.background = look.background;
    settings.imageFile = look.imageFile;
    settings.imageMode = look.imageMode;
}

// Compares with the ends of the ladder only, so a zoom between two steps leaves both buttons
// enabled.
void CFixturesWnd::UpdateZoomActions()
{
    m_actions[ActZoomIn]->setEnabled(m_canvas->Zoom() < ZoomLadder[std::size(ZoomLadder) - 1]);
    m_actions[ActZoomOut]->setEnabled(m_canvas->Zoom() > ZoomLadder[0]);
}

// Both zoom buttons go through here, so that they are greyed as soon as an end of the ladder is
// reached.
void CFixturesWnd::SetZoom(float zoom)
{
    m_canvas->SetZoom(zoom);
    UpdateZoomActions();
}

void CFixturesWnd::ZoomIn()
{
    const float zoom = m_canvas->Zoom();
    const float* last = std::end(ZoomLadder) - 1;
    if (zoom >= *last)
        return;
    // The last step is left out of the search, so step + 1 stays inside the ladder. From 0.5 this
    // goes to 1.0; a zoom that is no step, such as 0.75, is not found and goes straight to 3.0.
    const float* step = std::find(std::begin(ZoomLadder), last, zoom);
    SetZoom(step == last ? *last : *(step + 1));
}

void CFixturesWnd::ZoomOut()
{
    const float zoom = m_canvas->Zoom();
    if (zoom <= ZoomLadder[0])
        return;
    // The search starts at the second step so that step - 1 exists. From 1.0 this goes to 0.5, and
    // a zoom that is no step goes to 0.1.
    const float* step = std::find(std::begin(ZoomLadder) + 1, std::end(ZoomLadder), zoom);
    SetZoom(step == std::end(ZoomLadder) ? ZoomLadder[0] : *(step - 1));
}

void CFixturesWnd::DefaultLevels()
{
    m_doc.ApplyToSelection(true, true, false);
}

void CFixturesWnd::DrawPicture()
{
    const QList<CPatchFixture*>& fixtures = m_doc.selectedFixtures();
    const QList<CMatrix*>& matrices = m_doc.selectedMatrices();
    // Members of a selected matrix are in this list too, as far as they have selected beams. When
    // it is empty nothing is switched, even if a matrix is selected.
    if (fixtures.isEmpty())
        return;
    // One item decides for all: the first matrix, or without one the first fixture. If that one
    // shows its picture and the others do not, all are switched off, so a mixed selection ends up
    // uniform.
    const bool on
        = !(matrices.isEmpty() ? fixtures.first()->DrawPicture() : matrices.first()->DrawPicture());
    for (CPatchFixture* fixture : fixtures)
        fixture->SetDrawPicture(on);
    for (CMatrix* matrix : matrices)
        matrix->SetDrawPicture(on);
    m_canvas->update();
    SetModified();
}

void CFixturesWnd::DrawColors()
{
    m_settings.drawColors2D = !m_settings.drawColors2D;
    m_actions[ActDrawColors]->setChecked(m_settings.drawColors2D);
    m_actions[ActDrawPicture]->setEnabled(
        m_editing && !m_doc.selectedFixtures().isEmpty() && !m_settings.drawColors2D);
    // The switch is kept in the settings and not in the project, so the document is not marked as
    // modified.
    m_canvas->update();
}

void CFixturesWnd::Options()
{
    CViewOptionsDlg dialog(*m_canvas, this);
    if (Dialogs().Exec(&dialog) == QDialog::Accepted)
        ApplyOptions(dialog);
}

void CFixturesWnd::ApplyOptions(const CViewOptionsDlg& dialog)
{
    // Starts from a copy of the present look, so that what the dialog does not offer, the lock,
    // keeps its value.
    CCanvasLook look = m_canvas->Look();
    look.gridShown = dialog.GridShown();
    look.magneticGrid = dialog.MagneticGrid();
    look.background = dialog.Color();
    look.imageShown = dialog.ImageShown();
    look.imageFile = dialog.ImageFile();
    look.imageMode = dialog.ImageMode();
    // The look goes in first because LoadImage takes no file name and has to find the new one in
    // the canvas.
    m_canvas->SetLook(look);
    if (look.imageShown)
        m_canvas->LoadImage();
    const QSize scene = dialog.SceneSize();
    m_canvas->SetSceneSize(scene.width(), scene.height());
    SetModified();
}

void CFixturesWnd::Lock()
{
    m_canvas->SetLocked(!m_canvas->Locked());
    UpdateLockActions();
    // The lock is among the view settings saved with the project, so switching it counts as a
    // change.
    SetModified();
}

void CFixturesWnd::SetPosLine()
{
    m_canvas->ArrangeLine();
}

void CFixturesWnd::SetPosCircle()
{
    m_canvas->ArrangeCircle();
}

void CFixturesWnd::SetPosMatrix()
{
    m_canvas->ArrangeMatrix();
}

void CFixturesWnd::SelectActiv()
{
    m_canvas->SelectActive();
}

void CFixturesWnd::SelectAll()
{
    m_canvas->SelectAll();
}

void CFixturesWnd::Select12()
{
    m_canvas->SelectAlternate();
}

void CFixturesWnd::InvertSelection()
{
    m_canvas->InvertSelection();
}

void CFixturesWnd::OnSelChanged()
{
    // Setting the document's selection may bring the canvas to signal again. Such a nested call
    // returns here and leaves the work to the outer one.
    if (m_inSelChanged)
        return;
    m_inSelChanged = true;
    QList<CPatchFixture*> fixtures;
    QList<CMatrix*> matrices;
    // Fixtures by identifier, then the members of selected matrices in member order.
    for (const CFixtureItem* item : m_canvas->FixtureItems()) {
        CPatchFixture* fixture = item->fixture;
        if (!item->selected || !fixture)
            continue;
        // Inserting before the first larger identifier keeps the list sorted: items met as 5, 2, 9
        // give 2, 5, 9. Equal identifiers stay in the order met.
        const auto larger = std::find_if(fixtures.begin(), fixtures.end(),
            [fixture](const CPatchFixture* f) { return f->Identifier() > fixture->Identifier(); });
        fixtures.insert(larger, fixture);
    }
    for (const CMatrixItem* item : m_canvas->MatrixItems()) {
        CMatrix* matrix = item->Matrix();
        if (!item->selected || !matrix)
            continue;
        for (CPatchFixture* member : matrix->Members()) {
            if (CProjectDoc::AnySelected(member->BeamSelection()))
                fixtures.append(member);
        }
        matrices.append(matrix);
    }
    // The document still has the old selection at this point, so the actions go by the new local
    // list.
    UpdateSelectionActions(m_editing && !fixtures.isEmpty());
    m_doc.SetSelection(fixtures, matrices);
    m_inSelChanged = false;
}

QWidget* CFixturesWnd::CanvasArea() const
{
    return m_scrollArea;
}
