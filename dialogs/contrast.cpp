#include "dialogs/contrast.h"

#include <algorithm>
#include <cmath>

namespace keypane {

namespace {

double luminance(const QColor& colour)
{
    const auto linear = [](float c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double lowestContrast(const QColor& colour, std::initializer_list<QColor> backgrounds)
{
    double lowest = 21;
    for (const QColor& background : backgrounds)
        lowest = std::min(lowest, contrastRatio(colour, background));
    return lowest;
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor blended(const QColor& a, const QColor& b, double share)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    const auto mix = [share](float p, float q) { return p + (q - p) * share; };
    return QColor::fromRgbF(mix(x.redF(), y.redF()), mix(x.greenF(), y.greenF()), mix(x.blueF(), y.blueF()));
}

QColor standingOut(const QColor& colour, std::initializer_list<QColor> backgrounds, double ratio)
{
    if (lowestContrast(colour, backgrounds) >= ratio)
        return colour;
    // Every lightness of the hue, in 256 steps: the nearest that is enough, else the most contrast.
    const QColor hsl = colour.toHsl();
    QColor best = colour;
    bool enough = false;
    int bestDistance = 256;
    double bestContrast = 0;
    for (int lightness = 0; lightness <= 255; ++lightness) {
        const QColor candidate = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness, hsl.alpha());
        const double c = lowestContrast(candidate, backgrounds);
        const int distance = std::abs(lightness - hsl.lightness());
        if (c >= ratio && (!enough || distance < bestDistance)) {
            best = candidate;
            enough = true;
            bestDistance = distance;
        } else if (!enough && c > bestContrast) {
            best = candidate;
            bestContrast = c;
        }
    }
    return best.toRgb();
}

} // namespace keypane
