/*
 * Shows the channels of the edited profile's current mode as a row of cards and carries out
 * adding, removing, pairing, retyping and dragging them. The channel list, m_cards and the layout
 * run in the same order, so one index serves all three and each insert or erase must touch them
 * together. Before adding, removing, pairing or dropping a card, Commit lets listeners swap the
 * edited profile, after which cards and records must be looked up again. A drag runs through
 * BeginDrag, perhaps Drop, then EndDrag; a moved record is out of the list and owned by
 * m_pendingOwned meanwhile.
 */
#include "profileeditor/profilechannelswnd.h"

#include "base/bvverify.h"
#include "controls/dragpayload.h"
#include "profileeditor/addfixturesdlg.h"
#include "profileeditor/channellinks.h"
#include "profileeditor/profilechannelctrl.h"
#include "profileeditor/profilechannelparts.h"
#include "profiles/projectprofile.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

namespace {

// Pairing a channel changes the cards' boxes, whose signals would pair again.
bool sixteenBitsBusy = false;

// Has no width or height, so isValid is false and paintEvent draws no marker.
const QRect NoIndicator(0, 0, 0, 0);

}

CProfileChannelsWnd::CProfileChannelsWnd(const CAddFixturesDlg& dialog, QWidget* parent)
    : QWidget(parent)
    , m_dialog(dialog)
    , m_dropIndicator(NoIndicator)
    , m_layout(new QHBoxLayout(this))
{
    setAcceptDrops(true);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretch stays last and packs the cards to the left. Cards are inserted before it, so a
    // card's layout position equals its index.
    m_layout->addStretch();
}

CProfileChannelsWnd::~CProfileChannelsWnd()
{
    // A moved channel still held when the editor closes goes back where it came from.
    if (m_pendingOwned && m_channels) {
        // The list may have become shorter since the drag began; an insert beyond its end would be
        // undefined.
        const int at = std::clamp(m_dragIndex, 0, int(m_channels->size()));
        m_channels->insert(m_channels->begin() + at, std::move(m_pendingOwned));
        BVChannelLinks::RelinkMode(*m_channels);
    }
}

void CProfileChannelsWnd::RetireCard(CProfileChannelCtrl* card)
{
    // The card may be the sender of the signal being served: it goes once control is back.
    m_layout->removeWidget(card);
    // Deletion waits for the event loop, so the card is hidden now or it would stay on screen
    // until then.
    card->hide();
    card->deleteLater();
}

// Lets go of the list without changing it, since the profile owns the records. A card held by a
// move drag is not in m_cards and survives this.
void CProfileChannelsWnd::Clear()
{
    m_channels = nullptr;
    for (CProfileChannelCtrl* card : m_cards)
        RetireCard(card);
    m_cards.clear();
    m_currentIndex = -1;
}

// Makes all cards anew from the current mode and renumbers the records by position. Card pointers
// taken before the call are stale afterwards; without a profile or mode the strip stays empty.
void CProfileChannelsWnd::Rebuild()
{
    Clear();
    CProjectProfile* profile = m_dialog.EditedProfile();
    m_channels = profile ? profile->CurrentMode() : nullptr;
    if (!m_channels)
        return;
    for (int i = 0; i < int(m_channels->size()); ++i) {
        CProfileChannel* channel = (*m_channels)[i].get();
        channel->SetIndex(i);
        auto* card = MakeCard(channel, ChannelPicture(channel->Type()));
        m_cards.append(card);
        m_layout->insertWidget(i, card);
    }
    update();
}

// Compares addresses only, so it can also tell whether a partner is really in this list. Gives -1
// for null, for no list and for a record not found.
int CProfileChannelsWnd::PositionOf(const CProfileChannel* channel) const
{
    for (int at = 0; channel && m_channels && at < int(m_channels->size()); ++at) {
        if ((*m_channels)[at].get() == channel)
            return at;
    }
    return -1;
}

