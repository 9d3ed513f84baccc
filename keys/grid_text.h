// Reading a grid text: grid codes separated by "-", as the grid paste takes it from the clipboard.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace keypane {

// The first maxPieces pieces of a grid text, in order. A piece is a maximal run of characters
// other than "-": runs of "-" separate like one, "-" at either end is ignored, no piece is empty.
// Only as much of the text is read as those pieces need, however long the text is.
std::vector<std::u16string_view> splitGridText(std::u16string_view text, std::size_t maxPieces);

} // namespace keypane
