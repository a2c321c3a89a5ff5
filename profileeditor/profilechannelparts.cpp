/*
 * Paints the small parts of a channel card straight from the record each points at, and supplies
 * the type picture and the beam text. Nothing is cached from the record, so a change to it shows
 * at the next repaint.
 */
#include "profileeditor/profilechannelparts.h"

#include "profiles/profilechannel.h"

#include <QPainter>

namespace {

const QColor BorderColor(200, 200, 200);

void DrawBorder(QWidget* widget)
{
    // Only one painter may be active on a widget, so callers close theirs in an inner block before
    // calling this.
    QPainter painter(widget);
    painter.setPen(BorderColor);
    // The outline of a rectangle falls one pixel beyond its width and height; the adjustment keeps
    // the right and bottom lines inside the widget.
    painter.drawRect(widget->rect().adjusted(0, 0, -1, -1));
}

const QPixmap& LoadOnce(const char* path, QPixmap& picture, bool& loaded)
{
    if (!loaded) {
        picture.load(path);
        // Set even if loading failed, so a missing picture is not tried again at every paint;
        // callers test isNull.
        loaded = true;
    }
    return picture;
}

const QPixmap& MicroPicture()
{
    // A QPixmap needs the running GUI application, so it is created at the first call and not at
    // program start.
    static QPixmap picture;
    static bool loaded = false;
    return LoadOnce(":/BVProject/Images/Channels/Micro.png", picture, loaded);
}

const QPixmap& BeamsPicture()
{
    static QPixmap picture;
    static bool loaded = false;
    return LoadOnce(":/BVProject/Images/Icons/Beams.png", picture, loaded);
}

}

QPixmap ChannelPicture(int type)
{
    return QPixmap(ChannelTypeIconFile(type, QStringLiteral(":/BVProject/Images/Channels/")));
}

QString BeamText(const CProfileChannel* channel)
{
    // A fine channel without a partner gives null here and so an empty text.
    const CProfileChannel* shown = channel && channel->Fine() ? channel->Partner() : channel;
    if (!shown)
        return QString();
    if (shown->Beams().isEmpty())
        return QStringLiteral(" All");
    QString text = QStringLiteral(" ");
    for (int i = 0; i < shown->Beams().size(); ++i)
        text += QString(i == 0 ? "%1" : ",%1").arg(int(quint8(shown->Beams()[i])) + 1);
    return text;
}

CProfileChannelPart::CProfileChannelPart(CProfileChannel* channel, QWidget* parent)
    : QWidget(parent)
    , m_channel(channel)
{
}

void CProfileChannelPart::SetChannel(CProfileChannel* channel)
{
    m_channel = channel;
    update();
}

CProfileChannelIndexCtrl::CProfileChannelIndexCtrl(CProfileChannel* channel, QWidget* parent)
    : CProfileChannelPart(channel, parent)
{
    setFixedSize(24, 20);
}

void CProfileChannelIndexCtrl::paintEvent(QPaintEvent*)
{
    if (const CProfileChannel* channel = Channel()) {
        QPainter painter(this);
        painter.drawText(rect(), Qt::AlignCenter, QString("#%1").arg(channel->Index() + 1));
    }
    DrawBorder(this);
}

CProfileChannelIconCtrl::CProfileChannelIconCtrl(
    CProfileChannel* channel, const QPixmap* icon, QWidget* parent)
    : CProfileChannelPart(channel, parent)
    , m_icon(icon)
{
    setMinimumSize(96, 96);
}

void CProfileChannelIconCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Centres the 96-pixel square: a part 100 wide puts it at x = 2.
    const QRect square((width() - 96) / 2, (height() - 96) / 2, 96, 96);
    if (m_icon && !m_icon->isNull())
        painter.drawPixmap(square, *m_icon);
    // The fine-channel mark goes over the type picture, so it must be drawn second.
    if (Channel() && Channel()->Fine() && !MicroPicture().isNull())
        painter.drawPixmap(square, MicroPicture());
}

CProfileChannelBeamCtrl::CProfileChannelBeamCtrl(CProfileChannel* channel, QWidget* parent)
    : CProfileChannelPart(channel, parent)
{
    setFixedHeight(24);
}

void CProfileChannelBeamCtrl::paintEvent(QPaintEvent*)
{
    const QString text = BeamText(Channel());
    if (!text.isEmpty()) {
        QPainter painter(this);
        if (!BeamsPicture().isNull())
            painter.drawPixmap(QRect(0, 0, 24, height()), BeamsPicture());
        // Starts at 23 whether or not the picture loaded, and ends one pixel before the right
        // border.
        painter.drawText(QRect(QPoint(23, 0), QPoint(width() - 2, height() - 1)),
            Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    DrawBorder(this);
}

CProfileChannelPresetsCtrl::CProfileChannelPresetsCtrl(CProfileChannel* channel, QWidget* parent)
    : CProfileChannelPart(channel, parent)
{
    setFixedHeight(24);
}

void CProfileChannelPresetsCtrl::paintEvent(QPaintEvent*)
{
    if (const CProfileChannel* channel = Channel()) {
        QPainter painter(this);
        // The count is the record's own; unlike the beams, a fine channel does not borrow its
        // partner's.
        painter.drawText(
            rect(), Qt::AlignCenter, QString("%1 Pr.").arg(int(channel->Presets().size())));
    }
    DrawBorder(this);
}
