// The guide's colours and type sizes, made for the view that shows it: the guide's own style sheet
// names neither, so that it follows a dark or high-contrast palette and the desktop's font.
#pragma once

#include <QString>

class QPalette;
class QWidget;

namespace keypane {

// The view's default style sheet for the guide. Colours come from the palette: the text and the
// list markers are the palette's text on its base; headings, the lead, rules, code and the notice
// are drawn from the palette's text and highlight, text standing 7:1 against what lies under it
// and the notice's mark 3:1. Type sizes and line heights are pixels with the desktop's usual font
// at 96 dpi, times scale.
QString guideStyleSheet(const QPalette& palette, double scale);

// How much the guide's pixel sizes grow in a view: with the desktop's font, and with a resolution
// above 96 dpi (points, and so the dialogs' fonts, grow with it).
double guideScale(const QWidget* view);

} // namespace keypane
