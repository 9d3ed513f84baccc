// The key grid: 72 cells in 9 rows (A..I) by 8 columns (A..H), in grid order row by row.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace keypane {

class KeyGrid {
public:
    static constexpr int kRows = 9;
    static constexpr int kColumns = 8;
    static constexpr int kCellCount = kRows * kColumns;

    // What the program's key grid lets a cell hold (the engine reads a cell of any length). Typing
    // gives a cell at most 8 digits, 9 in row I. A grid paste gives each cell after the one pasted
    // into its whole code, up to 32767 digits (what a line edit holds), and the cell pasted into
    // what typing gives; AA follows no cell, so it never holds more than 8. A key with longer cells
    // could not be entered in the program.
    static constexpr int kMaxPastedCellLength = 32767;
    static constexpr int typedCellLength(int index) { return index / kColumns == kRows - 1 ? 9 : 8; }
    static constexpr int maxCellLength(int index)
    {
        return index == 0 ? typedCellLength(0) : kMaxPastedCellLength;
    }

    // Rows and columns are numbered from 1 (row 1 is A, column 1 is A); cell indexes from 0.
    static constexpr int cellIndex(int row, int column) { return (row - 1) * kColumns + (column - 1); }

    // "AA" .. "IH".
    static std::string cellName(int index);

    KeyGrid() = default; // every cell empty
    explicit KeyGrid(const std::array<std::string, kCellCount>& cellTexts);

    const std::string& cellText(int index) const { return m_texts[index]; }
    const std::string& cellText(int row, int column) const { return m_texts[cellIndex(row, column)]; }

    // The number the cell's text reads as by the atoi rule: 0 for an empty cell, saturating.
    std::int32_t typedValue(int index) const { return m_values[index]; }
    std::int32_t typedValue(int row, int column) const { return m_values[cellIndex(row, column)]; }

private:
    std::array<std::string, kCellCount> m_texts{};
    std::array<std::int32_t, kCellCount> m_values{};
};

} // namespace keypane
