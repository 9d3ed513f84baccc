#include "pages/info/guide_style.h"

#include "dialogs/contrast.h"
#include "dialogs/dialog_units.h"

#include <QPalette>
#include <QWidget>

namespace keypane {

QString guideStyleSheet(const QPalette& palette, double scale)
{
    constexpr double kText = 7; // enhanced contrast of text, for low vision
    constexpr double kMark = 3; // of a graphic that carries meaning
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor accent = palette.color(QPalette::Highlight);
    const QColor noteBackground = blended(base, accent, 0.12);
    const auto px = [scale](double size) { return QStringLiteral("%1px").arg(qRound(size * scale)); };
    return QStringLiteral("body { font-size: %1; }\n"
                          "h1 { font-size: %2; color: %3; }\n"
                          "h2 { font-size: %4; color: %3; }\n"
                          "p, li { line-height: %5; }\n"
                          "p.lead { color: %6; }\n"
                          "hr { background-color: %7; color: %7; }\n"
                          "code { background-color: %8; }\n"
                          "td.mark { background-color: %9; }\n"
                          "td.text { background-color: %10; color: %11; }\n")
        .arg(px(14), px(20), standingOut(accent, {base}, kText).name(), px(15), px(23),
             standingOut(blended(text, base, 0.3), {base}, kText).name(), blended(text, base, 0.75).name(),
             blended(base, text, 0.08).name(), standingOut(accent, {noteBackground, base}, kMark).name(),
             noteBackground.name(), standingOut(text, {noteBackground}, kText).name());
}

double guideScale(const QWidget* view)
{
    return desktopFontScale() * view->logicalDpiY() / 96.0;
}

} // namespace keypane
