#pragma once
// The main window's 2D view: a tool bar and the canvas of the show in a scroll area. Here the
// user adds and removes fixtures, selects fixtures and beams for the palettes and effects (the
// document's selection follows every change), arranges them, zooms and sets the scene's
// options. While a scene plays or an effect editor previews, editing is off and the canvas
// shows the live colours, repainted every few ticks.
//
// The main window calls LoadProject after a project was opened or created, Disable/
// EnableEditing around playback and effect editing, RefreshView after levels changed and
// OnTimer on every tick; the document reads the settings it saves through ReadViewSettings.
// Where items stand is the document's: every item placed or moved here writes its place into
// the record of its fixture or matrix, and the window keeps its own map from those records to
// their items.

#include "core/showhooks.h"
#include "patch/patchwriteback.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <array>

class CFixtureItem;
class CFixturesHost;
class CFixturesView;
class CMatrix;
class CMatrixItem;
class CPatchFixture;
class CProjectDoc;
class CProjectProfile;
class CSettings;
class CViewOptionsDlg;
class QAction;
class QGridLayout;
class QScrollArea;
class QToolBar;
struct C2DViewSettings;

class CFixturesWnd : public QWidget, public CViewTimer, public CStageLayout
{
    Q_OBJECT
public:
    // The sixteen actions in tool-bar order.
    enum ActionId {
        ActAdd,
        ActRemove,
        ActDefaultLevels,
        ActZoomIn,
        ActZoomOut,
        ActDrawPicture,
        ActDrawColors,
        ActOptions,
        ActLock,
        ActPosLine,
        ActPosCircle,
        ActPosMatrix,
        ActSelectActive,
        ActSelectAll,
        ActSelect12,
        ActInvertSelection,
        ActionCount
    };

    // The document and the settings are the main window's and outlive the view; host may be
    // none. The canvas starts at the zoom the document keeps.
    CFixturesWnd(CProjectDoc& doc, CSettings& settings, CFixturesHost* host,
        int toolBarPosition = 4, QWidget* parent = nullptr);
    ~CFixturesWnd() override;

    // 0, 4, 5 above the canvas; 1 below; 2 left; 3 and any other value right (kept as 3).
    void SetToolBarPos(int position);
    int ToolBarPos() const { return m_toolBarPos; }
    void Retranslate();

    // The canvas's settings and items from the document (a project was opened or created).
    void LoadProject();
    void SetEditEnabled(bool enabled);
    void DisableEditing();
    void EnableEditing();
    // Repaints when live colours are drawn (levels changed).
    void RefreshView();
    // The tick: while playing, repaints every refresh-divider-th call.
    void OnTimer() override;
    bool IsPlaying() const;

    // What the document saves.
    void ReadViewSettings(C2DViewSettings& settings) const;
    // The item that draws a fixture (a matrix member's is its matrix's) or a matrix; none
    // when the canvas holds none for it.
    CFixtureItem* ItemOf(const CPatchFixture& fixture) const;
    CMatrixItem* ItemOf(const CMatrix& matrix) const;

    // The 2D side of the add-fixtures write-back. Items of fixtures and matrices leaving the
    // patch go before the document deletes them; new fixtures and matrices get items where the
    // write-back places them (their records take that place); items of changed fixtures and
    // matrices follow their profile and cells.
    // Where an item stands: a fixture's (a matrix member's is its matrix's); empty for none.
    QRect FixtureRect(const CPatchFixture& fixture) const override;
    QRect MatrixRect(const CMatrix& matrix) const override;
    // The size of the pictogram a fixture of the profile gets.
    QSize NewFixtureSize(const CProjectProfile* profile) const override;
    void AddFixtureItem(CPatchFixture& fixture, const QPoint& topLeft) override;
    // A matrix without members gets no item.
    void AddMatrixItem(CMatrix& matrix, const QPoint& topLeft) override;
    void RemoveFixtureItem(CPatchFixture& fixture) override;
    void RemoveMatrixItem(CMatrix& matrix) override;
    void FixtureChanged(CPatchFixture& fixture) override;
    void MatrixChanged(CMatrix& matrix) override;
    QSize SceneSize() const override;
    void SetSceneSize(const QSize& size) override;

    // Writes an accepted options dialog into the canvas.
    void ApplyOptions(const CViewOptionsDlg& dialog);

    CFixturesView* Canvas() const { return m_canvas; }
    // The canvas's scrolled area, as large as the pane shows it.
    QWidget* CanvasArea() const;
    QAction* Action(ActionId id) const { return m_actions[id]; }
    QToolBar* ToolBar() const { return m_toolBar; }

public slots:
    void AddFixtures();
    void DelFixtures();
    void DefaultLevels();
    void ZoomIn();
    void ZoomOut();
    void DrawPicture();
    void DrawColors();
    void Options();
    void Lock();
    void SetPosLine();
    void SetPosCircle();
    void SetPosMatrix();
    void SelectActiv();
    void SelectAll();
    void Select12();
    void InvertSelection();
    void OnSelChanged();

private:
    void CreateActions();
    void UpdateSelectionActions(bool any);
    void UpdateLockActions();
    void UpdateZoomActions();
    void SetZoom(float zoom);
    void SetModified();
    bool IsFree(const CPatchFixture* fixture) const;
    // The matrix of the document that lists the fixture as a member; none for a free one.
    const CMatrix* MatrixOf(const CPatchFixture& fixture) const;
    // Asks whether the fixtures may go, saying how many and how many scenes and programs
    // lose levels with them; false, unasked, for none.
    bool MayRemove(const QList<CPatchFixture*>& going);
    void DeselectEverything();

    // The texts of that question.
    enum RemoveTexts {
        RemoveTitleText = 42,
        RemoveQuestionText = 700,
        RemovedFixturesText = 701,
        LosingScenesText = 702,
        LosingProgramsText = 703,
        NoUndoText = 704,
    };

    CProjectDoc& m_doc;
    CSettings& m_settings;
    CFixturesHost* m_host; // not owned; may be none
    int m_toolBarPos = -1;
    int m_ticks = 0;
    bool m_editing = true;
    bool m_inSelChanged = false;
    QGridLayout* m_layout = nullptr;
    QToolBar* m_toolBar = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    CFixturesView* m_canvas = nullptr; // owned through the scroll area
    std::array<QAction*, ActionCount> m_actions {};
    // The canvas's items by the record they draw: free fixtures, and matrices with members.
    // An entry goes with its item, before the record may go.
    QHash<const CPatchFixture*, CFixtureItem*> m_fixtureItems;
    QHash<const CMatrix*, CMatrixItem*> m_matrixItems;
};
