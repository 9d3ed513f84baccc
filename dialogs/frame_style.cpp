/*
 * Draws frames through a proxy over the base style, which keepFramesWhole() installs for two named
 * styles. For scroll areas, drawControl() reads the property set by showFrameOnlyWithFocus() to
 * choose whether the base frame is drawn, then adds a band on focus. drawPrimitive() shifts and
 * smooths plain frames where the device pixel ratio is fractional.
 */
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
    // A ratio of 2.0 equals its floor and goes straight to the base; 1.25 does not (floor 1) and
    // is shifted. A painter without a device counts as 1.0.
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
    // The cast also gives null for a null widget, which then takes the base path.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
    if (element != CE_ShapedFrame || !area) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool focused = option->state & State_HasFocus;
    // An unset property reads as false, so unmarked views keep their base frame; a marked view
    // without focus draws nothing here.
    if (!area->property(kFrameOnlyWithFocus).toBool())
        QProxyStyle::drawControl(element, option, painter, widget);
    if (!focused)
        return;
    // A band two logical pixels wide in the highlight colour along the frame, as Fusion marks a
    // focused line edit; filled, not stroked, so that at a fractional scale each side keeps the
    // device pixels wholly inside the widget.
    const QColor highlight = option->palette.color(QPalette::Highlight);
    const QRectF r(option->rect);
    constexpr qreal band = 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF& side : {QRectF(r.left(), r.top(), r.width(), band), QRectF(r.left(), r.bottom() + 1 - band, r.width(), band),
                               QRectF(r.left(), r.top(), band, r.height()), QRectF(r.right() + 1 - band, r.top(), band, r.height())})
        painter->fillRect(side, highlight);
    painter->restore();
}

void showFrameOnlyWithFocus(QWidget* view)
{
    view->setProperty(kFrameOnlyWithFocus, true);
}

void keepFramesWhole()
{
    // setStyle() deletes the style it replaces, so the proxy gets the name and creates a base of
    // its own.
    const QString name = QApplication::style()->name();
    if (name == u"fusion" || name == u"windows")
        QApplication::setStyle(new WholeFrameStyle(name));
}

} // namespace keypane
