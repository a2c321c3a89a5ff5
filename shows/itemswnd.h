#pragma once
// What the scenes list and the programs list share: one table row per item of the document's
// list (name, cross-fade time, loops, duration, trigger keys and live flag, and the scenes'
// jump), and a tool bar with Add, Play, Remove, Cut, Copy and Paste. Selecting a row makes
// its item the document's current item and fills the steps editor below. Rows are dragged
// within a list and between the two, and the lists share the document's clipboard.

#include <QTableWidget>
#include <QWidget>
#include <memory>

class CComboLoopDelegate;
class CItemsWnd;
class CProjectDoc;
class CScene;
class CShowsHost;
class CStepsWnd;
class CTimeBoxDelegate;
class QAction;
class QGridLayout;
class QToolBar;

// The format a dragged row carries, so that nothing dropped from elsewhere is taken.
inline constexpr char ShowRowFormat[] = "application/x-brivane-showrow";

// The table of a list: the drag source of its rows and the target of rows of both lists.
class CItemsTableWnd : public QTableWidget
{
    Q_OBJECT

public:
    CItemsTableWnd(CItemsWnd& owner, int columns, const QColor& alternate);

protected:
    // The steps editor's keys (Delete, Ctrl with A, M, X, C and V) go on to the main window,
    // which hands them to it; the table keeps the others.
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    // The row goes after the row under the drop point (at the end below the last row); Ctrl
    // held copies it.
    void dropEvent(QDropEvent* event) override;

private:
    CItemsWnd& m_owner;
};

class CItemsWnd : public QWidget
{
    Q_OBJECT

public:
    enum { NameColumn = 0, FadeColumn = 1, LoopsColumn = 2 };

    // The steps editor below and the other list are linked once both exist.
    void SetPartners(CStepsWnd* steps, CItemsWnd* other);

    bool IsProgramList() const { return m_program; }
    // The document's list and the current item when it is one of the list's.
    const QList<CScene*>& Items() const;
    CScene* CurrentItem() const;
    int DurationColumn() const { return m_program ? 3 : 4; }
    int KeyColumn() const { return DurationColumn() + 1; }
    int LiveColumn() const { return DurationColumn() + 2; }

    // Rebuilds every row and selects the given one (none when out of range); the current item
    // becomes its item.
    void RefreshTable(int row);
    void UpdateCurrentDuration();
    void UpdateActions();
    // Selects the row of the document's current item (playback moved on to it).
    void SelectCurrentItem();
    void SetPlayingState();
    void SetStoppedState();
    void SetToolBarOrientation(int code);
    void RetranslateUi();
    // Adds the row of an item the document already holds at that position, selects it and
    // clears the levels when asked.
    void InsertRow(int row, CScene* item, bool clearLevels);
    // Takes the item of a row out of the document and the table, destroying it or handing it
    // over; with select its row's neighbour is selected and the project marked modified.
    bool DeleteRow(int row, bool select);
    std::unique_ptr<CScene> TakeRow(int row, bool select);
    // Adds a new item at the end; the levels stay for its first step when it is the list's
    // only item or with keepLevels (Ctrl held).
    void AddItem(bool keepLevels);
    // A row of a list dropped before position `target` of this one (kind as the main
    // window's drag source). False when nothing was dropped.
    bool DropRow(int kind, int source, int target, bool copy);

    CItemsTableWnd* Table() const { return m_table; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QAction* Action(const QString& name) const;
    CShowsHost& Host() const { return m_host; }

public slots:
    void NewItem();
    void DelItem();
    void PlayItem();
    void CutItem();
    void CopyItem();
    void PasteItem();
    void OnSelChanged();
    void OnCelChanged(int row, int column);
    void OnCelDoubleClicked(int row, int column);
    void OnCheckLive(int state);

protected:
    CItemsWnd(CProjectDoc& doc, CShowsHost& host, bool program, const QColor& alternate,
        int toolBarCode, QWidget* parent);

    // Keys go on to the main window, which hands them to the steps editor.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The scenes' jump column.
    virtual void WriteJump(int, const CScene*) { }
    virtual void EditJump(int, CScene*) { }
    virtual void ClearJump(int, CScene*) { }
    // An item's key or MIDI trigger is given to it alone (scenes only).
    virtual void ReleaseTriggers(CScene*) { }
    // The columns' widths, widened where the header or a cell needs more.
    void SetColumnWidths(const QList<std::pair<int, int>>& widths);
    // The action texts and the column headers.
    void SetTexts();
    void SetKeyCell(int row, const CScene* item);

    CProjectDoc& m_doc;
    CShowsHost& m_host;
    const bool m_program;
    CItemsTableWnd* m_table;
    // Set while the window writes its own table or runs the key dialog: its change and
    // double-click notifications are not the user's.
    bool m_filling = false; // the table is being filled: its signals change nothing

private:
    // Widens the columns of SetColumnWidths whose header or cells are clipped.
    void FitColumns();

    QList<int> m_fittedColumns;
    void WriteRow(int row, const CScene* item);
    void RenumberLiveBoxes(int from);
    void UpdateRowDuration(int row);
    // The item of the table's current row becomes current, and the windows below follow it.
    void FollowCurrentRow(bool render);
    void SelectNewRow(int row, bool clearLevels);
    void AfterRemoval(int row, bool jumpsChanged, bool select);
    void MoveRow(int from, int to);
    // The document's side: the list of this window.
    CScene* CreateItem(int position, const QString& name);
    CScene* InsertItem(int position, std::unique_ptr<CScene> item);
    std::unique_ptr<CScene> TakeItem(int row, bool& jumpsChanged);
    bool DestroyItem(int row, bool& jumpsChanged);
    bool MoveItem(int from, int to);
    void SetClipboard(std::unique_ptr<CScene> item);
    QString UniqueName(const QString& name) const;

    QToolBar* m_toolBar;
    QGridLayout* m_grid;
    CTimeBoxDelegate* m_timeDelegate;
    CComboLoopDelegate* m_loopDelegate;
    QList<QAction*> m_actions; // Add, Play, Remove, Cut, Copy, Paste
    int m_toolBarCode = -1;
    CStepsWnd* m_steps = nullptr; // siblings in the main window
    CItemsWnd* m_other = nullptr;
};
