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
    , pages(new QTabWidget(this))
{
    pages->setTabPosition(QTabWidget::West);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(pages);
    connect(pages, &QTabWidget::currentChanged, this, &CPresetPagesTab::OnTabChanged);
}

CPresetsListWnd* CPresetPagesTab::AddPage(const QString& title, bool largeRange)
{
    auto* page = new CPresetsListWnd(title, largeRange, pages);
    connect(page->List(), &QListWidget::itemClicked, this, &CPresetPagesTab::OnSelChanged);
    pages->addTab(page, title);
    if (!currentList)
        currentList = page->List();
    return page;
}

void CPresetPagesTab::OnTabChanged(int index)
{
    auto* page = qobject_cast<CPresetsListWnd*>(pages->widget(index));
    if (!page)
        return;
    currentList = page->List();
    emit selChanged(currentList->currentItem() != nullptr);
}

void CPresetPagesTab::OnSelChanged(QListWidgetItem* item)
{
    emit selChanged(item != nullptr);
}
