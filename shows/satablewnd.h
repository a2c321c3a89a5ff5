#pragma once
// The lists of the stand-alone page: its interface list, its two scene tables (the scenes
// available and the scenes to load in memory) between which scenes are dragged, and the
// delegates that paint a scene row in the scene's colour with its properties.

#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>

class CStandAloneWnd;

class CSaDeviceList : public QListWidget
{
    Q_OBJECT

public:
    explicit CSaDeviceList(QWidget* parent = nullptr);
};

class CSaTableWnd : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 20;

    // The memory table (memory true) or the table of scenes available.
    CSaTableWnd(bool memory, CStandAloneWnd* page);

    bool IsMemoryTable() const { return m_memory; }
    // The column widths as set, or narrower for the page's compact layout, where the
    // properties' pictures still show whole.
    void FitColumns(bool compact);

    // A drag is taken only from the page's other table: a drop from anywhere else, or back
    // onto the table it started from, changes nothing. (Public for synthetic drops.)
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    bool TakesDrag() const;

    bool m_memory;
    CStandAloneWnd* m_page; // not owned: the page, which owns this table
};

// Owned by the page (their Qt parent).

// Fills a cell of the name and duration columns with its scene's colour.
class CSaSceneColorDelegate : public QStyledItemDelegate
{
public:
    CSaSceneColorDelegate(bool memory, CStandAloneWnd* page);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;

private:
    bool m_memory;
    CStandAloneWnd* m_page; // not owned
};

// Draws a scene's properties: fade, loops, jump and the stand-alone triggers it has.
class CSaScenePropertiesDelegate : public QStyledItemDelegate
{
public:
    CSaScenePropertiesDelegate(bool memory, CStandAloneWnd* page);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;

private:
    bool m_memory;
    CStandAloneWnd* m_page; // not owned
};

class CSaMemSceneColorDelegate : public CSaSceneColorDelegate
{
public:
    explicit CSaMemSceneColorDelegate(CStandAloneWnd* page)
        : CSaSceneColorDelegate(true, page)
    {
    }
};

class CSaNoMemSceneColorDelegate : public CSaSceneColorDelegate
{
public:
    explicit CSaNoMemSceneColorDelegate(CStandAloneWnd* page)
        : CSaSceneColorDelegate(false, page)
    {
    }
};

class CSaMemScenePropertiesDelegate : public CSaScenePropertiesDelegate
{
public:
    explicit CSaMemScenePropertiesDelegate(CStandAloneWnd* page)
        : CSaScenePropertiesDelegate(true, page)
    {
    }
};

class CSaNoMemScenePropertiesDelegate : public CSaScenePropertiesDelegate
{
public:
    explicit CSaNoMemScenePropertiesDelegate(CStandAloneWnd* page)
        : CSaScenePropertiesDelegate(false, page)
    {
    }
};
