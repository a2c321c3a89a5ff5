/*
 * Connects the main window to the options dialog and the patch printout through two adapters. One
 * lives as long as the window, forwards the host calls to it and passes print requests on to the
 * patch printout. The other wraps a dialog and is made anew by the maker function each time the
 * window calls it.
 */
#include "app/optionsplug.h"

#include "app/bvproject.h"
#include "app/versiontext.h"
#include "core/projectdoc.h"
#include "options/generalpage.h"
#include "options/livepage.h"
#include "options/midipage.h"
#include "options/optionsdlg.h"
#include "options/optionshost.h"
#include "options/patchprint.h"

#include <QPrinter>

namespace {

// The main window as the options dialog and the patch printout see it. A child of the window.
class COptionsPlug : public QObject, public COptionsHost, public CPatchPrinter
{
public:
    // The printout gets this object as its host while it is still being built, so m_window is
    // declared, and therefore set, before m_print.
    explicit COptionsPlug(BVProject& window)
        : QObject(&window)
        , m_window(window)
        , m_print(*this)
    {
    }

    CSettings& Settings() override { return m_window.Settings(); }
    QPalette Palette() const override { return m_window.palette(); }
    // The leading colons reach the free function; without them the method would call itself
    // without end.
    QString VersionText() const override { return ::VersionText(); }
    void RetranslateUi() override { m_window.RetranslateUi(); }
    void ApplyThemeColor() override { m_window.ApplyThemeColor(); }
    void CollectDmxConfig() override { m_window.CollectDmxConfig(); }
    void SetModified() override { m_window.SetModified(); }
    QString ProjectFile() const override
    {
        // An untitled project reports an empty path instead of the window's current file name.
        return m_window.IsUntitled() ? QString() : m_window.CurrentFile();
    }
    QList<const CPatchFixture*> PatchedFixtures() const override
    {
        const QList<CPatchFixture*>& patched = m_window.Document()->patched();
        // Copies the pointers into a list of const ones; the fixtures themselves stay the
        // document's.
        return QList<const CPatchFixture*>(patched.cbegin(), patched.cend());
    }

    bool PrintPatch(QPrinter* printer) override { return m_print.PrintPatch(printer, &m_window); }
    int PageCount(const QPrinter& printer) const override
    {
        return m_print.PageCount(printer.pageLayout(), printer.resolution());
    }
    void SavePatch() override { m_print.SavePatch(&m_window); }

private:
    BVProject& m_window;
    CPatchPrint m_print;
};

// The options dialog as the main window runs it.
class COptionsBridge : public COptionsDialog
{
public:
    COptionsBridge(BVProject& window, COptionsHost& host)
        : m_dialog(&window.Devices(), &window.Midi(), host, &window)
    {
    }

    int Exec() override { return m_dialog.Exec(); }
    void ApplyGeneral() override { m_dialog.General()->Apply(); }
    void ApplyLive() override { m_dialog.Live()->Apply(); }
    void ApplyMidi() override { m_dialog.Midi()->Apply(); }
    bool StayOnTop() const override { return m_dialog.General()->StayOnTop(); }

private:
    COptionsDlg m_dialog;
};

}

void PlugOptions(BVProject& window)
{
    // The window owns the plug as its parent, so the raw pointer kept by the maker and the printer
    // slot needs no delete here.
    auto* plug = new COptionsPlug(window);
    window.SetOptionsMaker(
        [&window, plug] { return std::make_unique<COptionsBridge>(window, *plug); });
    window.SetPatchPrinter(plug);
}
