#pragma once
// The Assign IDs dialog of the patch tab: the selected fixtures as cells that the user puts in
// the order the effects should follow (by dragging, or sorted left to right or right to left
// by address), with Play lighting them one after another every 120 ms to show which fixture a
// cell stands for. After OK the tab reads the grid's entries and ResultIds.

#include <QDialog>

class CAssignIdsWnd;
class CBVSlider;
class CDmxBank;
class CPatchItem;
class QAction;
class QTimer;
class QToolBar;

class CAssignIdsDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int PlayMs = 120;

    // entries: the patch tab's selection, never empty (not owned); output: the bank that Play
    // lights (not owned).
    CAssignIdsDlg(const QList<CPatchItem*>& entries, CDmxBank& output, QWidget* parent = nullptr);
    ~CAssignIdsDlg() override;

    QAction* playAction;
    QAction* leftToRightAction;
    QAction* rightToLeftAction;
    QToolBar* toolBar;
    CBVSlider* slider;
    QTimer* timer = nullptr; // made at the first Play
    CAssignIdsWnd* grid;

public slots:
    void Play();
    void LeftToRight();
    void RightToLeft();
    void OnTimer();
    void OnSliderMoved(int value);
    // Play stops with the dialog, whichever way it closes.
    void done(int result) override;
};
