/*
 * Keeps a column of row widgets in step with a channel's presets and carries out their insertion,
 * removal, retyping, dragging and level edits. Range arithmetic is left to m_ranges; this code
 * changes m_ranges first where that can fail, then m_rows and the layout, and finally refreshes
 * the rows. A row drag runs from mouseMoveEvent through BeginRowDrag into Qt's nested drag loop,
 * where dropEvent may call DropPending, and ends in EndRowDrag. A preset still held in
 * m_pendingPreset at that point was not placed and goes back.
 */
#include "profileeditor/profilepresetswnd.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/dragpayload.h"
#include "controls/presetslist.h"
#include "profileeditor/editchanneldlg.h"
#include "profileeditor/profilepresetctrl.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

CProfilePresetsWnd::CProfilePresetsWnd(CProfileChannel* channel, CEditChannelDlg* owner)
    : QWidget(owner)
    , m_layout(new QVBoxLayout(this))
    , m_owner(owner)
    , m_channel(channel)
    , m_ranges(*channel)
{
    setAcceptDrops(true);
    m_layout->setSpacing(1);
    m_layout->setContentsMargins(4, 4, 4, 4);
    // Rows are appended in the channel's order, which establishes that m_rows[i] shows preset i.
    // Index lookups depend on this, so presets and rows have to be inserted and removed at the
    // same index.
    for (const auto& preset : channel->Presets())
        m_rows.append(MakeRow(preset.get()));
    RebuildLayout();
}

CProfilePresetsWnd::~CProfilePresetsWnd() = default;

CProfilePresetCtrl* CProfilePresetsWnd::MakeRow(CProfilePreset* preset)
{
    return MakeRow(preset, PresetPicture(preset->Icon()));
}

CProfilePresetCtrl* CProfilePresetsWnd::MakeRow(CProfilePreset* preset, const QPixmap& picture)
{
    auto* row = new CProfilePresetCtrl(preset, m_channel, picture, this);
    // The handlers capture the row and not its index, because insertions and removals shift
    // indexes; the place is looked up with indexOf when a signal arrives.
    connect(row, &CProfilePresetCtrl::removeClicked, this, [this, row] { RemovePreset(row); });
    connect(row, &CProfilePresetCtrl::startEdited, this,
        [this, row](int value) { EditStart(row, value); });
    connect(
        row, &CProfilePresetCtrl::endEdited, this, [this, row](int value) { EditEnd(row, value); });
    connect(row, &CProfilePresetCtrl::defaultEdited, this,
        [this, row](int value) { EditDefault(row, value); });
    connect(row, &CProfilePresetCtrl::defaultFlagChanged, this,
        [this, row](bool on) { EditDefaultFlag(row, on); });
    return row;
}

void CProfilePresetsWnd::RebuildLayout()
{
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0); // the layout items only; the rows stay
    // The highest range on top; spare room above the rows.
    m_layout->addStretch();
    // Added from last to first, so row 0 ends up at the bottom. The hit tests rely on y falling as
    // the index grows.
    for (int i = RowCount() - 1; i >= 0; --i)
        m_layout->addWidget(m_rows[i]);
}

void CProfilePresetsWnd::RefreshRows()
{
    for (CProfilePresetCtrl* row : m_rows)
        row->RefreshValues();
}

void CProfilePresetsWnd::SetSelection(int index)
{
    for (int i = 0; i < RowCount(); ++i)
        m_rows[i]->SetSelected(i == index);
}

int CProfilePresetsWnd::CreatePreset(int index, int kind, const QString& name, const QString& icon,
    int variant, QRgb color, QRgb color2, const QPixmap& picture)
{
    auto preset = m_ranges.MakePreset(kind, name, icon, variant, color, color2);
    CProfilePresetCtrl* row = MakeRow(preset.get(), picture);
    // Half colours are assigned automatically only for a two-colour preset with a nonzero variant.
    const bool automatic = kind == PresetKindTwoColors && variant != 0;
    if (!InsertPreset(index, preset, row, automatic)) {
        // On refusal the preset is still owned by the local pointer. The row, which points to it,
        // is deleted first.
        delete row;
        return -1;
    }
    // InsertPreset has replaced a -1 by the actual place, so this is never the -1 that stands for
    // failure.
    return index;
}

