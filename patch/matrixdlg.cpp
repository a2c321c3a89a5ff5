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

QLabel* FieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("    ") + text + QStringLiteral(" :"), parent);
    label->setFixedWidth(100);
    return label;
}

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
    m_picture.Setup(profile ? profile->shape : CFixturePicture::ShapeRectangle, 1, profile, 30, 30);
    const QRect box = m_picture.BoundingRect();
    setFixedSize(box.width() + 1, box.height() + 9);
}

void C2DFixtureWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_picture.DrawFixture(painter, QPointF(0, 0), 1.0f);
}

CMatrixDlg::CMatrixDlg(const CProjectProfile* profile, int universe, int address, int columns,
    int rows, int fixtureCount, CDmxBank& output, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , fixtureCount(std::max(fixtureCount, 1))
{
    setWindowTitle(UiText(Txt::Matrix));
    setAutoFillBackground(true);
    setPalette(ThemePalette());
    CreateActions();
    CreateToolBars();

    grid = new CMatrixWnd(profile, universe, address, columns, rows, output);
    grid->cells.fixtureLimit = this->fixtureCount;
    connect(grid, &CMatrixWnd::selChanged, this, &CMatrixDlg::OnMatrixSelChanged);
    scrollArea = new QScrollArea(this);
    scrollArea->setWidget(grid);
    // The grid keeps its own size, centred in the area.
    scrollArea->setAlignment(Qt::AlignCenter);

    auto* left = new QVBoxLayout;
    left->addWidget(BuildFields());
    left->addWidget(scrollArea, 1);

    QGroupBox* order = Group(QStringLiteral("Order"), this);
    for (QToolBar* bar : std::as_const(orderToolBars))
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
    layout->addWidget(mainToolBar);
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
    defaultAction = make(Icon("DragDrop.png"), UiText(Txt::Default), &CMatrixDlg::DefaultMode);
    addRemoveAction = make(Icon("AddRemove.png"), UiText(Txt::Add) + " / " + UiText(Txt::Remove),
        &CMatrixDlg::AddRemoveMode);
    selectAction = make(Icon("Select.png"), UiText(Txt::Select), &CMatrixDlg::SelectMode);
    for (QAction* mode : { defaultAction, addRemoveAction, selectAction })
        mode->setCheckable(true);
    defaultAction->setChecked(true);
    removeAction = make(Icon("Remove.png"), UiText(Txt::Remove), &CMatrixDlg::Remove);
    removeAction->setEnabled(false);
    zoomAction = make(Icon("ZoomIn.png"), UiText(Txt::ZoomIn), &CMatrixDlg::Zoom);
    playAction = make(Icon("Play.png"), UiText(Txt::Play), &CMatrixDlg::Play);
    for (int order = 0; order < WiringOrder::Count; ++order) {
        const QString name = WiringOrder::Name(order);
        auto* action = new QAction(
            QIcon(QStringLiteral(":/BVProject/Images/Matrix/%1.png").arg(name)), name, this);
        connect(action, &QAction::triggered, this, [this, order] { grid->SetOrder(order); });
        orderActions.append(action);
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
    mainToolBar = bar();
    mainToolBar->addActions({ defaultAction, addRemoveAction, selectAction, removeAction });
    mainToolBar->addSeparator();
    mainToolBar->addAction(zoomAction);
    mainToolBar->addSeparator();
    mainToolBar->addAction(playAction);
    slider = new CBVSlider(Qt::Horizontal, mainToolBar);
    slider->setEnabled(false);
    connect(slider, &QSlider::sliderMoved, this, &CMatrixDlg::OnSliderMoved);
    mainToolBar->addWidget(slider);
    for (int part = 0; part < 4; ++part) {
        QToolBar* orderBar = bar();
        orderBar->addActions(orderActions.mid(part * 4, 4));
        orderToolBars.append(orderBar);
    }
}

QWidget* CMatrixDlg::BuildFields()
{
    auto* fields = new QWidget(this);
    auto* layout = new QVBoxLayout(fields);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(FieldLabel(UiText(Txt::Name), fields));
    nameEdit = new QLineEdit(QStringLiteral("Matrix"), fields);
    nameEdit->setAlignment(Qt::AlignCenter);
    nameRow->addWidget(nameEdit);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(FieldLabel(UiText(Txt::Dimensions), fields));
    columnsEdit = new QSpinBox(fields);
    rowsEdit = new QSpinBox(fields);
    SetSizeRange(fixtureCount);
    columnsEdit->setValue(grid->cells.columns);
    rowsEdit->setValue(grid->cells.rows);
    connect(columnsEdit, &QSpinBox::valueChanged, this, &CMatrixDlg::OnXValueChanged);
    connect(rowsEdit, &QSpinBox::valueChanged, this, &CMatrixDlg::OnYValueChanged);
    auto* times = new QLabel(QStringLiteral("  x  "), fields);
    times->setAlignment(Qt::AlignCenter);
    sizeRow->addWidget(columnsEdit);
    sizeRow->addWidget(times);
    sizeRow->addWidget(rowsEdit);
    sizeRow->addStretch();
    layout->addLayout(nameRow);
    layout->addLayout(sizeRow);
    return fields;
}

void CMatrixDlg::SetSizeRange(int maximum)
{
    for (QSpinBox* field : { columnsEdit, rowsEdit }) {
        const QSignalBlocker blocker(field);
        field->setRange(1, std::max(maximum, 1));
    }
}

void CMatrixDlg::UpdateSizeRanges()
{
    const int room = fixtureCount + grid->FreeCellCount();
    SetSizeRange(std::max({ room, grid->cells.columns, grid->cells.rows }));
    const QSignalBlocker columns(columnsEdit);
    const QSignalBlocker rows(rowsEdit);
    columnsEdit->setValue(grid->cells.columns);
    rowsEdit->setValue(grid->cells.rows);
}

void CMatrixDlg::SetEditMode(int mode)
{
    grid->SetEditMode(mode);
    defaultAction->setChecked(mode == CMatrixWnd::DragMode);
    addRemoveAction->setChecked(mode == CMatrixWnd::AddRemoveMode);
    selectAction->setChecked(mode == CMatrixWnd::SelectMode);
    removeAction->setEnabled(false);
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
    removeAction->setEnabled(!grid->cells.selection.isEmpty());
}

void CMatrixDlg::Remove()
{
    grid->RemoveSelected();
    removeAction->setEnabled(false);
    SetSizeRange(fixtureCount + grid->FreeCellCount());
}

void CMatrixDlg::Zoom()
{
    grid->SetViewMode((grid->viewMode + 1) % 3);
}

void CMatrixDlg::Resize(int columns, int rows)
{
    if (grid->IsPlaying())
        return;
    CMatrixCells& cells = grid->cells;
    // The fixtures the grid would hold never pass N: the other side gives way, then this one.
    while (rows > 1 && cells.HeldAfterResize(columns, rows) > fixtureCount)
        --rows;
    while (columns > 1 && cells.HeldAfterResize(columns, rows) > fixtureCount)
        --columns;
    {
        const QSignalBlocker blockColumns(columnsEdit);
        const QSignalBlocker blockRows(rowsEdit);
        columnsEdit->setValue(columns);
        rowsEdit->setValue(rows);
    }
    if (columns == cells.columns && rows == cells.rows)
        return;
    cells.previousCellCount = cells.cellCount;
    cells.previousColumns = cells.columns;
    cells.previousRows = cells.rows;
    cells.columns = columns;
    cells.rows = rows;
    cells.cellCount = columns * rows;
    grid->BuildCells(true);
}

void CMatrixDlg::OnXValueChanged(int x)
{
    Resize(x, rowsEdit->value());
}

void CMatrixDlg::OnYValueChanged(int y)
{
    // The rows asked for stay; the columns give way.
    CMatrixCells& cells = grid->cells;
    int columns = columnsEdit->value();
    while (columns > 1 && cells.HeldAfterResize(columns, y) > fixtureCount)
        --columns;
    Resize(columns, y);
}

void CMatrixDlg::Play()
{
    const bool start = !grid->IsPlaying();
    for (QWidget* field : { static_cast<QWidget*>(columnsEdit), static_cast<QWidget*>(rowsEdit) })
        field->setEnabled(!start);
    for (QAction* action : { defaultAction, addRemoveAction, selectAction, zoomAction })
        action->setEnabled(!start);
    slider->setEnabled(start);
    if (start) {
        removeAction->setEnabled(false);
        playAction->setIcon(Icon("Stop.png"));
        previewStep = 0;
        grid->StartPlay();
        slider->setRange(0, std::max(grid->cells.playStepCount - 1, 0));
        if (!timer) {
            timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, &CMatrixDlg::OnTimer);
        }
        timer->start(PreviewMs);
    } else {
        timer->stop();
        grid->StopPlay();
        slider->setValue(0);
        removeAction->setEnabled(!grid->cells.selection.isEmpty());
        playAction->setIcon(Icon("Play.png"));
    }
}

void CMatrixDlg::OnTimer()
{
    if (slider->isSliderDown() || grid->cells.playStepCount <= 0)
        return;
    grid->PlayStep();
    previewStep = (previewStep + 1) % grid->cells.playStepCount;
    slider->setValue(previewStep);
}

void CMatrixDlg::OnSliderMoved(int value)
{
    previewStep = value;
    grid->SetPlayPosition(value);
}

bool CMatrixDlg::IsCellUsed(int cell) const
{
    return grid->cells.IsUsed(cell);
}

int CMatrixDlg::CellUniverse(int cell) const
{
    return grid->cells.universes.value(cell);
}

int CMatrixDlg::CellAddress(int cell) const
{
    return grid->cells.addresses.value(cell);
}

int CMatrixDlg::CellNumber(int cell) const
{
    return grid->cells.numbers.value(cell);
}

bool CMatrixDlg::CheckRoom() const
{
    CPatchOccupancy room = m_occupancy ? *m_occupancy : CPatchOccupancy();
    const CMatrixCells& cells = grid->cells;
    const int count = std::max(cells.channelCount, 1);
    for (int cell = 0; cell < cells.cellCount; ++cell) {
        if (!cells.IsUsed(cell))
            continue;
        if (!room.IsRangeFree(cells.universes[cell], cells.addresses[cell], count))
            return false;
        room.Mark(cells.universes[cell], cells.addresses[cell], count);
    }
    return true;
}

void CMatrixDlg::done(int result)
{
    if (result == Accepted && !CheckRoom()) {
        Dialogs().Message(
            this, CDialogService::Critical, UiText(Txt::Error), UiText(Txt::NoRoomForFixtures));
        return;
    }
    if (timer)
        timer->stop();
    grid->StopPlay();
    QDialog::done(result);
}

void CMatrixDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QScreen* screen
        = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize gridSize = grid->GridSize();
    const QSize view(std::min(available.width() - 200, gridSize.width() + 2),
        std::min(available.height() - 300, gridSize.height() + 2));
    const QSize around = sizeHint() - scrollArea->sizeHint();
    const QSize wanted = (view + around).expandedTo(minimumSizeHint());
    resize(wanted);
    move((available.width() - wanted.width()) / 2, (available.height() - wanted.height()) / 2);
}
