// decryptText on arbitrary ciphertext bytes under arbitrary runes and grids.
#include "cipher/cipher.h"
#include "fuzz/fuzz_input.h"

#include <array>
#include <cstdlib>

using namespace keypane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    // Mostly valid runes (1-9), sometimes raw bytes, sometimes too long.
    const std::uint8_t runeMode = in.byte();
    // Modes 0-199 ask for that many digits, 200-249 for 0 to 49 raw bytes, and 250-255 give 990 to
    // 995 sevens, so the longest runes straddle the length limit. Short input can leave the first
    // two kinds shorter than asked.
    std::string rune;
    if (runeMode < 200)
        rune = in.pick(runeMode, "123456789");
    else if (runeMode < 250)
        rune = std::string(in.bytes(runeMode - 200));
    else
        rune = std::string(990 + runeMode - 250, '7');

    std::array<std::string, KeyGrid::kCellCount> cells;
    // The remainder allows 0 to kCellCount writes. An index drawn twice overwrites the earlier
    // cell, so fewer cells may end up filled.
    const std::uint8_t filled = in.byte() % (KeyGrid::kCellCount + 1);
    for (int i = 0; i < filled; ++i)
        cells[in.byte() % KeyGrid::kCellCount] = in.pick(in.byte() % 16, "0123456789");

    const std::string_view ciphertext = in.rest();
    std::size_t lastProgress = 0;
    const DecryptResult r = decryptText(rune, ciphertext, KeyGrid(cells), [&](std::u16string_view text) {
        if (text.size() < lastProgress) // progress texts only grow
            std::abort();
        lastProgress = text.size();
    });
    if (r.status == DecryptStatus::Done) {
        const CiphertextReading reading = readCiphertext(ciphertext);
        if (reading.numbers.empty() || reading.numbers.size() > kMaxCharacterCount)
            std::abort();
        // A number may yield at most two UTF-16 units, so 3 numbers allow 6 units of text at most.
        if (r.text.size() > 2 * reading.numbers.size() || lastProgress > r.text.size())
            std::abort();
    } else if (!r.text.empty()) {
        // Any status other than Done must come with an empty text.
        std::abort();
    }
    return 0;
}