void CProfilePresetsWnd::UpdatePreset(int index, int kind, const QString& icon, int variant,
    QRgb color, QRgb color2, const QPixmap& picture)
{
    if (!m_ranges.Update(index, kind, icon, variant, color, color2))
        return;
    m_rows[index]->SetIcon(picture);
    m_rows[index]->RefreshValues();
}

bool CProfilePresetsWnd::InsertPreset(int& index, std::unique_ptr<CProfilePreset>& preset,
    CProfilePresetCtrl* row, bool autoHalfColors)
{
    // The ranges go first, since they alone can refuse. Up to here neither the row list nor the
    // layout has been touched, so a refusal leaves nothing to undo.
    if (!m_ranges.Insert(index, preset, autoHalfColors)) {
        Dialogs().Message(
            this, CDialogService::Warning, UiText(Txt::Error), UiText(Txt::CannotInsertPreset));
        return false;
    }
    m_rows.insert(index, row);
    RebuildLayout();
    // A moved row was hidden explicitly by BeginRowDrag, and adding it to the layout again does
    // not undo that.
    row->show();
    // Making room may have altered the neighbours' levels, so the whole column is refreshed.
    RefreshRows();
    // The placed row is the selected one, for the window and its owner alike.
    m_currentIndex = index;
    SetSelection(index);
    emit selChanged(index);
    return true;
}

void CProfilePresetsWnd::RemovePreset(CProfilePresetCtrl* row)
{
    const int index = m_rows.indexOf(row);
    if (index < 0)
        return;
    m_layout->removeWidget(row);
    m_ranges.Remove(index);
    m_rows.removeAt(index);
    delete row;
    // Whatever was selected may now name another row, or none.
    m_currentIndex = -1;
    SetSelection(-1);
    emit selChanged(-1);
}

void CProfilePresetsWnd::EditStart(CProfilePresetCtrl* row, int value)
{
    m_ranges.SetStart(m_rows.indexOf(row), value);
    // Keeping the ranges in order can change other presets too. The refresh also replaces the
    // typed text with the level actually stored.
    RefreshRows();
}

void CProfilePresetsWnd::EditEnd(CProfilePresetCtrl* row, int value)
{
    m_ranges.SetEnd(m_rows.indexOf(row), value);
    RefreshRows();
}

void CProfilePresetsWnd::EditDefault(CProfilePresetCtrl* row, int value)
{
    m_ranges.SetDefault(m_rows.indexOf(row), value);
    // One row is enough here, whereas changes of start, end or default mark refresh them all.
    row->RefreshValues();
}

void CProfilePresetsWnd::EditDefaultFlag(CProfilePresetCtrl* row, bool on)
{
    m_ranges.SetDefaultFlag(m_rows.indexOf(row), on);
    RefreshRows();
}

int CProfilePresetsWnd::SelectAt(const QPoint& point)
{
    int hit = -1;
    // Goes through all the rows without stopping at the hit, so that the others lose their
    // selection. A point in a gap or above the rows deselects everything and gives -1.
    for (int i = 0; i < RowCount(); ++i) {
        m_rows[i]->SetSelected(m_rows[i]->geometry().contains(point));
        if (m_rows[i]->IsSelected())
            hit = i;
    }
    return hit;
}

int CProfilePresetsWnd::DropIndexAt(const QPoint& point) const
{
    // Walks from the bottom row upwards. In a window 200 high with two rows, row 0 spans y 136 to
    // 195 and row 1 spans 75 to 134. Then y 197 gives 0 (below everything), y 135 gives 1 (the
    // gap), y 100 gives 2 (on row 1, so above it) and y 20 gives -1 (append).
    for (int i = 0; i < RowCount(); ++i) {
        const QRect row = m_rows[i]->geometry();
        if (point.y() > row.bottom())
            return i;
        if (point.y() >= row.top())
            return i + 1;
    }
    return -1;
}

