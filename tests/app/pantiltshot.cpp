// The main window with the pan/tilt palette and the pan/tilt effect editor, for screenshots:
// four moving heads with fine pan and tilt are built in the document and selected as the 2D
// view would select them.
//   pantiltshot palette    the Presets tab's 16-bit pan/tilt palette for the selection,
//                          centred
//   pantiltshot circle     the pan/tilt editor with a circle of four points, previewing
//   pantiltshot polygon    the editor with a hexagon in move mode (the box and its handles)

#include "app/bvproject.h"
#include "controls/widgetdialogs.h"
#include "core/projectdoc.h"
#include "effects/effect.h"
#include "effects/effectswnd.h"
#include "effects/pantilteffect.h"
#include "effects/pantilteffectwnd.h"
#include "effects/pantiltgrid.h"
#include "effects/pantiltwnd.h"
#include "effectsdoc.h"
#include "live/dmxpresetswnd.h"
#include "live/presetswnd.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

namespace {

void OpenEditor(BVProject& window, int shape, int points, bool play)
{
    CEffectsWnd& pane = *window.EffectsWindow();
    pane.OnSelChanged(pane.Item(CEffect::PanTilt));
    auto* editor = qobject_cast<CPanTiltEffectWnd*>(pane.Editor());
    if (!editor)
        qFatal("the pan/tilt editor does not open");
    editor->Effect()->shapeKind = shape;
    editor->Effect()->pointCount = points;
    editor->ShapeButton(shape)->setChecked(true);
    editor->PanTilt()->RemakeShape();
    if (play)
        editor->Play();
    else
        editor->MoveMode();
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("palette");

    auto* window = new BVProject(QString()); // deletes itself when closed
    CProjectDoc& doc = *window->Document();
    using namespace EffectsDoc;
    doc.CreateScene(0, QStringLiteral("Figure"));
    const QList<CPatchFixture*> heads
        = PatchRow(doc, AddProfile(doc, "P p T t D", QStringLiteral("Head.vxp")), 4);
    doc.ResetView(true);
    doc.SetCurrentItem(doc.scenes().first());
    Select(doc, heads);
    window->UpdateAvailableEffects();
    window->showMaximized(); // the panes as the main window gives them
    // Opened once the window has its size, as a user opens it.
    QTimer::singleShot(1500, window, [window, what] {
        if (what == "circle")
            OpenEditor(*window, CPanTiltEffect::Curves, 4, true);
        else if (what == "polygon")
            OpenEditor(*window, CPanTiltEffect::Lines, 6, false);
        else if (CPanTiltWnd* palette = window->PresetsWindow()->Strip()->PanTiltPanel())
            palette->OnCenter(); // the cursor in the middle of the pad
    });
    return app.exec();
}
