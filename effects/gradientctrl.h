#pragma once
// The strip on which the gradient editor's pegs are edited: the gradient painted as a colour
// strip, one round peg per colour above it and a time ruler on top that reads when a dynamic
// gradient reaches each point. A click selects a peg, a drag moves an inner peg between its
// neighbours, a double click adds a white peg; the end pegs stay at 0 and 1.

#include "effects/rgbw.h"

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

class CGradientEffect;

class CGradientCtrl : public QWidget
{
    Q_OBJECT

public:
    // One labelled tick of the ruler: its x in the ruler and its text.
    struct CRulerMark
    {
        int x = 0;
        QString label;
    };

    explicit CGradientCtrl(QWidget* parent = nullptr);
    ~CGradientCtrl() override;

    // Takes the effect's pegs, positions and total time; GetGradient gives the pegs back.
    void SetGradient(const CGradientEffect& effect);
    void GetGradient(CGradientEffect& effect) const;

    // Index checked: nothing happens, or black is read, outside the pegs.
    void SetPegColor(int index, const Rgbw& color);
    Rgbw PegColor(int index) const;
    Rgbw SelectedPegColor() const { return PegColor(m_selected); }
    // Removes an inner peg; the end pegs and other indexes are kept. Emits nothing.
    void RemovePeg(int index);
    // A peg of that colour at t, between the two pegs around it; selected and reported.
    void InsertPeg(double t, const Rgbw& color);
    void PlacePeg(int index);
    // The ruler's intervals for the total time; the ruler is drawn again.
    void UpdateScale();
    void SetTotalTime(int ms) { m_totalTime = ms; }

    // The ruler's texts: whole seconds, and seconds with a fraction for intervals below 1 s.
    static QString TimeLabel(int seconds);
    static QString TimeLabel(float seconds);
    // The interval between labelled ticks and its subdivisions for a total time in ms.
    static void ScaleOf(int totalTime, int& majorInterval, int& subdivisions);

    // The labelled ticks BuildRuler draws; none without a usable scale.
    QList<CRulerMark> RulerMarks() const;

    int SelectedPeg() const { return m_selected; }
    int PegCount() const { return int(m_positions.size()); }
    double PegPosition(int index) const { return m_positions.value(index); }
    QRect PegRect(int index) const { return m_pegRects.value(index); }
    QRect PegBand() const { return m_pegBand; }
    QRect RulerRect() const { return m_rulerRect; }
    QRect StripRect() const { return m_stripRect; }
    int TotalTime() const { return m_totalTime; }
    int MajorInterval() const { return m_majorInterval; }
    int Subdivisions() const { return m_subdivisions; }
    float MajorSpacing() const { return m_majorSpacing; }
    float MinorSpacing() const { return m_minorSpacing; }
    bool Dragging() const { return m_dragging; }

signals:
    void pegChanged(int index);
    void pegMoved(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Whether the spacing can be drawn: a total time and a ruler wide enough for a tick.
    bool HasScale() const;
    void BuildRuler();
    void Layout();
    // Where a pointer x lies on the band, 0 at its left edge.
    double PositionOfX(int x) const;

    int m_selected = 0;
    int m_totalTime = 60000;
    int m_majorInterval = 200;
    int m_subdivisions = 5;
    float m_majorSpacing = 5.0f;
    float m_minorSpacing = 1.0f;
    bool m_dragging = false;
    int m_dragMinX = -1;
    int m_dragMaxX = -1;
    QRect m_rulerRect;
    QRect m_pegBand;
    QRect m_stripRect;
    std::unique_ptr<QPixmap> m_ruler; // built when null
    QList<QRect> m_pegRects;
    QList<Rgbw> m_colors;
    QList<double> m_positions;
};
