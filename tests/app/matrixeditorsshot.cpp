// The main window with one of the matrix effect editors playing on a 16 x 10 LED matrix of
// RGB pixels, for screenshots (the matrix is selected as the 2D view selects it):
//   matrixeditorsshot anim [KIND]          the animation editor, on animation KIND (0..7)
//   matrixeditorsshot gif EFFECTS_FOLDER   the GIF editor, the first Spirals GIF chosen
//   matrixeditorsshot media FILE           the media editor on a picture, GIF or AVI; an
//                                          AVI is recorded until it ends
//   matrixeditorsshot text [TEXT]          the text editor, scrolling left

#include "app/bvproject.h"
#include "controls/widgetdialogs.h"
#include "core/matrix.h"
#include "core/projectdoc.h"
#include "effects/effect.h"
#include "effects/effectswnd.h"
#include "effects/gifeffectstab.h"
#include "effects/gifeffectwnd.h"
#include "effects/matrixeffects.h"
#include "effects/matrixeffectwnd.h"
#include "effects/mediaeffectwnd.h"
#include "effects/texteffectwnd.h"
#include "effectsdoc.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace {

CMatrix* BuildMatrix(CProjectDoc& doc)
{
    using namespace EffectsDoc;
    doc.CreateScene(0, QStringLiteral("Matrix"));
    CProjectProfile* pixel = AddProfile(doc, "R G B", QStringLiteral("Pixel.vxp"));
    QList<QPoint> cells;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 16; ++column)
            cells << QPoint(column, row);
    }
    return AddMatrix(doc, pixel, 1, 16, 10, cells);
}

int TypeOf(const QString& what)
{
    if (what == "gif")
        return CEffect::MatrixGif;
    if (what == "media")
        return CEffect::MatrixMedia;
    if (what == "text")
        return CEffect::MatrixText;
    return CEffect::MatrixAnim;
}

// Sets the editor going as the user would.
void Play(CEffectWnd* editor, const QString& what, const QString& argument)
{
    if (auto* anim = qobject_cast<CMatrixEffectWnd*>(editor)) {
        anim->KindBox()->setCurrentIndex(argument.isEmpty() ? 0 : argument.toInt());
    } else if (auto* gif = qobject_cast<CGifEffectWnd*>(editor)) {
        CGifEffectsWnd* spirals = gif->Tab(1)->Grid();
        if (!spirals->Viewers().isEmpty()) {
            spirals->Viewers().first()->SetSelected(true);
            spirals->OnSelChanged(0);
        }
    } else if (auto* media = qobject_cast<CMediaEffectWnd*>(editor)) {
        media->Effect()->file = argument;
        media->LoadMedia();
        media->Record();
    } else if (auto* text = qobject_cast<CTextEffectWnd*>(editor)) {
        if (!argument.isEmpty()) {
            text->TextLine()->setText(argument);
            text->OnTextEdited(argument);
        }
        text->OnDirectionChanged(DirLeft);
    }
    Q_UNUSED(what);
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("anim");
    const QString argument = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (what == "gif")
        CGifEffectWnd::SetEffectsFolder(argument);

    auto* window = new BVProject(QString()); // deletes itself when closed
    CProjectDoc& doc = *window->Document();
    CMatrix* matrix = BuildMatrix(doc);
    doc.ResetView(true);
    EffectsDoc::Select(doc, matrix->Members(), { matrix });
    window->UpdateAvailableEffects();
    CEffectsWnd& pane = *window->EffectsWindow();
    pane.OnSelChanged(pane.Item(TypeOf(what)));
    if (CEffectWnd* editor = pane.Editor())
        QTimer::singleShot(300, editor, [editor, what, argument] { Play(editor, what, argument); });
    window->showMaximized();
    return app.exec();
}
