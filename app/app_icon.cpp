#include "app/app_icon.h"

#include <QPainter>
#include <QPixmap>

#ifdef KEYPANE_HAVE_QTSVG
#include <QSvgRenderer>
#endif

namespace keypane {

QIcon applicationIcon()
{
    const QString path = QStringLiteral(":/keypane/keypane.svg");
#ifdef KEYPANE_HAVE_QTSVG
    QSvgRenderer renderer(path);
    if (renderer.isValid()) {
        QIcon icon;
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            renderer.render(&painter);
            painter.end();
            icon.addPixmap(pixmap);
        }
        return icon;
    }
#endif
    return QIcon(path); // needs Qt's SVG icon plugin at run time
}

} // namespace keypane
