#pragma once
// One card of the channel strip: number and name, the "16 Bits" box, the parameters and remove
// buttons, the type picture, the beams the channel drives and its preset count. The card
// edits its channel through the strip, which keeps the mode's list in order.

#include <QPixmap>
#include <QWidget>

class CProfileChannel;
class CProfileChannelBeamCtrl;
class CProfileChannelIconCtrl;
class CProfileChannelIndexCtrl;
class CProfileChannelPresetsCtrl;
class CProfileChannelsWnd;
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

    // channel is the strip's (not owned); strip is the parent.
    CProfileChannelCtrl(CProfileChannel* channel, const QPixmap& icon, CProfileChannelsWnd* strip);

    // Points the card and its parts at another record and shows it.
    void SetChannel(CProfileChannel* channel);
    // A new type picture; the name and the parameters button follow the channel.
    void SetIcon(const QPixmap& picture);
    // Shows the channel's pairing in the box without acting on it.
    void ShowSixteenBits();

    bool selected = false;
    QPixmap icon;
    CProfileChannel* channel; // not owned
    QCheckBox* sixteenBitsBox;
    qint64 creationTime = 0; // on the program's monotonic clock
    QLineEdit* nameEdit;
    QPushButton* paramsButton;
    QPushButton* removeButton;
    CProfileChannelIndexCtrl* indexCtrl;
    CProfileChannelIconCtrl* iconCtrl;
    CProfileChannelBeamCtrl* beamCtrl;
    CProfileChannelPresetsCtrl* presetsCtrl;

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

    CProfileChannelsWnd* m_strip; // the parent
};
