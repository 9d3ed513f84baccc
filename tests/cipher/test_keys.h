// Small helpers for building keys in the engine's tests.
#pragma once

#include "cipher/key_grid.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

namespace keypane::test {

// Cell index of a name such as "CC".
inline int cell(const char* name)
{
    return KeyGrid::cellIndex(name[0] - 'A' + 1, name[1] - 'A' + 1);
}

// A grid with the named cells set and all others empty.
inline KeyGrid gridOf(std::initializer_list<std::pair<const char*, std::string>> cells)
{
    std::array<std::string, KeyGrid::kCellCount> texts;
    for (const auto& [name, text] : cells)
        texts[cell(name)] = text;
    return KeyGrid(texts);
}

} // namespace keypane::test
