#pragma once
// The items of the 2D view. A fixture item stands for one patched fixture on the scene: where
// it stands (its rectangle in scene units), its pictogram, and the selection, which lives in
// the fixture's beam flags; the item's selected flag only sums them up. C2DItem is a bare
// numbered pictogram without a fixture (the profile page's beam preview); CMatrixItem draws an
// LED matrix as the grid of its members (patch/matrixitem.h). The canvas owns the items.

#include "patch/fixturepicture.h"

#include <QColor>
#include <QPoint>
#include <QRect>

class CDmxBank;
class CPatchFixture;
class CProjectProfile;
class QPainter;

class CFixtureItem
{
public:
    enum Kind { KindFixture = 0, KindMatrix = 1 };
    static const QColor SelectedColor;
    static const QColor NormalColor;

    // A pictogram of the profile, not yet bound to a fixture (the add-fixtures write-back binds
    // it once the fixture exists), at (0, 0).
    CFixtureItem(const CProjectProfile* profile, int kind);
    // The pictogram of the fixture, at (0, 0); selected when one of its beams is.
    CFixtureItem(CPatchFixture* fixture, int kind);
    virtual ~CFixtureItem();
    CFixtureItem(const CFixtureItem&) = delete;
    CFixtureItem& operator=(const CFixtureItem&) = delete;

    virtual void Deselect();
    virtual void SelectAll();
    // Returns whether anything is selected afterwards.
    virtual bool Invert();
    // Every other beam from start on; returns what the next beam would take.
    virtual bool SelectAlternate(bool start);
    // With live levels the beams take the colours the fixture's levels make; without, they
    // show the selection (or the profile's picture, when the fixture asks for it).
    virtual void Draw(QPainter& painter, float zoom, const CDmxBank* live);
    // Only the channels of selected beams colour their beams (an effect editor is open).
    virtual void DrawSelectedLevels(QPainter& painter, float zoom, const CDmxBank& levels);
    // A click: each beam under the point is selected alone among the fixture's beams (with
    // toggle: flipped). True when a beam was under the point.
    virtual bool HitTest(const QPoint& point, bool toggle);
    // A rubber band: each beam it touches is added (with toggle: flipped).
    virtual bool SelectInRect(const QRect& band, bool toggle);

    // Binds the item to a fixture made after it.
    void SetFixture(CPatchFixture* fixture);
    // The fixture's profile changed: the pictogram takes the new one, its size follows.
    void SetProfile(const CProjectProfile* profile);
    // Moves the rectangle, keeping its size.
    void MoveTo(const QPoint& topLeft);
    // A beam's cell on the scene.
    QRect BeamRect(int beam) const;

    CPatchFixture* fixture = nullptr; // not owned: the document's
    int kind = KindFixture;
    bool selected = false;
    QRect rect;
    QRect dragOrigin; // rect when a drag started
    CFixturePicture picture;

protected:
    explicit CFixtureItem(int kind);
    // The pictogram of one fixture at origin (scene units).
    void PaintFixture(QPainter& painter, CPatchFixture& painted, const QPointF& origin, float zoom,
        const CDmxBank* live, bool profilePicture);
    void PaintSelectedLevels(QPainter& painter, CPatchFixture& painted, const QPointF& origin,
        float zoom, const CDmxBank& levels);

private:
    template <typename Inside> bool SelectBeams(Inside inside, bool toggle, bool exclusive);
};

// A numbered pictogram of a drawing shape with no fixture behind it; its selection is its own.
class C2DItem : public CFixtureItem
{
public:
    C2DItem(int shape, int number);

    void Deselect() override;
    void Draw(QPainter& painter, float zoom, const CDmxBank* live) override;
    bool HitTest(const QPoint& point, bool toggle) override;
    bool SelectInRect(const QRect& band, bool toggle) override;
};
