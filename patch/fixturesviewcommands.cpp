// The canvas's commands: selections over all items, the arrangements of the selected fixtures,
// the tooltips, and the profile page's preview.

#include "patch/fixturesview.h"

#include "base/dialogservice.h"
#include "base/dmxbank.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "core/stepfixture.h"
#include "patch/beamflags.h"
#include "patch/fixtureitem.h"
#include "patch/matrixdimdlg.h"
#include "patch/matrixitem.h"
#include "profiles/patchfixture.h"
#include "profiles/projectprofile.h"

#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Whether a fixture's channels hold a level above 0; channels past the universe read nothing.
bool IsActive(const CDmxBank& levels, const CPatchFixture& fixture)
{
    // Stops at the first level that is not 0; a fixture without channels is not active.
    const int count = FixtureChannelCount(&fixture);
    for (int channel = 0; channel < count; ++channel) {
        if (levels.At(fixture.Universe(), fixture.Address() + channel) != 0)
            return true;
    }
    return false;
}
}

void CFixturesView::DeselectAll(bool repaint)
{
    DeselectAllBut(nullptr);
    if (repaint)
        update();
}

void CFixturesView::SelectAll()
{
    for (CFixtureItem* item : AllItems())
        item->SelectAll();
    update();
    emit selChanged();
}

void CFixturesView::SelectAlternate()
{
    // Each item returns what the next one starts with, so the alternation runs on from item to
    // item and from the fixtures into the matrices.
    bool next = true;
    for (CFixtureItem* item : AllItems())
        next = item->SelectAlternate(next);
    update();
    emit selChanged();
}

void CFixturesView::InvertSelection()
{
    for (CFixtureItem* item : AllItems())
        item->Invert();
    update();
    emit selChanged();
}

void CFixturesView::SelectActive()
{
    // The old selection goes first, so the result holds only active fixtures. Without a document
    // this is all that happens, besides the repaint and the signal.
    DeselectAllBut(nullptr);
    if (m_doc) {
        const CDmxBank& levels = m_doc->edit();
        for (CFixtureItem* item : m_fixtureItems) {
            if (item->fixture && IsActive(levels, *item->fixture))
                item->SelectAll();
        }
        for (CMatrixItem* item : m_matrixItems) {
            CMatrix* matrix = item->Matrix();
            if (!matrix)
                continue;
            // The beam flags are set on the member fixtures themselves, and only on those with a
            // level, so a matrix can end up partly selected.
            for (CPatchFixture* member : matrix->Members()) {
                if (IsActive(levels, *member))
                    SetAllBeamFlags(*member);
            }
            item->SetMatrix(matrix); // the selected flag follows the members
        }
    }
    update();
    emit selChanged();
}

// In the order the items were added, not the order of clicking or their place in the scene. The
// arrangements hand out their places in this order.
QList<CFixtureItem*> CFixturesView::SelectedFixtureItems() const
{
    QList<CFixtureItem*> selected;
    for (CFixtureItem* item : m_fixtureItems) {
        if (item->selected)
            selected.append(item);
    }
    return selected;
}

void CFixturesView::Arranged(const QList<CFixtureItem*>& items)
{
    // The places are written before the signal, so whoever receives it finds the document up to
    // date. The items must already be clamped to the scene.
    for (const CFixtureItem* item : items)
        StorePosition(item);
    update();
    emit itemsMoved();
}

void CFixturesView::ArrangeLine()
{
    // A line is one row of them all.
    ArrangeInColumns(int(SelectedFixtureItems().size()));
}

