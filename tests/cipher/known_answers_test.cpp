// Ciphertexts worked out by hand from the cipher's rules: each digit group under each way the rune
// is used, every group cell, the pair cells, the derived cells, a wrapped sum, a line break and a
// character outside the Basic Multilingual Plane. A round trip cannot catch a rule changed in both
// directions; these numbers are what every other copy of the program reads and writes.
//
// How each row is worked: the extended rune is the rune followed by 741852963. An empty cell is
// A x B x its multiplier, with A the first three digits and B the next two (ShortRune) or three
// (LongRune). The multipliers of the group cells:
//   147: AA 11, AB 12, AC 13, AD 14, DD 44, DE 45, DF 46, DG 47 (together 232)
//   258: BB 22, BC 23, BD 24, BE 25, EE 55, EF 56, EG 57, EH 58 (together 320)
//   369: CC 33, CD 34, CE 35, CF 36, FC 63, FF 66, FG 67, FH 68 (together 402)
// "sums" is the rune digit sum + grid total + grid digit sum; "cells" the group's eight cells. A key
// is the window + the typed values of the two pair cells + sums + cells, and each number is the
// character's code plus its key. Pair cells not named are empty (0).
#include "cipher/cipher.h"
#include "tests/cipher/test_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

using namespace keypane;
using keypane::test::gridOf;
using keypane::test::NamedCells;

