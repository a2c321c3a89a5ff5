#pragma once
// One card of the channel strip: number and name, the "16 Bits" box, the parameters and remove
// buttons, the type picture, the beams the channel drives and its preset count. The card edits
// the name itself; pairing, removal and a channel replaced by the parameters dialog go to the
// strip through its signals, since the strip keeps the mode's list in order.

#include <QPixmap>
#include <QWidget>
#include <memory>

class CProfileChannel;
class CProfileChannelBeamCtrl;
class CProfileChannelIconCtrl;
class CProfileChannelIndexCtrl;
class CProfileChannelPresetsCtrl;
class CSettings;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CProfileChannelCtrl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CardWidth = 112;
    // Presses on a fresh card's remove and parameters buttons are ignored this long, so that
    // the click that made the card cannot also act on it.
    static constexpr qint64 GuardMs = 500;

    // channel is the strip's (not owned); parent is the strip. settings (not owned; may be
    // null) keeps the saved colours of the channel dialogs' pickers.
    CProfileChannelCtrl(
        CProfileChannel* channel, const QPixmap& icon, CSettings* settings, QWidget* parent);

    // Points the card and its parts at another record and shows it.
    void SetChannel(CProfileChannel* channel);
    // A new type picture; the name and the parameters button follow the channel.
    void SetIcon(const QPixmap& picture);
    // Shows the channel's pairing in the box without acting on it.
    void ShowSixteenBits();
    // The record the parameters dialog made, once channelEdited was emitted; the caller owns it.
    std::unique_ptr<CProfileChannel> TakeEditedChannel();

    CProfileChannel* Channel() const { return m_channel; }
    const QPixmap& Icon() const { return m_icon; }
    bool IsSelected() const { return m_selected; }
    // Repaints on a change only.
    void SetSelected(bool selected);

signals:
    void sixteenBitsToggled(bool on);
    void removeClicked();
    // The parameters dialog was accepted: TakeEditedChannel gives the record that replaces
    // the card's channel.
    void channelEdited();

public slots:
    void OnNameChanged();
    void OnChannelEdit();
    void OnChannelDelete();
    void OnCheck16Bits(int state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool Guarded() const;
    void UpdateParamsButton();

    std::unique_ptr<CProfileChannel> m_edited;
    bool m_selected = false;
    QPixmap m_icon;
    CProfileChannel* m_channel; // not owned
    CSettings* m_settings; // not owned: the main window's; null without one
    qint64 m_creationTime = 0; // on the program's monotonic clock
    // The controls carry object names for tests.
    QCheckBox* m_sixteenBitsBox;
    QLineEdit* m_nameEdit;
    QPushButton* m_paramsButton;
    QPushButton* m_removeButton;
    CProfileChannelIndexCtrl* m_indexCtrl;
    CProfileChannelIconCtrl* m_iconCtrl;
    CProfileChannelBeamCtrl* m_beamCtrl;
    CProfileChannelPresetsCtrl* m_presetsCtrl;
};
