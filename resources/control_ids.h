// Control and template ids of the dialog templates, named once for the whole program.
#pragma once

#include "cipher/key_grid.h"

#include <array>

namespace keypane {

// Dialog templates.
inline constexpr int kMainDialogTemplate = 102;
inline constexpr int kEncryptPageTemplate = 129;
inline constexpr int kHomePageTemplate = 131;
inline constexpr int kDecryptPageTemplate = 132;
inline constexpr int kToolsPageTemplate = 134;
inline constexpr int kAboutPageTemplate = 136;

namespace ids {

// Controls without an id of their own (the statics).
inline constexpr int kNone = -1;

// Main dialog.
inline constexpr int kTabStrip = 1000;

// Cipher pages (129, 132).
inline constexpr int kAction = 1001;     // "加密" / "解密"
inline constexpr int kCopyResult = 1002; // "复制"
inline constexpr int kRuneBox = 1075;
inline constexpr int kResultBox = 1076;
inline constexpr int kTextBox = 1077;
inline constexpr int kClearGrid = 1099; // "清空象文"

// Home page (131).
inline constexpr int kBrowser = 1155;

// Tools page (134). 1001, 1075 and 1076 are reused there with other roles.
inline constexpr int kMakeRune = 1001;
inline constexpr int kRunePhrase = 1157;
inline constexpr int kRuneOffset = 1158;
inline constexpr int kGeneratedRune = 1159;
inline constexpr int kGridPhrase = 1160;
inline constexpr int kGridOffset = 1075;
inline constexpr int kGeneratedGrid = 1076;
inline constexpr int kRandomRune = 1163;
inline constexpr int kRandomLength = 1164;
inline constexpr int kCopyRune = 1165;
inline constexpr int kMakeGrid = 1166;
inline constexpr int kCopyGrid = 1167;
inline constexpr int kMakeRandom = 1168;
inline constexpr int kCopyRandom = 1169;

// Key grid: 9 rows (A..I) by 8 columns (A..H). A cell's edit on both cipher pages has the id 1081
// upward in grid order, except cell CC, which is 1153 because 1099 belongs to the clear button.
inline constexpr int kGridRows = KeyGrid::kRows;
inline constexpr int kGridColumns = KeyGrid::kColumns;
inline constexpr int kCellCount = KeyGrid::kCellCount;

constexpr int cellId(int index)
{
    return index == KeyGrid::cellIndex(3, 3) ? 1153 : 1081 + index;
}

// Grid index of a cell id, or -1 when the id is no cell.
constexpr int cellIndex(int id)
{
    for (int index = 0; index < kCellCount; ++index)
        if (cellId(index) == id)
            return index;
    return -1;
}

inline constexpr std::array<int, kCellCount> kCellIds = [] {
    std::array<int, kCellCount> cells{};
    for (int i = 0; i < kCellCount; ++i)
        cells[i] = cellId(i);
    return cells;
}();

} // namespace ids
} // namespace keypane
