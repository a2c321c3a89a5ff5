/*
 * Wraps the beam grid in a scroll area above an Ok and Cancel row and fixes the dialog's size from
 * the grid's. The grid must exist before the size is set, as its constructor works out its own
 * width and height.
 */
#include "profileeditor/assignbeamdlg.h"

#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/themepalette.h"
#include "profileeditor/assignbeamwnd.h"

#include <QDialogButtonBox>
#include <QScrollArea>
#include <QVBoxLayout>

CAssignBeamDlg::CAssignBeamDlg(CProfile* profile, QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setWindowTitle(UiText(Txt::Assignation));
    setAutoFillBackground(true);
    setPalette(ThemePalette(parent));
    m_grid = new CAssignBeamWnd(profile, this);
    auto* area = new QScrollArea(this);
    area->setWidget(m_grid);
    area->setWidgetResizable(true);
    area->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    layout->addWidget(buttons);
    // Three beams give a grid 401 wide and a dialog 421 wide; from 12 beams on (581 + 20) the
    // width stays at 600 and the rest is reached by scrolling.
    setFixedSize(std::min(m_grid->width() + 20, 600), std::min(m_grid->height() + 51, 400));
}
