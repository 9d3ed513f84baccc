#include "dialogs/dialog_units.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

using namespace keypane;

TEST(DialogUnits, RoundsEachEdgeSoNeighboursTouch)
{
    const DialogUnits units(6, 13); // 1.5 px across, 1.625 px down per unit
    EXPECT_EQ(units.x(1), 2);
    EXPECT_EQ(units.x(4), 6);
    EXPECT_EQ(units.y(8), 13);
    EXPECT_EQ(units.y(3), 5);
    const QRect left = units.rect(1, 1, 3, 3);
    const QRect right = units.rect(4, 1, 3, 3);
    EXPECT_EQ(left.x() + left.width(), right.x());
    EXPECT_EQ(units.rect(27, 23, 403, 29), QRect(41, 37, 645 - 41, 85 - 37));
}

TEST(DialogUnits, ComeFromTheFontsAverageLetterWidthAndHeight)
{
    const QFont font = dialogFont(8);
    EXPECT_EQ(font.pointSize(), 8);
    const QFontMetrics metrics(font);
    const DialogUnits units = DialogUnits::forFont(font);
    const double average =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
        52.0;
    EXPECT_NEAR(units.baseX(), average, 0.5 + 1e-9);
    EXPECT_EQ(units.baseX(), double(int(units.baseX()))); // whole pixels
    EXPECT_EQ(units.baseY(), metrics.height());
}

// The CJK fonts are named as substitutes of the system's family as resolved: they change neither the
// font the pages use nor its units, so the pages keep their layout. Compared with the system font
// when no substitutes are named (Qt resolves families anew when they change).
TEST(DialogUnits, CjkSubstitutesLeaveTheSystemFontAndItsUnits)
{
    for (int pointSize : {8, 9}) {
        SCOPED_TRACE(pointSize);
        const QFont font = dialogFont(pointSize);
        const QString used = QFontInfo(font).family();
        const DialogUnits units = DialogUnits::forFont(font);
        const QStringList named = QFont::substitutes(font.family());
        EXPECT_TRUE(named.contains(QStringLiteral("noto sans cjk sc"))); // Qt keeps them in lower case

        QFont::removeSubstitutions(font.family());
        QFont plain = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        plain.setPointSize(pointSize);
        const QString plainFamily = QFontInfo(plain).family();
        const DialogUnits plainUnits = DialogUnits::forFont(plain);
        QFont::insertSubstitutions(font.family(), named);

        EXPECT_EQ(used, plainFamily);
        EXPECT_EQ(units.baseX(), plainUnits.baseX());
        EXPECT_EQ(units.baseY(), plainUnits.baseY());
    }
}
