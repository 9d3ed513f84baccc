#include "cipher/key_material.h"
#include "tests/cipher/test_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace keypane;
using keypane::test::cell;
using keypane::test::characterKeys;
using keypane::test::gridOf;
using keypane::test::runePositions;

// The cells' control ids belong to the window (resources/control_ids.h), not to the engine.
TEST(KeyGrid, CellNamesRunInGridOrder)
{
    EXPECT_EQ(KeyGrid::cellIndex(3, 3), 18);
    EXPECT_EQ(KeyGrid::cellName(0), "AA");
    EXPECT_EQ(KeyGrid::cellName(18), "CC");
    EXPECT_EQ(KeyGrid::cellName(71), "IH");
}

TEST(KeyGrid, TypedValuesFollowTheAtoiRule)
{
    const KeyGrid grid =
        gridOf({{"AA", "007"}, {"AB", "000"}, {"IH", "123456789"}, {"IG", std::string(50, '9')}});
    EXPECT_EQ(grid.typedValue(cell("AA")), 7);
    EXPECT_EQ(grid.cellText(1, 1), "007");
    EXPECT_EQ(grid.typedValue(cell("AB")), 0);
    EXPECT_EQ(grid.typedValue(cell("AC")), 0);
    EXPECT_EQ(grid.typedValue(9, 8), 123456789);
    EXPECT_EQ(grid.typedValue(cell("IG")), INT_MAX);
}

TEST(KeyMaterial, MultipliersAndGroups)
{
    EXPECT_EQ(cellMultiplier(1, 1), 11);
    EXPECT_EQ(cellMultiplier(1, 8), 18);
    EXPECT_EQ(cellMultiplier(3, 3), 33);
    EXPECT_EQ(cellMultiplier(9, 8), 98);
    const DigitGroup groups[] = {DigitGroup::Group147, DigitGroup::Group258, DigitGroup::Group369};
    for (int digit = 1; digit <= 9; ++digit)
        EXPECT_EQ(digitGroup(digit), groups[(digit - 1) % 3]) << digit;
}

TEST(KeyMaterial, RuneContract)
{
    EXPECT_TRUE(isValidRune("1"));
    EXPECT_TRUE(isValidRune(std::string(990, '9')));
    EXPECT_FALSE(isValidRune(""));
    EXPECT_FALSE(isValidRune("120"));
    EXPECT_FALSE(isValidRune("12a"));
    EXPECT_FALSE(isValidRune(std::string(991, '9')));
}