// Announces a coming change and reports whether a listener answered by replacing the edited
// profile. On true the strip has been rebuilt, so callers must fetch their card and channel again
// by index; this counts on the new mode having the same order.
bool CProfileChannelsWnd::Commit()
{
    const CProjectProfile* before = m_dialog.EditedProfile();
    emit aboutToChangeChannels();
    // The old pointer is only compared, never followed, as its profile may be gone by now.
    if (m_dialog.EditedProfile() == before)
        return false;
    Rebuild();
    return true;
}

CProfileChannelCtrl* CProfileChannelsWnd::MakeCard(CProfileChannel* channel, const QPixmap& icon)
{
    auto* card = new CProfileChannelCtrl(channel, icon, m_dialog.Settings(), this);
    // The record is asked for when the signal comes, not captured, so the connection stays right
    // after SetChannel gives the card another one.
    connect(card, &CProfileChannelCtrl::sixteenBitsToggled, this,
        [this, card](bool on) { SetSixteenBits(card, card->Channel(), on); });
    connect(card, &CProfileChannelCtrl::removeClicked, this, [this, card] { RemoveChannel(card); });
    connect(card, &CProfileChannelCtrl::channelEdited, this,
        [this, card] { ReplaceChannel(card, card->TakeEditedChannel()); });
    return card;
}

void CProfileChannelsWnd::SetMenuActions(
    const QList<QAction*>& common, const QList<QAction*>& plainTypes)
{
    // QMenu::addActions does not take ownership, so the actions must outlive the strip's use of
    // them.
    m_menuActions = common;
    m_plainTypeActions = plainTypes;
}

void CProfileChannelsWnd::AddChannel(int index, int type, const QPixmap& icon)
{
    // Cyan, red and pan stand for whole groups that are added together; the other types add one
    // channel. Group members get their own type pictures in place of the given icon.
    QList<int> group;
    if (type == ChannelCyan)
        group = { ChannelCyan, ChannelMagenta, ChannelYellow };
    else if (type == ChannelRed)
        group = { ChannelRed, ChannelGreen, ChannelBlue };
    else if (type == ChannelPan)
        group = { ChannelPan, ChannelTilt };
    if (group.isEmpty()) {
        AddSingleChannel(index, type, icon);
        return;
    }
    if (index < 0) {
        for (int member : group)
            AddSingleChannel(-1, member, ChannelPicture(member));
    } else {
        // Each member is inserted at the same index and pushes the earlier ones right, so going
        // backwards gives the forward order: at index 2, yellow, magenta and cyan go in and end as
        // cyan 2, magenta 3, yellow 4.
        for (auto it = group.crbegin(); it != group.crend(); ++it)
            AddSingleChannel(index, *it, ChannelPicture(*it));
    }
}

void CProfileChannelsWnd::AddSingleChannel(int index, int type, const QPixmap& icon)
{
    // With no profile at all, listeners are asked for one, and the strip is rebuilt from whatever
    // they provide. If there is still no mode, nothing is added.
    if (!Commit() && !m_dialog.EditedProfile()) {
        emit profileNeeded();
        Rebuild();
    }
    if (!m_channels)
        return;
    auto channel = std::make_unique<CProfileChannel>();
    channel->SetType(type);
    channel->SetName(ChannelTypeName(type));
    if (type == ChannelDimmer)
        channel->AddDimmerPreset(0, 255, true);
    // The card takes the raw pointer before ownership moves to the list; the record's address does
    // not change with the move.
    CProfileChannelCtrl* card = MakeCard(channel.get(), icon);
    InsertChannel(index, std::move(channel), card);
}

// Puts a record and its card at one index in the list, m_cards and the layout. An index below 0 or
// past the end appends, which is how a drop to the right of the last card arrives.
void CProfileChannelsWnd::InsertChannel(
    int index, std::unique_ptr<CProfileChannel> channel, CProfileChannelCtrl* card)
{
    BV_VERIFY(m_channels && channel && card)
    {
        // The card is already a child of the strip, so a refused one would linger there if it were
        // not deleted.
        delete card;
        return;
    }
    if (index < 0 || index > int(m_channels->size()))
        index = int(m_channels->size());
    m_channels->insert(m_channels->begin() + index, std::move(channel));
    m_cards.insert(index, card);
    m_layout->insertWidget(index, card);
    card->show();
}

