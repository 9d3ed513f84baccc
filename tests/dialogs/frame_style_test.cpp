// The style the program draws with: the desktop's, except the Vista style under a dark palette.
#include "dialogs/frame_style.h"

#include <QPalette>
#include <gtest/gtest.h>

using namespace keypane;

TEST(FrameStyle, ADarkPaletteIsDrawnWithFusionWhereTheVistaStyleWouldIgnoreIt)
{
    const QPalette light(QColor(0x20, 0x20, 0x20), QColor(0xf0, 0xf0, 0xf0));
    const QPalette dark(QColor(0xe0, 0xe0, 0xe0), QColor(0x30, 0x30, 0x30));
    // Only the second row changes style. Fusion and the last two styles come back under their own
    // names even with the dark palette, so darkness alone is no reason for a replacement.
    const struct {
        const char* desktop;
        // A reference, not a copy: the failure message below tells dark from light by comparing
        // addresses.
        const QPalette& palette;
        const char* drawing;
    } cases[] = {
        {"windowsvista", light, "windowsvista"},
        {"windowsvista", dark, "fusion"},
        {"fusion", dark, "fusion"},
        {"windows", dark, "windows"},
        {"qt6ct-style", dark, "qt6ct-style"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawingStyleFor(QString::fromLatin1(c.desktop), c.palette), QString::fromLatin1(c.drawing))
            << c.desktop << (&c.palette == &dark ? ", dark" : ", light");
}
