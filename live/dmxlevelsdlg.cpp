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
#include <QWindow>
#include <algorithm>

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

QRect CDMXLevelsDlg::FreePlace(
    const QRect& screen, const QRect& owner, const QSize& wanted, const QSize& minimum)
{
    const QRect inside = owner.intersected(screen);
    if (inside.isEmpty())
        return QRect(screen.topLeft(), wanted.boundedTo(screen.size()));
    enum { Right, Left, Below, Above };
    const QRect bands[] = { QRect(QPoint(inside.right() + 1, screen.top()), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(inside.left() - 1, screen.bottom())),
        QRect(QPoint(screen.left(), inside.bottom() + 1), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(screen.right(), inside.top() - 1)) };
    for (int side = Right; side <= Above; ++side) {
        const QRect& band = bands[side];
        if (band.width() < minimum.width() || band.height() < minimum.height())
            continue;
        QRect place(QPoint(), wanted.boundedTo(band.size()));
        // Level with the owner's top or left edge as far as the band allows, against the owner.
        place.moveTopLeft(
            QPoint(std::clamp(inside.left(), band.left(), band.right() + 1 - place.width()),
                std::clamp(inside.top(), band.top(), band.bottom() + 1 - place.height())));
        if (side == Right)
            place.moveLeft(band.left());
        else if (side == Left)
            place.moveRight(band.right());
        else if (side == Below)
            place.moveTop(band.top());
        else
            place.moveBottom(band.bottom());
        return place;
    }
    return QRect();
}

bool CDMXLevelsDlg::StaysAboveOwner() const
{
    return windowType() == Qt::Tool;
}

void CDMXLevelsDlg::setVisible(bool visible)
{
    if (visible && !isVisible())
        FitBesideOwner();
    QDialog::setVisible(visible);
}

void CDMXLevelsDlg::FitBesideOwner()
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    // The monitor's frame is not known before it opens: the owner's stands for it.
    const QSize frame = owner->frameGeometry().size() - owner->size();
    const bool placed = testAttribute(Qt::WA_Moved);
    QRect place(pos(), size() + frame); // a window's position is that of its frame
    if (!placed) {
        const QRect screen = owner->screen()->availableGeometry();
        place = FreePlace(screen, owner->frameGeometry(), size() + frame,
            minimumSize().expandedTo(minimumSizeHint()) + frame);
        if (place.isEmpty()) {
            place = QRect(QPoint(), size() + frame);
            place.moveBottomRight(owner->frameGeometry().intersected(screen).bottomRight());
        }
    }
    // An owner kept above every window would hide a monitor of its own.
    SetStaysAboveOwner(!place.intersects(owner->frameGeometry())
        || owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    if (!placed) {
        resize(place.size() - frame);
        move(place.topLeft());
    }
}

void CDMXLevelsDlg::SetStaysAboveOwner(bool above)
{
    if (above == StaysAboveOwner())
        return;
    setWindowFlags(above ? Qt::Tool : Qt::Window);
    if (above)
        return;
    // Qt makes every window with a parent transient for it, which keeps it above the parent.
    winId();
    if (QWindow* window = windowHandle())
        window->setTransientParent(nullptr);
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
