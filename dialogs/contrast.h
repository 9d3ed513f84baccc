// Colours that stand out from others by a contrast ratio, as WCAG measures it: the focus band and
// the guide's colours are taken from the palette and made to stand out this way.
#pragma once

#include <QColor>

#include <initializer_list>

namespace keypane {

// WCAG's contrast ratio of two colours: 1 for the same luminance, 21 for black against white.
double contrastRatio(const QColor& a, const QColor& b);

// The colour with its hue and saturation, its lightness moved as little as it takes to stand at
// least ratio to 1 against each of the backgrounds; where no lightness does, the one that stands out
// most against the nearest of them.
QColor standingOut(const QColor& colour, std::initializer_list<QColor> backgrounds, double ratio);

// The colour that lies share of the way from a to b (0 is a, 1 is b), channel by channel.
QColor blended(const QColor& a, const QColor& b, double share);

} // namespace keypane
