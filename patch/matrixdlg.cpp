/*
 * Connects the tool bars, size fields and preview slider of the matrix editor to the grid widget.
 * The cells live in the grid: the dialog reads them through Cells() and changes them through the
 * grid's own calls. Edits of either size field end in Resize, which shrinks the request until it
 * needs no more than the given number of fixtures. Play starts a timer whose ticks move the grid
 * and the slider together. On OK, done() checks the addresses of the placed fixtures against the
 * patch and keeps the dialog open when they do not fit.
 */
#include "patch/matrixdlg.h"

#include "base/dialogservice.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvslider.h"
#include "controls/themepalette.h"
#include "patch/matrixwnd.h"
#include "patch/patchoccupancy.h"
#include "patch/wiringorder.h"
#include "profiles/projectprofile.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QIcon Icon(const QString& file)
{
    return QIcon(QStringLiteral(":/BVProject/Images/Icons/") + file);
}

// The fixed width lines up the fields of the rows that start with such a label.
QLabel* FieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("    ") + text + QStringLiteral(" :"), parent);
    label->setFixedWidth(100);
    return label;
}

// The box comes with a vertical layout, so callers add their content through group->layout().
QGroupBox* Group(const QString& title, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(0);
    return group;
}
}

C2DFixtureWnd::C2DFixtureWnd(const CProjectProfile* profile, QWidget* parent)
    : QWidget(parent)
{
    // Without a profile the picture falls back to a rectangle.
    m_picture.Setup(
        profile ? profile->Shape() : CFixturePicture::ShapeRectangle, 1, profile, 30, 30);
    const QRect box = m_picture.BoundingRect();
    setFixedSize(box.width() + 1, box.height() + 9);
}

void C2DFixtureWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_picture.DrawFixture(painter, QPointF(0, 0), 1.0f);
}

// The count is held at 1 or more, because a grid never shrinks below 1 x 1. The actions must exist
// before the tool bars that show them, and the grid before BuildFields, which reads its size.
CMatrixDlg::CMatrixDlg(const CProjectProfile* profile, int universe, int address, int columns,
    int rows, int fixtureCount, CDmxBank& output, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , m_fixtureCount(std::max(fixtureCount, 1))
{
    setWindowTitle(UiText(Txt::Matrix));
    setAutoFillBackground(true);
    setPalette(ThemePalette(parent));
    CreateActions();
    CreateToolBars();

    m_grid = new CMatrixWnd(profile, universe, address, columns, rows, output);
    m_grid->SetFixtureLimit(m_fixtureCount);
    connect(m_grid, &CMatrixWnd::selChanged, this, &CMatrixDlg::OnMatrixSelChanged);
    m_scrollArea = new QScrollArea(this);
    // The scroll area takes ownership of the grid, which was made without a parent.
    m_scrollArea->setWidget(m_grid);
    // The grid keeps its own size, centred in the area.
    m_scrollArea->setAlignment(Qt::AlignCenter);

    auto* left = new QVBoxLayout;
    left->addWidget(BuildFields());
    left->addWidget(m_scrollArea, 1);

    QGroupBox* order = Group(QStringLiteral("Order"), this);
    for (QToolBar* bar : std::as_const(m_orderToolBars))
        order->layout()->addWidget(bar);
    QGroupBox* preview = Group(QStringLiteral("2D Preview"), this);
    preview->layout()->addWidget(new C2DFixtureWnd(profile, preview));
    auto* right = new QVBoxLayout;
    right->addWidget(order);
    right->addWidget(preview);
    right->addStretch();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 4, 4, 4);
    row->addLayout(left, 1);
    row->addLayout(right);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainToolBar);
    layout->addLayout(row, 1);
    layout->addWidget(buttons);
}

CMatrixDlg::~CMatrixDlg() = default;

