// Key material made on the tools page works on the cipher pages: copied from here, pasted there.
#include "dialogs/clipboard.h"
#include "dialogs/message_box.h"
#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"
#include "pages/tools/tools_page.h"
#include "tests/pages/page_driver.h"

#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace keypane;
using namespace keypane::test;

namespace {

// The tools page and both cipher pages side by side in one window.
struct ThreePages {
    ThreePages()
    {
        tools = new ToolsPage(&window);
        encrypt = new EncryptPage(&window);
        decrypt = new DecryptPage(&window);
        auto* layout = new QHBoxLayout(&window);
        for (DialogPage* page : {static_cast<DialogPage*>(tools), static_cast<DialogPage*>(encrypt),
                                 static_cast<DialogPage*>(decrypt)}) {
            layout->addWidget(page);
            page->show();
        }
        window.show();
    }
    static void click(DialogPage* page, const QString& id)
    {
        QTest::mouseClick(child(page, id), Qt::LeftButton);
    }

    MessageBoxRecorder boxes;
    QWidget window;
    ToolsPage* tools = nullptr;
    EncryptPage* encrypt = nullptr;
    DecryptPage* decrypt = nullptr;
};

} // namespace

TEST(ToolsPageRoundTrip, GeneratedRuneAndGridTextEncryptAndDecrypt)
{
    struct Case {
        const char* name;
        const char* makeRune; // the button that makes the rune
        const char* copyRune;
        const char* runeField;
    };
    const Case cases[] = {
        {"rune from a phrase", "makeRuneButton", "copyRuneButton", "generatedRune"},
        {"random rune", "makeRandomButton", "copyRandomButton", "randomRune"},
    };
    const QString plain = QString::fromUtf8("明天下午三点\n老地方见 ok");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreePages p;
        test::typeInto(child(p.tools, "runePhrase"), QString::fromUtf8("春眠不觉晓"));
        test::typeInto(child(p.tools, "gridPhrase"), QString::fromUtf8("处处闻啼鸟，夜来风雨声"));
        test::typeInto(child(p.tools, "gridOffset"), "12345");
        ThreePages::click(p.tools, c.makeRune);
        ThreePages::click(p.tools, "makeGridButton");
        const QString rune = textOf(child(p.tools, c.runeField));
        const QString grid = textOf(child(p.tools, "generatedGrid"));
        ASSERT_FALSE(rune.isEmpty());
        ASSERT_EQ(grid.count(u'-'), 10);

        // Both cipher pages get the key by the clipboard: the rune box by its own paste, the grid by
        // Ctrl+V in cell AA, which spreads the grid text over the cells.
        for (CipherPage* page : {static_cast<CipherPage*>(p.encrypt), static_cast<CipherPage*>(p.decrypt)}) {
            ThreePages::click(p.tools, c.copyRune);
            test::pressCtrlV(child(page, "runeBox"));
            EXPECT_EQ(textOf(child(page, "runeBox")), rune);
            ThreePages::click(p.tools, "copyGridButton");
            test::pressCtrlV(child(page, cellObjectName(0)));
            QStringList cells;
            for (int i = 0; i <= grid.count(u'-'); ++i)
                cells << textOf(child(page, cellObjectName(i)));
            EXPECT_EQ(cells.join(u'-'), grid);
        }

        // The cipher pages swallow every Enter, so the text's line break comes by paste.
        setClipboardText(plain);
        test::pressCtrlV(child(p.encrypt, "textBox"));
        ThreePages::click(p.encrypt, "actionButton");
        ThreePages::click(p.encrypt, "copyResultButton");
        test::pressCtrlV(child(p.decrypt, "textBox"));
        ThreePages::click(p.decrypt, "actionButton");
        EXPECT_EQ(textOf(child(p.decrypt, "resultBox")), plain);
        QStringList messages;
        for (const MessageBoxCall& call : p.boxes.calls())
            messages << call.text;
        EXPECT_EQ(messages.mid(messages.size() - 3),
                  (QStringList{QString::fromUtf8("变码己完成"), QString::fromUtf8("复制成功"),
                               QString::fromUtf8("解码己完成")}));
    }
}