QRect CProfilePresetsWnd::DropIndicatorAt(const QPoint& point) const
{
    if (m_rows.isEmpty())
        return rect();
    for (int i = 0; i < RowCount(); ++i) {
        const QRect row = m_rows[i]->geometry();
        if (point.y() > row.bottom()) {
            // The rectangles made here reach one pixel too far down, which paintEvent trims. For a
            // gap of one pixel at y 135 this gives 135 to 136, painted as 135 alone.
            const int bottom = i == 0 ? rect().bottom() + 1 : m_rows[i - 1]->geometry().top();
            return QRect(QPoint(0, row.bottom() + 1), QPoint(width() - 1, bottom));
        }
        if (point.y() >= row.top())
            return QRect(QPoint(0, row.top()), QPoint(width() - 1, row.bottom() + 1));
    }
    return QRect(QPoint(0, 0), QPoint(width() - 1, m_rows.last()->geometry().top()));
}

void CProfilePresetsWnd::mousePressEvent(QMouseEvent* event)
{
    m_dragStarted = false;
    m_currentIndex = SelectAt(event->position().toPoint());
    emit selChanged(m_currentIndex);
    update();
}

void CProfilePresetsWnd::mouseMoveEvent(QMouseEvent* event)
{
    // m_dragStarted stays set after a drag until the next press, so one press starts at most one
    // drag.
    if (m_dragStarted || !m_ranges.IsValid(m_currentIndex) || !(event->buttons() & Qt::LeftButton))
        return;
    const int index = m_currentIndex;
    BeginRowDrag(index, event->modifiers() & Qt::ControlModifier);
    BVDrag::CPresetPayload payload;
    // A copied preset is still in the list and a moved one is held by the window; BeginRowDrag has
    // set exactly one of the two.
    const CProfilePreset* preset = m_copySource ? m_copySource : m_pendingPreset.get();
    payload.picture = m_pendingRow->Icon();
    payload.kind = preset->Kind();
    payload.name = preset->Name();
    payload.icon = preset->Icon();
    payload.variant = preset->EffectType();
    payload.color = preset->Color().rgb();
    payload.color2 = preset->Color2().rgb();
    auto* drag = new QDrag(this); // deleted by Qt when the drag ends
    drag->setMimeData(BVDrag::MakePresetMime(payload));
    drag->setPixmap(payload.picture);
    drag->setHotSpot(QPoint(payload.picture.width() / 2, payload.picture.height() / 2));
    // Blocks until the drag ends; this window's own drag and drop handlers run inside the call.
    // Its result is not needed, as EndRowDrag judges by m_pendingPreset.
    drag->exec(Qt::MoveAction);
    EndRowDrag();
}

void CProfilePresetsWnd::BeginRowDrag(int index, bool copy)
{
    if (!m_ranges.IsValid(index))
        return;
    m_dragStarted = true;
    m_copyDrag = copy;
    m_pendingIndex = index;
    m_pendingRow = m_rows[index];
    if (copy) {
        m_copySource = m_ranges.At(index);
        return;
    }
    // Preset and row leave their lists together, so the indexes still match during the drag and
    // drop positions count only the remaining rows. With three rows, dragging row 0 onto the top
    // one finds that at index 1 and drops at 2, the new top.
    m_pendingPreset = m_ranges.Take(index);
    m_rows.removeAt(index);
    m_layout->removeWidget(m_pendingRow);
    m_pendingRow->hide();
    m_currentIndex = -1;
}

