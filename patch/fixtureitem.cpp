/*
 * Places a fixture's pictogram on the scene and translates clicks, rubber bands and selection
 * commands into changes of the fixture's beam flags. Those flags are the real selection: each
 * method that changes them works out the item's selected flag again afterwards. Drawing points the
 * picture at a fixture and then colours the beams from live levels, the profile's picture or the
 * selection. C2DItem has no fixture, so it overrides clicking, banding, deselecting and drawing to
 * work on its own selected flag.
 */
#include "patch/fixtureitem.h"

#include "patch/beamflags.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QPainter>

const QColor CFixtureItem::SelectedColor(247, 182, 131);
const QColor CFixtureItem::NormalColor(138, 168, 228);

namespace {
int ShapeOf(const CProjectProfile* profile)
{
    // Without a profile the pictogram is a rectangle.
    return profile ? profile->Shape() : CFixturePicture::ShapeRectangle;
}
}

// Leaves the picture and rect unset; the derived class has to set them up, as C2DItem does.
CFixtureItem::CFixtureItem(int kind)
    : kind(kind)
{
}

CFixtureItem::CFixtureItem(const CProjectProfile* profile, int kind)
    : kind(kind)
{
    picture.Setup(ShapeOf(profile), 0, profile, CFixturePicture::DefaultCellSize,
        CFixturePicture::DefaultCellSize);
    rect = picture.BoundingRect();
}

CFixtureItem::CFixtureItem(CPatchFixture* fixture, int kind)
    : kind(kind)
{
    // A null fixture is allowed and gives a pictogram numbered 0 that is not selected.
    const CProjectProfile* profile = fixture ? fixture->Profile() : nullptr;
    picture.Setup(ShapeOf(profile), fixture ? fixture->Identifier() : 0, profile,
        CFixturePicture::DefaultCellSize, CFixturePicture::DefaultCellSize);
    rect = picture.BoundingRect();
    SetFixture(fixture);
}

CFixtureItem::~CFixtureItem() = default;

void CFixtureItem::SetFixture(CPatchFixture* fixture)
{
    this->fixture = fixture;
    // The picture has its own pointer to the fixture, which must change together with the item's.
    picture.fixture = fixture;
    selected = fixture && AnyBeamFlag(*fixture);
}

void CFixtureItem::SetProfile(const CProjectProfile* profile)
{
    picture.SetProfile(profile);
    // Only the size follows the new profile; the item keeps its top left corner. The size can be
    // read only after the picture has the new profile.
    rect.setSize(picture.BoundingRect().size());
}

void CFixtureItem::MoveTo(const QPoint& topLeft)
{
    // An item that does not move keeps its stored pixels.
    if (rect.topLeft() == topLeft)
        return;
    rect.moveTopLeft(topLeft);
    // The pixels kept for the old place are of no more use.
    picture.ForgetPlaces();
}

QRect CFixtureItem::BeamRect(int beam) const
{
    // The picture counts from its own corner: a beam cell at (40, 0) in an item at (100, 50) lies
    // at (140, 50) on the scene.
    return picture.BeamRect(beam).translated(rect.topLeft());
}

void CFixtureItem::Deselect()
{
    if (fixture)
        ClearBeamFlags(*fixture);
    selected = false;
}

void CFixtureItem::SelectAll()
{
    if (!fixture)
        return;
    SetAllBeamFlags(*fixture);
    // Read back instead of set to true, because a fixture with no flags stays unselected.
    selected = AnyBeamFlag(*fixture);
}

bool CFixtureItem::Invert()
{
    if (!fixture)
        return false;
    InvertBeamFlags(*fixture);
    selected = AnyBeamFlag(*fixture);
    return selected;
}

bool CFixtureItem::SelectAlternate(bool start)
{
    // Hands start back unchanged, so a pattern running over several items skips this one.
    if (!fixture)
        return start;
    const bool next = AlternateBeamFlags(*fixture, start);
    selected = AnyBeamFlag(*fixture);
    return next;
}

