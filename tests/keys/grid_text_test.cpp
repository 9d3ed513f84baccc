/*
 * Checks how splitGridText() cuts grid text at "-": empty pieces are dropped, other characters
 * stay untouched, and max limits how many pieces come back.
 */
#include "keys/grid_text.h"

#include <gtest/gtest.h>

#include <string>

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
