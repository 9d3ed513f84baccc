/*
 * Builds six dialog layouts as plain data and hands them out by numeric id. Each builder returns
 * one DialogTemplate whose controls stand in creation order, so moving an entry also moves its
 * place in the Tab order. Lookups go through one table that is filled on first use and kept for
 * the rest of the run, so the pointers and references given out stay valid.
 */
#include "resources/dialog_templates.h"

#include "resources/control_ids.h"

#include <array>
#include <cstdlib>

namespace keypane {
namespace {

using K = ControlKind;
using namespace style;

constexpr std::string_view kShellFont = "MS Shell Dlg";

constexpr std::uint32_t kLabel = Group; // statics: left-aligned, each starts a group
// Grid cells are single-line and carry no Number bit, so the template itself does not hold typing
// to digits; AutoHScroll lets a value run past the narrow field.
constexpr std::uint32_t kCell = Center | AutoHScroll | TabStop | ClientEdge;
constexpr std::uint32_t kTextBox = Multiline | VScroll | Border | TabStop;
constexpr std::uint32_t kNumberField = Border | TabStop | AutoHScroll;

DialogTemplate mainDialog()
{
    // The strip fills the dialog up to a margin of 7 units on each side: 7 + 387 + 7 = 401 across
    // and 7 + 323 + 7 = 337 down.
    return {kMainDialogTemplate,
            "Tavik Code",
            401,
            337,
            kShellFont,
            9,
            {{ids::kTabStrip, K::TabStrip, "", 7, 7, 387, 323, 0}}};
}

// The encryption (129) and decryption (132) pages share one layout.
DialogTemplate gridPage(bool encrypt)
{
    // Columns are not evenly spaced (27 to 76 is 49 units, 76 to 129 is 53), so positions are
    // looked up instead of computed from a pitch. The array lengths must cover kGridColumns and
    // kGridRows, because the loops below index with those counts.
    constexpr std::array<int, 8> cellX = {27, 76, 129, 182, 233, 285, 338, 389};
    constexpr std::array<int, 9> cellY = {147, 168, 189, 210, 232, 253, 274, 294, 313};
    constexpr std::array<int, 9> rowLetterY = {147, 169, 191, 212, 235, 255, 274, 294, 314};
    // Column headings have their own positions on each page; those for decryption sit 1 or 2 units
    // further left, for example 143 instead of 145 for column C.
    constexpr std::array<int, 8> columnLetterX129 = {42, 92, 145, 196, 247, 301, 353, 404};
    constexpr std::array<int, 8> columnLetterX132 = {41, 91, 143, 194, 245, 299, 352, 402};
    constexpr std::array<int, 8> columnLetterWidth = {8, 22, 20, 8, 21, 25, 21, 20};
    // The views point at string literals, which outlive this function, so the template may keep
    // them although the array itself is local. The first eight also serve as column headings.
    constexpr std::array<std::string_view, 9> letters = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};

