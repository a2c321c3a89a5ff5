#pragma once
// The steps editor: the steps of the document's current item (a scene, or a program in the
// programs' editor) as a table of fade and hold times, with Add, Time, Remove, Cut, Copy and
// Paste. The selected rows are the item's edited steps, the last of them its current step,
// which the document shows in its edit bank. Every change of the steps has the list above
// rewrite the item's duration.

#include <QTableWidget>
#include <QWidget>

class CItemsWnd;
class CProjectDoc;
class CScene;
class CShowsHost;
class CStep;
class CTimeBoxDelegate;
class QAction;
class QGridLayout;
class QToolBar;

class CStepsTableWnd : public QTableWidget
{
    Q_OBJECT

public:
    CStepsTableWnd(bool program, QWidget* parent = nullptr);
};

class CStepsWnd : public QWidget
{
    Q_OBJECT

public:
    enum { FadeColumn = 0, HoldColumn = 1 };

    CStepsWnd(CProjectDoc& doc, CShowsHost& host, bool program, int toolBarCode,
        QWidget* parent = nullptr);

    // The list above, which shows the item's duration.
    void SetList(CItemsWnd* list) { m_list = list; }

    // Refills the table from the current item and selects its first step. Without render a
    // new item without steps leaves the edit bank as it is, for its first step to capture.
    void UpdateSteps(bool render = true);
    void Refresh() { UpdateSteps(); }
    // The row of the step being played becomes current (the table follows playback).
    void SelectCurrentStep();
    void DisableAll();
    void EnableTable();
    void SetToolBarOrientation(int code);
    void Retranslate();
    // A key the main window received: Delete, and with Ctrl A, M, X, C and V.
    void HandleKey(int key, bool ctrl);
    // Takes the edited steps out of the item (destroying them, or handing them back in row
    // order) and selects the row above the first of them.
    QList<CStep*> DeleteSteps(bool destroy);
    void UpdateActions();

    CStepsTableWnd* Table() const { return m_table; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QAction* Action(const QString& name) const;

public slots:
    void NewStep();
    void DelSteps();
    void TimeSteps();
    void CutSteps();
    void CopySteps();
    void PasteSteps();
    void OnSelChanged();
    void OnCelChanged(int row, int column);

protected:
    // Keys go on to the main window, which hands them to HandleKey.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The current item when it is of this editor's kind.
    CScene* Item() const;
    QAction* MakeAction(const QString& name, const QString& icon, const char* key);
    void SetRow(const CStep* step, int row);
    // The edited steps follow the selected rows; the current step is shown with render.
    void SelectionChanged(bool render);
    // A step never lasts no time at all: 0 and 0 become a hold of one tick.
    static void SetTimes(CStep* step, int fade, int hold);
    void StepsChanged();

    CProjectDoc& m_doc;
    CShowsHost& m_host;
    const bool m_program;
    CItemsWnd* m_list = nullptr; // the list above, a sibling
    QToolBar* m_toolBar;
    CStepsTableWnd* m_table;
    QGridLayout* m_grid;
    CTimeBoxDelegate* m_delegate;
    QList<QAction*> m_actions; // Add, Time, Remove, Cut, Copy, Paste
    int m_toolBarCode = -1;
    // Set while the window writes its own table: its change notifications are not edits.
    bool m_filling = false; // the table is being filled: its signals change nothing
};