void CMatrixDlg::CreateActions()
{
    auto make = [this](const QIcon& icon, const QString& text, void (CMatrixDlg::*slot)()) {
        auto* action = new QAction(icon, text, this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_defaultAction = make(Icon("DragDrop.png"), UiText(Txt::Default), &CMatrixDlg::DefaultMode);
    m_addRemoveAction = make(Icon("AddRemove.png"), UiText(Txt::Add) + " / " + UiText(Txt::Remove),
        &CMatrixDlg::AddRemoveMode);
    m_selectAction = make(Icon("Select.png"), UiText(Txt::Select), &CMatrixDlg::SelectMode);
    // The three modes are not in an action group; SetEditMode keeps exactly one checked. A click
    // on the checked mode unchecks it first, and SetEditMode then checks it again.
    for (QAction* mode : { m_defaultAction, m_addRemoveAction, m_selectAction })
        mode->setCheckable(true);
    m_defaultAction->setChecked(true);
    m_removeAction = make(Icon("Remove.png"), UiText(Txt::Remove), &CMatrixDlg::Remove);
    m_removeAction->setEnabled(false);
    m_zoomAction = make(Icon("ZoomIn.png"), UiText(Txt::ZoomIn), &CMatrixDlg::Zoom);
    m_playAction = make(Icon("Play.png"), UiText(Txt::Play), &CMatrixDlg::Play);
    // The position in m_orderActions equals the order's number, which CreateToolBars relies on.
    // The lambda captures order by value, so each action keeps its own number.
    for (int order = 0; order < WiringOrder::Count; ++order) {
        const QString name = WiringOrder::Name(order);
        auto* action = new QAction(
            QIcon(QStringLiteral(":/BVProject/Images/Matrix/%1.png").arg(name)), name, this);
        connect(action, &QAction::triggered, this, [this, order] { m_grid->SetOrder(order); });
        m_orderActions.append(action);
    }
}

void CMatrixDlg::CreateToolBars()
{
    auto bar = [this] {
        auto* toolBar = new QToolBar(this);
        toolBar->setIconSize(QSize(32, 32));
        toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return toolBar;
    };
    m_mainToolBar = bar();
    m_mainToolBar->addActions(
        { m_defaultAction, m_addRemoveAction, m_selectAction, m_removeAction });
    m_mainToolBar->addSeparator();
    m_mainToolBar->addAction(m_zoomAction);
    m_mainToolBar->addSeparator();
    m_mainToolBar->addAction(m_playAction);
    m_slider = new CBVSlider(Qt::Horizontal, m_mainToolBar);
    m_slider->setEnabled(false);
    // sliderMoved comes from dragging the handle, unlike valueChanged, so the setValue calls of
    // the running preview do not come back as a jump.
    connect(m_slider, &QSlider::sliderMoved, this, &CMatrixDlg::OnSliderMoved);
    m_mainToolBar->addWidget(m_slider);
    // Four orders to a bar: part 0 takes 0 .. 3, part 3 takes 12 .. 15, so the H orders fill the
    // first two bars and the V orders the last two.
    for (int part = 0; part < 4; ++part) {
        QToolBar* orderBar = bar();
        orderBar->addActions(m_orderActions.mid(part * 4, 4));
        m_orderToolBars.append(orderBar);
    }
}

QWidget* CMatrixDlg::BuildFields()
{
    auto* fields = new QWidget(this);
    auto* layout = new QVBoxLayout(fields);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(FieldLabel(UiText(Txt::Name), fields));
    m_nameEdit = new QLineEdit(QStringLiteral("Matrix"), fields);
    m_nameEdit->setAlignment(Qt::AlignCenter);
    nameRow->addWidget(m_nameEdit);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(FieldLabel(UiText(Txt::Dimensions), fields));
    m_columnsEdit = new QSpinBox(fields);
    m_rowsEdit = new QSpinBox(fields);
    // The range comes before the values, since a spin box cuts a value to its range: with the
    // default maximum of 99, a row of 120 would show 99. The signals are connected after the
    // values, so filling the fields resizes nothing.
    SetSizeRange(m_fixtureCount);
    m_columnsEdit->setValue(m_grid->Cells().Columns());
    m_rowsEdit->setValue(m_grid->Cells().Rows());
    connect(m_columnsEdit, &QSpinBox::valueChanged, this, &CMatrixDlg::OnXValueChanged);
    connect(m_rowsEdit, &QSpinBox::valueChanged, this, &CMatrixDlg::OnYValueChanged);
    auto* times = new QLabel(QStringLiteral("  x  "), fields);
    times->setAlignment(Qt::AlignCenter);
    sizeRow->addWidget(m_columnsEdit);
    sizeRow->addWidget(times);
    sizeRow->addWidget(m_rowsEdit);
    sizeRow->addStretch();
    layout->addLayout(nameRow);
    layout->addLayout(sizeRow);
    return fields;
}

// Narrowing the range can change a field's value; the blocker keeps that from reaching Resize.
void CMatrixDlg::SetSizeRange(int maximum)
{
    for (QSpinBox* field : { m_columnsEdit, m_rowsEdit }) {
        const QSignalBlocker blocker(field);
        field->setRange(1, std::max(maximum, 1));
    }
}

// Brings the fields back in line with the grid. The upper limit is N plus the empty positions, but
// never below the present columns or rows, which setValue would otherwise cut. Both blockers live
// to the end of the function, so showing the size does not ask for a resize.
void CMatrixDlg::UpdateSizeRanges()
{
    const int room = m_fixtureCount + m_grid->FreeCellCount();
    SetSizeRange(std::max({ room, m_grid->Cells().Columns(), m_grid->Cells().Rows() }));
    const QSignalBlocker columns(m_columnsEdit);
    const QSignalBlocker rows(m_rowsEdit);
    m_columnsEdit->setValue(m_grid->Cells().Columns());
    m_rowsEdit->setValue(m_grid->Cells().Rows());
}

// setChecked does not emit triggered, so the mode slots are not entered again. Remove goes off
// with each change of mode and returns with the next selChanged that finds a selection.
void CMatrixDlg::SetEditMode(int mode)
{
    m_grid->SetEditMode(mode);
    m_defaultAction->setChecked(mode == CMatrixWnd::DragMode);
    m_addRemoveAction->setChecked(mode == CMatrixWnd::AddRemoveMode);
    m_selectAction->setChecked(mode == CMatrixWnd::SelectMode);
    m_removeAction->setEnabled(false);
}

void CMatrixDlg::DefaultMode()
{
    SetEditMode(CMatrixWnd::DragMode);
}

void CMatrixDlg::AddRemoveMode()
{
    SetEditMode(CMatrixWnd::AddRemoveMode);
}

void CMatrixDlg::SelectMode()
{
    SetEditMode(CMatrixWnd::SelectMode);
}

void CMatrixDlg::OnMatrixSelChanged()
{
    m_removeAction->setEnabled(!m_grid->Cells().Selection().isEmpty());
}

void CMatrixDlg::Remove()
{
    m_grid->RemoveSelected();
    m_removeAction->setEnabled(false);
    // Each emptied position frees a fixture for a longer side. With N = 12 in 12 x 1 and two
    // removed, the limit becomes 14: 14 x 1 holds the 10 left plus 2 new ones, again 12.
    SetSizeRange(m_fixtureCount + m_grid->FreeCellCount());
}

void CMatrixDlg::Zoom()
{
    // Steps through the view modes 0, 1, 2 and back to 0.
    m_grid->SetViewMode((m_grid->ViewMode() + 1) % 3);
}

// Favours the columns: rows are given up first, and columns only once a single row is still too
// much. With N = 12 and a full 4 x 3 grid, asking for 5 columns would hold 15 at 5 x 3, so it
// becomes 5 x 2 with 10. HeldAfterResize only counts, so the trials leave the grid alone.
void CMatrixDlg::Resize(int columns, int rows)
{
    if (m_grid->IsPlaying())
        return;
    const CMatrixCells& cells = m_grid->Cells();
    // The fixtures the grid would hold never pass N: the other side gives way, then this one.
    while (rows > 1 && cells.HeldAfterResize(columns, rows) > m_fixtureCount)
        --rows;
    while (columns > 1 && cells.HeldAfterResize(columns, rows) > m_fixtureCount)
        --columns;
    {
        // The fields are written even when the size turns out unchanged, so a refused request does
        // not stay on show. Without the blockers each setValue would call Resize again.
        const QSignalBlocker blockColumns(m_columnsEdit);
        const QSignalBlocker blockRows(m_rowsEdit);
        m_columnsEdit->setValue(columns);
        m_rowsEdit->setValue(rows);
    }
    if (columns == cells.Columns() && rows == cells.Rows())
        return;
    m_grid->ResizeMatrix(columns, rows);
}

void CMatrixDlg::OnXValueChanged(int x)
{
    Resize(x, m_rowsEdit->value());
}

void CMatrixDlg::OnYValueChanged(int y)
{
    // The rows asked for stay; the columns give way.
    const CMatrixCells& cells = m_grid->Cells();
    // Columns are cut here because Resize would take the rows back first. With N = 12 and a full 4
    // x 3 grid, asking for 4 rows would hold 16, so 3 columns are passed on and 3 x 4 holds 12. If
    // one column is still too many, Resize lowers the rows after all.
    int columns = m_columnsEdit->value();
    while (columns > 1 && cells.HeldAfterResize(columns, y) > m_fixtureCount)
        --columns;
    Resize(columns, y);
}

// Starts or stops the preview, whichever the grid is not doing. Size, mode and zoom controls are
// locked while it runs; the slider works only then.
void CMatrixDlg::Play()
{
    const bool start = !m_grid->IsPlaying();
    for (QWidget* field :
        { static_cast<QWidget*>(m_columnsEdit), static_cast<QWidget*>(m_rowsEdit) })
        field->setEnabled(!start);
    for (QAction* action : { m_defaultAction, m_addRemoveAction, m_selectAction, m_zoomAction })
        action->setEnabled(!start);
    m_slider->setEnabled(start);
    if (start) {
        m_removeAction->setEnabled(false);
        m_playAction->setIcon(Icon("Stop.png"));
        m_previewStep = 0;
        m_grid->StartPlay();
        // The step count is read after StartPlay, since it depends on whether fixtures or beams
        // are stepped. Steps count from 0, so 12 steps give 0 .. 11; the inner max keeps the range
        // valid with no steps.
        m_slider->setRange(0, std::max(m_grid->Cells().PlayStepCount() - 1, 0));
        // Made at the first start and reused; connecting again at each start would step several
        // times per tick.
        if (!m_timer) {
            m_timer = new QTimer(this);
            connect(m_timer, &QTimer::timeout, this, &CMatrixDlg::OnTimer);
        }
        m_timer->start(PreviewMs);
    } else {
        m_timer->stop();
        m_grid->StopPlay();
        m_slider->setValue(0);
        m_removeAction->setEnabled(!m_grid->Cells().Selection().isEmpty());
        m_playAction->setIcon(Icon("Play.png"));
    }
}

// Waits while the user holds the slider, so the preview does not pull the handle away. The check
// for no steps also guards the modulo below against zero.
void CMatrixDlg::OnTimer()
{
    if (m_slider->isSliderDown() || m_grid->Cells().PlayStepCount() <= 0)
        return;
    m_grid->PlayStep();
    // Counts along with the grid so that the slider shows the lit step; with 12 steps, 11 is
    // followed by 0.
    m_previewStep = (m_previewStep + 1) % m_grid->Cells().PlayStepCount();
    m_slider->setValue(m_previewStep);
}

// Both counters move together, so the next tick goes on from where the handle was left.
void CMatrixDlg::OnSliderMoved(int value)
{
    m_previewStep = value;
    m_grid->SetPlayPosition(value);
}

bool CMatrixDlg::IsCellUsed(int cell) const
{
    return m_grid->Cells().IsUsed(cell);
}

// value() gives 0 for a slot outside the list, which is also the first universe; IsCellUsed tells
// whether a fixture is there. CellAddress behaves the same way.
int CMatrixDlg::CellUniverse(int cell) const
{
    return m_grid->Cells().Universes().value(cell);
}

int CMatrixDlg::CellAddress(int cell) const
{
    return m_grid->Cells().Addresses().value(cell);
}

int CMatrixDlg::CellNumber(int cell) const
{
    return m_grid->Cells().Numbers().value(cell);
}

// Works on a copy of the occupancy, so a failed check leaves the patch untouched. Each fixture is
// marked once it fits, which also catches overlaps within the matrix: with 4 channels, one at
// address 0 takes 0 .. 3, and another at 2 in the same universe is refused. A profile without
// channels still counts as one address.
bool CMatrixDlg::CheckRoom() const
{
    CPatchOccupancy room = m_occupancy ? *m_occupancy : CPatchOccupancy();
    const CMatrixCells& cells = m_grid->Cells();
    const int count = std::max(cells.ChannelCount(), 1);
    for (int cell = 0; cell < cells.CellCount(); ++cell) {
        if (!cells.IsUsed(cell))
            continue;
        if (!room.IsRangeFree(cells.Universes()[cell], cells.Addresses()[cell], count))
            return false;
        room.Mark(cells.Universes()[cell], cells.Addresses()[cell], count);
    }
    return true;
}

// OK, Cancel and closing the window all arrive here. Returning before QDialog::done keeps the
// dialog open with its layout, so the user can change it; cancelling skips the check.
void CMatrixDlg::done(int result)
{
    if (result == Accepted && !CheckRoom()) {
        Dialogs().Message(
            this, CDialogService::Critical, UiText(Txt::Error), UiText(Txt::NoRoomForFixtures));
        return;
    }
    // There is no timer when Play was never pressed.
    if (m_timer)
        m_timer->stop();
    m_grid->StopPlay();
    QDialog::done(result);
}

void CMatrixDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QScreen* screen
        = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The grid is shown whole where the screen allows it; 200 pixels of width and 300 of height
    // are held back for the rest. On 1920 available pixels, a grid 3000 wide gets a view of 1720
    // and scrolls.
    const QRect available = screen->availableGeometry();
    const QSize gridSize = m_grid->GridSize();
    const QSize view(std::min(available.width() - 200, gridSize.width() + 2),
        std::min(available.height() - 300, gridSize.height() + 2));
    // The dialog's size hint less the scroll area's leaves what the other widgets need, so adding
    // the view gives the full dialog size.
    const QSize around = sizeHint() - m_scrollArea->sizeHint();
    const QSize wanted = (view + around).expandedTo(minimumSizeHint());
    resize(wanted);
    move((available.width() - wanted.width()) / 2, (available.height() - wanted.height()) / 2);
}