template <typename Inside>
bool CFixtureItem::SelectBeams(Inside inside, bool toggle, bool exclusive)
{
    // Counts a beam as hit even without a fixture or when its flag did not change.
    bool hit = false;
    for (int beam = 0; beam < picture.BeamCount(); ++beam) {
        if (!inside(BeamRect(beam)))
            continue;
        hit = true;
        // With exclusive set and beams 2 and 5 overlapping, both off, beam 2 is set first, then
        // beam 5 clears it and stays on alone.
        if (fixture)
            SetBeamFlag(*fixture, beam, toggle, exclusive);
    }
    selected = fixture && AnyBeamFlag(*fixture);
    return hit;
}

bool CFixtureItem::HitTest(const QPoint& point, bool toggle)
{
    // Clicks are exclusive and bands are not; an exclusive band would clear the beams it had just
    // added.
    return SelectBeams([&point](const QRect& beam) { return beam.contains(point); }, toggle, true);
}

bool CFixtureItem::SelectInRect(const QRect& band, bool toggle)
{
    return SelectBeams([&band](const QRect& beam) { return beam.intersects(band); }, toggle, false);
}

void CFixtureItem::Draw(QPainter& painter, float zoom, const CDmxBank* live)
{
    if (fixture)
        PaintFixture(painter, *fixture, rect.topLeft(), zoom, live, fixture->DrawPicture());
}

void CFixtureItem::DrawSelectedLevels(QPainter& painter, float zoom, const CDmxBank& levels)
{
    if (fixture)
        PaintSelectedLevels(painter, *fixture, rect.topLeft(), zoom, levels);
}

void CFixtureItem::PaintFixture(QPainter& painter, CPatchFixture& painted, const QPointF& origin,
    float zoom, const CDmxBank* live, bool profilePicture)
{
    // The fixture painted need not be the item's own, so the picture is pointed at it before each
    // drawing and keeps it afterwards.
    picture.fixture = &painted;
    const QList<bool>& flags = painted.BeamSelection();
    // Live levels come before the profile's picture, and that before the selection colours.
    if (live) {
        picture.DrawLevels(painter, origin, zoom, flags, false, *live);
        return;
    }
    if (profilePicture) {
        picture.DrawProfilePicture(painter, origin, zoom, flags);
        return;
    }
    // The colours are stored in the picture, so they are set again at each drawing. A beam without
    // a flag takes NormalColor.
    for (int beam = 0; beam < picture.BeamCount(); ++beam)
        picture.SetBeamColor(beam, BeamFlag(painted, beam) ? SelectedColor : NormalColor);
    picture.DrawFixture(painter, origin, zoom);
}

void CFixtureItem::PaintSelectedLevels(QPainter& painter, CPatchFixture& painted,
    const QPointF& origin, float zoom, const CDmxBank& levels)
{
    picture.fixture = &painted;
    // Passes true where PaintFixture passes false, which limits the levels to the selected beams.
    picture.DrawLevels(painter, origin, zoom, painted.BeamSelection(), true, levels);
}

C2DItem::C2DItem(int shape, int number)
    : CFixtureItem(KindFixture)
{
    picture.Setup(
        shape, number, nullptr, CFixturePicture::DefaultCellSize, CFixturePicture::DefaultCellSize);
    rect = picture.BoundingRect();
}

void C2DItem::Deselect()
{
    selected = false;
}

void C2DItem::Draw(QPainter& painter, float zoom, const CDmxBank*)
{
    // With no profile the pictogram has a single beam, so colouring beam 0 covers it.
    picture.SetBeamColor(0, selected ? SelectedColor : NormalColor);
    picture.DrawFixture(painter, rect.topLeft(), zoom);
}

bool C2DItem::HitTest(const QPoint& point, bool)
{
    // The whole rectangle counts as the target. A hit only ever selects, whatever toggle says;
    // Deselect clears it.
    if (!rect.contains(point))
        return false;
    selected = true;
    return true;
}

bool C2DItem::SelectInRect(const QRect& band, bool)
{
    if (!rect.intersects(band))
        return false;
    selected = true;
    return true;
}
