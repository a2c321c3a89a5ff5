/*
 * Keeps track of the current preset list while the user switches pages or clicks items. A page
 * change makes that page's list current and reports through selChanged whether it already has a
 * current item; a click reports a choice in the list on show.
 */
#include "profileeditor/presettab.h"

#include "controls/presetslist.h"
#include "controls/presetslistwnd.h"

#include <QTabWidget>
#include <QVBoxLayout>

CPresetTab::CPresetTab(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
}

CPresetPagesTab::CPresetPagesTab(QWidget* parent)
    : CPresetTab(parent)
    , m_pages(new QTabWidget(this))
{
    m_pages->setTabPosition(QTabWidget::West);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(m_pages);
    connect(m_pages, &QTabWidget::currentChanged, this, &CPresetPagesTab::OnTabChanged);
}

CPresetsListWnd* CPresetPagesTab::AddPage(const QString& title, bool largeRange)
{
    auto* page = new CPresetsListWnd(title, largeRange, m_pages);
    connect(page->List(), &QListWidget::itemClicked, this, &CPresetPagesTab::OnSelChanged);
    m_pages->addTab(page, title);
    // Only the first page gets here with no current list; later pages become current through
    // OnTabChanged.
    if (!CurrentList())
        SetCurrentList(page->List());
    return page;
}

void CPresetPagesTab::OnTabChanged(int index)
{
    auto* page = qobject_cast<CPresetsListWnd*>(m_pages->widget(index));
    // With no page left the index is -1 and widget() gives null.
    if (!page)
        return;
    SetCurrentList(page->List());
    emit selChanged(page->List()->currentItem() != nullptr);
}

void CPresetPagesTab::OnSelChanged(QListWidgetItem* item)
{
    emit selChanged(item != nullptr);
}
