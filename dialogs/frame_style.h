// The widget style of the program: the desktop's own, with frames that stay whole at fractional
// scales, and a focus band that a low-vision user can see on every control that takes the focus.
#pragma once

#include <QColor>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>

class QFocusFrame;

namespace keypane {

// The desktop's style (a new instance of the application's, named by baseStyle), with two
// changes.
//
// Fusion and the Windows style draw a plain frame (a multi-line edit's, say) as an aliased line on
// the widget's outermost pixels. At a fractional scale (125 %, 150 %, 175 %) a widget whose edge
// falls between two device pixels is clipped to the pixels wholly inside it, and that side of its
// frame is lost. Over those two (also inside a proxy such as qt6ct's), this style draws those frames
// antialiased, half a pixel inward, as Fusion draws the frames of single-line edits; at whole scales
// and over any other style it draws them exactly as the base style.
//
// Over every style, a focused field, text view or button shows a band 2 pixels wide in the focus
// colour (see focusBandColour), which stands 3:1 against the unfocused look (WCAG 2.4.13); the
// styles' own marks (Fusion's is a 1-pixel line in the highlight) do not. The band is Qt's
// QFocusFrame, a widget of its own stacked over the focused one: drawn in a multi-line field itself,
// it would lie under the field's viewport and scroll bar, which cover its inner side at every scale
// and, rounded to device pixels at a fractional one, its bottom and right sides whole. A field's
// band lies on its edge, over its frame; a button's round it. The focused tab of a tab bar has the
// band inside it.
class WholeFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit WholeFrameStyle(const QString& baseStyle);
    // Takes its focus frame along: a style that takes this one's place makes its own.
    ~WholeFrameStyle() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // The focus frame's band and the focused tab's; a view whose frame shows only with the focus
    // (see showFrameOnlyWithFocus) draws no frame of its own.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    // The focus frame lies on a field's own edge (no margin), round a button, and shows only its band.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::unpolish;

protected:
    // Puts the focus frame on a field or view that gains the focus, and takes it away again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QFocusFrame> m_focusFrame;
    bool m_framesOnTheEdge = false; // the base style is Fusion or Windows
};

// The colour of the focus band: the palette's highlight, made to stand 3:1 against the window, the
// controls' faces and their frames (WCAG 2.4.13).
QColor focusBandColour(const QPalette& palette);

// The view (a page-filling one such as the guide) draws its frame only while it has the focus.
void showFrameOnlyWithFocus(QWidget* view);

// The style the program draws with over the desktop's. Windows' Vista style draws fields, buttons
// and tabs from the system's theme, light whatever the application's palette says, so that in a
// dark palette their text and the focus band (made to stand out against the palette) are lost on
// them: with a dark palette the program draws with Fusion, which follows it, as Qt advises for its
// dark mode on Windows. Chosen at start: a style changed under a shown window keeps some of the
// first one's colours.
QString drawingStyleFor(const QString& desktopStyle, const QPalette& palette);

// Puts WholeFrameStyle over the style drawingStyleFor chooses for the palette at start, once: its
// frames whole at fractional scales (Fusion, Windows) and the focus band on every control.
void keepFramesWhole();

} // namespace keypane
