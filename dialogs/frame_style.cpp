#include "dialogs/frame_style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QStyleOption>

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

namespace {

constexpr char kFrameOnlyWithFocus[] = "keypaneFrameOnlyWithFocus";

} // namespace

void WholeFrameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
    if (element != CE_ShapedFrame || !area) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool focused = option->state & State_HasFocus;
    if (!area->property(kFrameOnlyWithFocus).toBool())
        QProxyStyle::drawControl(element, option, painter, widget);
    if (!focused)
        return;
    // Two logical pixels in the highlight colour along the frame's band, the outer one darker, as
    // Fusion marks a focused line edit.
    const QColor highlight = option->palette.color(QPalette::Highlight);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(highlight.darker(125), 1));
    painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->setPen(QPen(highlight, 1));
    painter->drawRect(QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5));
    painter->restore();
}

void showFrameOnlyWithFocus(QWidget* view)
{
    view->setProperty(kFrameOnlyWithFocus, true);
}

void keepFramesWhole()
{
    const QString name = QApplication::style()->name();
    if (name == u"fusion" || name == u"windows")
        QApplication::setStyle(new WholeFrameStyle(name));
}

} // namespace keypane
