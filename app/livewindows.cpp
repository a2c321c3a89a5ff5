#include "app/livewindows.h"

#include "app/bvproject.h"
#include "core/projectdoc.h"
#include "live/liveowner.h"
#include "patch/fixtureswnd.h"

namespace {

// The main window as the live board sees it.
class CMainWindowLink : public CLiveOwner
{
public:
    explicit CMainWindowLink(BVProject& window)
        : m_window(window)
    {
    }

    QWidget* MainWindow() override { return &m_window; }
    int KeyCode(const QString& name) const override { return m_window.KeyCode(name); }
    void OnLiveClosed() override { m_window.OnLiveClosed(); }
    bool CloseMainWindow() override { return m_window.close(); }
    void MoveLevelsMonitor(QWidget* parent) override { m_window.MoveLevelsMonitor(parent); }

private:
    BVProject& m_window;
};

}

CLiveBoardWnd::CLiveBoardWnd(BVProject& window)
    : CLiveWnd(*window.Document(), window.Settings(), std::make_unique<CMainWindowLink>(window))
{
}

QRect CMainWindowMonitorOwner::MonitorSpareArea() const
{
    // The stage picture: its fixtures stand from its top left, so that its bottom right is
    // the part of the window least worked with. Stand-alone mode has no 2D view; a window
    // still hidden (back from the live board) keeps the place of its panes.
    const CFixturesWnd* view = m_window.FixturesWindow();
    if (!view || view->isHidden())
        return QRect();
    const QWidget* area = view->CanvasArea();
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

QRect CMainWindowMonitorOwner::MonitorPlace() const
{
    return m_window.Settings().levelsPlace;
}

void CMainWindowMonitorOwner::KeepMonitorPlace(const QRect& place)
{
    m_window.Settings().levelsPlace = place;
}

CLevelsMonitorDlg::CLevelsMonitorDlg(BVProject& window, QWidget* parent)
    : CDMXLevelsDlg(
        window.Document()->output(), [&window] { window.OnDmxLevelsClosed(); }, parent)
    , m_window(window)
    , m_mainWindow(window)
{
}

CLevelsMonitorOwner* CLevelsMonitorDlg::Owner() const
{
    if (parentWidget() == &m_window)
        return &m_mainWindow;
    return CDMXLevelsDlg::Owner();
}