void CProfileChannelsWnd::SetChannelType(int index, int type, const QPixmap& icon)
{
    // Pan, red and cyan are turned away because AddChannel treats them as groups, and one card
    // cannot become several.
    if (!m_channels || index < 0 || index >= int(m_channels->size()) || type == ChannelPan
        || type == ChannelRed || type == ChannelCyan)
        return;
    CProfileChannel* channel = (*m_channels)[index].get();
    channel->SetType(type);
    channel->SetName(ChannelTypeName(type));
    m_cards[index]->SetIcon(icon);
    // Both halves of a pair must have the same type, so the partner's record and card follow when
    // it is in the list.
    const int at = (channel->Coarse() || channel->Fine()) ? PositionOf(channel->Partner()) : -1;
    if (at >= 0) {
        channel->Partner()->SetType(type);
        channel->Partner()->SetName(ChannelTypeName(type));
        m_cards[at]->SetIcon(icon);
    }
}

// Removing a coarse channel also removes its fine one, through a nested call that takes the fine
// branch and so goes no deeper. Removing a fine channel leaves the coarse one as a plain channel.
void CProfileChannelsWnd::RemoveChannel(CProfileChannelCtrl* card)
{
    if (!m_channels)
        return;
    int i = int(m_cards.indexOf(card));
    if (i < 0)
        return;
    if (Commit())
        card = m_cards[i];
    CProfileChannel* channel = (*m_channels)[i].get();
    CProfileChannel* partner = channel->Partner();
    const int partnerAt = PositionOf(partner);
    if (partnerAt >= 0 && channel->Coarse()) {
        RemoveChannel(m_cards[partnerAt]);
    } else if (partnerAt >= 0 && channel->Fine()) {
        // The link goes before the box changes, so that the box's signal finds no pair.
        partner->ForgetChannel(channel);
        m_cards[partnerAt]->ShowSixteenBits();
    }
    // The nested call may have taken out a card to the left of this one, so the position is looked
    // up again.
    i = int(m_cards.indexOf(card));
    BV_VERIFY(i >= 0)
    {
        return;
    }
    // The record is forgotten while it still exists, because the erase below destroys it.
    BVChannelLinks::ForgetChannel(*m_channels, channel);
    m_channels->erase(m_channels->begin() + i);
    m_cards.removeAt(i);
    RetireCard(card);
    // Indexes after the removed card have shifted, so the old selection would point at another
    // channel.
    Deselect();
    emit channelsChanged(false);
}

// Ticking the box creates a fine channel just after this one; unticking removes it. The busy flag
// turns back nested calls until the pair is complete.
void CProfileChannelsWnd::SetSixteenBits(
    CProfileChannelCtrl* card, CProfileChannel* channel, bool on)
{
    if (sixteenBitsBusy)
        return;
    sixteenBitsBusy = true;
    int i = m_channels ? int(m_cards.indexOf(card)) : -1;
    // Goes on only if the card is still in the strip and still shows this record.
    if (i >= 0 && (*m_channels)[i].get() == channel) {
        if (Commit()) {
            card = m_cards[i];
            channel = (*m_channels)[i].get();
        }
        if (on && !channel->Coarse() && !channel->Fine()) {
            auto fine = std::make_unique<CProfileChannel>();
            fine->SetType(channel->Type());
            fine->SetTypeIndex(channel->TypeIndex());
            fine->SetName(QStringLiteral("\u00B5 %1").arg(channel->Name()));
            // The partner indexes name list positions: for a channel at 3 the fine one goes to 4,
            // storing 3, and the channel stores 4.
            fine->SetPartnerIndex(i);
            channel->SetPartnerIndex(i + 1);
            CProfile::PairChannels(*channel, *fine);
            CProfileChannelCtrl* fineCard = MakeCard(fine.get(), card->Icon());
            InsertChannel(i + 1, std::move(fine), fineCard);
        } else if (!on && channel->Coarse()) {
            const int at = PositionOf(channel->Partner());
            if (at >= 0)
                RemoveChannel(m_cards[at]);
            // Also done when the fine channel was not found in the list, so that the channel ends
            // up unpaired either way.
            channel->ForgetChannel(channel->Partner());
            channel->SetCoarse(false);
            channel->SetPartnerIndex(-1);
        }
        // Brings the box back to what the record says, whichever branch ran.
        card->ShowSixteenBits();
    }
    sixteenBitsBusy = false;
    emit channelsChanged(true);
}

