/*
 * Keeps a date scale, the schedule line under it and the day, month and year boxes in step. An
 * edit in a box goes through MoveScaleTo to the scale, and a change on the scale comes back
 * through OnDateChanged, which refills the boxes except at the day level. While m_updating is set
 * the box slots return at once, so filling a box does not move the scale again. Zooming changes
 * the scale's level, after which UpdateControls decides which buttons and boxes can be used.
 */
#include "shows/satimeline.h"

#include "base/clock.h"
#include "shows/timescalectrl.h"

#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int ZoomIconSize = 24;
constexpr int ZoomButtonWidth = 77;
constexpr int ZoomButtonHeight = 34;
constexpr int DateGroupWidth = 160;

QPushButton* ZoomButton(QWidget* parent, const char* name, const char* icon)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(ZoomIconSize, ZoomIconSize));
    button->setFixedSize(ZoomButtonWidth, ZoomButtonHeight);
    return button;
}

QSpinBox* DateBox(QWidget* parent, const char* name, int first, int last, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The range has to come before the value: a new spin box ends at 99 and would cut a year such
    // as 2024 down to that.
    box->setRange(first, last);
    box->setSingleStep(1);
    box->setValue(value);
    return box;
}

// The width of the label's longest date: a two-digit day and the longest month name.
int WidestDateText(const QFontMetrics& metrics)
{
    int widest = 0;
    for (int month = 1; month <= 12; ++month) {
        // Day 28 exists in every month, so all twelve dates are valid.
        const QString text = CTimeScale(QDate(2000, month, 28)).DateText();
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    return widest;
}

} // namespace

CSaTimeLine::CSaTimeLine(const CProjectDoc* doc, QWidget* parent)
    : QWidget(parent)
{
    setObjectName("SaTimeLine");
    const QScopedValueRollback<bool> updating(m_updating, true);
    // The scale comes first: the time line is given it, and BuildLeftColumn reads its date text.
    m_scale = new CTimeScaleCtrl(this);
    m_timeLine = new CTimeLineCtrl(doc, m_scale, this);
    connect(m_scale, &CTimeScaleCtrl::timeChanged, m_timeLine, &CTimeLineCtrl::OnTimeChanged);
    connect(m_scale, &CTimeScaleCtrl::dateChanged, this, &CSaTimeLine::OnDateChanged);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(m_scale);
    right->addWidget(m_timeLine);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    layout->addLayout(BuildLeftColumn());
    layout->addLayout(right);
    setMaximumHeight(MaxHeight);
    UpdateControls();
}

QLayout* CSaTimeLine::BuildLeftColumn()
{
    m_zoomIn = ZoomButton(this, "ZoomInButton", ":/BVProject/Images/Icons/ZoomIn.png");
    m_zoomOut = ZoomButton(this, "ZoomOutButton", ":/BVProject/Images/Icons/ZoomOut.png");
    m_zoomOut->setEnabled(false);
    // On pressed rather than clicked, the zoom happens as the mouse button goes down.
    connect(m_zoomIn, &QPushButton::pressed, this, &CSaTimeLine::OnZoomIn);
    connect(m_zoomOut, &QPushButton::pressed, this, &CSaTimeLine::OnZoomOut);

    const QDate today = Clock().Now().date();
    // Kept within the year box's range: a clock that reads 2005 shows 2010.
    const int year = std::clamp(today.year(), FirstYear, LastYear);
    m_dayBox = DateBox(this, "DayBox", 1, today.daysInMonth(), today.day());
    // Connected after DateBox has set the first value, so that this value does not count as an
    // edit.
    connect(m_dayBox, &QSpinBox::valueChanged, this, &CSaTimeLine::OnEditDayChanged);
    m_dayBox->setEnabled(false);
    m_monthBox = DateBox(this, "MonthBox", 1, 12, today.month());
    connect(m_monthBox, &QSpinBox::valueChanged, this, &CSaTimeLine::OnEditMonthChanged);
    m_monthBox->setEnabled(false);
    m_yearBox = DateBox(this, "YearBox", FirstYear, LastYear, year);
    connect(m_yearBox, &QSpinBox::valueChanged, this, &CSaTimeLine::OnEditYearChanged);

    auto* boxes = new QHBoxLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setSpacing(0);
    boxes->addWidget(m_dayBox);
    boxes->addWidget(m_monthBox);
    boxes->addWidget(m_yearBox);
    m_dateLabel = new QLabel(m_scale->DateText(), this);
    m_dateLabel->setObjectName("DateLabel");
    m_dateLabel->setAlignment(Qt::AlignCenter);
    // As wide as any date it will show, so that browsing the months neither cuts the text nor
    // moves the scale.
    m_dateLabel->setMinimumWidth(WidestDateText(m_dateLabel->fontMetrics()));
    // The group's title is the same in every language.
    auto* group = new QGroupBox(QStringLiteral("Current date"), this);
    group->setObjectName("DateGroup");
    auto* inGroup = new QVBoxLayout(group);
    inGroup->setContentsMargins(6, 2, 6, 6);
    inGroup->addLayout(boxes);
    inGroup->addWidget(m_dateLabel);
    // Wider where the font needs it: at 160 px the year box was cut.
    group->setFixedWidth(std::max(DateGroupWidth, group->minimumSizeHint().width()));

    m_zooms = new QHBoxLayout;
    m_zooms->setContentsMargins(0, 0, 0, 0);
    m_zooms->setSpacing(6);
    m_zooms->addWidget(m_zoomOut);
    m_zooms->addWidget(m_zoomIn);
    m_left = new QVBoxLayout;
    m_left->setContentsMargins(4, 4, 4, 4);
    m_left->addLayout(m_zooms);
    m_left->addWidget(group);
    return m_left;
}

