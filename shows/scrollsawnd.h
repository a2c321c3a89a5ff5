#pragma once
// The stand-alone page in a scroll area: the main window's central widget while it is in
// stand-alone mode. A window smaller than the page's fixed parts shows scroll bars.

#include <QWidget>

class CDeviceManager;
class CProjectDoc;
class CSaPageHost;
class CSettings;
class CStandAloneWnd;

class CScrollSaWnd : public QWidget
{
    Q_OBJECT

public:
    CScrollSaWnd(CDeviceManager* devices, CProjectDoc* doc, CSettings& settings, CSaPageHost* host);

    CStandAloneWnd* Page() const { return m_page; }

private:
    CStandAloneWnd* m_page; // owned through the scroll area
};
