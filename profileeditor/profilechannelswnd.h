#pragma once
// The channel strip of the profile tab: one card per channel of the edited profile's current
// mode, left to right in DMX order. Channels are added by dropping a type from the palette,
// moved or copied by dragging a card, retyped by a Ctrl-drop on a card, paired for 16-bit
// control and removed. Every change that alters the number or order of the channels is
// announced first (aboutToChangeChannels), so that the tab can fork a profile already patched
// and its fixtures keep it unchanged; the strip then works on the fork, the new edited profile.

#include "profiles/profile.h"

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <memory>

class CAddFixturesDlg;
class CProfileChannelCtrl;
class QAction;
class QHBoxLayout;
class QMimeData;

class CProfileChannelsWnd : public QWidget
{
    Q_OBJECT
public:
    // The strip works on dialog's edited profile.
    CProfileChannelsWnd(const CAddFixturesDlg& dialog, QWidget* parent);
    ~CProfileChannelsWnd() override;

    // The cards of the edited profile's current mode, afresh.
    void Rebuild();
    // No channel list and no card.
    void Clear();
    // Adds a channel of type at index (-1 or past the end: append); pan, red and cyan add
    // their whole group.
    void AddChannel(int index, int type, const QPixmap& icon);
    // A card for a channel, whose pairing, removal and edits the strip carries out.
    CProfileChannelCtrl* MakeCard(CProfileChannel* channel, const QPixmap& icon);
    // The actions of the context menu of a card: always, and for channels of no fixed type.
    void SetMenuActions(const QList<QAction*>& common, const QList<QAction*>& plainTypes);
    // Places a channel and its card at index (-1 or past the end: append).
    void InsertChannel(
        int index, std::unique_ptr<CProfileChannel> channel, CProfileChannelCtrl* card);
    // Retypes the channel at index and its 16-bit partner; group types are refused.
    void SetChannelType(int index, int type, const QPixmap& icon);
    // Removes a card's channel, with the fine half of a coarse channel.
    void RemoveChannel(CProfileChannelCtrl* card);
    // Pairs a card's channel with a new fine channel after it, or ends the pairing.
    void SetSixteenBits(CProfileChannelCtrl* card, CProfileChannel* channel, bool on);
    // Puts an edited record in the place of a card's channel, which is deleted.
    void ReplaceChannel(CProfileChannelCtrl* card, std::unique_ptr<CProfileChannel> channel);

    // Hit tests in strip coordinates.
    int SelectAt(const QPoint& p);
    int DropIndexAt(const QPoint& p) const;
    QRect DropIndicatorAt(const QPoint& p) const;

    // The drag of card i: taken out for a move, left in place for a copy (Ctrl, and neither
    // half of a pair). Returns the payload (the caller owns it), null when there is no card.
    QMimeData* BeginDrag(int i, bool copy);
    // The drag ended; a moved card that no drop here took goes back where it was.
    void EndDrag(Qt::DropAction result);
    // A drop of mime at p; false when the payload is not a channel.
    bool Drop(const QMimeData* mime, const QPoint& p, bool ctrl);

    // The edited profile's current mode (not owned), null when none is edited; Cards()[i]
    // shows (*Channels())[i].
    CProfileMode* Channels() const { return m_channels; }
    const QList<CProfileChannelCtrl*>& Cards() const { return m_cards; }

signals:
    // Before the number or order of the channels changes: a patched profile is to be forked
    // now, the fork becoming the edited profile.
    void aboutToChangeChannels();
    // A channel is to be added while no profile is edited: one is to be made and edited.
    void profileNeeded();
    // The channels changed (with beams: in a way that calls for the beams to be assigned
    // again).
    void channelsChanged(bool beams);
    // A channel dropped from the palette at index.
    void channelAdded(int index);
    // The selected card, -1 for none.
    void currentChannelChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Forks a patched profile through the tab and shows the fork; true when it forked.
    bool Commit();
    // The position of a record in the channel list, -1 when it is not there.
    int PositionOf(const CProfileChannel* channel) const;
    void AddSingleChannel(int index, int type, const QPixmap& icon);
    void DropCard(int index);
    void DropType(const QMimeData* mime, int index, bool ctrl);
    void ShowContextMenu(const QPoint& at);
    void RetireCard(CProfileChannelCtrl* card);
    void Deselect();

    const CAddFixturesDlg& m_dialog;
    CProfileMode* m_channels = nullptr;
    QList<CProfileChannelCtrl*> m_cards;
    QRect m_dropIndicator;
    int m_currentIndex = -1;
    bool m_dragStarted = false;
    bool m_copyDrag = false;
    QHBoxLayout* m_layout;
    QList<QAction*> m_menuActions;
    QList<QAction*> m_plainTypeActions;
    // The channel and card of a drag in progress. A moved channel is owned here until it is
    // dropped or put back; a copied one stays in the mode.
    std::unique_ptr<CProfileChannel> m_pendingOwned;
    CProfileChannel* m_pending = nullptr;
    CProfileChannelCtrl* m_pendingCard = nullptr;
    int m_dragIndex = -1;
};
