/*
 * Drives encryptText through a small wrapper that keeps both the final result and every progress
 * report, so a test can compare the two. The tests cover refused input, exact ciphertexts for
 * small cases, the points at which progress is reported, and the output format up to the longest
 * accepted text. Entries are counted by their closing bars, which lets partial and finished
 * ciphertexts be measured the same way.
 */
#include "cipher/cipher.h"
#include "tests/cipher/test_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace keypane;
using keypane::test::gridOf;

namespace {

struct Recorded {
    EncryptResult result;
    std::vector<std::string> progress;
};

Recorded encrypt(std::string_view rune, std::u16string_view text, const KeyGrid& grid = {})
{
    Recorded r;
    // Each reported view is copied into a string of its own, so the reports can still be compared
    // after encryptText has returned.
    r.result = encryptText(rune, text, grid, [&](std::string_view t) { r.progress.emplace_back(t); });
    return r;
}

std::size_t entries(const std::string& ciphertext)
{
    return static_cast<std::size_t>(std::count(ciphertext.begin(), ciphertext.end(), '|'));
}

} // namespace

TEST(Encrypt, RefusalsComeInOrderAndReportNothing)
{
    // Only the first row breaks two rules at once; it pins the rune check ahead of the text check.
    // The last two rows sit one past the limits of 990 digits and 999 units.
    const struct {
        const char* name;
        std::string rune;
        std::u16string text;
        EncryptStatus status;
    } cases[] = {
        {"empty rune before empty text", "", u"", EncryptStatus::RuneEmpty},
        {"empty rune", "", u"abc", EncryptStatus::RuneEmpty},
        {"empty text", "12", u"", EncryptStatus::TextEmpty},
        {"rune with 0", "102", u"abc", EncryptStatus::RuneInvalid},
        {"rune with a letter", "1a", u"abc", EncryptStatus::RuneInvalid},
        {"rune of 991 digits", std::string(991, '3'), u"abc", EncryptStatus::RuneInvalid},
        {"text of 1000 units", "12", std::u16string(1000, u'x'), EncryptStatus::TextTooLong},
    };
    for (const auto& c : cases) {
        const Recorded r = encrypt(c.rune, c.text);
        EXPECT_EQ(r.result.status, c.status) << c.name;
        EXPECT_TRUE(r.result.text.empty()) << c.name;
        EXPECT_TRUE(r.progress.empty()) << c.name;
    }
}

TEST(Encrypt, HandWorkedCiphertexts)
{
    // The keys of KeyMaterial.HandWorkedKeys plus the codes of "A" (65) and "B" (66).
    EXPECT_EQ(encrypt("1", u"A").result.text, "7642376|");
    // The one-digit rune gives both characters the same key, 23606042, so the entries differ only
    // by the codes: 23606042 + 65 and 23606042 + 66.
    EXPECT_EQ(encrypt("5", u"AB").result.text, "23606107|23606108|");
    const KeyGrid grid = gridOf({{"AG", "100"}, {"GD", "0020"}, {"AA", "7"}});
    EXPECT_EQ(encrypt("1", u"A", grid).result.text, "7288550|");
}

TEST(Encrypt, ProgressPoints)
{
    // A rune shorter than the text reports after each full pass and once more for a remainder: 3
    // digits over 7 characters gives 3, 6, 7. Otherwise every entry is reported.
    const struct {
        const char* name;
        std::string rune;
        int length;
        std::vector<std::size_t> entriesAtProgress; // after "变码中..."
    } cases[] = {
        {"one character, one digit (LongRune)", "7", 1, {1}},
        {"LongRune reports every character", "123456", 4, {1, 2, 3, 4}},
        {"ShortRune, a multiple of the rune", "12", 6, {2, 4, 6}},
        {"ShortRune with a remainder", "123", 7, {3, 6, 7}},
        {"one-digit rune under ShortRune", "9", 3, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        const Recorded r = encrypt(c.rune, std::u16string(c.length, u'字'));
        ASSERT_EQ(r.result.status, EncryptStatus::Done) << c.name;
        // The extra report is the opening message. This must stop the test on a mismatch, because
        // the loop below indexes progress[k + 1].
        ASSERT_EQ(r.progress.size(), c.entriesAtProgress.size() + 1) << c.name;
        EXPECT_EQ(r.progress.front(), "变码中...") << c.name;
        for (std::size_t k = 0; k < c.entriesAtProgress.size(); ++k) {
            EXPECT_EQ(entries(r.progress[k + 1]), c.entriesAtProgress[k]) << c.name;
            // Reports are cumulative: each is the ciphertext so far, hence a prefix of the final
            // text.
            EXPECT_TRUE(r.result.text.starts_with(r.progress[k + 1])) << c.name;
        }
        EXPECT_EQ(r.progress.back(), r.result.text) << c.name;
    }
}

TEST(Encrypt, FormatAndProperties)
{
    const KeyGrid grid = gridOf({{"BB", "12345678"}});
    const std::u16string text = u"一\r\n二";
    const Recorded r = encrypt("4821", text, grid);
    ASSERT_EQ(r.result.status, EncryptStatus::Done);
    EXPECT_EQ(entries(r.result.text), text.size()); // a line break is two entries
    EXPECT_EQ(r.result.text.back(), '|');
    // The minus sign is allowed because a sum that wraps past 32 bits is written as a negative
    // number.
    EXPECT_EQ(r.result.text.find_first_not_of("-0123456789|"), std::string::npos);
    EXPECT_EQ(encrypt("4821", text, grid).result.text, r.result.text); // repeatable

    // A cell of zeros is an empty cell.
    EXPECT_EQ(encrypt("4821", text, gridOf({{"BB", "12345678"}, {"CC", "000"}})).result.text, r.result.text);
    // A rune as long as the text (LongRune) and one digit shorter (ShortRune) differ already at
    // the first character.
    const std::string longFirst = encrypt("123", u"abc").result.text;
    const std::string shortFirst = encrypt("12", u"abc").result.text;
    EXPECT_NE(longFirst.substr(0, longFirst.find('|')), shortFirst.substr(0, shortFirst.find('|')));
}

TEST(Encrypt, TextOf999UnitsIsEncryptedWhole)
{
    const Recorded r = encrypt("31", std::u16string(999, u'a'));
    EXPECT_EQ(r.result.status, EncryptStatus::Done);
    EXPECT_EQ(entries(r.result.text), 999u);
}