TEST(KeyMaterial, SchemeAndStepFollowTheLengths)
{
    const struct {
        int runeLength;
        int count;
        RuneScheme scheme;
        int step;
    } cases[] = {
        {1, 1, RuneScheme::LongRune, 1},      {5, 5, RuneScheme::LongRune, 1},
        {4, 5, RuneScheme::ShortRune, 1},     {10, 3, RuneScheme::LongRune, 3},
        {990, 999, RuneScheme::ShortRune, 1}, {990, 1, RuneScheme::LongRune, 990},
    };
    for (const auto& c : cases) {
        const KeyMaterial m = makeKeyMaterial(std::string(c.runeLength, '5'), KeyGrid(), c.count);
        EXPECT_EQ(m.scheme, c.scheme) << c.runeLength << " / " << c.count;
        if (c.scheme == RuneScheme::LongRune) {
            EXPECT_EQ(m.step, c.step);
        }
    }
    // A rune of ten digits spreads over three characters: positions 0, 3 and 6.
    EXPECT_EQ(runePositions(makeKeyMaterial("1234567891", KeyGrid(), 3)), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(runePositions(makeKeyMaterial("123", KeyGrid(), 7)), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(runePositions(makeKeyMaterial("12345", KeyGrid(), 5)), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(KeyMaterial, SumsAndDerivedCells)
{
    // Extended rune 1741852963: A = 174, B = 185 (LongRune) or 18 (ShortRune).
    const KeyGrid grid = gridOf({{"AA", "7"}, {"AB", "0000"}, {"HA", "2147483647"}, {"HB", "5"}});
    const KeyMaterial longRune = makeKeyMaterial("1", grid, 1);
    EXPECT_EQ(longRune.extendedRune, "1741852963");
    EXPECT_EQ(longRune.runeDigitSum, 46);
    EXPECT_EQ(longRune.gridTotal, INT_MIN + 4 + 7); // 7 + 2147483647 + 5 wraps
    EXPECT_EQ(longRune.gridDigitSum, 7 + 46 + 5);
    EXPECT_EQ(longRune.workingValues[cell("AA")], 7);
    EXPECT_EQ(longRune.workingValues[cell("AB")], 174 * 185 * 12); // zeros only count as empty
    EXPECT_EQ(longRune.workingValues[cell("IH")], 174 * 185 * 98);
    const KeyMaterial shortRune = makeKeyMaterial("1", grid, 2);
    EXPECT_EQ(shortRune.workingValues[cell("AB")], 174 * 18 * 12);

    // Every digit counts, however long the cell's text is.
    const KeyMaterial longCell = makeKeyMaterial("1", gridOf({{"CC", std::string(50, '1')}}), 1);
    EXPECT_EQ(longCell.gridDigitSum, 50);
}

TEST(KeyMaterial, WindowValues)
{
    // Extended rune of "5": 5741852963.
    const KeyMaterial shortRune = makeKeyMaterial("5", KeyGrid(), 2);
    EXPECT_EQ(shortRune.windowValue(DigitGroup::Group147, 0), 5741852);
    EXPECT_EQ(shortRune.windowValue(DigitGroup::Group258, 0), 57 * 418 * 852);
    EXPECT_EQ(shortRune.windowValue(DigitGroup::Group369, 0), 57 * 418 * 852);
    const KeyMaterial longRune = makeKeyMaterial("5", KeyGrid(), 1);
    EXPECT_EQ(longRune.windowValue(DigitGroup::Group147, 0), 574185);
    EXPECT_EQ(longRune.windowValue(DigitGroup::Group258, 0), 57 * 41 * 85);
}

TEST(KeyMaterial, PairCellsWithColumnNineMeaningColumnA)
{
    // Extended rune 19941852963: "19" names AA, "99" names IA, "94" names ID.
    const KeyMaterial m = makeKeyMaterial("1994", KeyGrid(), 1);
    EXPECT_EQ(m.pairCells(0).first, cell("AA"));
    EXPECT_EQ(m.pairCells(0).second, cell("IA"));
    EXPECT_EQ(m.pairCells(1).second, cell("ID"));
}

// Keys worked out by hand from the cipher's rules.
TEST(KeyMaterial, HandWorkedKeys)
{
    // Rune 1, one character (LongRune, step 1), empty grid: window D(0,6) = 174185; pair cells AG
    // and GD are empty; rune digit sum 46; group 147 cells AA AB AC AD DD DE DF DG derive
    // 174 * 185 * (11+12+13+14+44+45+46+47) = 32190 * 232 = 7468080.
    EXPECT_EQ(characterKeys(makeKeyMaterial("1", KeyGrid(), 1)), std::vector{174185 + 46 + 7468080});

    // Same rune with AG = 100, GD = 0020 (pair cells, typed values) and AA = 7: grid total 127,
    // digit sum 10, group cells 7 + 32190 * (12+13+14+44+45+46+47).
    const KeyGrid grid = gridOf({{"AG", "100"}, {"GD", "0020"}, {"AA", "7"}});
    EXPECT_EQ(characterKeys(makeKeyMaterial("1", grid, 1)),
              std::vector{174185 + 100 + 20 + 46 + 127 + 10 + 7 + 32190 * 221});

    // Rune 5 over two characters (ShortRune): group 258, window 57 * 418 * 852 = 20299752, pair
    // cells EG and GD empty, rune digit sum 50, cells BB BC BD BE EE EF EG EH derive
    // 574 * 18 * (22+23+24+25+55+56+57+58) = 10332 * 320.
    const std::int32_t key = 20299752 + 50 + 10332 * 320;
    EXPECT_EQ(characterKeys(makeKeyMaterial("5", KeyGrid(), 2)), (std::vector{key, key}));
}
