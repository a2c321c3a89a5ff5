#include "live/dmxlevelsdlg.h"

#include "base/dmxbank.h"
#include "base/uitext.h"
#include "base/uitextnames.h"
#include "controls/seluniversectrl.h"
#include "live/dmxlevelswnd.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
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

QRect CDMXLevelsDlg::ChoosePlace(const CMonitorPlaces& p)
{
    const QRect over = p.current.intersected(p.owner);
    if (!p.current.isEmpty() && (over.isEmpty() || p.spare.contains(over)))
        return p.current;
    const QRect beside = FreePlace(p.screen, p.owner, p.wanted, p.minimum);
    if (!beside.isEmpty())
        return beside;
    if (!p.kept.isEmpty())
        return p.kept;
    QRect place(QPoint(), p.wanted);
    if (p.spare.isEmpty()) {
        place.moveBottomRight(p.owner.intersected(p.screen).bottomRight());
        return place;
    }
    // A spare part too small for the monitor is overstepped up and to the left, away from the
    // owner's panels at its right.
    place.setSize(p.wanted.boundedTo(p.spare.size()).expandedTo(p.minimum));
    place.moveBottomRight(QPoint(std::min(p.spare.right(), p.screen.right()),
        std::min(p.spare.bottom(), p.screen.bottom())));
    return place;
}

void CDMXLevelsDlg::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        FitBesideOwner();
        const CLevelsMonitorOwner* link = Owner();
        setAttribute(Qt::WA_ShowWithoutActivating, link && !link->MonitorTakesKeys());
    }
    QDialog::setVisible(visible);
}

CLevelsMonitorOwner* CDMXLevelsDlg::Owner() const
{
    return parentWidget() ? dynamic_cast<CLevelsMonitorOwner*>(parentWidget()->window()) : nullptr;
}

void CDMXLevelsDlg::FitBesideOwner()
{
    // An owner not shown yet has its place already.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return;
    // The monitor's frame is not known before it opens: the last monitor's, else the owner's
    // (none for a frameless owner) stands for it.
    const QSize frame = s_frame.isEmpty() ? owner->frameGeometry().size() - owner->size() : s_frame;
    CMonitorPlaces places;
    places.screen = owner->screen()->availableGeometry();
    places.owner = owner->frameGeometry();
    if (testAttribute(Qt::WA_Moved))
        places.current = QRect(pos(), size() + frame); // a window's position is its frame's
    if (const CLevelsMonitorOwner* link = Owner()) {
        places.spare = link->MonitorSpareArea();
        const QRect kept = link->MonitorPlace();
        if (QGuiApplication::screenAt(kept.topLeft())
            && QGuiApplication::screenAt(kept.bottomRight()))
            places.kept = kept;
    }
    places.wanted = size() + frame;
    places.minimum = minimumSize().expandedTo(minimumSizeHint()) + frame;
    const QRect place = ChoosePlace(places);
    m_placing = true;
    resize(place.size() - frame);
    move(place.topLeft());
    m_placing = false;
    m_chosen = QRect(pos(), size());
}

QSize CDMXLevelsDlg::s_frame;

void CDMXLevelsDlg::NotePlace()
{
    if (isVisible() && frameGeometry().size() != size())
        s_frame = frameGeometry().size() - size();
    // The window system may frame it otherwise than guessed: its position and inner size tell.
    if (m_placing || !isVisible() || QRect(pos(), size()) == m_chosen)
        return;
    m_chosen = QRect(pos(), size());
    if (CLevelsMonitorOwner* link = Owner())
        link->KeepMonitorPlace(frameGeometry());
}

void CDMXLevelsDlg::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    NotePlace();
}

void CDMXLevelsDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    NotePlace();
}

void CDMXLevelsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // In front whenever it opens or follows the main window back from the live board.
    raise();
    if (!testAttribute(Qt::WA_ShowWithoutActivating))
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
    // Above an owner that keeps the keys, every key is the owner's, whichever of the two the
    // window system gave the keyboard to: a Wayland compositor gives it to the monitor as it
    // opens, whatever the monitor asks.
    const CLevelsMonitorOwner* link = Owner();
    if (link && !link->MonitorTakesKeys()) {
        QCoreApplication::sendEvent(parentWidget()->window(), event);
        return;
    }
    if (event->key() == Qt::Key_Escape)
        close();
}

void CDMXLevelsDlg::reject()
{
    close();
}
