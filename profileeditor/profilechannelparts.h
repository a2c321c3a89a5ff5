#pragma once
// The four small painted parts of a channel card: its number, its type picture, the beams it
// drives and its preset count. Each shows the channel it points at (not owned: the card's).

#include <QPixmap>
#include <QWidget>

class CProfileChannel;

// The picture of a channel type, from the embedded channel pictures.
QPixmap ChannelPicture(int type);
// " All" for a channel that drives every beam, else a space and its beams from 1 (" 1,3");
// a fine channel shows its partner's beams; empty without a channel.
QString BeamText(const CProfileChannel* channel);

// What every part shares: the channel it shows.
class CProfileChannelPart : public QWidget
{
    Q_OBJECT
public:
    CProfileChannelPart(CProfileChannel* channel, QWidget* parent);

    // Repaints.
    void SetChannel(CProfileChannel* channel);

protected:
    CProfileChannel* Channel() const { return m_channel; }

private:
    CProfileChannel* m_channel; // not owned
};

class CProfileChannelIndexCtrl : public CProfileChannelPart
{
    Q_OBJECT
public:
    CProfileChannelIndexCtrl(CProfileChannel* channel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CProfileChannelIconCtrl : public CProfileChannelPart
{
    Q_OBJECT
public:
    // icon is the card's picture, which the card keeps.
    CProfileChannelIconCtrl(CProfileChannel* channel, const QPixmap* icon, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap* m_icon; // the card's
};

class CProfileChannelBeamCtrl : public CProfileChannelPart
{
    Q_OBJECT
public:
    CProfileChannelBeamCtrl(CProfileChannel* channel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CProfileChannelPresetsCtrl : public CProfileChannelPart
{
    Q_OBJECT
public:
    CProfileChannelPresetsCtrl(CProfileChannel* channel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
