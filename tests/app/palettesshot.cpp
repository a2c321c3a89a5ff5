// The main window's Presets and Channels tabs on the palettes' show, for screenshots: the
// fixtures are selected as the 2D view selects them, with a few levels set.
//   palettesshot pars       two RGB pars: colour picker and their dimmer picker
//   palettesshot heads      two 16-bit heads: the 16-bit pan/tilt palette and the gobo picker
//   palettesshot bars       bars of two profiles: the master and dimmer pickers
//   palettesshot channels   the channel map of the patch
// A second argument "programs" shows the programs tab, with the activation toggles.

#include "app/bvproject.h"
#include "controls/widgetdialogs.h"
#include "core/projectdoc.h"
#include "live/paletteshow.h"

#include <QApplication>
#include <QTabWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("pars");
    const bool programs = argc > 2 && QByteArray(argv[2]) == "programs";

    auto* window = new BVProject(QString()); // deletes itself when closed
    CProjectDoc& doc = *window->Document();
    const PaletteShow::CShow show = PaletteShow::Build(doc);
    doc.ResetView(true);
    CScene* program = doc.CreateProgram(0, QStringLiteral("Looks"));
    Q_UNUSED(program);
    window->FollowPatch();
    const auto set = [&doc](const CPatchFixture* fixture, int channel, int level) {
        doc.edit().Set(fixture->Universe(), fixture->Address() + channel, quint8(level));
    };
    for (const CPatchFixture* par : show.fixtures.value(show.rgb)) {
        set(par, 0, 255);
        set(par, 1, 120);
        set(par, 3, 200);
    }
    for (const CPatchFixture* head : show.fixtures.value(show.head16)) {
        set(head, 0, 96);
        set(head, 2, 170);
        set(head, 4, 15);
    }
    for (const CPatchFixture* bar : show.fixtures.value(show.bar))
        set(bar, 0, 150);
    if (programs)
        window->findChild<QTabWidget*>("ScenesTabs")->setCurrentIndex(1);
    QList<CPatchFixture*> selection;
    if (what == "heads")
        selection = show.fixtures.value(show.head16);
    else if (what == "bars")
        selection
            = { show.fixtures.value(show.bar).first(), show.fixtures.value(show.bar2).first() };
    else
        selection = show.fixtures.value(show.rgb);
    for (CPatchFixture* fixture : selection)
        fixture->SetAllBeams(true);
    doc.SetSelection(selection);
    if (what == "channels")
        window->findChild<QTabWidget*>("PresetsTabs")->setCurrentIndex(1);
    window->showMaximized();
    return app.exec();
}
