#include "controls/controlpaint.h"

#include <QHash>
#include <QPainter>
#include <QRect>

const QPixmap& ControlPicture(const QString& path)
{
    // Pixmaps need the GUI, so the cache is filled on first paint, never before.
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, QPixmap(path));
    return *it;
}

void OutlineInside(QPainter& painter, const QRect& rect)
{
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}
