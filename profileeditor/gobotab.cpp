#include "profileeditor/gobotab.h"

#include "controls/presetslistwnd.h"

#include <QCoreApplication>

namespace {

struct CGoboCache
{
    QStringList names;
    QStringList paths;
    QList<QIcon> icons;
    QList<QPixmap> pictures;
};

const char* const GoboPages[][2] = {
    { "Generic", "System/Gobos" },
    { "Classic", "System/Gobos/Classic" },
    { "Color", "System/Gobos/Color" },
    { "Filter", "System/Gobos/Filter" },
    { "Glass", "System/Gobos/Glass" },
};
constexpr int GoboPageCount = sizeof(GoboPages) / sizeof(GoboPages[0]);

// Kept for the program's run, one per page. The pictures are released with the application,
// before the statics go, since a pixmap must not outlive the application.
CGoboCache* Caches()
{
    static CGoboCache caches[GoboPageCount];
    static const bool released = (qAddPostRoutine(CGoboTab::ClearCaches), true);
    Q_UNUSED(released);
    return caches;
}

}

CGoboTab::CGoboTab(QWidget* parent)
    : CPresetPagesTab(parent)
{
    for (int page = 0; page < GoboPageCount; ++page) {
        CGoboCache& cache = Caches()[page];
        AddPage(QString::fromLatin1(GoboPages[page][0]), true)
            ->LoadImages(QString::fromLatin1(GoboPages[page][1]), cache.names, cache.paths,
                cache.icons, cache.pictures);
    }
}

void CGoboTab::ClearCaches()
{
    for (int page = 0; page < GoboPageCount; ++page)
        Caches()[page] = CGoboCache();
}