void CProfileChannelsWnd::ReplaceChannel(
    CProfileChannelCtrl* card, std::unique_ptr<CProfileChannel> channel)
{
    const int i = m_channels && channel ? int(m_cards.indexOf(card)) : -1;
    if (i < 0)
        return;
    // The stored indexes name the records by position; the new record takes the old one's
    // place in them, and the links are made again from the indexes.
    BVChannelLinks::RelinkMode(*m_channels);
    const CProfileChannel& old = *(*m_channels)[i];
    channel->SetIndex(i);
    channel->SetCoarse(old.Coarse());
    channel->SetFine(old.Fine());
    channel->SetPartnerIndex(old.PartnerIndex());
    // The old record is kept alive until LinkMode has run, because its partner may still point at
    // it.
    std::unique_ptr<CProfileChannel> replaced = std::move((*m_channels)[i]);
    (*m_channels)[i] = std::move(channel);
    CProfile::LinkMode(*m_channels);
    replaced.reset();
    // The card stays and only changes its record, so it can safely be the sender of the signal
    // being served.
    card->SetChannel((*m_channels)[i].get());
    update();
}

void CProfileChannelsWnd::Deselect()
{
    for (CProfileChannelCtrl* card : m_cards)
        card->SetSelected(false);
    m_currentIndex = -1;
    emit currentChannelChanged(-1);
}

// Marks the card under the point, unmarks the others and returns its index, or -1 over empty
// space. Storing the result in m_currentIndex is left to the caller.
int CProfileChannelsWnd::SelectAt(const QPoint& p)
{
    int found = -1;
    for (int i = 0; i < m_cards.size(); ++i) {
        const bool hit = m_cards[i]->geometry().contains(p);
        m_cards[i]->SetSelected(hit);
        if (hit)
            found = i;
    }
    return found;
}

// Gives the index a dropped channel would take. With cards at x 0 to 111 and 112 to 223, a point
// over the first gives 1, over the second 2, and past both -1, which appends.
int CProfileChannelsWnd::DropIndexAt(const QPoint& p) const
{
    for (int i = 0; i < m_cards.size(); ++i) {
        const QRect card = m_cards[i]->geometry();
        if (p.x() < card.left())
            return i;
        if (card.contains(p))
            return i + 1;
    }
    return -1;
}

QRect CProfileChannelsWnd::DropIndicatorAt(const QPoint& p) const
{
    // An empty strip is marked as a whole; otherwise the card under the point, the gap before a
    // card, or the space after the last one is marked.
    if (m_cards.isEmpty())
        return rect();
    int previousRight = 0;
    for (const CProfileChannelCtrl* card : m_cards) {
        const QRect box = card->geometry();
        if (p.x() >= box.left() && p.x() <= box.right())
            return QRect(QPoint(box.left(), 0), QPoint(box.right(), height()));
        if (p.x() < box.left())
            return QRect(QPoint(previousRight, 0), QPoint(box.left(), height()));
        previousRight = box.right();
    }
    return QRect(QPoint(previousRight, 0), QPoint(width() - 1, height()));
}

