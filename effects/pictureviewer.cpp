/*
 * Keeps the last picture given and scales it afresh on each paint, so a resize needs no new
 * picture.
 */
#include "effects/pictureviewer.h"

#include <QPainter>

CPictureViewer::CPictureViewer(QWidget* parent)
    : QWidget(parent)
{
}

void CPictureViewer::SetPicture(const QString& name, const QImage& picture)
{
    m_fileName = name;
    m_picture = picture;
    update();
}

QRect CPictureViewer::FitRect(QSize area, QSize picture)
{
    const int rw = area.width();
    const int rh = area.height();
    const int w = picture.width();
    const int h = picture.height();
    if (rw < 1 || rh < 1 || w < 1 || h < 1)
        return QRect();
    // A picture relatively wider than the area fills its width: 200 by 100 in an area of 100 by
    // 200 gets height 50 at y 75. The products are taken in 64 bits so that large sizes cannot
    // overflow.
    if (float(rw) / float(rh) < float(w) / float(h)) {
        const int height = int(qint64(rw) * h / w);
        return QRect(0, (rh - height) / 2, rw, height);
    }
    const int width = int(qint64(rh) * w / h);
    return QRect((rw - width) / 2, 0, width, rh);
}

void CPictureViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(100, 100, 100));
    if (!m_fileName.isEmpty() && !m_picture.isNull()) {
        const QRect target = FitRect(size(), m_picture.size());
        // Integer division can leave a very thin picture no height: 1000 by 1 in 100 by 100 gives
        // 0.
        if (!target.isEmpty()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, m_picture);
        }
    }
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)).adjusted(0, 0, -1, -1));
}
