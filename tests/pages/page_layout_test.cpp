// Every control of every page where the user sees it: its rectangle in dialog units and its text.
// Controls with a role are found by object name; the statics (labels) by their text and place.
#include "dialogs/dialog_units.h"
#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"
#include "pages/info/about_page.h"
#include "pages/info/home_page.h"
#include "pages/tools/tools_page.h"

#include "tests/pages/page_driver.h"
#include <QLabel>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace keypane;
using namespace keypane::test;

namespace {

// A control of a page: named controls by object name, statics (name "") by their text.
struct Row {
    // Empty for a static, which sends the row down the test's label branch; otherwise the object
    // name that findChild looks up.
    std::string name;
    QString text;
    // Dialog units relative to the page, turned into pixels by the test. For a named control all
    // four must match exactly; for a static, cx is the least width allowed.
    int x, y, cx, cy;
};

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// Builds a ruler line out of U+2014. The test recognises such a row by this first character and
// holds it to its box's exact width.
QString dashes(int count)
{
    return QString(count, QChar(0x2014));
}

// Both cipher pages share one table; encrypt switches only the action button's label, one static's
// text, the copy button's y and the x of the column letters. The result holds 99 rows: 10 written
// out, 72 cells, 9 row letters and 8 column letters.
std::vector<Row> cipherPageRows(bool encrypt)
{
    // The steps between columns are uneven (49, 53, 53, 51, ...), so the positions are listed
    // rather than computed from a pitch.
    const std::array<int, 8> cellX = {27, 76, 129, 182, 233, 285, 338, 389};
    const std::array<int, 9> cellY = {147, 168, 189, 210, 232, 253, 274, 294, 313};
    // Row letters don't simply follow their cells: row B's letter is at 169 beside cells at 168,
    // while row H has 294 for both.
    const std::array<int, 9> rowLetterY = {147, 169, 191, 212, 235, 255, 274, 294, 314};
    // Column letters on the encrypt page; the next array, one or two units further left, serves
    // the decrypt page. Both use the same widths.
    const std::array<int, 8> columnX129 = {42, 92, 145, 196, 247, 301, 353, 404};
    const std::array<int, 8> columnX132 = {41, 91, 143, 194, 245, 299, 352, 402};
    const std::array<int, 8> columnWidth = {8, 22, 20, 8, 21, 25, 21, 20};

    std::vector<Row> rows = {
        {"runeBox", "", 27, 23, 403, 29},
        {"textBox", "", 73, 54, 281, 28},
        {"actionButton", encrypt ? u8("加密") : u8("解密"), 363, 58, 66, 19},
        {"resultBox", "", 74, 84, 281, 29},
        {"", u8("符 文    ----->>> 数字不能包含0"), 30, 13, 167, 8},
        {"", u8("密 文-->"), 34, 94, 29, 8},
        {"", encrypt ? u8("待加密文->") : u8("待解密文->"), 29, 66, 42, 8},
        {"", u8("按下Ctrl + V 粘贴分好的象码 如：222-333-444  （象码最大值不能大于99999999<八位数>）"), 36,
         122, 319, 11},
        {"clearGridButton", u8("清空象文"), 358, 118, 68, 17},
        {"copyResultButton", u8("复制"), 364, encrypt ? 88 : 86, 66, 19},
    };
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Row letter first, then column: row 2, column 3 gives "cellCD" at x 182, y 189.
            const std::string name = {'c', 'e', 'l', 'l', char('A' + row), char('A' + column)};
            int x = cellX[column];
            int y = cellY[row];
            // Two cells sit one unit off their row or column. The adjustment is made on the local
            // copies, so the rest of row A and of columns A and B keep the array values.
            if (row == 0 && column == 0)
                y = 146; // AA
            if (row == 0 && column == 1)
                x = 77; // AB
            rows.push_back({name, "", x, y, 37, 12});
        }
        // The letters A to H each appear twice as statics, here and above the columns; only their
        // place tells them apart, as with A at (13, 147) and at (42, 135) on the encrypt page.
        rows.push_back({"", QString(QChar('A' + row)), 13, rowLetterY[row], 8, 8});
    }
    for (int column = 0; column < 8; ++column) {
        const int x = encrypt ? columnX129[column] : columnX132[column];
        // The first two column letters are set slightly higher, at 135 and 136; the other six
        // share 137.
        const int y = column == 0 ? 135 : column == 1 ? 136 : 137;
        rows.push_back({"", QString(QChar('A' + column)), x, y, columnWidth[column], 8});
    }
    return rows;
}

