// Ctrl+V with the focus in a cell spreads a grid text over the cells in grid order.
#include "tests/pages/cipher/pages_fixture.h"

#include <QMimeData>

#include <map>

using namespace keypane;
using namespace keypane::test;

namespace {

QString codes(int count, int first = 1)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::number(first + i);
    return list.join('-');
}

} // namespace

TEST_F(CipherPages, GridPasteFillsFromTheFocusedCell)
{
    const struct {
        const char* name;
        const char* focus;
        QString clipboard;
        std::map<const char*, QString> cells; // cells that change; all others keep "9"
        const char* told;                     // what screen readers are told of it
    } cases[] = {
        {"three codes from AA",
         "AA",
         "222-333-444",
         {{"AA", "222"}, {"AB", "333"}, {"AC", "444"}},
         "从AA起填入3格"},
        {"surplus after IH is dropped",
         "IG",
         "1-2-3",
         {{"IG", "1"}, {"IH", "2"}},
         "从IG起填入2格，多出的象码没有填入"},
        {"only IH changes", "IH", "5-6-7", {{"IH", "5"}}, "从IH起填入1格，多出的象码没有填入"},
        {"runs of - and - at the ends", "AA", "--5--6-", {{"AA", "5"}, {"AB", "6"}}, "从AA起填入2格"},
        {"focused cell cut to its limit",
         "AA",
         "123456789012-5",
         {{"AA", "12345678"}, {"AB", "5"}},
         "从AA起填入2格"},
        {"row I takes nine", "IA", "123456789012-5", {{"IA", "123456789"}, {"IB", "5"}}, "从IA起填入2格"},
        {"later pieces show whole",
         "BA",
         "7-1234567890",
         {{"BA", "7"}, {"BB", "1234567890"}},
         "从BA起填入2格"},
        {"a piece longer than a cell holds",
         "BA",
         "7-" + QString(40000, '1'),
         {{"BA", "7"}, {"BB", QString(KeyGrid::kMaxPastedCellLength, '1')}},
         "从BA起填入2格"},
        {"a piece starting with a space", "DA", "12 - 34", {{"DA", "12"}, {"DB", ""}}, "从DA起填入2格"},
        {"a trailing line break", "DA", "1-2\r\n", {{"DA", "1"}, {"DB", "2"}}, "从DA起填入2格"},
        {"no text on the clipboard", "EE", "", {{"EE", ""}}, "剪贴板中没有象码，EE已清空"},
        {"a text that is no grid text", "EE", "hello", {{"EE", ""}}, "从EE起填入1格"},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < KeyGrid::kCellCount; ++i)
            setTextOf(child(encrypt, cellObjectName(i)), "9");
        told();
        paste(cell(encrypt, c.focus), c.clipboard);
        EXPECT_EQ(told(), QString::fromUtf8(c.told)) << c.name;
        for (int i = 0; i < KeyGrid::kCellCount; ++i) {
            const std::string name = KeyGrid::cellName(i);
            QString expected = "9";
            for (const auto& [changed, shown] : c.cells)
                if (name == changed)
                    expected = shown;
            EXPECT_EQ(textOf(child(encrypt, cellObjectName(i))), expected) << c.name << ": cell " << name;
        }
    }
}

TEST_F(CipherPages, GridPasteOfWholeGrids)
{
    // 72 codes fill the whole grid in grid order, CC (id 1153) included; 80 the same, 8 dropped.
    for (int count : {72, 80}) {
        paste(cell(decrypt, "AA"), codes(count, 100));
        for (int i = 0; i < KeyGrid::kCellCount; ++i)
            EXPECT_EQ(textOf(child(decrypt, cellObjectName(i))), QString::number(100 + i)) << count;
    }
    EXPECT_EQ(textOf(child(decrypt, QStringLiteral("cellCC"))), QString::number(100 + 18));

    // Ctrl+Shift+V pastes a grid text too.
    QApplication::clipboard()->setText("4-5");
    pressCtrlV(cell(decrypt, "HH"), Qt::ShiftModifier);
    EXPECT_EQ(cellText(decrypt, "HH"), "4");
    EXPECT_EQ(cellText(decrypt, "IA"), "5");

    // A megabyte of 100,000 pieces: the first 72 fill the grid.
    QString huge = codes(100000);
    while (huge.size() < 1'000'000)
        huge += "-77777777";
    paste(cell(decrypt, "AA"), huge);
    EXPECT_EQ(cellText(decrypt, "AA"), "1");
    EXPECT_EQ(cellText(decrypt, "IH"), "72");
}

TEST_F(CipherPages, GridPasteReachesOnlyCells)
{
    // In the rune, text and result boxes Ctrl+V is the ordinary paste and no cell changes.
    type(cell(encrypt, "AA"), "1");
    for (const QString id : {"runeBox", "textBox", "resultBox"}) {
        setTextOf(child(encrypt, id), QString());
        paste(control(encrypt, id), "22-33");
        EXPECT_EQ(text(encrypt, id), id == "runeBox" ? "22" : "22-33") << id;
        EXPECT_EQ(cellText(encrypt, "AA"), "1") << id;
        EXPECT_EQ(cellText(encrypt, "AB"), "") << id;
    }
    // Non-text data on the clipboard empties the focused cell and nothing else.
    auto* image = new QMimeData;
    image->setData("image/png", QByteArray("\x89PNG", 4));
    QApplication::clipboard()->setMimeData(image);
    type(cell(encrypt, "AB"), "7");
    pressCtrlV(cell(encrypt, "AB"));
    EXPECT_EQ(cellText(encrypt, "AB"), "");
    EXPECT_EQ(cellText(encrypt, "AA"), "1");
}
