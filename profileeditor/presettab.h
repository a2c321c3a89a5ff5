#pragma once
// A page of the channel-edit dialog's preset palettes. It tells which of its lists is current
// and whether that list has a chosen item; the dialog reads the chosen preset from it.

#include <QWidget>

class CPresetsList;
class QListWidgetItem;

class CPresetTab : public QWidget
{
    Q_OBJECT
public:
    explicit CPresetTab(QWidget* parent = nullptr);

    // One of the tab's child lists, or null before any.
    CPresetsList* CurrentList() const { return m_currentList; }

signals:
    void selChanged(bool chosen);

protected:
    void SetCurrentList(CPresetsList* list) { m_currentList = list; }

private:
    CPresetsList* m_currentList = nullptr;
};

// A tab of titled preset lists on inner pages: the other presets, or the gobos.
class CPresetPagesTab : public CPresetTab
{
    Q_OBJECT
public:
    explicit CPresetPagesTab(QWidget* parent = nullptr);

    class QTabWidget* Pages() const { return m_pages; }

public slots:
    void OnTabChanged(int index);
    void OnSelChanged(QListWidgetItem* item);

protected:
    // Adds a page; the first one added becomes current.
    class CPresetsListWnd* AddPage(const QString& title, bool largeRange);

private:
    class QTabWidget* m_pages; // child widget
};