void CSaTimeLine::SetCompact(bool compact)
{
    const int margin = compact ? 2 : 4;
    m_left->setContentsMargins(margin, margin, margin, margin);
    // A spacing of -1 hands the gap back to the parent layout or the style.
    m_left->setSpacing(compact ? 2 : -1);
    // Beside the group, the buttons take no row of their own: the scale and the line get it.
    m_left->setDirection(compact ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The zoom buttons run across the column's direction: stacked when the column is a row, side
    // by side when it is a stack.
    m_zooms->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_zooms->setSpacing(compact ? 2 : 6);
    m_zooms->setAlignment(compact ? Qt::AlignTop : Qt::Alignment());
    layout()->invalidate(); // the row around the column measures it anew
}

void CSaTimeLine::UpdateControls()
{
    // Narrowing the day box's range can change its value and so emit valueChanged; the guard keeps
    // that from moving the scale.
    const QScopedValueRollback<bool> updating(m_updating, true);
    const int level = m_scale->Level();
    const QDate date = m_scale->Date();
    m_zoomIn->setEnabled(level != TimeScale::DayLevel);
    m_zoomOut->setEnabled(level != TimeScale::YearLevel);
    m_dayBox->setEnabled(level == TimeScale::DayLevel);
    // The day can be edited only at the day level, so there the box ends with the month, at 30 in
    // April. At the other levels this sets the full 31.
    m_dayBox->setRange(1, level == TimeScale::DayLevel ? date.daysInMonth() : 31);
    m_monthBox->setEnabled(level != TimeScale::YearLevel);
    m_dateLabel->setText(m_scale->DateText());
}

void CSaTimeLine::OnZoomIn()
{
    m_scale->ZoomIn();
    UpdateControls();
}

void CSaTimeLine::OnZoomOut()
{
    m_scale->ZoomOut();
    UpdateControls();
}

void CSaTimeLine::OnEditDayChanged(int day)
{
    if (m_updating)
        return;
    // The two parts not edited come from the scale, not from their boxes. The month and year slots
    // do the same.
    const QDate date = m_scale->Date();
    MoveScaleTo(day, date.month(), date.year());
}

void CSaTimeLine::OnEditMonthChanged(int month)
{
    if (m_updating)
        return;
    const QDate date = m_scale->Date();
    MoveScaleTo(date.day(), month, date.year());
}

void CSaTimeLine::OnEditYearChanged(int year)
{
    if (m_updating)
        return;
    const QDate date = m_scale->Date();
    MoveScaleTo(date.day(), date.month(), year);
}

void CSaTimeLine::MoveScaleTo(int day, int month, int year)
{
    // The first exists in every month, so the length can be asked before the day is known to fit.
    // A month that is not valid has 0 days, and nothing moves.
    const int days = QDate(year, month, 1).daysInMonth();
    if (days <= 0)
        return;
    {
        const QScopedValueRollback<bool> updating(m_updating, true);
        m_dayBox->setRange(1, days);
        // Going from 31 January to April gives 30 days, so the day becomes 30 and the scale gets
        // 30 April. The box is set under the guard, or it would start a second move.
        day = std::clamp(day, 1, days);
        m_dayBox->setValue(day);
    }
    m_scale->SetDate(QDate(year, month, day));
    m_timeLine->update();
    // Set here as well, because OnDateChanged leaves the label alone at the day level.
    m_dateLabel->setText(m_scale->DateText());
}

void CSaTimeLine::OnDateChanged()
{
    // The line is repainted at every level; only the boxes and the label depend on the level.
    m_timeLine->update();
    if (m_scale->Level() != TimeScale::DayLevel)
        ShowDateOfScale();
}

void CSaTimeLine::ShowDateOfScale()
{
    const QScopedValueRollback<bool> updating(m_updating, true);
    const QDate date = m_scale->Date();
    m_dateLabel->setText(m_scale->DateText());
    m_dayBox->setValue(date.day());
    m_monthBox->setValue(date.month());
    m_yearBox->setValue(date.year());
}

void CSaTimeLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    // A one-pixel outline reaches a pixel beyond the rectangle's width and height, so the frame is
    // made one smaller each way to stay inside the widget.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.drawRect(frame);
    // The right side of this second rectangle is the divider between the column and the scale.
    // Taken from the scale's position, it follows the column's width.
    painter.drawRect(
        QRect(frame.topLeft(), QPoint(m_scale->geometry().left() - 2, frame.bottom())));
}