// The ASCII caption and the dash line each occur twice with the same text, so their differing
// top-left corners are what keeps each match unique. The fields are expected as a new page shows
// them: "0" in the offsets and the length, the others empty.
std::vector<Row> toolsPageRows()
{
    return {
        {"", u8("符文生成："), 20, 21, 46, 14},
        {"", u8("小工具简单做了ASCII码转换，小小礼物不成敬意！！！"), 77, 20, 209, 10},
        {"", dashes(52), 77, 29, 204, 8},
        {"", u8("请输入文字 :"), 20, 46, 49, 12},
        {"runePhrase", "", 73, 40, 310, 23},
        {"", u8("符文偏移 ："), 20, 73, 47, 11},
        {"runeOffset", "0", 73, 71, 67, 13},
        {"", u8("偏移位位数在6位以内不必超过"), 149, 73, 137, 10},
        {"makeRuneButton", u8("生成符文"), 302, 68, 83, 24},
        {"", u8("符   文 ："), 20, 105, 37, 16},
        {"generatedRune", "", 73, 96, 226, 32},
        {"copyRuneButton", u8("复制符文"), 302, 100, 83, 26},
        {"", u8("象文生成："), 20, 152, 50, 13},
        {"", u8("小工具简单做了ASCII码转换，小小礼物不成敬意！！！"), 75, 150, 209, 10},
        {"", dashes(52), 75, 159, 209, 8},
        {"", u8("请输入文字 :"), 20, 178, 48, 12},
        {"gridPhrase", "", 73, 170, 312, 24},
        {"", u8("象文偏移："), 20, 204, 42, 13},
        {"gridOffset", "0", 73, 202, 52, 12},
        {"makeGridButton", u8("生成象文"), 304, 196, 82, 24},
        {"", u8("象文："), 20, 231, 37, 8},
        {"generatedGrid", "", 73, 222, 226, 31},
        {"copyGridButton", u8("复制象文"), 304, 225, 83, 26},
        {"", u8("随机符文 :"), 20, 268, 42, 17},
        {"randomRune", "", 71, 261, 228, 27},
        {"makeRandomButton", u8("生成随机字符"), 303, 261, 58, 24},
        {"copyRandomButton", u8("复制随机"), 367, 261, 61, 24},
        {"", u8("随机符文位数 :"), 14, 300, 56, 13},
        {"randomLength", "0", 71, 299, 56, 14},
        {"", u8("随机符文位数在990以内即可超过自动修剪"), 135, 300, 156, 12},
    };
}

std::vector<Row> aboutPageRows()
{
    // The product's own lines (the description leaves their words to the maker) are pinned too.
    return {
        {"", u8("墨衡签 Tavik Code 是为保护隐私设计的软件，开发它只为守护个人隐私。"), 79, 29, 283, 10},
        {"", u8("切勿作非法用途，一切有关违反国家法律法规行为均与作者无关，望大家悉知。"), 79, 51, 283, 10},
        {"", u8("软件使用相关附带教程，请阁下浏览软件使用教程。"), 79, 73, 283, 10},
        {"", u8("加密安全等级十分高，请放心使用。"), 79, 95, 283, 10},
        {"", u8("理论加密范围在99999999的72次方乘以999位数以上，十分好用，非泄露难已几乎无法解密。"), 79, 117,
         324, 17},
        {"", u8("望阁下保存好计算相关数据。"), 79, 143, 283, 10},
        {"", u8("墨衡签伴您守护隐私，谢谢您的使用！"), 79, 165, 283, 10},
        {"", dashes(50), 79, 181, 309, 8},
        {"", u8("作者：墨衡签 Tavik Code"), 79, 199, 119, 18},
        {"", u8("即时通讯：无"), 79, 224, 119, 18},
        {"", u8("电子邮箱：无"), 79, 252, 119, 18},
        {"", u8("网站：见“首页”"), 79, 277, 119, 18},
        {"", u8("版权所有：墨衡签 Tavik Code"), 79, 304, 211, 18},
    };
}

