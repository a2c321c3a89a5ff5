/*
 * A dialog of two time editors, filled from milliseconds when it is built and read back in
 * milliseconds through Fade and Hold. It keeps no result of its own: both read what the editors
 * hold at that moment, also after Cancel, so the caller has to check how the dialog ended before
 * using them.
 */
#include "shows/timestepdlg.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/bvtimeedit.h"
#include "controls/themepalette.h"
#include "core/scene.h"
#include "core/step.h"
#include "shows/showtexts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The editors reach 59m 59s 960: a longer time shows as the longest they hold.
QTime TimeOfMs(int ms)
{
    int hours, minutes, seconds, milliseconds;
    // 3599960 is 59 x 60000 + 59 x 1000 + 960. The cap keeps the time below one hour, so the hours
    // can be left out of the QTime: 4000000 ms shows as 59m 59s 960.
    SplitMs(std::min(ms, 3599960), hours, minutes, seconds, milliseconds);
    return QTime(0, minutes, seconds, milliseconds);
}

}

CTimeStepDlg::CTimeStepDlg(int fade, int hold, QWidget* parent)
    : QDialog(parent)
    , m_fade(new CBVTimeEdit(this, true))
    , m_hold(new CBVTimeEdit(this, true))
{
    setWindowFlags(Qt::Tool);
    setWindowTitle(UiText(Txt::Time));
    setPalette(ThemePalette(parent));
    setAutoFillBackground(true);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    // Both rows are built alike from a text number and an editor; the array index is the grid row.
    const std::pair<int, CBVTimeEdit*> rows[2] = { { 4, m_fade }, { TextHoldTime, m_hold } };
    for (int row = 0; row < 2; ++row) {
        auto* label = new QLabel(UiText(rows[row].first) + QLatin1Char(':'), this);
        label->setMinimumWidth(80);
        grid->addWidget(label, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    m_fade->SetTime(TimeOfMs(fade));
    m_hold->SetTime(TimeOfMs(hold));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    // The grid was made without a parent and becomes part of the dialog's layout here.
    outer->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    outer->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // 260 x 100, or larger where the texts and editors need more.
    setFixedSize(std::max(260, sizeHint().width()), std::max(100, sizeHint().height()));
}

int CTimeStepDlg::Fade() const
{
    return TimeFieldMs(m_fade->GetTime());
}

int CTimeStepDlg::Hold() const
{
    return TimeFieldMs(m_hold->GetTime());
}
