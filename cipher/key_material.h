// What one cipher command derives from the key (rune and key grid): the extended rune, the
// scheme, three sums, the working values of the cells, and the key of every character position.
#pragma once

#include "cipher/key_grid.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace keypane {

// Appended to every rune; both directions use the same one.
inline constexpr std::string_view kRuneSuffix = "741852963";
inline constexpr int kMaxRuneLength = 990;
// The most characters one command encrypts, and the most entries it decrypts.
inline constexpr int kMaxCharacterCount = 999;

// A rune holds 1 to 990 of the digits 1 to 9.
bool isValidRune(std::string_view rune);

enum class RuneScheme { ShortRune, LongRune };
enum class DigitGroup { Group147, Group258, Group369 };

DigitGroup digitGroup(int runeDigit);

// 10 x row number + column number: AA 11, CC 33, IH 98.
constexpr int cellMultiplier(int row, int column)
{
    return 10 * row + column;
}

// The working values of the cells: a cell typed as 0 (empty or zeros only) gets a x b x its
// multiplier, every other cell keeps its typed value.
std::array<std::int32_t, KeyGrid::kCellCount> deriveEmptyCells(const KeyGrid& grid, std::int32_t a,
                                                               std::int32_t b);

// The two cells a character's rune position names, as cell indexes.
struct PairCells {
    int first;
    int second;
};

struct KeyMaterial {
    std::string extendedRune; // the rune and the suffix, n + 9 digits
    int runeLength = 0;       // n
    int characterCount = 0;   // L
    RuneScheme scheme = RuneScheme::LongRune;
    int step = 1; // LongRune only: n / L
    std::int32_t gridTotal = 0;
    std::int32_t gridDigitSum = 0;
    std::int32_t runeDigitSum = 0;
    std::array<std::int32_t, KeyGrid::kCellCount> typedValues{};
    std::array<std::int32_t, KeyGrid::kCellCount> workingValues{};

    // D(a, k): the k digits of the extended rune from position a, read as a decimal number.
    std::int32_t digits(int position, int count) const
    {
        std::int32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value * 10 + runeDigit(position + i);
        return value;
    }
    int runeDigit(int position) const { return extendedRune[position] - '0'; }

    std::int32_t windowValue(DigitGroup group, int position) const;
    PairCells pairCells(int position) const;
    // The key of a character whose rune position is p (CharacterWalk gives each character's p).
    std::int32_t keyAtPosition(int p) const;

    // The parts of every key that do not depend on the position: the three sums, and the working
    // values of each group's eight cells.
    std::int32_t constantPart = 0;
    std::array<std::int32_t, 3> groupCellSums{};
};

// Preconditions: the rune is valid (isValidRune) and 1 <= count <= MaxCharacterCount.
KeyMaterial makeKeyMaterial(std::string_view rune, const KeyGrid& grid, int count);

// The characters of one command in order, as both directions visit them: each character's rune
// position (ShortRune: index mod n; LongRune: index x step) and key, and where a progress text is
// due. The position is stepped rather than computed from the index: a division per character made
// encryption about 15% slower (bench_cipher).
class CharacterWalk {
public:
    explicit CharacterWalk(const KeyMaterial& material) : m_material(material) {}
    CharacterWalk(KeyMaterial&&) = delete; // the material must outlive the walk

    int runePosition() const { return m_position; }
    std::int32_t characterKey() const { return m_material.keyAtPosition(m_position); }

    // Moves past the current character. Returns whether a progress text is due after it: under
    // ShortRune after every complete pass of the rune and after the last character, under LongRune
    // after every character.
    bool next()
    {
        ++m_index;
        if (m_material.scheme == RuneScheme::LongRune) {
            m_position += m_material.step;
            return true;
        }
        if (++m_position == m_material.runeLength) {
            m_position = 0;
            return true;
        }
        return m_index == m_material.characterCount;
    }

private:
    const KeyMaterial& m_material;
    int m_index = 0;
    int m_position = 0;
};

} // namespace keypane
