#pragma once
// The stand-alone page over simulated interfaces, under a clock in 2012, for the page's
// tests: the show of sashow.h, the interfaces attached as the main window opens them, and the
// page built on demand.

#include "base/settings.h"
#include "base/uitext.h"
#include "common/bvtest.h"
#include "common/scripteddialogs.h"
#include "devices/simulatedrig.h"
#include "sashow.h"
#include "shows/sapagehost.h"
#include "shows/standalonewnd.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <memory>

namespace SaPage {

const QDateTime Now(QDate(2012, 7, 1), QTime(14, 37, 12));

class CHost : public CSaPageHost
{
public:
    void SetModified() override { ++modified; }
    void ShowSplashMessage(const QString& text) override { splash << text; }
    void CloseSplash() override { splash << "closed"; }
    int modified = 0;
    QStringList splash;
};

inline QString Serial(int n)
{
    return QStringLiteral("BVTEST%1").arg(n, 6, 10, QLatin1Char('0'));
}

// The show and its interfaces, opened as the main window opens them; the page is built on
// demand, after the test has set up the interfaces.
struct CPageRig
{
    CPageRig()
        : clock(Now)
    {
        SetClock(&clock);
        SetResourcePrefix(":/BVProject/Resources/");
        SetLanguage(LangEnglish);
        settings.filePath = QDir::current().filePath("Brivane.ini");
        SaShow::Build(doc);
    }
    ~CPageRig()
    {
        page.reset();
        SetClock(&rig.clock); // the rig closes its interfaces after this clock is gone
    }

    // "clock": the two-port clock family; "small": a stand-alone small one; "plain": one
    // that plays no show of its own.
    void Attach(const QStringList& kinds)
    {
        int serial = 1;
        for (const QString& kind : kinds) {
            if (kind == "clock")
                rig.Attach("VX02-B", Serial(serial++), { 1, 1, 2, 5 }, FtdiProductTwoFamily);
            else if (kind == "clock1")
                rig.Attach("VX02-A", Serial(serial++), { 1, 1, 2, 5 }, FtdiProductTwoFamily);
            else if (kind == "small")
                rig.Attach("Brivane 512", Serial(serial++));
            else
                rig.Attach("Brivane 512", Serial(serial++), { 1, 0, 0, 6 });
        }
        rig.manager->OpenAttached();
        rig.manager->SortDevices();
        rig.manager->AssignUniverses();
        SetClock(&clock);
    }

    CStandAloneWnd& Build()
    {
        page = std::make_unique<CStandAloneWnd>(rig.manager.get(), &doc, settings, &host);
        return *page;
    }

    template <typename T> T* Control(const char* name) const
    {
        return page->findChild<T*>(QString::fromLatin1(name));
    }
    QAction* Action(const char* name) const { return page->findChild<QAction*>(name); }

    CScene* Scene(const QString& name) const { return doc.SceneByName(name); }

    bool Select(const QString& name) const { return SaShow::Select(*page, name); }

    void Check(const char* box, bool on) const { Control<QCheckBox>(box)->setChecked(on); }

    CSaDeviceConfig& Config(int device) const { return *rig.manager->Device(device)->saConfig; }
    CSimulatedInterface& Device(int device) const { return rig.driver->Interface(device); }

    CSimulatedRig rig;
    CManualClock clock;
    CScriptedDialogs dialogs;
    CSettings settings;
    CProjectDoc doc;
    CHost host;
    std::unique_ptr<CStandAloneWnd> page;
};

} // namespace SaPage
