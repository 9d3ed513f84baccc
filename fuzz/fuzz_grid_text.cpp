// The grid paste's splitter on arbitrary text: pieces in order, none empty, none holding "-", and
// all of them together give the text back with its separators collapsed.
#include "fuzz/fuzz_input.h"
#include "keys/grid_text.h"

#include <cstdlib>

using namespace keypane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::size_t maxPieces = in.byte();
    std::u16string text;
    while (in.remaining() > 0) {
        const std::uint8_t b = in.byte();
        // Mostly "-" and digits, sometimes any code unit.
        text.push_back(b < 64 ? u'-' : b < 192 ? char16_t(u'0' + b % 10) : char16_t(b << 8 | in.byte()));
    }
    const auto pieces = splitGridText(text, maxPieces);
    if (pieces.size() > maxPieces)
        std::abort();
    std::u16string joined;
    std::size_t from = 0;
    for (const auto piece : pieces) {
        if (piece.empty() || piece.find(u'-') != std::u16string_view::npos)
            std::abort();
        const std::size_t at = static_cast<std::size_t>(piece.data() - text.data());
        if (at < from || at + piece.size() > text.size())
            std::abort(); // out of order or outside the text
        from = at + piece.size();
        joined += (joined.empty() ? u"" : u"-");
        joined += piece;
    }
    if (pieces.size() < maxPieces) {
        // Every piece was taken: collapsing the separators gives the same text.
        std::u16string collapsed;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != u'-') {
                if (!collapsed.empty() && text[i - 1] == u'-')
                    collapsed.push_back(u'-');
                collapsed.push_back(text[i]);
            }
        }
        if (collapsed != joined)
            std::abort();
    }
    return 0;
}
