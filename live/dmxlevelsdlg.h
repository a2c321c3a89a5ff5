#pragma once
// The DMX levels monitor: a window showing, on every tick, the levels of one universe as they
// leave for the interfaces, with a universe selector beside the grid. It opens beside its owner
// where the screen has room and stays above it there; where it covers the owner it is a window
// of its own, so that a click on the owner's tables brings them in front of it.

#include <QDialog>
#include <functional>

class CDMXLevelsWnd;
class CDmxBank;
class CSelUniverseCtrl;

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
    // Kept above its owner (a tool window) rather than a window of its own.
    bool StaysAboveOwner() const;

    void setVisible(bool visible) override;

public slots:
    void OnUniverseChanged(int universe);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    // At its first opening the monitor takes a free place beside its owner, else the owner's
    // bottom right corner; then it chooses its kind of window for where it is.
    void FitBesideOwner();
    void SetStaysAboveOwner(bool above);

    const CDmxBank& m_output;
    std::function<void()> m_closed;
    CDMXLevelsWnd* m_grid; // owned through the layout
    CSelUniverseCtrl* m_selector; // owned through the layout
};