// Starts a drag of card i. A copy leaves the strip alone, but half of a pair is always moved, even
// when a copy was asked for. For a move the record and its card leave the strip, so drop positions
// are counted without them.
QMimeData* CProfileChannelsWnd::BeginDrag(int i, bool copy)
{
    if (!m_channels || i < 0 || i >= m_cards.size())
        return nullptr;
    m_dragStarted = true;
    m_copyDrag = copy && !(*m_channels)[i]->Coarse() && !(*m_channels)[i]->Fine();
    m_dragIndex = i;
    m_pendingCard = m_cards[i];
    // Stays valid when the record moves to m_pendingOwned below, since only its ownership changes.
    m_pending = (*m_channels)[i].get();
    if (!m_copyDrag) {
        m_pendingOwned = std::move((*m_channels)[i]);
        m_channels->erase(m_channels->begin() + i);
        m_cards.removeAt(i);
        m_layout->removeWidget(m_pendingCard);
        m_pendingCard->hide();
    }
    return BVDrag::MakeChannelMime({ m_pendingCard->Icon(), m_pending->Type() });
}

// Must follow every BeginDrag that gave data. After a drop in this strip m_pendingOwned is already
// empty and only the pointers are cleared.
void CProfileChannelsWnd::EndDrag(Qt::DropAction result)
{
    // A moved channel that no drop here took goes back, whatever the drag's result: deleting
    // it would lose it and leave its partner pointing at nothing.
    Q_UNUSED(result)
    if (m_pendingOwned)
        InsertChannel(m_dragIndex, std::move(m_pendingOwned), m_pendingCard);
    m_pending = nullptr;
    m_pendingCard = nullptr;
    update();
}

bool CProfileChannelsWnd::Drop(const QMimeData* mime, const QPoint& p, bool ctrl)
{
    BVDrag::CChannelPayload payload;
    if (!BVDrag::ReadChannelMime(mime, payload)) {
        m_dropIndicator = NoIndicator;
        update();
        return false;
    }
    const int index = DropIndexAt(p);
    // A card moved or copied within the strip keeps the beams as they were.
    const bool fromPalette = !m_pending;
    // The origin was noted above because DropCard clears m_pending, and channelsChanged still
    // needs it below.
    if (!fromPalette) {
        DropCard(index);
    } else {
        if (ctrl) {
            // DropIndexAt gives the place after the card under the pointer, so one less is that
            // card. Past the last card this is -2, which SetChannelType ignores.
            SetChannelType(index - 1, payload.type, payload.picture);
        } else {
            AddChannel(index, payload.type, payload.picture);
            // The index is still -1 here when the channel was appended.
            emit channelAdded(index);
        }
    }
    m_dropIndicator = NoIndicator;
    update();
    emit channelsChanged(fromPalette);
    return true;
}

void CProfileChannelsWnd::DropCard(int index)
{
    if (m_copyDrag) {
        // The copy is made before a fork can rebuild the cards; the original stays untouched.
        std::unique_ptr<CProfileChannel> copy = BVChannelLinks::PlainCopy(*m_pending);
        // The picture is copied now, because Commit may retire the card that holds it.
        const QPixmap icon = m_pendingCard->Icon();
        m_pending = nullptr;
        m_pendingCard = nullptr;
        Commit();
        if (!m_channels)
            return;
        CProfileChannelCtrl* card = MakeCard(copy.get(), icon);
        InsertChannel(index, std::move(copy), card);
        return;
    }
    if (!m_channels || !m_pendingOwned)
        return;
    // The channel goes back first, so that a patched profile is forked as it was and the
    // move is made on the fork.
    CProfileChannelCtrl* card = m_pendingCard;
    InsertChannel(m_dragIndex, std::move(m_pendingOwned), card);
    m_pending = nullptr;
    m_pendingCard = nullptr;
    if (Commit())
        card = m_cards[m_dragIndex];
    std::unique_ptr<CProfileChannel> moved = std::move((*m_channels)[m_dragIndex]);
    m_channels->erase(m_channels->begin() + m_dragIndex);
    m_cards.removeAt(m_dragIndex);
    m_layout->removeWidget(card);
    // The index was counted without the moved card, and the list is in that state again here.
    // Moving A out of A, B, C and dropping it on B gives index 1, hence B, A, C.
    InsertChannel(index, std::move(moved), card);
}