namespace {

struct KnownAnswer {
    const char* name;
    std::string rune;
    std::u16string text;
    NamedCells cells;
    std::string ciphertext;
};

const KnownAnswer kKnownAnswers[] = {
    // 47: ShortRune (2 < 3), positions 0 1 0, digits 4 7 4. A x B = 477 x 41 = 19557.
    // sums 56 + 5186 + 20 = 5262; cells AB 5120 + DG 66 + 19557 x (232 - 12 - 47) = 3388547.
    // p0: D(0,7) 4774185, pairs 47 = DG 66 and GG: key 8168060. p1: 7741852, pairs GG GD:
    // 11135661. a 97, b 98, c 99.
    {"Group147ShortRune", "47", u"abc", {{"AB", "5120"}, {"DG", "66"}}, "8168157|11135759|8168159|"},
    // 85: ShortRune, positions 0 1 0, digits 8 5 8. A x B = 857 x 41 = 35137.
    // sums 58 + 3425 + 23 = 3506; cells BC 3007 + EG 418 + 35137 x (320 - 23 - 57) = 8436305.
    // p0: 85 x 741 x 185 = 11652225, pairs HE and 57 = EG 418: key 20092454.
    // p1: 57 x 418 x 852 = 20299752, pairs EG 418 and GD: 28739981. x 120, y 121, z 122.
    {"Group258ShortRune", "85", u"xyz", {{"BC", "3007"}, {"EG", "418"}}, "20092574|28740102|20092576|"},
    // 96: ShortRune, positions 0 1 0, digits 9 6 9. A x B = 967 x 41 = 39647.
    // sums 60 + 2101 + 22 = 2183; cells FC 2024 + FG 77 + 39647 x (402 - 63 - 67) = 10786085.
    // p0: 96 x 741 x 185 = 13160160, pairs IF and 67 = FG 77: key 23948505.
    // p1: 67 x 418 x 852 = 23861112, pairs FG 77 and GD: 34649457. 中 20013, 文 25991, 字 23383.
    {"Group369ShortRune", "96", u"中文字", {{"FC", "2024"}, {"FG", "77"}}, "23968518|34675448|23971888|"},
    // 71: LongRune step 1 (2 = 2), positions 0 1, digits 7 1. A x B = 717 x 418 = 299706.
    // sums 53 + 921 + 21 = 995; cells DF 909 + 299706 x (232 - 46) = 55746225.
    // p0: D(0,6) 717418, pairs 71 = GA 12 and AG: key 56464650. p1: 174185, pairs AG GD: 55921405.
    {"Group147LongRuneStep1", "71", u"ab", {{"DF", "909"}, {"GA", "12"}}, "56464747|55921503|"},
    // 555: LongRune step 1, positions 0 1 2, digits 5 5 5. A x B = 555 x 741 = 411255.
    // sums 60 + 6135 + 15 = 6210; cells BD 6100 + EE 35 + 411255 x (320 - 24 - 55) = 99118590.
    // p0: 55 x 57 x 41 = 128535, pairs 55 55 = EE twice, 70: key 99253405.
    // p1: 55 x 74 x 18 = 73260, pairs EE 35 and EG: 99198095. p2: 57 x 41 x 85 = 198645: 99323445.
    {"Group258LongRuneStep1", "555", u"abc", {{"BD", "6100"}, {"EE", "35"}}, "99253502|99198193|99323544|"},
    // 36: LongRune step 1, positions 0 1, digits 3 6. A x B = 367 x 418 = 153406.
    // sums 54 + 485 + 17 = 556; cells CC 480 + CF 5 + 153406 x (402 - 33 - 36) = 51084683.
    // p0: 36 x 74 x 18 = 47952, pairs 36 = CF 5 and FG: key 51133196.
    // p1: 67 x 41 x 85 = 233495, pairs FG GD: 51318734.
    {"Group369LongRuneStep1", "36", u"ab", {{"CC", "480"}, {"CF", "5"}}, "51133293|51318832|"},
    // 421375: LongRune step 2 (6 / 3), positions 0 2 4, digits 4 1 7. A x B = 421 x 375 = 157875.
    // sums 67 + 7329 + 21 = 7417; cells AC 7300 + AD 29 + 157875 x (232 - 13 - 14) = 32371704.
    // p0: D(0,6) 421375, pairs DB BA: key 32800496. p2: 137574, pairs 13 = AC 7300 and CG: 32523995.
    // p4: 757418, pairs GE EG: 33136539.
    {"Group147LongRuneStep2",
     "421375",
     u"abc",
     {{"AC", "7300"}, {"AD", "29"}},
     "32800593|32524093|33136638|"},
    // 831562: LongRune step 3 (6 / 2), positions 0 3, digits 8 5. A x B = 831 x 562 = 467022.
    // sums 70 + 1290 + 21 = 1381; cells BE 1234 + EF 56 + 467022 x (320 - 25 - 56) = 111619548.
    // p0: 83 x 15 x 62 = 77190, pairs HC CA: key 111698119.
    // p3: 56 x 27 x 41 = 61992, pairs 56 = EF 56 and FB: 111682977.
    {"Group258LongRuneStep3", "831562", u"ab", {{"BE", "1234"}, {"EF", "56"}}, "111698216|111683075|"},
    // 346192: LongRune step 2, positions 0 2 4, digits 3 6 9. A x B = 346 x 192 = 66432.
    // sums 70 + 8049 + 21 = 8140; cells CD 8008 + FH 41 + 66432 x (402 - 34 - 68) = 19937649.
    // p0: 34 x 61 x 92 = 190808, pairs 34 = CD 8008 and DF: key 20144605.
    // p2: 61 x 92 x 74 = 415288, pairs FA AA: 20361077. p4: 92 x 74 x 18 = 122544, pairs IB BG: 20068333.
    {"Group369LongRuneStep2",
     "346192",
     u"xyz",
     {{"CD", "8008"}, {"FH", "41"}},
     "20144725|20361198|20068455|"},
    // 1994: LongRune step 2, positions 0 2, digits 1 9. A x B = 199 x 474 = 94326.
    // sums 68 + 407 + 20 = 495.
    // p0: D(0,6) 199474, pairs 19 = AA 17 and 99 = IA 300 (column 9 is column A);
    //     cells AA 17 + 94326 x (232 - 11) = 20846063: key 21046349.
    // p2: 94 x 74 x 18 = 125208, pairs ID DG; cells FF 90 + 94326 x (402 - 66) = 31693626: 31819329.
    {"PairCellsColumnNineIsColumnA",
     "1994",
     u"ab",
     {{"AA", "17"}, {"IA", "300"}, {"FF", "90"}},
     "21046446|31819427|"},
    // 123 over 4: ShortRune, positions 0 1 2 0, digits 1 2 3 1. A x B = 123 x 74 (two digits) = 9102.
    // sums 51; every cell derived. p0: D(0,7) 1237418 + 9102 x 232: key 3349133.
    // p1: 23 x 741 x 185 = 3152955 + 9102 x 320: 6065646. p2: 37 x 418 x 852 = 13177032 + 9102 x 402:
    // 16836087. d 100.
    {"EmptyGridShortRune", "123", u"abcd", {}, "3349230|6065744|16836186|3349233|"},
    // 123 over 3: LongRune step 1. A x B = 123 x 741 (three digits) = 91143. sums 51.
    // p0: D(0,6) 123741 + 91143 x 232: key 21268968. p1: 23 x 74 x 18 = 30636 + 91143 x 320: 29196447.
    // p2: 37 x 41 x 85 = 128945 + 91143 x 402: 36768482.
    {"EmptyGridLongRune", "123", u"abc", {}, "21269065|29196545|36768581|"},
    // The row above with zeros typed in a group cell that is also a pair cell (AB), a pair cell (CG)
    // and a group cell (EE): zeros are empty cells, derived in the groups, 0 as pair cells.
    {"ZerosAreEmptyCells",
     "123",
     u"abc",
     {{"AB", "0"}, {"CG", "000"}, {"EE", "00000000"}},
     "21269065|29196545|36768581|"},
    // 6: LongRune step 1, digit 6. A x B = 674 x 185 = 124690. sums 51 + 701825000 + 23 = 701825074.
    // window 67 x 41 x 85 = 233495, pairs 67 = FG 701825000 and GD; cells FG 701825000 +
    // 124690 x (402 - 67) = 743596150. key 2147479719; 好 22909 passes 2147483647 and wraps:
    // 2147502628 - 2^32. Decryption gives 好 back all the same.
    {"WrappedSum", "6", u"好", {{"FG", "701825000"}}, "-2147464668|"},
    // A line break is CR LF, two entries 13 and 10. 426 over 4: ShortRune, positions 0 1 2 0,
    // digits 4 2 6 4. A x B = 426 x 74 = 31524. sums 57 + 1332 + 36 = 1425; every pair cell empty.
    // p0: D(0,7) 4267418; cells DD 444 + 31524 x (232 - 44) = 5926956: key 10195799.
    // p1: 26 x 741 x 185 = 3564210; cells BB 222 + 31524 x (320 - 22) = 9394374: 12960009.
    // p2: 67 x 418 x 852 = 23861112; cells CE 666 + 31524 x (402 - 35) = 11569974: 35432511.
    {"LineBreakIsTwoEntries",
     "426",
     u"a\r\nb",
     {{"DD", "444"}, {"BB", "222"}, {"CE", "666"}},
     "10195896|12960022|35432521|10195897|"},
    // U+1F600 is two entries, 0xD83D (55357) and 0xDE00 (56832). 78 over 3: ShortRune, positions
    // 0 1 0, digits 7 8 7. A x B = 787 x 41 = 32267. sums 60 + 4000 + 13 = 4073; pair cells empty.
    // p0: D(0,7) 7874185; cells DE 1500 + 32267 x (232 - 45) = 6035429: key 13913687.
    // p1: 87 x 418 x 852 = 30983832; cells EH 2500 + 32267 x (320 - 58) = 8456454: 39444359.
    {"OutsideTheBmpIsTwoEntries",
     "78",
     u"😀b",
     {{"DE", "1500"}, {"EH", "2500"}},
     "13969044|39501191|13913785|"},
};

void PrintTo(const KnownAnswer& row, std::ostream* os)
{
    *os << row.name;
}

class KnownAnswers : public ::testing::TestWithParam<KnownAnswer> {};

} // namespace

