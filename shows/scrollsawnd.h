#pragma once
// The stand-alone page in a scroll area: the main window's central widget while it is in
// stand-alone mode. The page is laid out for the room the window gives; a window smaller than
// even its compact layout shows scroll bars.

#include <QWidget>

class CDeviceManager;
class CProjectDoc;
class CSaPageHost;
class CSettings;
class CStandAloneWnd;
class QScrollArea;

class CScrollSaWnd : public QWidget
{
    Q_OBJECT

public:
    CScrollSaWnd(CDeviceManager* devices, CProjectDoc* doc, CSettings& settings, CSaPageHost* host);

    CStandAloneWnd* Page() const { return m_page; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refit();

    CStandAloneWnd* m_page; // owned through the scroll area
    QScrollArea* m_scroll;
    bool m_refitPending = false;
};
