// Writes the stage view's sample show and, with "play", opens it in the main window and plays
// its scene, as the scenes list does, to look at the stage view while a scene plays. With
// "select" the show stands on a background picture (drawn beside it) and, once open, the 2D
// view selects two pars, two beams of a bar and a row of the matrix with the mouse. With "add"
// the 2D view's Add opens the add-fixtures dialog on its profile page, a profile of six beams
// in the beam preview.
//
//   bv_stageshow SHOW.vx1 [play | select | add]

#include "tools/stageshow/stageshow.h"
#include "app/bvproject.h"
#include "controls/widgetdialogs.h"
#include "core/projectdoc.h"
#include "patch/fixturepicture.h"
#include "patch/fixturesview.h"
#include "patch/fixtureswnd.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/profiletab.h"
#include "profiles/projectprofile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

namespace {

// A stage seen from above: a wooden floor under a lit front edge, and the truss the fixtures
// hang on.
QImage StagePicture()
{
    QImage picture(1200, 600, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient floor(0, 0, 0, 600);
    floor.setColorAt(0, QColor(70, 52, 40));
    floor.setColorAt(1, QColor(120, 88, 60));
    painter.fillRect(picture.rect(), floor);
    painter.setPen(QPen(QColor(60, 44, 34), 2));
    for (int y = 0; y < 600; y += 40)
        painter.drawLine(0, y, 1200, y);
    painter.setPen(QPen(QColor(150, 150, 160), 10));
    for (int y : { 70, 230 })
        painter.drawLine(40, y, 1160, y);
    painter.fillRect(QRect(0, 560, 1200, 40), QColor(30, 30, 36));
    return picture;
}

void Mouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers keys)
{
    const Qt::MouseButtons held
        = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, keys);
    QCoreApplication::sendEvent(widget, &event);
}

// What the user would do: Ctrl-clicks on two pars, a Ctrl-band over two beams of the first
// bar, Ctrl-clicks along the matrix's top row.
void SelectSome(BVProject& window)
{
    auto* pane = qobject_cast<CFixturesWnd*>(window.CentralWindow("FixturesWnd"));
    if (!pane)
        return;
    QWidget* canvas = pane->Canvas();
    const float zoom = pane->Canvas()->Zoom();
    const auto at = [zoom](int x, int y) { return QPoint(int(x * zoom), int(y * zoom)); };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    for (int par : { 1, 3 }) {
        const QPoint p
            = at(StageShow::ParsX + par * StageShow::ParSpacing + 5, StageShow::ParsY + 5);
        Mouse(canvas, QEvent::MouseButtonPress, p, ctrl);
        Mouse(canvas, QEvent::MouseButtonRelease, p, ctrl);
    }
    Mouse(canvas, QEvent::MouseButtonPress, at(StageShow::BarsX + 25, StageShow::BarsY - 5), ctrl);
    Mouse(canvas, QEvent::MouseMove, at(StageShow::BarsX + 55, StageShow::BarsY + 25), ctrl);
    Mouse(
        canvas, QEvent::MouseButtonRelease, at(StageShow::BarsX + 55, StageShow::BarsY + 25), ctrl);
    for (int column = 0; column < StageShow::MatrixColumns; ++column) {
        const QPoint p = at(StageShow::MatrixX + column * 20 + 5, StageShow::MatrixY + 5);
        Mouse(canvas, QEvent::MouseButtonPress, p, ctrl);
        Mouse(canvas, QEvent::MouseButtonRelease, p, ctrl);
    }
}

// Once the add-fixtures dialog is up: a new profile of six ellipse beams on its profile page.
void ShowProfilePage()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<CAddFixturesDlg*>(widget);
        if (!dialog || !dialog->isVisible())
            continue;
        auto profile = std::make_unique<CProjectProfile>();
        profile->SetLibraryPath(QStringLiteral("Batten.vxp"));
        dialog->OpenProfile(std::move(profile));
        dialog->Tabs()->setCurrentIndex(1);
        CProfileTab* tab = dialog->ProfileTab();
        tab->ShapeList()->setCurrentRow(CFixturePicture::ShapeEllipse);
        tab->BeamNumber()->setCurrentIndex(5);
        return;
    }
}

void OpenAdd(BVProject& window)
{
    auto* pane = qobject_cast<CFixturesWnd*>(window.CentralWindow("FixturesWnd"));
    if (!pane)
        return;
    QTimer::singleShot(800, &window, ShowProfilePage);
    pane->Action(CFixturesWnd::ActAdd)->trigger(); // runs the dialog
}

}

int main(int argc, char** argv)
{
    if (argc < 2) {
        QTextStream(stderr) << "usage: bv_stageshow SHOW.vx1 [play | select | add]\n";
        return 2;
    }
    const QString path = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString mode = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == "select") {
        const QString picture = QFileInfo(path).absolutePath() + "/"
            + QFileInfo(path).completeBaseName() + "-stage.png";
        CProjectDoc doc;
        StageShow::Build(doc);
        C2DViewSettings view = doc.viewSettings();
        view.showImage = true;
        view.imageFile = picture;
        view.imageMode = CFixturesView::ImageStretch;
        doc.SetViewSettings(view);
        if (!StagePicture().save(picture) || !doc.Save(path)) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return 1;
        }
    } else if (!StageShow::Save(path)) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return 1;
    }
    if (mode != "play" && mode != "select" && mode != "add")
        return 0;

    QApplication app(argc, argv);
    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);
    auto* window = new BVProject(path); // deletes itself when closed
    window->showMaximized();
    QTimer::singleShot(500, window, [window, mode] {
        CProjectDoc& doc = *window->Document();
        if (mode == "select")
            SelectSome(*window);
        else if (mode == "add")
            OpenAdd(*window);
        else if (!doc.scenes().isEmpty() && doc.SetCurrentItem(doc.scenes().first()))
            doc.Player().StartScene(false, false);
    });
    return app.exec();
}