void CProfilePresetsWnd::EndRowDrag()
{
    if (m_pendingPreset) {
        // Dropped elsewhere or cancelled: the preset returns to its place and range, which the
        // neighbours never gave up.
        m_ranges.PutBack(m_pendingIndex, std::move(m_pendingPreset));
        m_rows.insert(m_pendingIndex, m_pendingRow);
        RebuildLayout();
        m_pendingRow->show();
        RefreshRows();
    }
    ClearPending();
    update();
}

void CProfilePresetsWnd::ClearPending()
{
    m_pendingIndex = -1;
    m_pendingRow = nullptr;
    // The row widget is only forgotten, not deleted: by now it is back in m_rows or, for a copy,
    // never left it.
    m_pendingPreset.reset();
    m_copySource = nullptr;
}

void CProfilePresetsWnd::DropPending(int index)
{
    if (m_copySource) {
        auto copy = std::make_unique<CProfilePreset>(*m_copySource);
        // The duplicate must not bring along the mark, or copying the default preset would yield a
        // second default.
        copy->SetDefault(false);
        CProfilePresetCtrl* row = MakeRow(copy.get(), m_pendingRow->Icon());
        if (!InsertPreset(index, copy, row, false))
            delete row;
        ClearPending();
        return;
    }
    CProfilePresetCtrl* row = m_pendingRow;
    // On success the preset has been moved out of m_pendingPreset, which tells EndRowDrag that
    // there is nothing to put back.
    if (!InsertPreset(index, m_pendingPreset, row, false))
        return; // EndRowDrag puts it back where it was
    ClearPending();
}

void CProfilePresetsWnd::SetDropIndicator(const QRect& indicator)
{
    // Covers the old and the new place in one repaint, so the previous highlight is erased.
    update(m_dropIndicator.united(indicator));
    m_dropIndicator = indicator;
}

void CProfilePresetsWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(BVDrag::PresetFormat))
        event->accept();
    else
        event->ignore();
}

void CProfilePresetsWnd::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(BVDrag::PresetFormat)) {
        SetDropIndicator(QRect());
        event->ignore();
        return;
    }
    SetDropIndicator(DropIndicatorAt(event->position().toPoint()));
    // With Ctrl held Qt would propose a copy. The action is fixed to a move, and dropEvent reads
    // Ctrl itself to tell retyping from inserting.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CProfilePresetsWnd::dragLeaveEvent(QDragLeaveEvent* event)
{
    SetDropIndicator(QRect());
    event->accept();
}

void CProfilePresetsWnd::dropEvent(QDropEvent* event)
{
    BVDrag::CPresetPayload payload;
    // A pending row means the drag began in this window. The preset itself is then at hand and the
    // payload is not read; whether to copy was settled at the start, so Ctrl at the drop has no
    // effect.
    const bool own = m_pendingRow != nullptr;
    if (!own && !BVDrag::ReadPresetMime(event->mimeData(), payload)) {
        SetDropIndicator(QRect());
        event->ignore();
        return;
    }
    const int index = DropIndexAt(event->position().toPoint());
    if (own) {
        DropPending(index);
    } else if (event->modifiers() & Qt::ControlModifier) {
        // DropIndexAt gives i + 1 for a point on row i, so subtracting 1 names the row under the
        // cursor. Below the rows this becomes -1 and above them -2, and nothing is retyped.
        UpdatePreset(index - 1, payload.kind, payload.icon, payload.variant, payload.color,
            payload.color2, payload.picture);
    } else {
        const int placed = CreatePreset(index, payload.kind, payload.name, payload.icon,
            payload.variant, payload.color, payload.color2, payload.picture);
        if (placed >= 0 && m_owner)
            m_owner->EnsurePresetVisible(placed);
    }
    SetDropIndicator(QRect());
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CProfilePresetsWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The highlight is painted beneath the child rows and shows through an unselected one, which
    // fills no background of its own.
    if (m_dropIndicator.isValid())
        painter.fillRect(m_dropIndicator.adjusted(0, 0, -1, -1), QColor(219, 219, 232));
}
