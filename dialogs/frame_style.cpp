#include "dialogs/frame_style.h"

#include "dialogs/contrast.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOption>
#include <QTextEdit>

#include <cmath>

namespace keypane {

namespace {

constexpr char kFrameOnlyWithFocus[] = "keypaneFrameOnlyWithFocus";
constexpr int kFocusBand = 2; // logical pixels, at the least

// A field, text view or push button that takes the focus.
bool showsFocusFrame(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget &&
           (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
            qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPushButton*>(widget)) &&
           widget->focusPolicy() != Qt::NoFocus;
}

const QFocusFrame* focusFrameOf(const QStyleOption* option, const QWidget* widget)
{
    if (const auto* frame = qobject_cast<const QFocusFrame*>(widget))
        return frame;
    return option ? qobject_cast<const QFocusFrame*>(option->styleObject) : nullptr;
}

bool isFocusFrame(const QStyleOption* option, const QWidget* widget)
{
    return focusFrameOf(option, widget) != nullptr;
}

// How wide the band is drawn, in logical pixels, at a scale: at a fractional one a band's edges
// fall between device pixels and round to them, so it is drawn wider where the 2 pixels would
// round to fewer device pixels than 2 pixels' worth (at 125 % 3 pixels cover 3 device pixels, where
// 2 would cover 2).
int bandWidth(qreal scale)
{
    const int wanted = int(std::ceil(kFocusBand * scale - 1e-9));
    int width = kFocusBand;
    while (int(std::floor(width * scale + 1e-9)) < wanted)
        ++width;
    return width;
}

int bandWidth(const QWidget* widget)
{
    return bandWidth(widget ? widget->devicePixelRatioF() : 1.0);
}

// The band along the edges of a rectangle.
QRegion band(const QRect& rect, int width)
{
    return QRegion(rect).subtracted(rect.adjusted(width, width, -width, -width));
}

} // namespace

WholeFrameStyle::WholeFrameStyle(const QString& baseStyle) : QProxyStyle(baseStyle)
{
    // The style that draws, under any proxy round it (qt6ct puts its own round the style chosen).
    const QStyle* drawing = this->baseStyle();
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing))
        drawing = proxy->baseStyle();
    m_framesOnTheEdge = drawing->name() == u"fusion" || drawing->name() == u"windows";
}

WholeFrameStyle::~WholeFrameStyle()
{
    delete m_focusFrame;
}

void WholeFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    if (element != PE_Frame || !m_framesOnTheEdge || ratio == std::floor(ratio)) {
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
    const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (element == CE_TabBarTabLabel && tab && (tab->state & State_HasFocus) && widget) {
        // The focused tab: its label as the style draws it without the focus, and the band inside
        // the tab's outline and bevel, in the part of the tab that the bar shows.
        QStyleOptionTab plain(*tab);
        plain.state &= ~State_HasFocus;
        QProxyStyle::drawControl(element, &plain, painter, widget);
        for (const QRect& side : band((tab->rect & widget->rect()).adjusted(2, 2, -2, -1), bandWidth(widget)))
            painter->fillRect(side, focusBandColour(tab->palette));
        return;
    }
    if (element == CE_FocusFrame && isFocusFrame(option, widget)) {
        // Filled, not stroked: the mask keeps the band to the frame's edges, and the fill covers
        // every device pixel of it at any scale.
        painter->fillRect(option->rect, focusBandColour(option->palette));
        return;
    }
    if (element == CE_ShapedFrame && widget && widget->property(kFrameOnlyWithFocus).toBool())
        return; // the focus frame is its only frame
    QProxyStyle::drawControl(element, option, painter, widget);
}

int WholeFrameStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) {
        // A button's band lies round it: on its edge it would lie on the bevels the style draws
        // there, which in a dark palette are nearly as light as the band. A field's lies on its
        // edge, over its frame.
        if (const QFocusFrame* frame = focusFrameOf(option, widget))
            return qobject_cast<const QPushButton*>(frame->widget()) ? bandWidth(frame) : 0;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int WholeFrameStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const
{
    if (hint == SH_FocusFrame_AboveWidget && isFocusFrame(option, widget))
        return true; // over the field's viewport and scroll bars, which would hide it
    if (hint == SH_FocusFrame_Mask && isFocusFrame(option, widget)) {
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData))
            mask->region =
                band(option ? option->rect : widget->rect(), bandWidth(focusFrameOf(option, widget)));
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

QColor focusBandColour(const QPalette& palette)
{
    // Against what lies under the band without the focus: the window, the fields' and buttons'
    // faces, and the shade their frames are drawn in. A little above 3:1, so that a button's
    // gradient does not take it below.
    return standingOut(palette.color(QPalette::Active, QPalette::Highlight),
                       {palette.color(QPalette::Window), palette.color(QPalette::Base),
                        palette.color(QPalette::Button), palette.color(QPalette::Dark),
                        palette.color(QPalette::Midlight)},
                       3.5);
}

void showFrameOnlyWithFocus(QWidget* view)
{
    view->setProperty(kFrameOnlyWithFocus, true);
}

namespace {

bool isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

} // namespace

QString drawingStyleFor(const QString& desktopStyle, const QPalette& palette)
{
    return desktopStyle == u"windowsvista" && isDarkPalette(palette) ? QStringLiteral("fusion")
                                                                     : desktopStyle;
}

void keepFramesWhole()
{
    if (!qobject_cast<WholeFrameStyle*>(QApplication::style()))
        QApplication::setStyle(
            new WholeFrameStyle(drawingStyleFor(QApplication::style()->name(), QApplication::palette())));
}

} // namespace keypane
