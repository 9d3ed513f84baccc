#include "key_grid.h"

#include "numbers.h"

namespace keypane {

std::string KeyGrid::cellName(int index)
{
    return {static_cast<char>('A' + index / Columns), static_cast<char>('A' + index % Columns)};
}

KeyGrid::KeyGrid(const std::array<std::string, CellCount>& cellTexts) : texts_(cellTexts)
{
    for (int i = 0; i < CellCount; ++i)
        values_[i] = readAtoi(texts_[i]);
}

} // namespace keypane
