#include "cipher/key_material.h"

#include "cipher/numbers.h"

namespace keypane {

namespace {

// The eight cells each digit group adds to a character key, as (row, column).
constexpr int kGroupCells[3][8][2] = {
    {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {4, 4}, {4, 5}, {4, 6}, {4, 7}}, // AA AB AC AD DD DE DF DG
    {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {5, 5}, {5, 6}, {5, 7}, {5, 8}}, // BB BC BD BE EE EF EG EH
    {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {6, 3}, {6, 6}, {6, 7}, {6, 8}}, // CC CD CE CF FC FF FG FH
};

// A pair code of row digit r and column digit c names row r, column c; column 9 means column A.
int pairCell(int rowDigit, int columnDigit)
{
    return KeyGrid::cellIndex(rowDigit, columnDigit == 9 ? 1 : columnDigit);
}

} // namespace

bool isValidRune(std::string_view rune)
{
    if (rune.empty() || rune.size() > static_cast<std::size_t>(kMaxRuneLength))
        return false;
    for (char c : rune)
        if (c < '1' || c > '9')
            return false;
    return true;
}

DigitGroup digitGroup(int runeDigit)
{
    switch (runeDigit % 3) {
    case 1:
        return DigitGroup::Group147;
    case 2:
        return DigitGroup::Group258;
    default:
        return DigitGroup::Group369;
    }
}

std::array<std::int32_t, KeyGrid::kCellCount> deriveEmptyCells(const KeyGrid& grid, std::int32_t a,
                                                               std::int32_t b)
{
    std::array<std::int32_t, KeyGrid::kCellCount> working{};
    for (int i = 0; i < KeyGrid::kCellCount; ++i) {
        const int row = i / KeyGrid::kColumns + 1;
        const int column = i % KeyGrid::kColumns + 1;
        // a <= 999 and b <= 999, so the product stays below 10^8.
        working[i] = grid.typedValue(i) != 0 ? grid.typedValue(i) : a * b * cellMultiplier(row, column);
    }
    return working;
}

std::int32_t KeyMaterial::windowValue(DigitGroup group, int p) const
{
    // Constant widths let the compiler unroll every window.
    if (group == DigitGroup::Group147)
        return scheme == RuneScheme::ShortRune ? digits(p, 7) : digits(p, 6);
    if (scheme == RuneScheme::ShortRune) // the last two windows overlap in the digit at p + 4
        return digits(p, 2) * digits(p + 2, 3) * digits(p + 4, 3);
    return digits(p, 2) * digits(p + 2, 2) * digits(p + 4, 2);
}

PairCells KeyMaterial::pairCells(int p) const
{
    return {pairCell(runeDigit(p), runeDigit(p + 1)), pairCell(runeDigit(p + 1), runeDigit(p + 2))};
}

std::int32_t KeyMaterial::keyAtPosition(int p) const
{
    const DigitGroup group = digitGroup(runeDigit(p));
    const PairCells pair = pairCells(p);
    std::int32_t key = windowValue(group, p);
    key = wrapAdd(key, typedValues[pair.first]);
    key = wrapAdd(key, typedValues[pair.second]);
    key = wrapAdd(key, constantPart);
    return wrapAdd(key, groupCellSums[static_cast<int>(group)]);
}

KeyMaterial makeKeyMaterial(std::string_view rune, const KeyGrid& grid, int count)
{
    KeyMaterial m;
    m.runeLength = static_cast<int>(rune.size());
    m.characterCount = count;
    m.extendedRune.reserve(rune.size() + kRuneSuffix.size());
    m.extendedRune.append(rune).append(kRuneSuffix);

    for (int i = 0; i < KeyGrid::kCellCount; ++i) {
        m.typedValues[i] = grid.typedValue(i);
        m.gridTotal = wrapAdd(m.gridTotal, m.typedValues[i]);
        // Every digit of every cell counts, however long the cell's text is.
        for (char c : grid.cellText(i))
            if (c >= '0' && c <= '9')
                m.gridDigitSum = wrapAdd(m.gridDigitSum, c - '0');
    }
    for (char c : m.extendedRune)
        m.runeDigitSum += c - '0';

    if (m.runeLength < count) {
        m.scheme = RuneScheme::ShortRune;
    } else {
        m.scheme = RuneScheme::LongRune;
        m.step = m.runeLength / count;
    }

    const std::int32_t a = m.digits(0, 3);
    const std::int32_t b = m.digits(3, m.scheme == RuneScheme::ShortRune ? 2 : 3);
    m.workingValues = deriveEmptyCells(grid, a, b);

    m.constantPart = wrapAdd(wrapAdd(m.runeDigitSum, m.gridTotal), m.gridDigitSum);
    for (int g = 0; g < 3; ++g)
        for (const auto& cell : kGroupCells[g])
            m.groupCellSums[g] =
                wrapAdd(m.groupCellSums[g], m.workingValues[KeyGrid::cellIndex(cell[0], cell[1])]);
    return m;
}

} // namespace keypane
