/*
 * Splits text at "-" into views and turns them into digit strings for consecutive cells. The views
 * point into the caller's text, which must outlive them.
 */
#include "keys/grid_text.h"

#include "cipher/key_grid.h"

#include <algorithm>

namespace keypane {

std::vector<std::u16string_view> splitGridText(std::u16string_view text, std::size_t maxPieces)
{
    std::vector<std::u16string_view> pieces;
    std::size_t pos = 0;
    while (pieces.size() < maxPieces) {
        pos = text.find_first_not_of(u'-', pos);
        if (pos == std::u16string_view::npos)
            break;
        const std::size_t end = std::min(text.find(u'-', pos), text.size());
        pieces.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return pieces;
}

GridFill fillGridFrom(std::u16string_view text, int firstCell)
{
    const auto cellsLeft = static_cast<std::size_t>(KeyGrid::kCellCount - firstCell);
    GridFill fill;
    // One piece more than there are cells is asked for, only to learn whether any is left over:
    // with 2 cells, "1-2-3" gives 3 pieces, the last is dropped and surplus is set.
    fill.pieces = splitGridText(text, cellsLeft + 1);
    if (fill.pieces.size() > cellsLeft) {
        fill.pieces.pop_back();
        fill.surplus = true;
    }
    // Runs at least once, so a text without pieces still yields one empty cell.
    for (std::size_t i = 0; i < std::max<std::size_t>(fill.pieces.size(), 1); ++i) {
        const std::u16string_view piece = i < fill.pieces.size() ? fill.pieces[i] : std::u16string_view();
        const int cell = firstCell + static_cast<int>(i);
        const auto limit =
            static_cast<std::size_t>(i == 0 ? KeyGrid::typedCellLength(cell) : KeyGrid::kMaxPastedCellLength);
        std::string digits;
        // Stops at the first character that is not a digit: "12a4" gives "12".
        for (std::size_t at = 0;
             at < piece.size() && digits.size() < limit && piece[at] >= u'0' && piece[at] <= u'9'; ++at)
            digits.push_back(static_cast<char>(piece[at]));
        fill.cells.push_back(std::move(digits));
    }
    return fill;
}

} // namespace keypane
