#pragma once
// The stand-alone page's date and time scale and, under it, the time line of the memory
// scenes' clock schedules. CTimeScaleCtrl draws and moves the scale state of CTimeScale; the
// time line follows one scale and lays out the document's schedules on every paint.

#include "shows/timescale.h"

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QWidget>

class CProjectDoc;

class CTimeScaleCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FixedHeight = 39;

    // On today's date (the program's clock), at the year level.
    explicit CTimeScaleCtrl(QWidget* parent = nullptr);

    void SetZoom(int level);
    void ZoomIn();
    void ZoomOut();
    // Shows another date; the cursor keeps its value where that still reads as the date.
    void SetDate(const QDate& date);
    // "5 March 2012".
    QString DateText() const;

    int Level() const { return m_scale.Level(); }
    QDate Date() const { return m_scale.Date(); }
    const CTimeScale& Scale() const { return m_scale; }

signals:
    void timeChanged(); // the shown range moved
    void dateChanged(); // the user moved the cursor

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Emits what a scale operation changed and repaints.
    void Apply(int changes);
    const QPixmap& Background();
    void DrawWindow(QPainter& painter) const;
    void DrawTicks(QPainter& painter) const;

    CTimeScale m_scale;
    QPixmap m_background; // dropped on every resize
};

class CTimeLineCtrl : public QWidget
{
    Q_OBJECT

public:
    CTimeLineCtrl(const CProjectDoc* doc, const CTimeScaleCtrl* scale, QWidget* parent = nullptr);

    // Lays out the bands of the scene list's valid schedules and paints them, with the cursor,
    // over a white ground of the given size.
    void Draw(QPainter& painter, const QSize& size) const;

public slots:
    void OnTimeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The width of a scene's name in the painter's font, measured at the name's first paint:
    // the line is laid out anew on every paint, and measuring a name costs about as much as
    // writing it.
    int NameWidth(const QPainter& painter, const QString& name) const;

    const CProjectDoc* m_doc; // not owned
    const CTimeScaleCtrl* m_scale; // not owned: the scale above
    // What NameWidth measured, in m_widthsFont at m_widthsDpi; filled while painting.
    mutable QHash<QString, int> m_nameWidths;
    mutable QFont m_widthsFont;
    mutable int m_widthsDpi = 0;
};
