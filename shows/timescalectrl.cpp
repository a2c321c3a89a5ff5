/*
 * Two widgets share one scale state. The scale widget hands zoom, date, mouse and size changes to
 * its CTimeScale, and the flags that come back go through Apply, which raises the signals and asks
 * for a repaint. Painting then reads pixels from that state and lays window, ticks and cursor over
 * a ground picture kept until the next resize. The time line holds no copy of the range: each
 * paint takes it from the scale, so it has to be told to repaint when the scale moves.
 */
#include "shows/timescalectrl.h"

#include "base/clock.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "shows/schedule.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int BandHeight = 16; // the range window's band with its picture, then a black line
constexpr int TickLabelTop = 15;
constexpr int MajorTickHeight = 5;
constexpr int MinorTickHeight = 3;
constexpr int CursorLeft = 5; // the cursor picture's tip, from its left edge
constexpr int CursorRise = 22; // the cursor picture's top, above the bottom edge
// The names the time line keeps measured; past it (scenes renamed again and again leave their
// old names behind) it measures them anew.
constexpr int MaxNameWidths = 1024;

// The scales' pictures, loaded once for all of them.
struct CScalePictures
{
    QPixmap background { ":/BVProject/Images/TimeScale/Background.png" };
    QPixmap left { ":/BVProject/Images/TimeScale/CurLeft.png" };
    QPixmap centre { ":/BVProject/Images/TimeScale/CurCenter.png" };
    QPixmap right { ":/BVProject/Images/TimeScale/CurRight.png" };
    QPixmap cursor { ":/BVProject/Images/TimeScale/Cursor.png" };
};

// Built at the first call rather than at program start, because a QPixmap needs the application
// object to exist.
const CScalePictures& Pictures()
{
    static const CScalePictures pictures;
    return pictures;
}

} // namespace

// Nothing can be connected to the signals yet, so whatever this first SetZoom emits goes unheard;
// a user of the widget reads the starting state from Scale().
CTimeScaleCtrl::CTimeScaleCtrl(QWidget* parent)
    : QWidget(parent)
    , m_scale(Clock().Now().date())
{
    setObjectName("TimeScale");
    setFixedHeight(FixedHeight);
    SetZoom(TimeScale::YearLevel);
}

void CTimeScaleCtrl::SetZoom(int level)
{
    Apply(m_scale.SetZoom(level));
}

void CTimeScaleCtrl::ZoomIn()
{
    Apply(m_scale.ZoomIn());
}

void CTimeScaleCtrl::ZoomOut()
{
    Apply(m_scale.ZoomOut());
}

void CTimeScaleCtrl::SetDate(const QDate& date)
{
    Apply(m_scale.SetDate(date));
}

QString CTimeScaleCtrl::DateText() const
{
    return m_scale.DateText();
}

// The flags are bits, so one operation can raise both signals. The scale has already changed when
// they go out, so slots read the new values. The repaint is asked for even with NoChange, since a
// cursor moved within the same date sets no flag but has to be redrawn.
void CTimeScaleCtrl::Apply(int changes)
{
    if (changes & TimeScale::TimeChanged)
        emit timeChanged();
    if (changes & TimeScale::DateChanged)
        emit dateChanged();
    update();
}

void CTimeScaleCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Press decides what is grabbed, so it has to run before Drag() is asked for the pointer
    // shape.
    Apply(m_scale.Press(point.x(), point.y()));
    switch (m_scale.Drag()) {
    case CTimeScale::DragLeftHandle:
    case CTimeScale::DragRightHandle:
        setCursor(Qt::SplitHCursor);
        break;
    case CTimeScale::DragWindow:
        setCursor(Qt::SizeHorCursor);
        break;
    default:
        break;
    }
}

void CTimeScaleCtrl::mouseReleaseEvent(QMouseEvent*)
{
    // Needs no Apply: the drag mode is not part of what is painted.
    m_scale.Release();
    setCursor(Qt::ArrowCursor);
}

void CTimeScaleCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // Only x counts once something is grabbed, so a drag goes on when the pointer leaves the band
    // it started in.
    if (m_scale.Drag() != CTimeScale::DragNone)
        Apply(m_scale.Move(event->position().toPoint().x()));
}

void CTimeScaleCtrl::resizeEvent(QResizeEvent*)
{
    // Dropped before Apply asks for the repaint, so that the next paint builds the ground at the
    // new size.
    m_background = QPixmap();
    Apply(m_scale.Resize(width()));
}

const QPixmap& CTimeScaleCtrl::Background()
{
    // Built only when missing. With no area the null pixmap is returned, and drawing that paints
    // nothing.
    if (m_background.isNull() && width() > 0 && height() > 0) {
        // A new pixmap's pixels are undefined, so the two fills have to cover it: at height 39 the
        // picture takes rows 0 to 15 and the fade rows 16 to 38. The black line then goes over row
        // 16.
        m_background = QPixmap(size());
        QPainter painter(&m_background);
        painter.drawPixmap(QRect(0, 0, width(), BandHeight), Pictures().background);
        QLinearGradient fade(0, BandHeight, 0, height() - 1);
        fade.setColorAt(0, QColor(240, 240, 255));
        fade.setColorAt(1, QColor(200, 200, 215));
        painter.fillRect(QRect(0, BandHeight, width(), height() - BandHeight), fade);
        painter.setPen(Qt::black);
        painter.drawLine(0, BandHeight, width() - 1, BandHeight);
    }
    return m_background;
}

void CTimeScaleCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, Background());
    DrawWindow(painter);
    DrawTicks(painter);
    // Last, so that the cursor lies over ticks and labels. With the cursor at x 100 and height 39
    // the picture's corner is at 95, 17.
    painter.drawPixmap(m_scale.CursorX() - CursorLeft, height() - CursorRise, Pictures().cursor);
}

void CTimeScaleCtrl::DrawWindow(QPainter& painter) const
{
    const CScalePictures& pictures = Pictures();
    const int left = m_scale.WindowLeft();
    const int right = m_scale.WindowRight();
    const int band = CTimeScale::WindowBandBottom + 1;
    const int handle = CTimeScale::HandleWidth;
    // Both window edges are inclusive, hence the + 1. A window from 0 to 59 gets its left handle
    // at 0 to 19, the centre at 20 to 39 and the right handle at 40 to 59; a window narrower than
    // two handles would leave the centre no width.
    painter.drawPixmap(
        QRect(left + handle, 0, right - left + 1 - 2 * handle, band), pictures.centre);
    painter.drawPixmap(QRect(left, 0, handle, band), pictures.left);
    painter.drawPixmap(QRect(right - handle + 1, 0, handle, band), pictures.right);
}

void CTimeScaleCtrl::DrawTicks(QPainter& painter) const
{
    static const QFont font("Arial", 7);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The last row, inclusive: at height 39 it is 38, so minor ticks cover rows 36 to 38 and major
    // ticks 34 to 38.
    const int bottom = height() - 1;
    const int major = m_scale.MajorPixels();
    for (const TimeScale::CScaleTick& tick : m_scale.Ticks()) {
        if (!tick.major) {
            painter.drawLine(tick.x, bottom - MinorTickHeight + 1, tick.x, bottom);
            continue;
        }
        painter.drawLine(tick.x, bottom - MajorTickHeight + 1, tick.x, bottom);
        if (!tick.label.isEmpty()) {
            // The box is one major interval wide and centred on its tick, so neighbouring labels
            // keep apart: with 60 pixels per major tick, the label at x 100 gets 70 to 129. Its
            // height of 17 ends it at row 31, above the ticks.
            painter.drawText(QRect(tick.x - major / 2, TickLabelTop, major, height() - 22),
                Qt::AlignCenter, tick.label);
        }
    }
}

// The document may be null, which leaves the white ground and the cursor line. The scale may not,
// and it has to outlive this widget.
CTimeLineCtrl::CTimeLineCtrl(const CProjectDoc* doc, const CTimeScaleCtrl* scale, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_scale(scale)
{
    setObjectName("TimeLine");
    setFont(QFont(QStringLiteral("Arial"), 8));
}

void CTimeLineCtrl::OnTimeChanged()
{
    update();
}

void CTimeLineCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter, size());
}

void CTimeLineCtrl::Draw(QPainter& painter, const QSize& size) const
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    const CTimeScale& scale = m_scale->Scale();
    if (m_doc) {
        painter.setFont(font());
        const QList<Schedule::CScheduleBand> bands
            = Schedule::ScheduleBands(m_doc->scenes(), scale);
        // Names written left of their band's start lie over the ground or an earlier band,
        // which a later band may fill: they are written once every band is filled.
        QList<std::pair<QRect, QString>> namesBefore;
        painter.setPen(Qt::black);
        for (const Schedule::CScheduleBand& band : bands) {
            const QColor color = SceneColorByIndex(band.colorIndex);
            const QString name = band.scene->Name();
            int nameWidth = -1; // measured for the first span wide enough to be named
            // Shared by a band's main span and its segments, so each one wide enough carries the
            // name while the name is looked up once per band.
            const auto fill = [&](const Schedule::CSpan& span) {
                const QRect rect = Schedule::SpanRect(span, scale.Width(), size.height());
                painter.fillRect(rect, color);
                if (rect.width() <= Schedule::NamedBandWidth)
                    return;
                if (nameWidth < 0)
                    nameWidth = NameWidth(painter, name);
                const QRect nameRect = Schedule::NameRect(rect, nameWidth, size.width());
                // Edges are inclusive: for a band starting at 50, a name ending at 49 lies wholly
                // before it and waits, one ending at 50 is written now.
                if (nameRect.right() < rect.left())
                    namesBefore.append({ nameRect, name });
                else
                    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, name);
            };
            fill(band.span);
            for (const Schedule::CSpan& segment : band.segments)
                fill(segment);
        }
        // Aligned right, so that the name ends next to the band it belongs to.
        for (const auto& [rect, name] : std::as_const(namesBefore))
            painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, name);
    }
    // Drawn last and outside the document check, so the cursor stays visible over bands and names.
    painter.setPen(Qt::red);
    painter.drawLine(scale.CursorX(), 0, scale.CursorX(), size.height() - 1);
}

int CTimeLineCtrl::NameWidth(const QPainter& painter, const QString& name) const
{
    // The same font has other widths on a device of another resolution.
    const int dpi = painter.device()->logicalDpiY();
    // The kept resolution starts at 0, so the first call comes in here and records font and
    // resolution. A full table is emptied even when it holds the name asked for, which is then
    // measured again below.
    if (painter.font() != m_widthsFont || dpi != m_widthsDpi
        || m_nameWidths.size() >= MaxNameWidths) {
        m_nameWidths.clear();
        m_widthsFont = painter.font();
        m_widthsDpi = dpi;
    }
    auto found = m_nameWidths.constFind(name);
    if (found == m_nameWidths.cend())
        found = m_nameWidths.insert(name, painter.fontMetrics().horizontalAdvance(name));
    return *found;
}
