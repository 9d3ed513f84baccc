#include "keys/grid_text.h"

#include "cipher/key_grid.h"

#include <gtest/gtest.h>

#include <string>

using keypane::fillGridFrom;
using keypane::KeyGrid;
using keypane::splitGridText;

TEST(GridText, Pieces)
{
    const struct {
        std::u16string text;
        std::size_t max;
        std::vector<std::u16string> pieces;
    } cases[] = {
        {u"222-333-444", 72, {u"222", u"333", u"444"}},
        {u"", 72, {}},
        {u"----", 72, {}},
        {u"--5--6-", 72, {u"5", u"6"}},
        {u"12 - 34", 72, {u"12 ", u" 34"}},
        {u"1-2\r\n", 72, {u"1", u"2\r\n"}},
        {u"1-2-3", 2, {u"1", u"2"}},
        {u"1-2-3", 0, {}},
        {u"中文-x", 72, {u"中文", u"x"}},
    };
    for (const auto& c : cases) {
        const auto pieces = splitGridText(c.text, c.max);
        // Stops on a wrong count, since the loop indexes both lists by the same number.
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i)
            EXPECT_EQ(pieces[i], c.pieces[i]);
    }
}

// What each cell gets, from the cell pasted into onward: the leading digits of its piece, the cell
// pasted into cut to what typing gives it (8 digits, 9 in row I), the others whole up to what a
// cell holds.
TEST(GridText, CellsFilledFromAPaste)
{
    const struct {
        const char* name;
        std::u16string text;
        int firstCell;
        std::vector<std::string> cells;
        bool surplus;
    } cases[] = {
        {"three codes into AA", u"222-333-444", 0, {"222", "333", "444"}, false},
        {"a leading dash keeps the first code", u"-5-6", 0, {"5", "6"}, false},
        {"runs of dashes are one separator", u"--5--6-", 0, {"5", "6"}, false},
        {"empty text empties the first cell", u"", 0, {""}, false},
        {"only dashes", u"---", 5, {""}, false},
        {"AA keeps 8 digits, the next cell all", u"123456789012-5", 0, {"12345678", "5"}, false},
        {"row I keeps 9", u"123456789012-5", KeyGrid::cellIndex(9, 1), {"123456789", "5"}, false},
        {"a later cell keeps a long code whole", u"7-1234567890", 8, {"7", "1234567890"}, false},
        {"leading digits only", u"12 - 34-5a6", 0, {"12", "", "5"}, false},
        {"a trailing line break", u"1-2\r\n", 0, {"1", "2"}, false},
        {"full-width digits are not digits", u"１２-3", 0, {"", "3"}, false},
        {"IG takes two of three", u"1-2-3", KeyGrid::cellIndex(9, 7), {"1", "2"}, true},
        {"IH takes one", u"1-2", KeyGrid::kCellCount - 1, {"1"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fill = fillGridFrom(c.text, c.firstCell);
        EXPECT_EQ(fill.cells, c.cells);
        EXPECT_EQ(fill.surplus, c.surplus);
        EXPECT_EQ(fill.pieces.size(),
                  c.text.find_first_not_of(u'-') == std::u16string::npos ? 0 : c.cells.size());
    }

    // A cell after the first keeps what a cell holds, and no more.
    const std::u16string longCode(KeyGrid::kMaxPastedCellLength + 5, u'9');
    const auto fill = fillGridFrom(u"1-" + longCode, 0);
    ASSERT_EQ(fill.cells.size(), 2u);
    EXPECT_EQ(fill.cells[1].size(), std::size_t(KeyGrid::kMaxPastedCellLength));

    // 72 codes fill the grid, 80 the same, with 8 left over.
    std::u16string full;
    for (int i = 0; i < 80; ++i)
        full += (i ? u"-" : u"") + std::u16string(1, char16_t(u'1' + i % 9));
    const auto whole = fillGridFrom(full, 0);
    EXPECT_EQ(whole.cells.size(), std::size_t(KeyGrid::kCellCount));
    EXPECT_TRUE(whole.surplus);
    EXPECT_EQ(whole.cells[71], "9"); // code 72
}
