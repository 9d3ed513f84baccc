// Small helpers for building keys in the engine's tests.
#pragma once

#include "cipher/key_grid.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace keypane::test {

// Cell index of a name such as "CC".
inline int cell(const char* name)
{
    return KeyGrid::cellIndex(name[0] - 'A' + 1, name[1] - 'A' + 1);
}

// Cell texts by name, such as {{"AA", "7"}, {"CC", "000"}}.
using NamedCells = std::vector<std::pair<const char*, std::string>>;

// A grid with the named cells set and all others empty.
inline KeyGrid gridOf(const NamedCells& cells)
{
    std::array<std::string, KeyGrid::kCellCount> texts;
    for (const auto& [name, text] : cells)
        texts[cell(name)] = text;
    return KeyGrid(texts);
}

} // namespace keypane::test
