// The main window with the effects pane at work, for screenshots: a show is built in the
// document, its fixtures selected as the 2D view would select them (the 2D view is not built
// yet) and the sequencer opened, so that the preview runs on the window's own tick.
//   effectsshot             the pane offering the kinds for eight selected RGB fixtures
//   effectsshot fixtures    the sequencer on those fixtures
//   effectsshot matrix      the sequencer on a 16 x 8 LED matrix of two-beam bars
//   effectsshot dimmers     the sequencer on six dimmers, with the colour panel it asks for
//   effectsshot ok          the sequencer on the eight fixtures, OK after a second, then the
//                           scene plays the steps it wrote
//   effectsshot SHOW KIND   another editor (gradient, curve) on a show; besides the above the
//                           shows "stage" (the stage view's sample show, its six pars selected)
//                           and "heads" (six moving heads with 16-bit pan/tilt, RGB and more)

#include "app/bvproject.h"
#include "controls/sliderctrl.h"
#include "controls/widgetdialogs.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "core/scene.h"
#include "effects/curveeffectwnd.h"
#include "effects/effect.h"
#include "effects/effectswnd.h"
#include "effects/gradientctrl.h"
#include "effects/gradienteffectwnd.h"
#include "effectsdoc.h"
#include "tools/stageshow/stageshow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

namespace {

QList<CPatchFixture*> BuildShow(CProjectDoc& doc, const QString& what, QList<CMatrix*>& matrices)
{
    using namespace EffectsDoc;
    doc.CreateScene(0, QStringLiteral("Chase"));
    if (what == "matrix") {
        CProjectProfile* bar = BeamProfile(doc, "", "R G B", 2, QStringLiteral("Bar.vxp"));
        QList<QPoint> cells;
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column)
                cells << QPoint(column, row);
        }
        CMatrix* matrix = AddMatrix(doc, bar, 1, 8, 8, cells);
        matrices << matrix;
        return matrix->Members();
    }
    if (what == "stage") {
        StageShow::Build(doc);
        return doc.patched().mid(0, StageShow::ParCount);
    }
    if (what == "heads") {
        CProjectProfile* head = AddProfile(doc, "P p T t R G B D X", QStringLiteral("Head.vxp"));
        const QStringList names { "Pan", "Pan fine", "Tilt", "Tilt fine", "Red", "Green", "Blue",
            "Dimmer", "Gobo" };
        for (int i = 0; i < names.size(); ++i)
            head->Modes()[0][size_t(i)]->SetName(names[i]);
        QList<CPatchFixture*> heads = PatchRow(doc, head, 6);
        for (int i = 0; i < heads.size(); ++i)
            heads[i]->SetPosition(QPoint(40 + 70 * i, heads[i]->Y())); // in a row on the stage
        return heads;
    }
    if (what == "dimmers")
        return PatchRow(doc, AddProfile(doc, "D", QStringLiteral("Dimmer.vxp")), 6);
    return PatchRow(doc, AddProfile(doc, "R G B W", QStringLiteral("Rgbw.vxp")), 8);
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    auto* window = new BVProject(QString()); // deletes itself when closed
    CProjectDoc& doc = *window->Document();
    QList<CMatrix*> matrices;
    const QList<CPatchFixture*> fixtures = BuildShow(doc, what, matrices);
    doc.ResetView(true);
    EffectsDoc::Select(doc, fixtures, matrices);
    window->UpdateAvailableEffects();
    if (!what.isEmpty()) {
        CEffectsWnd& pane = *window->EffectsWindow();
        const QString kind = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
        const int type = kind == "gradient" ? CEffect::Gradient
            : kind == "curve"               ? CEffect::Curve
                                            : CEffect::Sequencer;
        pane.OnSelChanged(pane.Item(type));
        if (auto* gradient = qobject_cast<CGradientEffectWnd*>(pane.Editor())) {
            gradient->Strip()->InsertPeg(0.3, MakeRgbw(255, 0, 0));
            gradient->Strip()->InsertPeg(0.6, MakeRgbw(0, 80, 255));
        }
        if (auto* curve = qobject_cast<CCurveEffectWnd*>(pane.Editor())) {
            curve->PhiControl()->SetValue(15);
            curve->RowBox(0)->setChecked(true);
            if (curve->RowCount() > 3)
                curve->RowBox(3)->setChecked(true);
        }
    }
    if (what == "ok") {
        // Laid out in a row on the stage, so that the scene's colours show there.
        for (int i = 0; i < fixtures.size(); ++i) {
            fixtures[i]->SetPosition(QPoint(40 + 70 * i, 60));
        }
        window->RefreshAll();
        QTimer::singleShot(1000, window, [window] {
            window->EffectsWindow()->ButtonBox()->button(QDialogButtonBox::Ok)->click();
            window->Document()->Player().StartScene(false, false);
        });
    }
    window->RefreshAll(); // the stage view shows the show built above
    window->showMaximized();
    return app.exec();
}
