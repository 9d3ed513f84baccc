// Encryption followed by decryption under the same key gives the text back, over many random
// keys and texts.
#include "cipher/cipher.h"

#include <gtest/gtest.h>

#include <random>

using namespace keypane;

namespace {

// Length counts UTF-16 units, and the result has exactly that many.
std::u16string randomText(std::mt19937& random, int length)
{
    std::u16string text;
    while (static_cast<int>(text.size()) < length) {
        switch (random() % 5) {
        case 0:
            // A CR LF pair takes two units. With one unit left, as at 6 of 7, the case falls
            // through to a single ASCII character; adding the pair would overshoot the length.
            if (static_cast<int>(text.size()) + 2 <= length) {
                text += u"\r\n";
                break;
            }
            [[fallthrough]];
        case 1:
            text.push_back(static_cast<char16_t>(0x20 + random() % 95)); // ASCII
            break;
        case 2:
            text.push_back(static_cast<char16_t>(0x4E00 + random() % 0x51A6)); // CJK
            break;
        // Takes both 3 and 4, so about two draws in five land here.
        default: {
            // Anywhere in the BMP but code 0 (which decodes to nothing) and the surrogates.
            char16_t unit = static_cast<char16_t>(1 + random() % 0xFFFF);
            if (unit >= 0xD800 && unit <= 0xDFFF)
                unit = u'?';
            text.push_back(unit);
        }
        }
    }
    return text;
}

std::string randomRune(std::mt19937& random, int length)
{
    std::string rune;
    // Digits run from 1 to 9, since a rune containing 0 is refused.
    for (int i = 0; i < length; ++i)
        rune.push_back(static_cast<char>('1' + random() % 9));
    return rune;
}

enum class GridKind { Empty, Partial, ZerosOnly, Huge };

KeyGrid randomGrid(std::mt19937& random, GridKind kind)
{
    std::array<std::string, KeyGrid::kCellCount> cells;
    for (int i = 0; i < KeyGrid::kCellCount; ++i) {
        switch (kind) {
        case GridKind::Empty:
            break;
        case GridKind::Partial:
            // About half the cells stay empty.
            if (random() % 2)
                cells[i] = std::to_string(random() % 100000000);
            break;
        case GridKind::ZerosOnly:
            // One to eight zeros: the cell has the value 0 but, unlike an empty one, has text.
            cells[i] = std::string(1 + random() % 8, '0');
            break;
        case GridKind::Huge: // eight and nine digits: every sum wraps
            // Cells below index 64 reach at most 99999999, the later ones 999999999.
            cells[i] = std::to_string(10000000 + random() % (i >= 64 ? 990000000 : 90000000));
            break;
        }
    }
    return KeyGrid(cells);
}

} // namespace

TEST(RoundTrip, RandomKeysAndTexts)
{
    // The fixed seed makes a failing combination recur on the next run. Rune, grid and text draw
    // from this one generator in turn, so adding or reordering draws changes all later cases.
    std::mt19937 random(20261214);
    const int lengths[] = {1, 2, 7, 100, 999};
    const GridKind kinds[] = {GridKind::Empty, GridKind::Partial, GridKind::ZerosOnly, GridKind::Huge};
    for (int length : lengths) {
        // Covers runes shorter than, equal to and longer than the text. Length 1 would give a rune
        // of length 0, hence the max; lengths above kMaxRuneLength are cut down to it below.
        const int runeLengths[] = {1, std::max(1, length - 1), length, length + 1, 990};
        for (int runeLength : runeLengths) {
            for (GridKind kind : kinds) {
                const std::string rune = randomRune(random, std::min(runeLength, kMaxRuneLength));
                const KeyGrid grid = randomGrid(random, kind);
                const std::u16string text = randomText(random, length);
                const EncryptResult encrypted = encryptText(rune, text, grid);
                // Stops here on failure, so decryption is tried only on a completed encryption.
                ASSERT_EQ(encrypted.status, EncryptStatus::Done);
                const DecryptResult decrypted = decryptText(rune, encrypted.text, grid);
                ASSERT_EQ(decrypted.status, DecryptStatus::Done);
                ASSERT_EQ(decrypted.text, text)
                    << "length " << length << ", rune " << rune.size() << ", grid " << int(kind);
            }
        }
    }
}
