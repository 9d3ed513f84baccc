// Reading a grid text: grid codes separated by "-", as the grid paste takes it from the clipboard
// and keypane-cli takes it from --grid. One reader for both, so that a text is one key in both.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace keypane {

// The first maxPieces pieces of a grid text, in order. A piece is a maximal run of characters
// other than "-": runs of "-" separate like one, "-" at either end is ignored, no piece is empty.
// Only as much of the text is read as those pieces need, however long the text is.
std::vector<std::u16string_view> splitGridText(std::u16string_view text, std::size_t maxPieces);

// What a grid text gives the cells from firstCell onward, as a grid paste into that cell gives it:
// piece k goes to cell firstCell + k while there are cells, and each cell keeps its piece's leading
// digits 0-9, the cell pasted into at most as many as typing gives it (8, 9 in row I), every other
// cell at most KeyGrid::kMaxPastedCellLength (what a cell holds). Without any piece the first cell
// ends empty.
struct GridFill {
    std::vector<std::u16string_view> pieces; // the pieces that reach a cell, in order
    std::vector<std::string> cells;          // the texts of cells firstCell, firstCell + 1, ...; at least one
    bool surplus = false;                    // the text has more pieces than there are cells for
};
GridFill fillGridFrom(std::u16string_view text, int firstCell);

} // namespace keypane
