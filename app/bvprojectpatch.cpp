// The main window's side of the patch: the 2D pane's Add action, which runs the add-fixtures
// dialog over the project's patch and writes its result back, and what that asks of the window.

#include "app/bvproject.h"
#include "base/uitext.h"
#include "core/projectdoc.h"
#include "core/showoutput.h"
#include "devices/devicemanager.h"
#include "patch/patchwriteback.h"
#include "patch/stagewnd.h"
#include "shows/itemswnd.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

QWidget* BVProject::MakeStagePane(QWidget* stage)
{
    if (!m_addFixturesAct) {
        m_addFixturesAct
            = new QAction(QIcon(QStringLiteral(":/BVProject/Images/Icons/AddFixture.png")),
                tr("New fixture"), this);
        m_addFixturesAct->setObjectName(QStringLiteral("AddFixturesAct"));
        m_addFixturesAct->setToolTip(UiText(38));
        connect(m_addFixturesAct, &QAction::triggered, this, &BVProject::AddFixtures);
    }
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("FixturesPane"));
    auto* toolBar = new QToolBar(pane);
    toolBar->setIconSize(QSize(32, 32));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar->addAction(m_addFixturesAct);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(stage, 1);
    return pane;
}

void BVProject::AddFixtures()
{
    if (!m_fixturesWnd || m_document->Player().playing())
        return;
    CPictogramLayout layout(*m_document);
    AddFixtures::Run(*m_document, *this, layout, this);
    // The selection went with the dialog, and the stage shows the patch as it now is.
    m_fixturesWnd->RefreshAll();
    UpdateAvailableEffects();
}

bool BVProject::EngineSuspended() const
{
    return m_output->EngineSuspended();
}

void BVProject::ResetSaChannelCounts()
{
    m_devices->ResetSaChannelCounts();
}

void BVProject::RefreshItemList()
{
    if (CItemsWnd* list = ShownList())
        list->OnSelChanged();
}
