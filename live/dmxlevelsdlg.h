#pragma once
// The DMX levels monitor: a tool window showing, on every tick, the levels of one universe as
// they leave for the interfaces, with a universe selector beside the grid.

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

public slots:
    void OnUniverseChanged(int universe);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    const CDmxBank& m_output;
    std::function<void()> m_closed;
    CDMXLevelsWnd* m_grid; // owned through the layout
    CSelUniverseCtrl* m_selector; // owned through the layout
};
