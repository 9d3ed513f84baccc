#include "dialogs/frame_style.h"

#include <QApplication>
#include <QPainter>

#include <cmath>

namespace keypane {

WholeFrameStyle::WholeFrameStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

void WholeFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    if (element != PE_Frame || ratio == std::floor(ratio)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    painter->restore();
}

void keepFramesWhole()
{
    const QString name = QApplication::style()->name();
    if (name == u"fusion" || name == u"windows")
        QApplication::setStyle(new WholeFrameStyle(name));
}

} // namespace keypane
