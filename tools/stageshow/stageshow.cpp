// Writes the stage view's sample show and, with "play", opens it in the main window and plays
// its scene, as the scenes list does, to look at the stage view while a scene plays.
//
//   bv_stageshow SHOW.vx1 [play]

#include "tools/stageshow/stageshow.h"
#include "app/bvproject.h"
#include "controls/widgetdialogs.h"
#include "core/projectdoc.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

int main(int argc, char** argv)
{
    if (argc < 2) {
        QTextStream(stderr) << "usage: bv_stageshow SHOW.vx1 [play]\n";
        return 2;
    }
    const QString path = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    if (!StageShow::Save(path)) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return 1;
    }
    if (argc < 3 || qstrcmp(argv[2], "play") != 0)
        return 0;

    QApplication app(argc, argv);
    CWidgetDialogs dialogs;
    SetDialogService(&dialogs);
    auto* window = new BVProject(path); // deletes itself when closed
    window->showMaximized();
    QTimer::singleShot(500, window, [window] {
        CProjectDoc& doc = *window->Document();
        if (!doc.scenes().isEmpty() && doc.SetCurrentItem(doc.scenes().first()))
            doc.Player().StartScene(false, false);
    });
    return app.exec();
}
