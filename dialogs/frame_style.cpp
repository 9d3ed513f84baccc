#include "dialogs/frame_style.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextEdit>

#include <cmath>

namespace keypane {

namespace {

constexpr char kFrameOnlyWithFocus[] = "keypaneFrameOnlyWithFocus";
constexpr int kFocusBand = 2; // logical pixels, as wide as Fusion's focus frame of a line edit

// A multi-line field or a text view that takes the focus.
bool showsFocusFrame(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget &&
           (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)) &&
           widget->focusPolicy() != Qt::NoFocus;
}

bool isFocusFrame(const QStyleOption* option, const QWidget* widget)
{
    return qobject_cast<const QFocusFrame*>(widget) ||
           (option && qobject_cast<const QFocusFrame*>(option->styleObject));
}

// The frame's band along the edges of a rectangle.
QRegion band(const QRect& rect)
{
    return QRegion(rect).subtracted(rect.adjusted(kFocusBand, kFocusBand, -kFocusBand, -kFocusBand));
}

} // namespace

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

void WholeFrameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (element == CE_FocusFrame && isFocusFrame(option, widget)) {
        // Filled in the highlight colour, not stroked: the mask keeps the band to the frame's
        // edges, and the fill covers every device pixel of it at any scale.
        painter->fillRect(option->rect, option->palette.color(QPalette::Active, QPalette::Highlight));
        return;
    }
    if (element == CE_ShapedFrame && widget && widget->property(kFrameOnlyWithFocus).toBool())
        return; // the focus frame is its only frame
    QProxyStyle::drawControl(element, option, painter, widget);
}

int WholeFrameStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if ((metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) && isFocusFrame(option, widget))
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int WholeFrameStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const
{
    if (hint == SH_FocusFrame_AboveWidget && isFocusFrame(option, widget))
        return true; // over the field's viewport and scroll bars, which would hide it
    if (hint == SH_FocusFrame_Mask && isFocusFrame(option, widget)) {
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData))
            mask->region = band(option ? option->rect : widget->rect());
        return true;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void WholeFrameStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (showsFocusFrame(widget))
        widget->installEventFilter(this);
}

void WholeFrameStyle::unpolish(QWidget* widget)
{
    if (showsFocusFrame(widget))
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool WholeFrameStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && showsFocusFrame(watched)) {
        if (!m_focusFrame)
            m_focusFrame = new QFocusFrame(static_cast<QWidget*>(watched));
        m_focusFrame->setWidget(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::FocusOut && m_focusFrame && m_focusFrame->widget() == watched &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // A context menu leaves the field focused; anything else takes the focus away.
        m_focusFrame->setWidget(nullptr);
    }
    return QProxyStyle::eventFilter(watched, event);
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
