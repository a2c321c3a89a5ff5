#include "controls/progressbar.h"

#include <QProgressDialog>

void PrepareProgress(QProgressDialog& progress, Qt::WindowModality modality, int value)
{
    progress.setWindowModality(modality);
    progress.setWindowTitle(QStringLiteral("Brivane"));
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Shown by the first value, the minimum duration being none.
    progress.setValue(value);
}
