#pragma once
// One panel of big buttons on the live board: one per scene (kind scenes) or program (kind
// programs) the board offers. A click starts the item or asks it to stop; the buttons of the
// items playing are drawn selected, following what playback reports.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class CProjectDoc;
class CScene;

// Where the buttons of a panel go: 160 x 80 buttons on a 162 x 82 pitch, the block of the
// columns and rows that fit centred within a 10-pixel margin.
class CLiveButtonsGrid
{
public:
    static constexpr int ButtonWidth = 160;
    static constexpr int ButtonHeight = 80;
    static constexpr int PitchX = 162;
    static constexpr int PitchY = 82;
    static constexpr int Margin = 10;

    explicit CLiveButtonsGrid(const QSize& size);
    // The rectangle of the n-th button (from 0).
    QRect Button(int n) const;
    // The height that holds `count` buttons in the columns, whatever the present height.
    int MinimumHeight(int count) const;

    int ColumnCount() const { return m_columns; }
    int RowCount() const { return m_rows; }
    // The top left corner of the first button.
    QPoint Origin() const { return QPoint(m_x0, m_y0); }

private:
    int m_columns = 0;
    int m_rows = 0;
    int m_x0 = 0;
    int m_y0 = 0;
};

class CLiveButtonsWnd : public QWidget
{
    Q_OBJECT

public:
    enum Kind { Scenes = 0, Programs = 1 };

    CLiveButtonsWnd(int kind, CProjectDoc& doc, QWidget* parent = nullptr);

    int Kind() const { return m_kind; }
    // Positions in the item list: the items with a button, in button order, their rectangles,
    // and the items drawn as playing.
    const QList<int>& Shown() const { return m_shown; }
    const QList<QRect>& Buttons() const { return m_buttons; }
    const QList<int>& Playing() const { return m_playing; }

    // Rebuilds the buttons from the item list; also run on every resize.
    void Relayout();
    // Keys, MIDI and the interfaces' codes: an item with a button that is playing is stopped
    // when allowStop, one that is not is started when allowStart.
    void Toggle(int index, bool allowStart, bool allowStop);
    // Index -1 takes the first item with a button. A scene replaces the main scene; programs
    // play beside it and beside each other.
    void StartItem(int index);
    // The stop is carried out by the next tick, which then unmarks the button.
    void StopItem(int index);
    // Playback moved from one item to another, or stopped one (null: every mark of the scene
    // panel).
    void MarkPlaying(CScene* previous, CScene* current);
    void UnmarkPlaying(CScene* item);

    // Set by the board while it is up: only then are the buttons painted. The board clears the
    // marks directly before a relayout when it starts.
    bool IsRunning() const { return m_running; }
    void SetRunning(bool running) { m_running = running; }
    void ClearPlaying() { m_playing.clear(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const QList<CScene*>& Items() const;
    int IndexOf(const CScene* item) const;
    void PaintButton(QPainter& painter, const CScene& item, const QRect& rect, bool playing);

    int m_kind;
    CProjectDoc& m_doc;
    QList<int> m_shown;
    QList<int> m_playing;
    QList<QRect> m_buttons;
    bool m_running = false;
};
