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

    // The cells the user orders; after OK their entries and ResultIds give the new numbers.
    const CAssignIdsWnd* Grid() const { return m_grid; }
    CBVSlider* Slider() const { return m_slider; }
    // Made at the first Play.
    const QTimer* Timer() const { return m_timer; }
    QAction* LeftToRightAction() const { return m_leftToRightAction; }
    QAction* RightToLeftAction() const { return m_rightToLeftAction; }

public slots:
    void Play();
    void LeftToRight();
    void RightToLeft();
    void OnTimer();
    void OnSliderMoved(int value);
    // Play stops with the dialog, whichever way it closes.
    void done(int result) override;

private:
    QAction* m_playAction;
    QAction* m_leftToRightAction;
    QAction* m_rightToLeftAction;
    QToolBar* m_toolBar;
    CBVSlider* m_slider;
    QTimer* m_timer = nullptr; // made at the first Play
    CAssignIdsWnd* m_grid;
};
