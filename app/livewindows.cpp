#include "app/livewindows.h"

#include "app/bvproject.h"
#include "core/projectdoc.h"
#include "live/liveowner.h"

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

CLevelsMonitorDlg::CLevelsMonitorDlg(BVProject& window, QWidget* parent)
    : CDMXLevelsDlg(
        window.Document()->output(), [&window] { window.OnDmxLevelsClosed(); }, parent)
{
}