void CFixturesView::ArrangeCircle()
{
    if (m_look.locked)
        return;
    const QList<CFixtureItem*> items = SelectedFixtureItems();
    const int n = int(items.size());
    if (n == 0)
        return;
    int maxWidth = 0;
    int maxHeight = 0;
    // The extremes start reversed so that the first item replaces both. Only top-left corners are
    // measured, because MoveTo places that corner too.
    QPoint low(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    QPoint high(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    for (const CFixtureItem* item : items) {
        maxWidth = std::max(maxWidth, item->rect.width());
        maxHeight = std::max(maxHeight, item->rect.height());
        low = QPoint(std::min(low.x(), item->rect.left()), std::min(low.y(), item->rect.top()));
        high = QPoint(std::max(high.x(), item->rect.left()), std::max(high.y(), item->rect.top()));
    }
    const int centreX = (low.x() + high.x()) / 2;
    const int centreY = (low.y() + high.y()) / 2;
    // The radius grows with the number of items: six items of 30 x 30 give 30 * 6 / 3 = 60. The
    // multiplication comes first because the integer division 2 / 3 alone would be 0.
    const int radius = std::min(maxWidth, maxHeight) * n / 3;
    for (int k = 0; k < n; ++k) {
        // The first item goes to the right of the centre and the rest follow clockwise, since y
        // grows downwards. With radius 60 and six items, the second stands 30 to the right of the
        // centre and 51 below it.
        const double angle = k * 2.0 * M_PI / n;
        items[k]->MoveTo(QPoint(
            int(std::cos(angle) * radius + centreX), int(std::sin(angle) * radius + centreY)));
        // A place outside the scene is pulled to its edge, so the circle is flattened there.
        ClampToScene(items[k]);
    }
    Arranged(items);
}

void CFixturesView::ArrangeMatrix()
{
    // Tested here as well as in ArrangeInColumns, so that a locked view does not open the dialog.
    if (m_look.locked)
        return;
    CMatrixDimDlg dialog(int(SelectedFixtureItems().size()), this);
    if (Dialogs().Exec(&dialog) != QDialog::Accepted)
        return;
    // Only the columns matter; the number of rows follows from how many items are selected.
    ArrangeInColumns(dialog.Columns());
}

void CFixturesView::ArrangeInColumns(int columns)
{
    const QList<CFixtureItem*> items = SelectedFixtureItems();
    // Refusing less than one column also keeps the remainder below from dividing by 0.
    if (m_look.locked || columns < 1 || items.isEmpty())
        return;
    QPoint origin(m_scene.right(), m_scene.bottom());
    for (const CFixtureItem* item : items)
        origin = QPoint(
            std::min(origin.x(), item->rect.left()), std::min(origin.y(), item->rect.top()));
    // Left to right from the top-left corner of them all, touching; a row ends after `columns`
    // and the next starts below its tallest.
    int x = origin.x();
    // Five items of 30 x 30 in 2 columns from (10, 20) go to (10, 20), (40, 20), (10, 50), (40,
    // 50) and (10, 80).
    int rowTop = origin.y();
    int rowHeight = 0;
    for (int k = 0; k < items.size(); ++k) {
        CFixtureItem* item = items[k];
        item->MoveTo(QPoint(x, rowTop));
        x += item->rect.width();
        rowHeight = std::max(rowHeight, item->rect.height());
        // The clamp moves only this item. x and rowTop go on from the unclamped place, so the next
        // items are laid out as if the scene had no edge and are then clamped themselves.
        ClampToScene(item);
        if ((k + 1) % columns == 0) {
            x = origin.x();
            rowTop += rowHeight;
            rowHeight = 0;
        }
    }
    Arranged(items);
}

// The first item in the list that contains the point answers, fixtures before matrices. Addresses
// count from 0 and are shown from 1: address 0 with 10 channels reads 1 - 10. The sums use qint64
// so that adding to a very large address does not overflow.
QString CFixturesView::TooltipAt(const QPoint& scenePoint) const
{
    for (const CFixtureItem* item : m_fixtureItems) {
        if (!item->rect.contains(scenePoint))
            continue;
        const CPatchFixture* fixture = item->fixture;
        if (!fixture)
            return QString();
        // One substitution for all fields: a name holding "%1" stays as it is written.
        return tr("%1 - #%2\n@ : %3 - %4")
            .arg(fixture->Name(), QString::number(fixture->Identifier()),
                QString::number(qint64(fixture->Address()) + 1),
                QString::number(qint64(fixture->Address()) + FixtureChannelCount(fixture)));
    }
    for (const CMatrixItem* item : m_matrixItems) {
        if (!item->rect.contains(scenePoint))
            continue;
        const CMatrix* matrix = item->Matrix();
        if (!matrix)
            return QString();
        // A matrix without a profile keeps its last line empty.
        return tr("Matrix #%1 [%2 x %3]\n%4")
            .arg(QString::number(matrix->Identifier()), QString::number(matrix->Rows()),
                QString::number(matrix->Columns()),
                matrix->Profile() ? matrix->Profile()->DisplayName() : QString());
    }
    return QString();
}

void CFixturesView::ShowTooltip(const QPointF& widgetPoint, const QPoint& globalPoint)
{
    const QString text = TooltipAt(ScenePoint(widgetPoint));
    // Over the background the tip is hidden, or the last item's text could stay on screen.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPoint, text, this);
}

void CFixturesView::ClearItems()
{
    UpdateLayout();
}

// The canvas takes ownership through the pointer overload of AddItem. The place is used as given,
// without snapping or clamping.
void CFixturesView::AddItem(int shape, int number, const QPoint& topLeft)
{
    auto* item = new C2DItem(shape, number);
    item->MoveTo(topLeft);
    AddItem(item);
    update();
}

QList<QPoint> CFixturesView::ItemPositions() const
{
    // The order is that of the AddItem calls, so the caller can match each position to the item it
    // added, also after a drag.
    QList<QPoint> positions;
    for (const CFixtureItem* item : m_fixtureItems)
        positions.append(item->rect.topLeft());
    return positions;
}

void CFixturesView::SizeToItems()
{
    // Measures the items present now, so it is to be called after they were added; adding more
    // does not resize the scene.
    ResetSize();
}
