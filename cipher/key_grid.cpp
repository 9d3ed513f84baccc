/*
 * Names cells and fills the numbers beside the texts once, at construction.
 */
#include "cipher/key_grid.h"

#include "cipher/numbers.h"

namespace keypane {

std::string KeyGrid::cellName(int index)
{
    // Index 71 is "IH": 71 / 8 = 8, 71 % 8 = 7.
    return {static_cast<char>('A' + index / kColumns), static_cast<char>('A' + index % kColumns)};
}

KeyGrid::KeyGrid(const std::array<std::string, kCellCount>& cellTexts) : m_texts(cellTexts)
{
    for (int i = 0; i < kCellCount; ++i)
        m_values[i] = readAtoi(m_texts[i]);
}

} // namespace keypane
