#include "app/app_icon.h"

#include <QPainter>
#include <QPixmap>

#ifdef KEYPANE_HAVE_QTSVG
#include <QSvgRenderer>
#endif

namespace keypane {
namespace {

// The same picture, drawn by hand, for a Qt without SVG support: a tile of 3 x 3 cells whose
// centre cell is the key.
QIcon drawnIcon()
{
    QIcon icon;
    for (int size : {16, 32, 64, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 64.0, size / 64.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1d, 0x4e, 0x73));
        painter.drawRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const bool key = row == 1 && column == 1;
                painter.setBrush(key ? QColor(0xf2, 0xb5, 0x3c) : QColor(0xd7, 0xe6, 0xf2));
                painter.drawRoundedRect(QRectF(10 + 15.5 * column, 10 + 15.5 * row, 13, 13), 3, 3);
            }
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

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
    QIcon icon(path); // needs Qt's SVG icon plugin at run time
    return icon.availableSizes().isEmpty() ? drawnIcon() : icon;
}

} // namespace keypane
