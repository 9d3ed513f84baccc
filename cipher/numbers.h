// Number reading and writing shared by the cipher: the atoi rule for reading, "%d" for writing,
// and 32-bit two's-complement arithmetic without signed overflow.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace keypane {

// Adds or subtracts in 32-bit two's complement, wrapping like the hardware does.
constexpr std::int32_t wrapAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t wrapSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Reads a number the way atoi does on a platform with a 32-bit long: leading white space
// (space, \t, \n, \v, \f, \r) skipped, an optional sign, then decimal digits up to the first other
// character; no digits reads as 0; values beyond the 32-bit range saturate.
std::int32_t readAtoi(std::string_view text);

// Appends the number as "%d" writes it, then the separator when one is given.
inline void appendDecimal(std::string& out, std::int32_t value, char separator = '\0')
{
    char buffer[12]; // the longest is -2147483648 and the separator
    char* end = std::to_chars(buffer, buffer + 11, value).ptr;
    if (separator != '\0')
        *end++ = separator;
    out.append(buffer, end);
}
std::string formatDecimal(std::int32_t value);

// The first five characters of the number's "%d" text, read back by the atoi rule.
std::int32_t fiveCharacterValue(std::int32_t value);

} // namespace keypane
