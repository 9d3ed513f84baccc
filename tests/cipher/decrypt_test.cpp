#include "cipher/cipher.h"
#include "tests/cipher/test_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace keypane;
using keypane::test::cell;
using keypane::test::characterKeys;
using keypane::test::gridOf;

namespace {

std::string repeatEntry(const std::string& entry, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += entry;
    return out;
}

} // namespace

TEST(ReadCiphertext, Cuts)
{
    const struct {
        const char* name;
        std::string ciphertext;
        bool tooLong;
        std::vector<std::int32_t> numbers;
    } cases[] = {
        {"plain", "12|-3|0|", false, {12, -3, 0}},
        {"no bar", "12345", false, {}},
        {"only a bar", "|", false, {}},
        {"leading bar", "|12|13|", false, {}},
        {"last number without its bar is dropped", "12|13", false, {12}},
        {"reading stops at ||", "1|2||3|4|", false, {1, 2}},
        {"white space before a number", " 5|\r\n6|\t-7|", false, {5, 6, -7}},
        {"characters after the digits", "5abc|x|", false, {5, 0}},
        {"beyond 32 bits saturates", "99999999999|-99999999999|", false, {INT_MAX, INT_MIN}},
        {"full-width digits are not digits", "\xEF\xBC\x91\xEF\xBC\x92|", false, {0}},
    };
    for (const auto& c : cases) {
        const CiphertextReading r = readCiphertext(c.ciphertext);
        EXPECT_EQ(r.tooLong, c.tooLong) << c.name;
        EXPECT_EQ(r.numbers, c.numbers) << c.name;
    }
}

TEST(ReadCiphertext, Limit)
{
    EXPECT_EQ(readCiphertext(repeatEntry("7|", 999)).numbers.size(), 999u);
    EXPECT_FALSE(readCiphertext(repeatEntry("7|", 999)).tooLong);
    EXPECT_TRUE(readCiphertext(repeatEntry("7|", 1000)).tooLong);
    // Only the segments before the first empty one count toward the limit.
    EXPECT_FALSE(readCiphertext("1||" + repeatEntry("7|", 5000)).tooLong);
    // A megabyte of bars and numbers stops at the limit.
    EXPECT_TRUE(readCiphertext(repeatEntry("123456|", 150000)).tooLong);
}

