/*
 * Splits a grid text into views of the caller's characters, copying none, so the pieces are valid
 * only while that text lives.
 */
#include "keys/grid_text.h"

namespace keypane {

std::vector<std::u16string_view> splitGridText(std::u16string_view text, std::size_t maxPieces)
{
    std::vector<std::u16string_view> pieces;
    std::size_t pos = 0;
    while (pieces.size() < maxPieces) {
        pos = text.find_first_not_of(u'-', pos);
        if (pos == std::u16string_view::npos)
            break;
        // The last piece has no "-" after it; min turns npos into the text's end.
        const std::size_t end = std::min(text.find(u'-', pos), text.size());
        pieces.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return pieces;
}

} // namespace keypane
