// Key material made on the tools page works on the cipher pages: copied from here, pasted there.
#include "app/clipboard.h"
#include "app/message_box.h"
#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"
#include "pages/tools/tools_page.h"
#include "resources/control_ids.h"
#include "tests/pages/tools/typing.h"

#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace keypane;

namespace {

constexpr int kCellAA = 1081;

// The tools page and both cipher pages side by side in one window.
struct ThreePages {
    ThreePages()
    {
        tools = new CDialog4(&window);
        encrypt = new CDialog1(&window);
        decrypt = new CDialog2(&window);
        auto* layout = new QHBoxLayout(&window);
        for (DialogPage* page : {static_cast<DialogPage*>(tools), static_cast<DialogPage*>(encrypt),
                                 static_cast<DialogPage*>(decrypt)}) {
            page->OnInitDialog();
            layout->addWidget(page);
            page->show();
        }
        window.show();
    }
    static void click(DialogPage* page, int id) { QTest::mouseClick(page->item(id), Qt::LeftButton); }

    MessageBoxRecorder boxes;
    QWidget window;
    CDialog4* tools = nullptr;
    CDialog1* encrypt = nullptr;
    CDialog2* decrypt = nullptr;
};

} // namespace

TEST(ToolsPageRoundTrip, GeneratedRuneAndGridTextEncryptAndDecrypt)
{
    struct Case {
        const char* name;
        int makeRune; // the button that makes the rune
        int copyRune;
        int runeField;
    };
    const Case cases[] = {
        {"rune from a phrase", ids::kMakeRune, ids::kCopyRune, ids::kGeneratedRune},
        {"random rune", ids::kMakeRandom, ids::kCopyRandom, ids::kRandomRune},
    };
    const QString plain = QString::fromUtf8("明天下午三点\n老地方见 ok");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreePages p;
        test::typeInto(p.tools->item(ids::kRunePhrase), QString::fromUtf8("春眠不觉晓"));
        test::typeInto(p.tools->item(ids::kGridPhrase), QString::fromUtf8("处处闻啼鸟，夜来风雨声"));
        test::typeInto(p.tools->item(ids::kGridOffset), "12345");
        ThreePages::click(p.tools, c.makeRune);
        ThreePages::click(p.tools, ids::kMakeGrid);
        const QString rune = p.tools->itemText(c.runeField);
        const QString grid = p.tools->itemText(ids::kGeneratedGrid);
        ASSERT_FALSE(rune.isEmpty());
        ASSERT_EQ(grid.count(u'-'), 10);

        // Both cipher pages get the key by the clipboard: the rune box by its own paste, the grid by
        // Ctrl+V in cell AA, which spreads the grid text over the cells.
        for (CipherPage* page : {static_cast<CipherPage*>(p.encrypt), static_cast<CipherPage*>(p.decrypt)}) {
            ThreePages::click(p.tools, c.copyRune);
            test::pressCtrlV(page->item(ids::kRuneBox));
            EXPECT_EQ(page->itemText(ids::kRuneBox), rune);
            ThreePages::click(p.tools, ids::kCopyGrid);
            test::pressCtrlV(page->item(kCellAA));
            QStringList cells;
            for (int i = 0; i <= grid.count(u'-'); ++i)
                cells << page->itemText(ids::cellId(i));
            EXPECT_EQ(cells.join(u'-'), grid);
        }

        // The cipher pages swallow every Enter, so the text's line break comes by paste.
        setClipboardText(plain);
        test::pressCtrlV(p.encrypt->item(ids::kTextBox));
        ThreePages::click(p.encrypt, ids::kAction);
        ThreePages::click(p.encrypt, ids::kCopyResult);
        test::pressCtrlV(p.decrypt->item(ids::kTextBox));
        ThreePages::click(p.decrypt, ids::kAction);
        EXPECT_EQ(p.decrypt->itemText(ids::kResultBox), plain);
        QStringList messages;
        for (const MessageBoxCall& call : p.boxes.calls())
            messages << call.text;
        EXPECT_EQ(messages.mid(messages.size() - 3),
                  (QStringList{QString::fromUtf8("变码己完成"), QString::fromUtf8("复制成功"),
                               QString::fromUtf8("解码己完成")}));
    }
}
