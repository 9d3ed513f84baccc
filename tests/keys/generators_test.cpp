#include "keys/generators.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace keypane;
using Notes = std::vector<GeneratorNote>;

// Of the offset only the leading digits count, so "12x" adds 12 to 65 and gives 77, and an empty
// one adds 0. Zeros are deleted after the addition: 65 + 99999 = 100064 leaves "164".
TEST(MakeRune, Cases)
{
    const struct {
        const char* name;
        QString phrase;
        QString offset;
        QString rune;
    } cases[] = {
        {"one character, offset 0, zeros removed", QStringLiteral("好"), "0", "2299"}, // 22909
        {"ASCII", "Ab", "0", "6598"},
        {"zeros removed", "d", "0", "1"}, // 100
        {"offset", "A", "35", "1"},       // 100
        {"empty offset reads 0", "A", "", "65"},
        {"two zeros read 0", "A", "00", "65"},
        {"offset by the atoi rule", "A", "12x", "77"},
        {"line break counts as 13 and 10", "\r\n", "0", "131"}, // 13, 10
        {"largest page offset", "A", "99999", "164"},           // 100064
    };
    for (const auto& c : cases) {
        const Generation g = makeRune(c.phrase, c.offset);
        EXPECT_EQ(g.status, GenerationStatus::Made) << c.name;
        EXPECT_EQ(g.text, c.rune) << c.name;
        EXPECT_EQ(g.notes, Notes{GeneratorNote::Done}) << c.name;
    }
}

TEST(MakeRune, EmptyAndLongPhrases)
{
    const Generation empty = makeRune("", "5");
    EXPECT_EQ(empty.status, GenerationStatus::Refused);
    // A refusal carries its reason alone, without Done.
    EXPECT_EQ(empty.notes, Notes{GeneratorNote::RunePhraseEmpty});
    EXPECT_EQ(generatorMessage(GeneratorNote::RunePhraseEmpty), QStringLiteral("符文为空，无法计算"));

    // 998 units of "d" (100 -> "1") stay whole without a message; 999 lose their last unit.
    EXPECT_EQ(makeRune(QString(998, 'd'), "0").text.size(), 998);
    EXPECT_EQ(makeRune(QString(998, 'd'), "0").notes, Notes{GeneratorNote::Done});
    const Generation cut = makeRune(QString(999, 'd'), "0");
    EXPECT_EQ(cut.text.size(), 998);
    EXPECT_EQ(cut.notes, (Notes{GeneratorNote::PhraseCut, GeneratorNote::Done}));
    EXPECT_EQ(generatorMessage(GeneratorNote::PhraseCut), QStringLiteral("符文太长了,已去多余字符串"));
}

TEST(MakeRune, LongRunesAreCutTo990)
{
    // "A" gives 65, two digits: 499 characters give 998 digits, 500 give 1000.
    const Generation whole = makeRune(QString(499, 'A'), "0");
    // The cut starts only above 998 digits but goes down to 990, so a rune of 998 digits ends up
    // longer than one of 999.
    EXPECT_EQ(whole.text.size(), 998);
    EXPECT_EQ(whole.notes, Notes{GeneratorNote::Done});
    // "AAA" + "d": 65 65 65 100 -> 7 digits; build 999 digits with 499 x "A" and one "d".
    const Generation odd = makeRune(QString(499, 'A') + "d", "0");
    EXPECT_EQ(odd.text.size(), 990);
    EXPECT_EQ(odd.notes, (Notes{GeneratorNote::RuneCut, GeneratorNote::Done}));
    EXPECT_EQ(generatorMessage(GeneratorNote::RuneCut), QStringLiteral("太长了,已去多余字符"));
    // A long phrase can bring both messages, the phrase's first.
    const Generation both = makeRune(QString(999, QChar(u'好')), "0");
    // The phrase is cut to 998 units first; at four digits each (2299) they give 3992 digits,
    // which sets off the second cut.
    EXPECT_EQ(both.notes, (Notes{GeneratorNote::PhraseCut, GeneratorNote::RuneCut, GeneratorNote::Done}));
}

TEST(MakeGridText, Cases)
{
    EXPECT_EQ(makeGridText(QStringLiteral("好"), "0").text, "22909"); // no "-"
    EXPECT_EQ(makeGridText("Ad", "0").text, "65-100");                // zeros stay
    EXPECT_EQ(makeGridText("A\r\n", "7").text, "72-20-17");
    // The largest unit, 65535, plus 99999.
    EXPECT_EQ(makeGridText(QString(QChar(0xFFFF)), "99999").text, "165534");
    const Generation empty = makeGridText("", "0");
    EXPECT_EQ(empty.status, GenerationStatus::Refused);
    EXPECT_EQ(empty.notes, Notes{GeneratorNote::GridPhraseEmpty});
    EXPECT_EQ(generatorMessage(GeneratorNote::GridPhraseEmpty), QStringLiteral("象文为空，无法计算"));
    const Generation cut = makeGridText(QString(999, 'A'), "0");
    // 998 units are left after the cut, with a dash between neighbours and none at the ends.
    EXPECT_EQ(cut.text.count('-'), 997);
    EXPECT_EQ(cut.notes, (Notes{GeneratorNote::PhraseCut, GeneratorNote::Done}));
    EXPECT_EQ(generatorMessage(GeneratorNote::Done), QStringLiteral("生成成功了！"));
}

TEST(MakeRandomRune, Lengths)
{
    // Lengths that read as 0 or less give 333 digits, and those above 990 give 990.
    const struct {
        QString length;
        qsizetype digits;
    } cases[] = {{"0", 333},   {"", 333},    {"-5", 333},   {"1", 1},
                 {"990", 990}, {"991", 990}, {"5000", 990}, {"12a", 12}};
    for (const auto& c : cases) {
        const Generation g = makeRandomRune(c.length);
        EXPECT_EQ(g.status, GenerationStatus::Made);
        EXPECT_EQ(g.text.size(), c.digits) << c.length.toStdString();
        EXPECT_EQ(g.notes, Notes{GeneratorNote::Done});
    }
}

// Every digit 1-9 occurs about equally, and 0 never: each digit's count over about two million
// digits lies within 6 standard deviations of its expected count (by chance outside with a
// probability below 1e-8 a digit). A digit drawn as '1' + byte % 9 comes 3.6 % too often for 1 to 4,
// about 10 standard deviations here.
TEST(MakeRandomRune, DigitsAreUniformOneToNine)
{
    std::array<std::int64_t, 10> counts{};
    std::int64_t total = 0;
    for (int run = 0; run < 2020; ++run) {
        const QString rune = makeRandomRune("990").text;
        for (QChar c : rune) {
            ASSERT_TRUE(c >= u'1' && c <= u'9') << int(c.unicode());
            ++counts[c.unicode() - u'0'];
            ++total;
        }
    }
    const double expected = total / 9.0;
    const double deviation = std::sqrt(total * (1.0 / 9) * (8.0 / 9));
    for (int digit = 1; digit <= 9; ++digit)
        EXPECT_LT(std::abs(counts[digit] - expected), 6 * deviation)
            << "digit " << digit << ": " << counts[digit] << " of " << total;
    // Two runes are not the same.
    EXPECT_NE(makeRandomRune("100").text, makeRandomRune("100").text);
}
