#include "cipher/numbers.h"

#include <limits>

namespace keypane {

namespace {
bool isCSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
} // namespace

std::int32_t readAtoi(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate the magnitude up to 2^31 (the largest magnitude any result can take) and stop
    // growing there, so that arbitrarily long digit runs saturate without overflow.
    constexpr std::uint64_t limit = std::uint64_t{1} << 31;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (magnitude > limit)
            magnitude = limit + 1;
    }
    if (negative)
        return magnitude >= limit ? std::numeric_limits<std::int32_t>::min()
                                  : -static_cast<std::int32_t>(magnitude);
    return magnitude >= limit ? std::numeric_limits<std::int32_t>::max()
                              : static_cast<std::int32_t>(magnitude);
}

std::string formatDecimal(std::int32_t value)
{
    std::string text;
    appendDecimal(text, value);
    return text;
}

std::int32_t fiveCharacterValue(std::int32_t value)
{
    const std::string text = formatDecimal(value);
    return readAtoi(std::string_view(text).substr(0, 5));
}

} // namespace keypane
