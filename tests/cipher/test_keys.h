// Small helpers for building keys in the engine's tests.
#pragma once

#include "cipher/key_grid.h"
#include "cipher/key_material.h"

#include <array>
#include <cstdint>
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

// Every character's rune position and key, walked as encryption and decryption walk them.
inline std::vector<int> runePositions(const KeyMaterial& material)
{
    std::vector<int> positions;
    CharacterWalk walk(material);
    for (int i = 0; i < material.characterCount; ++i, walk.next())
        positions.push_back(walk.runePosition());
    return positions;
}
inline std::vector<std::int32_t> characterKeys(const KeyMaterial& material)
{
    std::vector<std::int32_t> keys;
    CharacterWalk walk(material);
    for (int i = 0; i < material.characterCount; ++i, walk.next())
        keys.push_back(walk.characterKey());
    return keys;
}

} // namespace keypane::test