TEST(RecoverCode, Rules)
{
    const struct {
        const char* name;
        std::int32_t v;
        std::int32_t k;
        std::int32_t code;
    } cases[] = {
        {"right key", 1065, 1000, 65},
        {"negative key", -100, -165, 65},
        {"wrapped sum (mended)", INT_MIN + 10, INT_MAX - 54, 65},
        {"below the key: five characters of v", 1234567, 2000000, 12345},
        {"below the key, negative v", -1234567, 5, -1234},
        {"above 0x10FFFF: five characters", 9000000, 1, 89999},
        {"from 65536 to 0x10FFFF stays", 70000, 0, 70000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recoverCode(c.v, c.k), c.code) << c.name;
}

TEST(CodeUnitToText, Rules)
{
    EXPECT_EQ(codeUnitToText(0), u"");
    EXPECT_EQ(codeUnitToText(u'A'), u"A");
    EXPECT_EQ(codeUnitToText(u'好'), u"好");
    EXPECT_EQ(codeUnitToText(0xD83D), u"?");
    EXPECT_EQ(codeUnitToText(0xDE00), u"?");
}

TEST(Decrypt, RefusalsComeInOrder)
{
    const struct {
        const char* name;
        std::string rune;
        std::string ciphertext;
        DecryptStatus status;
    } cases[] = {
        {"empty rune before empty ciphertext", "", "", DecryptStatus::RuneEmpty},
        {"empty ciphertext", "1", "", DecryptStatus::CiphertextEmpty},
        {"rune with 0", "10", "5|", DecryptStatus::RuneInvalid},
        {"1000 entries", "1", repeatEntry("5|", 1000), DecryptStatus::CiphertextTooLong},
        {"a number without bar", "1", "12345", DecryptStatus::CiphertextInvalid},
        {"only a bar", "1", "|", DecryptStatus::CiphertextInvalid},
        {"NUL bytes and no bar", "1", std::string(100, '\0'), DecryptStatus::CiphertextInvalid},
    };
    for (const auto& c : cases) {
        int calls = 0;
        const DecryptResult r = decryptText(c.rune, c.ciphertext, KeyGrid(), [&](auto) { ++calls; });
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_TRUE(r.text.empty()) << c.name;
        EXPECT_EQ(calls, 0) << c.name;
    }
}

TEST(Decrypt, HandWorkedCiphertextsAndForgivingReading)
{
    const auto text = [](std::string_view rune, std::string_view ciphertext) {
        return decryptText(rune, ciphertext, KeyGrid()).text;
    };
    EXPECT_EQ(text("1", "7642376|"), u"A");
    EXPECT_EQ(text("5", "23606107|23606108|"), u"AB");
    EXPECT_EQ(text("5", "23606107|\r\n23606108|\r\n"), u"AB"); // line breaks after each "|"
    // Rune 5 keys every entry alike under ShortRune (two entries or more).
    EXPECT_EQ(text("5", "23606107|23606108|23606109"), u"AB");   // last number lacks its "|"
    EXPECT_EQ(text("5", "23606107|23606108||23606109|"), u"AB"); // stops at "||"
    // An entry that decodes to code 0 adds nothing.
    EXPECT_EQ(text("1", "7642311|"), u"");
}

TEST(Decrypt, WrongKeyStillEndsDone)
{
    const DecryptResult r = decryptText("2", "7642376|", KeyGrid());
    EXPECT_EQ(r.status, DecryptStatus::Done);
    EXPECT_NE(r.text, u"A");
}

TEST(Decrypt, BelowTheKeyGivesTheFiveCharacterValue)
{
    // Key of rune 1 over one entry is 7642311; 100 is below it, so the code is 100 ("d").
    EXPECT_EQ(decryptText("1", "100|", KeyGrid()).text, u"d");
    // -65 is below it as well; its five characters "-65" read as -65, whose low 16 bits are 0xFFBF.
    EXPECT_EQ(decryptText("1", "-65|", KeyGrid()).text, std::u16string(1, char16_t(0xFFBF)));
}

TEST(Decrypt, ProgressPoints)
{
    const struct {
        const char* name;
        std::string rune;
        int entries;
        std::vector<std::size_t> lengths;
    } cases[] = {
        {"LongRune, every entry", "1234567891", 3, {1, 2, 3}},
        {"ShortRune, a multiple", "12", 4, {2, 4}},
        {"ShortRune, a remainder", "12", 5, {2, 4, 5}},
    };
    for (const auto& c : cases) {
        const std::u16string plain(c.entries, u'x');
        const std::string ciphertext = encryptText(c.rune, plain, KeyGrid()).text;
        std::vector<std::size_t> lengths;
        const DecryptResult r = decryptText(c.rune, ciphertext, KeyGrid(),
                                            [&](std::u16string_view t) { lengths.push_back(t.size()); });
        EXPECT_EQ(r.text, plain) << c.name;
        EXPECT_EQ(lengths, c.lengths) << c.name;
    }
}

// With the right key, an entry whose encryption sum wrapped past 2147483647 decodes to its
// character: a key grid whose large cells push the key of character 0 just below 2^31.
TEST(Decrypt, WrappedEntryDecodes)
{
    const std::string rune = "1";
    // HA and HB are neither group cells of group 147 nor pair cells of rune 1 (AG, GD), so they
    // move the key only through the grid total and the grid digit sum.
    const std::int32_t base = characterKeys(makeKeyMaterial(rune, gridOf({{"HA", "999999999"}}), 1))[0];
    bool found = false;
    for (std::int64_t hb = std::int64_t{INT_MAX} - 40 - base; hb > INT_MAX - 200 - base && !found; --hb) {
        const KeyGrid grid = gridOf({{"HA", "999999999"}, {"HB", std::to_string(hb)}});
        const std::int32_t key = characterKeys(makeKeyMaterial(rune, grid, 1))[0];
        if (key <= INT_MAX - 65 || key > INT_MAX - 1)
            continue;
        found = true;
        const EncryptResult encrypted = encryptText(rune, u"A", grid);
        ASSERT_EQ(encrypted.text.front(), '-') << "the sum must have wrapped";
        EXPECT_EQ(decryptText(rune, encrypted.text, grid).text, u"A");
    }
    EXPECT_TRUE(found);
}

// Characters outside the Basic Multilingual Plane come back whole; a lone surrogate shows as "?".
TEST(Decrypt, SurrogatePairsAndLoneSurrogates)
{
    const KeyGrid grid = gridOf({{"AA", "31415926"}});
    const std::u16string text = u"a😀b";
    const std::string ciphertext = encryptText("27", text, grid).text;
    EXPECT_EQ(decryptText("27", ciphertext, grid).text, text);

    const std::u16string lone = {u'a', char16_t(0xD83D), u'b', char16_t(0xDE00)};
    const std::string loneCipher = encryptText("27", lone, grid).text;
    EXPECT_EQ(decryptText("27", loneCipher, grid).text, u"a?b?");
}
