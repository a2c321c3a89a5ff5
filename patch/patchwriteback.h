#pragma once
// Writes the add-fixtures dialog's working patch back into the project once the dialog is
// accepted: fixtures and matrices removed, new fixtures placed beside the existing ones in a
// roughly square block, existing fixtures moved, renamed, re-inverted or given another profile,
// new matrices created and edited ones re-laid; programs follow the moved fixtures.
//
// The 2D pane's items are reached through CStageLayout: the pane that draws items derives from
// it and keeps its items in step (removing an item before its fixture goes, making one for a new
// fixture or matrix, taking a changed profile); CPictogramLayout, the plain form, keeps only the
// positions the project saves.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class CMatrix;
class CPatchFixture;
class CProjectDoc;
class CProjectProfile;
class CWorkingPatch;

class CStageLayout
{
public:
    virtual ~CStageLayout() = default;

    // Where a fixture's item stands; for a matrix member, its matrix's item. Empty when the
    // fixture has none.
    virtual QRect FixtureRect(const CPatchFixture& fixture) const = 0;
    virtual QRect MatrixRect(const CMatrix& matrix) const = 0;
    // The size of the item a new fixture of that profile gets.
    virtual QSize NewFixtureSize(const CProjectProfile* profile) const = 0;
    // A new fixture's or matrix's item, with its top-left corner there; the item links follow.
    virtual void AddFixtureItem(CPatchFixture& fixture, const QPoint& topLeft) = 0;
    virtual void AddMatrixItem(CMatrix& matrix, const QPoint& topLeft) = 0;
    // The items of a fixture (outside any matrix) or a matrix that leaves the project: called
    // before the record is deleted.
    virtual void RemoveFixtureItem(CPatchFixture& fixture) = 0;
    virtual void RemoveMatrixItem(CMatrix& matrix) = 0;
    // A fixture outside any matrix took another profile; a matrix took another profile or was
    // re-laid (its members and cells are new).
    virtual void FixtureChanged(CPatchFixture& fixture) = 0;
    virtual void MatrixChanged(CMatrix& matrix) = 0;
    // The scene's size, invalid when none was set; and a new one.
    virtual QSize SceneSize() const = 0;
    virtual void SetSceneSize(const QSize& size) = 0;
};

// The layout without 2D items: fixtures and matrices stand where their saved positions say,
// sized as their pictograms; the scene is the document's.
class CPictogramLayout : public CStageLayout
{
public:
    explicit CPictogramLayout(CProjectDoc& doc);

    QRect FixtureRect(const CPatchFixture& fixture) const override;
    QRect MatrixRect(const CMatrix& matrix) const override;
    QSize NewFixtureSize(const CProjectProfile* profile) const override;
    void AddFixtureItem(CPatchFixture& fixture, const QPoint& topLeft) override;
    void AddMatrixItem(CMatrix& matrix, const QPoint& topLeft) override;
    void RemoveFixtureItem(CPatchFixture&) override { }
    void RemoveMatrixItem(CMatrix&) override { }
    void FixtureChanged(CPatchFixture&) override { }
    void MatrixChanged(CMatrix& matrix) override;
    QSize SceneSize() const override;
    void SetSceneSize(const QSize& size) override;

private:
    CProjectDoc& m_doc;
};

// The fixtures the write-back moved, as five parallel lists for CProjectDoc::RemapPatch.
struct CPatchMoves
{
    QList<int> oldUniverses;
    QList<int> oldAddresses;
    QList<int> newUniverses;
    QList<int> newAddresses;
    QList<int> counts;
};

namespace PatchWriteBack {
constexpr int Margin = 20;

// Top-left corners for new items of these sizes, in rows of about sqrt(n) from (x0, 20).
QList<QPoint> PlaceNewItems(const QList<QSize>& sizes, int x0);
// The left edge for new items: 20, or right of every fixture's item that reaches it.
int FreeLeft(const CProjectDoc& doc, const CStageLayout& layout);
// Writes the working patch into the document and returns the moves it made (already passed to
// RemapPatch). The caller resets the view and refreshes the windows.
CPatchMoves Apply(CProjectDoc& doc, CWorkingPatch& patch, CStageLayout& layout);
}
