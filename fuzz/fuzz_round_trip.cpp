// encryptText then decryptText under the same key gives the text back, for every text of at most
// 999 UTF-16 units without code 0 (which decodes to nothing) and without lone surrogates (which
// decode to "?"), including keys whose sums wrap.
#include "cipher/cipher.h"
#include "fuzz/fuzz_input.h"

#include <array>
#include <cstdlib>

using namespace keypane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::size_t runeLength = 1 + (in.byte() * 256u + in.byte()) % kMaxRuneLength;
    const std::string rune = in.pick(runeLength, "123456789");

    std::array<std::string, KeyGrid::kCellCount> cells;
    const std::uint8_t filled = in.byte() % (KeyGrid::kCellCount + 1);
    for (int i = 0; i < filled; ++i)
        cells[in.byte() % KeyGrid::kCellCount] = in.pick(in.byte() % 12, "0123456789");
    const KeyGrid grid(cells);

    std::u16string text;
    while (in.remaining() >= 2 && text.size() < kMaxCharacterCount) {
        char16_t unit = static_cast<char16_t>(in.byte() | in.byte() << 8);
        if (unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF))
            unit = u'x';
        text.push_back(unit);
    }
    if (text.empty())
        return 0;

    const EncryptResult encrypted = encryptText(rune, text, grid);
    if (encrypted.status != EncryptStatus::Done)
        std::abort();
    const DecryptResult decrypted = decryptText(rune, encrypted.text, grid);
    if (decrypted.status != DecryptStatus::Done || decrypted.text != text)
        std::abort();
    return 0;
}
