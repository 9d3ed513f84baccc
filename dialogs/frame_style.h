// The widget style of the program: the desktop's own, with frames that stay whole at fractional
// scales.
#pragma once

#include <QProxyStyle>

namespace keypane {

// Fusion and the Windows style draw a plain frame (a multi-line edit's, say) as an aliased line on
// the widget's outermost pixels. At a fractional scale (125 %, 150 %, 175 %) a widget whose edge
// falls between two device pixels is clipped to the pixels wholly inside it, and that side of its
// frame is lost. This style draws those frames antialiased, half a pixel inward, as Fusion draws
// the frames of single-line edits; at whole scales it draws exactly as the base style.
class WholeFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit WholeFrameStyle(const QString& baseStyle);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // A focused multi-line field or text view draws a focus frame over its frame, as a focused
    // single-line field does; a view whose frame shows only with the focus (see
    // showFrameOnlyWithFocus) draws nothing else.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// The view (a page-filling one such as the guide) draws its frame only while it has the focus.
void showFrameOnlyWithFocus(QWidget* view);

// Puts WholeFrameStyle over the application's style when that style draws its frames on the edge
// (Fusion, Windows); any other style is left as it is.
void keepFramesWhole();

} // namespace keypane
