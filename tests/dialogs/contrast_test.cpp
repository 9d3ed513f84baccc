#include "dialogs/contrast.h"

#include <gtest/gtest.h>

using namespace keypane;

// WCAG's own figures: black on white, the grey that just fails 4.5:1, and a colour on itself.
TEST(Contrast, RatioAsWcagGivesIt)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-6);
    EXPECT_NEAR(contrastRatio(QColor("#777777"), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(QColor("#767676"), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(contrastRatio(QColor("#12608a"), QColor("#12608a")), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor("#308cc6"), Qt::white),
                     contrastRatio(Qt::white, QColor("#308cc6")));
}

TEST(Contrast, StandingOutMovesLightnessAsLittleAsItTakes)
{
    const struct {
        const char* name;
        QColor colour;
        QColor background;
        double ratio;
    } rows[] = {
        {"enough already", QColor("#1f3a5f"), Qt::white, 7},
        {"darker on light", QColor("#308cc6"), QColor("#efefef"), 7},
        {"lighter on dark", QColor("#12608a"), QColor("#3d3d3d"), 7},
        {"grey on grey", QColor("#808080"), QColor("#777777"), 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QColor found = standingOut(row.colour, {row.background}, row.ratio);
        EXPECT_GE(contrastRatio(found, row.background), row.ratio);
        if (contrastRatio(row.colour, row.background) >= row.ratio) {
            EXPECT_EQ(found, row.colour);
            continue;
        }
        EXPECT_EQ(found.toHsl().hslHue(), row.colour.toHsl().hslHue());
        // One step of lightness nearer the colour would not be enough.
        const QColor hsl = found.toHsl();
        const int nearer = hsl.lightness() + (row.colour.toHsl().lightness() > hsl.lightness() ? 1 : -1);
        const QColor step = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), nearer);
        EXPECT_LT(contrastRatio(step, row.background), row.ratio);
    }
}

// Against a light and a dark background at once no mid colour reaches 7:1 with both: the one that
// stands out most against the nearer of them is taken.
TEST(Contrast, StandingOutAgainstBackgroundsNoColourMeetsTakesTheBest)
{
    const QColor found = standingOut(QColor("#308cc6"), {Qt::white, Qt::black}, 7);
    const double best = std::min(contrastRatio(found, Qt::white), contrastRatio(found, Qt::black));
    EXPECT_GT(best, 4.0); // about 4.58:1, a mid grey-blue
    for (int lightness = 0; lightness <= 255; ++lightness) {
        const QColor other =
            QColor::fromHsl(found.toHsl().hslHue(), found.toHsl().hslSaturation(), lightness);
        EXPECT_LE(std::min(contrastRatio(other, Qt::white), contrastRatio(other, Qt::black)), best + 1e-9);
    }
}

TEST(Contrast, BlendedLiesBetween)
{
    EXPECT_EQ(blended(Qt::black, Qt::white, 0).name(), QStringLiteral("#000000"));
    EXPECT_EQ(blended(Qt::black, Qt::white, 1).name(), QStringLiteral("#ffffff"));
    EXPECT_EQ(blended(QColor("#102030"), QColor("#305070"), 0.5).name(), QStringLiteral("#203850"));
}
