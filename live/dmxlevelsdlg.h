#pragma once
// The DMX levels monitor: a tool window showing, on every tick, the levels of one universe as
// they leave for the interfaces, with a universe selector beside the grid. It stays above its
// owner and opens where it covers none of the owner's controls: beside the owner where the
// screen has room, else where the user last put it, else over the part of the owner that its
// owner spares for it.

#include <QDialog>
#include <functional>

class CDMXLevelsWnd;
class CDmxBank;
class CSelUniverseCtrl;

// The window a monitor stands above (the main window, the live board). Rectangles are frames
// in screen coordinates.
class CLevelsMonitorOwner
{
public:
    virtual ~CLevelsMonitorOwner() = default;
    // The part of the owner the monitor may cover (empty for none).
    virtual QRect MonitorSpareArea() const = 0;
    // Where the user last put the monitor over this owner (empty for nowhere), and the place
    // to remember when the user puts it somewhere.
    virtual QRect MonitorPlace() const { return QRect(); }
    virtual void KeepMonitorPlace(const QRect& /*place*/) { }
    // Whether the monitor takes the keyboard as it opens and keeps the keys it gets (the live
    // board keeps them for its shortcuts: the monitor passes every key on to it).
    virtual bool MonitorTakesKeys() const { return true; }
};

// What the monitor's place is chosen from (frames in screen coordinates).
struct CMonitorPlaces
{
    QRect screen; // the free area of the owner's screen
    QRect owner;
    QRect spare; // the part of the owner the monitor may cover
    QRect current; // where the monitor stands already (empty when it has no place yet)
    QRect kept; // where the user last put it, on a screen (empty for nowhere)
    QSize wanted;
    QSize minimum;
};

class CDMXLevelsDlg : public QDialog
{
    Q_OBJECT

public:
    // output: the bank shown, owned by the document; closed runs whenever the monitor closes.
    CDMXLevelsDlg(const CDmxBank& output, std::function<void()> closed, QWidget* parent);

    CDMXLevelsWnd* Grid() const { return m_grid; }
    CSelUniverseCtrl* Selector() const { return m_selector; }

    // Takes the shown universe's levels from the output bank and repaints.
    void Refresh();

    // Where the monitor opens on the free area `screen` of its owner's screen (frame
    // rectangles): in the first band beside the owner, right, left, below or above, with room
    // for `minimum`, against the owner and as large as `wanted` where the band allows; an
    // empty rectangle where no band has room.
    static QRect FreePlace(
        const QRect& screen, const QRect& owner, const QSize& wanted, const QSize& minimum);
    // Where the monitor opens: where it stands when that covers no control of the owner;
    // else beside the owner; else where the user put it; else in the bottom right corner of
    // the spare area (at least at its minimum size), or of the owner when it spares nothing.
    static QRect ChoosePlace(const CMonitorPlaces& places);

    void setVisible(bool visible) override;

public slots:
    void OnUniverseChanged(int universe);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

    // The owner as the monitor sees it: the window it stands above, where that window is one.
    virtual CLevelsMonitorOwner* Owner() const;

private:
    // Takes its place for the owner as it opens (ChoosePlace).
    void FitBesideOwner();
    // A place the monitor did not choose itself is the user's: the owner keeps it.
    void NotePlace();

    const CDmxBank& m_output;
    std::function<void()> m_closed;
    CDMXLevelsWnd* m_grid; // owned through the layout
    CSelUniverseCtrl* m_selector; // owned through the layout
    static QSize s_frame; // what the window system adds around a monitor, once seen
    QRect m_chosen; // the position and inner size it chose last, or the user gave it
    bool m_placing = false;
};