TEST_P(KnownAnswers, EncryptAndDecrypt)
{
    const KnownAnswer& row = GetParam();
    const KeyGrid grid = gridOf(row.cells);
    const EncryptResult encrypted = encryptText(row.rune, row.text, grid);
    EXPECT_EQ(encrypted.status, EncryptStatus::Done);
    EXPECT_EQ(encrypted.text, row.ciphertext);
    const DecryptResult decrypted = decryptText(row.rune, row.ciphertext, grid);
    EXPECT_EQ(decrypted.status, DecryptStatus::Done);
    EXPECT_EQ(decrypted.text, row.text);
}

// Each typed cell counts where it stands: swapped with any cell of another value, the ciphertext
// changes. So a rule that read a neighbouring cell, or one cell's value for another's, shows.
TEST_P(KnownAnswers, EveryTypedCellCountsWhereItStands)
{
    const KnownAnswer& row = GetParam();
    const KeyGrid grid = gridOf(row.cells);
    std::array<std::string, KeyGrid::kCellCount> texts;
    for (int i = 0; i < KeyGrid::kCellCount; ++i)
        texts[i] = grid.cellText(i);
    for (int typed = 0; typed < KeyGrid::kCellCount; ++typed) {
        if (grid.typedValue(typed) == 0)
            continue;
        for (int other = 0; other < KeyGrid::kCellCount; ++other) {
            if (grid.typedValue(other) == grid.typedValue(typed))
                continue;
            std::array<std::string, KeyGrid::kCellCount> swapped = texts;
            std::swap(swapped[typed], swapped[other]);
            EXPECT_NE(encryptText(row.rune, row.text, KeyGrid(swapped)).text, row.ciphertext)
                << KeyGrid::cellName(typed) << " swapped with " << KeyGrid::cellName(other);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HandWorked, KnownAnswers, ::testing::ValuesIn(kKnownAnswers),
                         [](const ::testing::TestParamInfo<KnownAnswer>& info) { return info.param.name; });