// The text is empty because textOf returns an empty string for a control that is no edit, button
// or label. With no static rows, a label placed directly on the page fails the final count.
std::vector<Row> homePageRows()
{
    return {{"homeView", "", 7, 7, 437, 321}};
}

struct PageCase {
    const char* name;
    // A factory, since widgets can't be copied along with the test parameters; the test calls it
    // once and owns the page it returns.
    std::function<QWidget*()> make;
    std::vector<Row> rows;
};

// Found by gtest through argument-dependent lookup, so it has to stay in PageCase's namespace;
// failures then show the page's name instead of raw bytes.
void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.name;
}

class PageLayout : public ::testing::TestWithParam<PageCase> {};

} // namespace

TEST_P(PageLayout, EveryControlAtItsRectangleWithItsText)
{
    const PageCase& c = GetParam();
    std::unique_ptr<QWidget> page(c.make());
    page->show(); // laid out as the user sees it
    const DialogUnits units = DialogUnits::forFont(page->font());
    // Counts the unnamed rows, for comparison with the page's labels at the end.
    int statics = 0;
    for (const Row& row : c.rows) {
        const QRect expected = units.rect(row.x, row.y, row.cx, row.cy);
        SCOPED_TRACE(row.name.empty() ? row.text.toStdString() : row.name);
        if (!row.name.empty()) {
            auto* control = page->findChild<QWidget*>(QString::fromStdString(row.name));
            ASSERT_NE(control, nullptr);
            // geometry() is relative to the parent, so the rectangle check below means something
            // only for a direct child of the page; findChild also searches deeper.
            EXPECT_EQ(control->parentWidget(), page.get());
            EXPECT_EQ(control->geometry(), expected);
            EXPECT_EQ(textOf(control), row.text);
            continue;
        }
        ++statics;
        // A static whose line the UI font makes wider than its box grows to the right, never
        // elsewhere; one that fits keeps its box exactly, and so does a line of dashes, which
        // ends at its box.
        const bool dashes = row.text.startsWith(QChar(0x2014));
        int found = 0;
        for (QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QRect r = label->geometry();
            // Width is left out of the match on purpose: a label with a wrong width is still found
            // and reported by the width check, not as missing.
            if (label->text() != row.text || r.topLeft() != expected.topLeft() ||
                r.height() != expected.height())
                continue;
            const bool fits = label->fontMetrics().horizontalAdvance(row.text) <= expected.width();
            // The condition groups as (fits || dashes). In a 40-pixel box, a 36-pixel text needs a
            // width of exactly 40; a 55-pixel text needs more than 40, by an amount that isn't
            // pinned.
            EXPECT_TRUE(fits || dashes ? r.width() == expected.width() : r.width() > expected.width())
                << r.width();
            ++found;
        }
        // Zero means the static is missing, moved or reworded; two means a duplicate lies on top
        // of it.
        EXPECT_EQ(found, 1);
    }
    // Catches labels that no row describes. A named row must not be a direct QLabel child, as it
    // would be counted here but not in statics.
    EXPECT_EQ(page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), statics) << "statics";
}

INSTANTIATE_TEST_SUITE_P(
    EveryPage, PageLayout,
    ::testing::Values(PageCase{"Encrypt", [] { return new EncryptPage; }, cipherPageRows(true)},
                      PageCase{"Decrypt", [] { return new DecryptPage; }, cipherPageRows(false)},
                      PageCase{"Tools", [] { return new ToolsPage; }, toolsPageRows()},
                      PageCase{"About",
                               // The bundled guide's web-site line, whatever this build's home
                               // address: a web address's line is about_page_test's business.
                               [] {
                                   return new AboutPage(nullptr,
                                                        QStringLiteral("qrc:/keypane/home/index.html"));
                               },
                               aboutPageRows()},
                      PageCase{"Home", [] { return new HomePage; }, homePageRows()}),
    [](const auto& info) { return std::string(info.param.name); });