// The card and its parts do not handle presses, so Qt passes those on to the strip in the strip's
// coordinates. The signal goes out at each press, also for the same card, with -1 over empty
// space.
void CProfileChannelsWnd::mousePressEvent(QMouseEvent* event)
{
    m_dragStarted = false;
    const QPoint at = event->position().toPoint();
    const int index = SelectAt(at);
    emit currentChannelChanged(index);
    if (index != m_currentIndex) {
        m_currentIndex = index;
        update();
    }
    if (event->button() == Qt::RightButton && index >= 0)
        ShowContextMenu(event->globalPosition().toPoint());
}

void CProfileChannelsWnd::ShowContextMenu(const QPoint& at)
{
    auto* menu = new QMenu(this); // deleted when it closes
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(m_menuActions);
    // Reached only after a press on a card, so the list exists and has at least one channel.
    const int type = (*m_channels)[m_currentIndex >= 0 ? m_currentIndex : 0]->Type();
    if (type == ChannelUndefined || type == 33 || type == ChannelTypeLast) {
        menu->addSeparator();
        menu->addActions(m_plainTypeActions);
    }
    // popup returns at once, so the menu could not be a local object.
    menu->popup(at);
}

void CProfileChannelsWnd::mouseMoveEvent(QMouseEvent* event)
{
    // One press starts at most one drag; the flag is cleared by the next press.
    if (m_currentIndex < 0 || m_dragStarted)
        return;
    const bool copy = event->modifiers().testFlag(Qt::ControlModifier);
    QMimeData* mime = BeginDrag(m_currentIndex, copy);
    if (!mime)
        return;
    const QPixmap icon = m_pendingCard->Icon();
    auto* drag = new QDrag(this); // deleted by Qt when the drag ends
    drag->setMimeData(mime);
    drag->setPixmap(icon);
    drag->setHotSpot(QPoint(icon.width() / 2, icon.height() / 2));
    // exec returns when the drag is over, and a drop on this strip is served inside it, so EndDrag
    // sees what Drop left behind. Copies also run as a move action; m_copyDrag alone tells them
    // apart.
    EndDrag(drag->exec(Qt::MoveAction));
}

void CProfileChannelsWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    if (m_dropIndicator.isValid())
        painter.fillRect(m_dropIndicator.adjusted(0, 0, -1, -1), QColor(219, 219, 232));
}

// A drag must be accepted here, or Qt sends the strip no move or drop events for it.
void CProfileChannelsWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(BVDrag::ChannelFormat))
        event->accept();
    else
        event->ignore();
}

void CProfileChannelsWnd::dragMoveEvent(QDragMoveEvent* event)
{
    const QRect old = m_dropIndicator;
    if (event->mimeData()->hasFormat(BVDrag::ChannelFormat)) {
        m_dropIndicator = DropIndicatorAt(event->position().toPoint());
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        m_dropIndicator = NoIndicator;
        event->ignore();
    }
    // Repaints the old and the new marker together, so the old one is wiped; uniting with the
    // empty rectangle gives just the other.
    update(old.united(m_dropIndicator));
}

void CProfileChannelsWnd::dragLeaveEvent(QDragLeaveEvent* event)
{
    const QRect old = m_dropIndicator;
    m_dropIndicator = NoIndicator;
    update(old);
    event->accept();
}

void CProfileChannelsWnd::dropEvent(QDropEvent* event)
{
    // Ctrl at the drop matters only for a palette item, which then retypes the card under it. For
    // a card of the strip, Ctrl at the start of the drag decides on a copy.
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (!Drop(event->mimeData(), event->position().toPoint(), ctrl)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
