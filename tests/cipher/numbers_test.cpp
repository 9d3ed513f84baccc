/*
 * Checks the number helpers against fixed expectations. Reading clamps to the int range, while
 * adding and subtracting wrap around it. The five-character cut works on the written number, so a
 * minus sign uses up one place.
 */
#include "cipher/numbers.h"

#include <gtest/gtest.h>

#include <climits>

using namespace keypane;

TEST(Numbers, ReadsByTheAtoiRule)
{
    // The no-break space row is split into two literals because a hex escape would otherwise take
    // the following 5 as another digit.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"42", 42},
        {"007", 7},
        {" \t\r\n\v\f12|", 12},
        {"+5x6", 5},
        {"-17", -17},
        {"1 2", 1},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999999999999999999999999999", INT_MAX},
        {"-00000000000000000000000000000000000000000000000001", -1},
        {"\xEF\xBC\x91", 0}, // a full-width digit is not a digit
        {"\xC2\xA0"
         "5",
         0}, // nor is a no-break space white space
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAtoi(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, WritesAsPercentD)
{
    EXPECT_EQ(formatDecimal(0), "0");
    EXPECT_EQ(formatDecimal(-5), "-5");
    EXPECT_EQ(formatDecimal(INT_MIN), "-2147483648");
    EXPECT_EQ(formatDecimal(INT_MAX), "2147483647");
    // Starts non-empty to show that the number and its separator go after the existing text.
    std::string out = "x";
    appendDecimal(out, -12, '|');
    EXPECT_EQ(out, "x-12|");
}

TEST(Numbers, WrapsWithoutOverflow)
{
    EXPECT_EQ(wrapAdd(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(wrapSub(INT_MIN, 1), INT_MAX);
    // The exact result is -2147483652; adding 2^32 gives 2147483644.
    EXPECT_EQ(wrapSub(-5, INT_MAX), 2147483644);
}

TEST(Numbers, FiveCharacterValue)
{
    // Five digits survive from 123456, but only four from -12345.
    const struct {
        std::int32_t in;
        std::int32_t out;
    } cases[] = {
        {0, 0},         {12345, 12345}, {123456, 12345}, {2147483647, 21474},
        {99999, 99999}, {-1234, -1234}, {-12345, -1234}, {-2147483648, -2147},
        {-9, -9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fiveCharacterValue(c.in), c.out) << c.in;
}
