#include "live/dmxlevelsdlg.h"

#include "base/dmxbank.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/seluniversectrl.h"
#include "live/dmxlevelswnd.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>

CDMXLevelsDlg::CDMXLevelsDlg(const CDmxBank& output, std::function<void()> closed, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , m_output(output)
    , m_closed(std::move(closed))
    , m_grid(new CDMXLevelsWnd(this))
    , m_selector(new CSelUniverseCtrl(CDmxBank::UniverseCount, this))
{
    setObjectName("DmxLevels");
    setWindowTitle(UiText(Txt::DmxLevels));
    setMinimumSize(450, 300);
    setAutoFillBackground(true);
    connect(
        m_selector, &CSelUniverseCtrl::universeChanged, this, &CDMXLevelsDlg::OnUniverseChanged);
    auto* row = new QHBoxLayout(this);
    row->addWidget(m_grid, 1);
    row->addWidget(m_selector);
    // Opened large enough for the channel numbers and levels, unless the screen is smaller.
    QSize size = sizeHint();
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
}

void CDMXLevelsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // In front whenever it opens or follows the main window back from the live board.
    raise();
    activateWindow();
}

void CDMXLevelsDlg::Refresh()
{
    m_grid->ShowLevels(m_output);
}

void CDMXLevelsDlg::OnUniverseChanged(int universe)
{
    m_grid->SetUniverse(universe);
}

void CDMXLevelsDlg::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_closed)
        m_closed();
}

void CDMXLevelsDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
}

void CDMXLevelsDlg::reject()
{
    close();
}