    DialogTemplate t{encrypt ? kEncryptPageTemplate : kDecryptPageTemplate, "", 451, 345, kShellFont, 8, {}};
    auto& c = t.controls;
    c.push_back({ids::kRuneBox, K::Edit, "", 27, 23, 403, 29, kTextBox | Number});
    c.push_back({ids::kTextBox, K::Edit, "", 73, 54, 281, 28, kTextBox});
    c.push_back({ids::kAction, K::Button, encrypt ? "加密" : "解密", 363, 58, 66, 19, TabStop});
    c.push_back({ids::kResultBox, K::Edit, "", 74, 84, 281, 29, kTextBox});
    // Cells AB..IH in grid order; AA comes later in the template, so Tab reaches it after IH.
    for (int i = 1; i < ids::kCellCount; ++i) {
        // Splits the index row by row: with 8 columns, i = 18 gives row 2 and column 2, which is
        // cell CC at x 129, y 189.
        const int row = i / ids::kGridColumns;
        const int column = i % ids::kGridColumns;
        // Cell AB alone sits at 77; the rest of column B uses 76.
        const int x = i == 1 ? 77 : cellX[column];
        c.push_back({ids::cellId(i), K::Edit, "", x, cellY[row], 37, 12, kCell});
    }
    for (int row = 0; row < ids::kGridRows; ++row)
        c.push_back({ids::kNone, K::Static, letters[row], 13, rowLetterY[row], 8, 8, kLabel});
    for (int column = 0; column < ids::kGridColumns; ++column) {
        const int x = encrypt ? columnLetterX129[column] : columnLetterX132[column];
        const int y = column == 0 ? 135 : column == 1 ? 136 : 137;
        c.push_back({ids::kNone, K::Static, letters[column], x, y, columnLetterWidth[column], 8, kLabel});
    }
    c.push_back({ids::kNone, K::Static, "符 文    ----->>> 数字不能包含0", 30, 13, 167, 8, kLabel});
    c.push_back({ids::kNone, K::Static, "密 文-->", 34, 94, 29, 8, kLabel});
    c.push_back({ids::kNone, K::Static, encrypt ? "待加密文->" : "待解密文->", 29, 66, 42, 8, kLabel});
    // The y of 146 is one unit above the rest of row A, so it does not come from cellY. Tab goes
    // on from here to the clear and copy buttons.
    c.push_back({ids::cellId(0), K::Edit, "", 27, 146, 37, 12, kCell});
    c.push_back({ids::kNone, K::Static,
                 "按下Ctrl + V 粘贴分好的象码 如：222-333-444  （象码最大值不能大于99999999<八位数>）", 36,
                 122, 319, 11, kLabel});
    c.push_back({ids::kClearGrid, K::Button, "清空象文", 358, 118, 68, 17, TabStop});
    // Apart from the column headings, this is the only control whose position depends on the page:
    // y is 88 for encryption and 86 for decryption.
    c.push_back({ids::kCopyResult, K::Button, "复制", 364, encrypt ? 88 : 86, 66, 19, TabStop});
    return t;
}

DialogTemplate homePage()
{
    return {kHomePageTemplate,
            "",
            448,
            335,
            kShellFont,
            8,
            {{ids::kBrowser, K::WebBrowser, "", 7, 7, 437, 321, TabStop}}};
}

// The tab order of the tools page is its template order: the edits, then the buttons.
DialogTemplate toolsPage()
{
    constexpr std::uint32_t phrase = kTextBox; // wraps lines: no automatic horizontal scrolling
    // Ids are unique only within one template: kGridOffset here and the rune box of the grid pages
    // are both 1075, so a control must be looked up within its own page. The labels come last and
    // carry no TabStop, which keeps them out of the Tab order.
    return {kToolsPageTemplate,
            "",
            451,
            337,
            kShellFont,
            8,
            {
                {ids::kRunePhrase, K::Edit, "", 73, 40, 310, 23, phrase},
                {ids::kRuneOffset, K::Edit, "", 73, 71, 67, 13, kNumberField},
                {ids::kGeneratedRune, K::Edit, "", 73, 96, 226, 32, phrase},
                {ids::kGridPhrase, K::Edit, "", 73, 170, 312, 24, phrase},
                {ids::kGridOffset, K::Edit, "", 73, 202, 52, 12, kNumberField},
                {ids::kGeneratedGrid, K::Edit, "", 73, 222, 226, 31, phrase},
                {ids::kRandomRune, K::Edit, "", 71, 261, 228, 27, phrase},
                {ids::kRandomLength, K::Edit, "", 71, 299, 56, 14, kNumberField},
                {ids::kMakeRune, K::Button, "生成符文", 302, 68, 83, 24, TabStop},
                {ids::kCopyRune, K::Button, "复制符文", 302, 100, 83, 26, TabStop},
                {ids::kMakeGrid, K::Button, "生成象文", 304, 196, 82, 24, TabStop},
                {ids::kCopyGrid, K::Button, "复制象文", 304, 225, 83, 26, TabStop},
                {ids::kMakeRandom, K::Button, "生成随机字符", 303, 261, 58, 24, TabStop},
                {ids::kCopyRandom, K::Button, "复制随机", 367, 261, 61, 24, TabStop},
                {ids::kNone, K::Static, "符文生成：", 20, 21, 46, 14, kLabel},
                {ids::kNone, K::Static, "小工具简单做了ASCII码转换，小小礼物不成敬意！！！", 77, 20, 209, 10,
                 kLabel},
                {ids::kNone, K::Static, "————————————————————————————————————————————————————", 77, 29, 204,
                 8, kLabel},
                {ids::kNone, K::Static, "请输入文字 :", 20, 46, 49, 12, kLabel},
                {ids::kNone, K::Static, "符文偏移 ：", 20, 73, 47, 11, kLabel},
                {ids::kNone, K::Static, "偏移位位数在6位以内不必超过", 149, 73, 137, 10, kLabel},
                {ids::kNone, K::Static, "符   文 ：", 20, 105, 37, 16, kLabel},
                {ids::kNone, K::Static, "象文生成：", 20, 152, 50, 13, kLabel},
                {ids::kNone, K::Static, "小工具简单做了ASCII码转换，小小礼物不成敬意！！！", 75, 150, 209, 10,
                 kLabel},
                {ids::kNone, K::Static, "————————————————————————————————————————————————————", 75, 159, 209,
                 8, kLabel},
                {ids::kNone, K::Static, "请输入文字 :", 20, 178, 48, 12, kLabel},
                {ids::kNone, K::Static, "象文偏移：", 20, 204, 42, 13, kLabel},
                {ids::kNone, K::Static, "象文：", 20, 231, 37, 8, kLabel},
                {ids::kNone, K::Static, "随机符文 :", 20, 268, 42, 17, kLabel},
                {ids::kNone, K::Static, "随机符文位数 :", 14, 300, 56, 13, kLabel},
                {ids::kNone, K::Static, "随机符文位数在990以内即可超过自动修剪", 135, 300, 156, 12, kLabel},
            }};
}

// The about page. The contact lines name the product itself: it has no phone or e-mail of its own,
// and the web-site line points at the home tab (the about page shows a web address there instead
// when the program is built with one).
DialogTemplate aboutPage()
{
    // Every control is a label with kNone as its id and no TabStop, so Tab finds nothing to stop
    // at and the lines cannot be told apart by id.
    return {
        kAboutPageTemplate,
        "",
        452,
        338,
        kShellFont,
        8,
        {
            {ids::kNone, K::Static, "墨衡签 Tavik Code 是为保护隐私设计的软件，开发它只为守护个人隐私。", 79,
             29, 283, 10, kLabel},
            {ids::kNone, K::Static, "切勿作非法用途，一切有关违反国家法律法规行为均与作者无关，望大家悉知。",
             79, 51, 283, 10, kLabel},
            {ids::kNone, K::Static, "软件使用相关附带教程，请阁下浏览软件使用教程。", 79, 73, 283, 10,
             kLabel},
            {ids::kNone, K::Static, "加密安全等级十分高，请放心使用。", 79, 95, 283, 10, kLabel},
            {ids::kNone, K::Static,
             "理论加密范围在99999999的72次方乘以999位数以上，十分好用，非泄露难已几乎无法解密。", 79, 117,
             324, 17, kLabel},
            {ids::kNone, K::Static, "望阁下保存好计算相关数据。", 79, 143, 283, 10, kLabel},
            {ids::kNone, K::Static, "墨衡签伴您守护隐私，谢谢您的使用！", 79, 165, 283, 10, kLabel},
            {ids::kNone, K::Static, "——————————————————————————————————————————————————", 79, 181, 309, 8,
             kLabel},
            {ids::kNone, K::Static, "作者：墨衡签 Tavik Code", 79, 199, 119, 18, kLabel},
            {ids::kNone, K::Static, "即时通讯：无", 79, 224, 119, 18, kLabel},
            {ids::kNone, K::Static, "电子邮箱：无", 79, 252, 119, 18, kLabel},
            {ids::kNone, K::Static, "网站：见“首页”", 79, 277, 119, 18, kLabel},
            {ids::kNone, K::Static, "版权所有：墨衡签 Tavik Code", 79, 304, 211, 18, kLabel},
        }};
}

const std::array<DialogTemplate, 6>& allTemplates()
{
    // C++ runs this initialisation once, even if threads race to the first call. Lookup compares
    // ids, so the order of entries does not matter to it, but a new builder needs both an entry
    // and a larger array size.
    static const std::array<DialogTemplate, 6> templates = {mainDialog(),    gridPage(true), homePage(),
                                                            gridPage(false), toolsPage(),    aboutPage()};
    return templates;
}

} // namespace

const DialogTemplate* findDialogTemplate(int id)
{
    // The loop variable must be a reference: the address returned has to be that of the stored
    // template, not of a copy that ends with the iteration.
    for (const DialogTemplate& t : allTemplates()) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

const DialogTemplate& dialogTemplate(int id)
{
    const DialogTemplate* t = findDialogTemplate(id);
    // Unlike an assert, this check stays active in builds with NDEBUG, so a wrong id ends the
    // program before a null pointer is dereferenced.
    if (!t)
        std::abort(); // a template id is a compile-time fact; a wrong one is a programming error
    return *t;
}

} // namespace keypane
