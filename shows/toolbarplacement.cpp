/*
 * Helpers that place a tool bar beside its table, size its icons and make and find its actions.
 * Placing sets the orientation, and both size functions measure along it, so they belong after
 * PlaceToolBar.
 */
#include "shows/toolbarplacement.h"

#include <QAction>
#include <QGridLayout>
#include <QToolBar>

int PlaceToolBar(QGridLayout& grid, QToolBar& toolBar, QWidget& table, int code, int stored)
{
    if (code == stored)
        return stored;
    // Takes both out of their old cells; the widgets live on and are added again below.
    if (stored >= 0) {
        grid.removeWidget(&toolBar);
        grid.removeWidget(&table);
    }
    switch (code) {
    case 0:
        toolBar.setOrientation(Qt::Horizontal);
        grid.addWidget(&toolBar, 0, 0);
        grid.addWidget(&table, 1, 0);
        return code;
    case 1:
        toolBar.setOrientation(Qt::Horizontal);
        grid.addWidget(&table, 0, 0);
        grid.addWidget(&toolBar, 1, 0);
        return code;
    case 2:
    case 5:
        toolBar.setOrientation(Qt::Vertical);
        grid.addWidget(&toolBar, 0, 0);
        grid.addWidget(&table, 0, 1);
        return code;
    default:
        toolBar.setOrientation(Qt::Vertical);
        grid.addWidget(&table, 0, 0);
        grid.addWidget(&toolBar, 0, 1);
        // Not the code passed: 7 is stored as 3, so a later 3 changes nothing, while another 7
        // places both again.
        return 3;
    }
}

void FitToolBarIcons(QToolBar& toolBar, int length)
{
    // Starts at 32 whatever the present size, so icons grow again with the window. For a length of
    // 500 and hints of 600 at 32 and 460 at 24, it stops at 24. If 16 is still too long, 16 stays.
    for (int side : { 32, 24, 16 }) {
        if (toolBar.iconSize() != QSize(side, side))
            toolBar.setIconSize(QSize(side, side));
        const QSize needed = toolBar.sizeHint();
        if ((toolBar.orientation() == Qt::Vertical ? needed.height() : needed.width()) <= length)
            return;
    }
}

int ToolBarMinimumHeight(QToolBar& toolBar)
{
    if (toolBar.orientation() != Qt::Vertical)
        return 0;
    const QSize side = toolBar.iconSize();
    // The hint follows the icon size, so the smallest size is set just for measuring and then put
    // back.
    toolBar.setIconSize(QSize(16, 16));
    const int height = toolBar.sizeHint().height();
    toolBar.setIconSize(side);
    return height;
}

QIcon ToolIcon(const QString& name)
{
    return QIcon(":/BVProject/Images/Icons/" + name + ".png");
}

QAction* MakeToolAction(QObject* parent, const QString& name, const QString& icon)
{
    // The name serves as both the shown text and the object name that FindAction compares.
    auto* action = new QAction(ToolIcon(icon), name, parent);
    action->setObjectName(name);
    action->setEnabled(false);
    return action;
}

QAction* FindAction(const QList<QAction*>& actions, const QString& name)
{
    // The first match in list order wins, and the comparison is case-sensitive.
    for (QAction* action : actions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}
