// The encryption and decryption pages as a user drives them: filters, limits, clear, copy, the
// action buttons, and a whole round trip from one page to the other.
#include "tests/pages/cipher/pages_fixture.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTextDocument>
#include <QTimer>

#include "cipher/cipher.h"

using namespace keypane;
using namespace keypane::test;

TEST_F(CipherPages, RuneBoxKeepsLeadingDigitsOneToNine)
{
    const struct {
        const char* name;
        QString start; // set first, through typing
        int caretAt;   // then the caret goes here
        QString keys;  // and these are typed
        QString rune;
        int caret;
        const char* told; // what screen readers are told besides the echoed keys
    } cases[] = {
        {"a typed 0 is cut", "", 0, "1230", "123", 3, "符文只保留前3位"},
        {"0 in front empties", "123", 0, "0", "", 0, "符文已清空"},
        {"0 between 2 and 3 cuts the rest", "123", 2, "0", "12", 2, "符文只保留前2位"},
        {"letters are refused", "12", 2, "ab", "12", 2, "符文只能输入数字"},
        {"digits pass unsaid", "", 0, "12", "12", 2, ""},
    };
    QWidget* rune = control(encrypt, "runeBox");
    for (const auto& c : cases) {
        setTextOf(child(encrypt, "runeBox"), QString());
        type(rune, c.start);
        setCaretOf(child(encrypt, "runeBox"), c.caretAt);
        told();
        QTest::keyClicks(rune, c.keys);
        EXPECT_EQ(text(encrypt, "runeBox"), c.rune) << c.name;
        EXPECT_EQ(caret(rune), c.caret) << c.name;
        EXPECT_EQ(told(), QString::fromUtf8(c.told)) << c.name;
    }

    // Pasted text obeys the limit, then the filter.
    const struct {
        const char* name;
        QString clipboard;
        QString rune;
    } pastes[] = {
        {"space stops the digits", "12 34", "12"},
        {"a Chinese character first", "中12", ""},
        {"990 of 995 digits", QString(995, '7'), QString(990, '7')},
    };
    for (const auto& p : pastes) {
        setTextOf(child(encrypt, "runeBox"), QString());
        paste(rune, p.clipboard);
        EXPECT_EQ(text(encrypt, "runeBox"), p.rune) << p.name;
    }
    // A full rune takes no more typed digits.
    QTest::keyClicks(rune, "5");
    EXPECT_EQ(text(encrypt, "runeBox").size(), 990);
}

TEST_F(CipherPages, CellsKeepLeadingDigitsWithinTheirLimits)
{
    const struct {
        const char* cell;
        QString keys;
        QString shown;
    } cases[] = {
        {"AA", "0", "0"},
        {"AB", "007", "007"},
        {"CC", "12345678", "12345678"},
        {"HH", "123456789", "12345678"},   // a ninth character is refused in rows A-H
        {"IA", "123456789", "123456789"},  // row I takes nine
        {"IH", "1234567890", "123456789"}, // and refuses a tenth
        {"BA", "12a", "12"},
        {"BB", "1a2", "12"}, // the letter is cut as it is typed
    };
    for (const auto& c : cases) {
        type(cell(encrypt, c.cell), c.keys);
        EXPECT_EQ(cellText(encrypt, c.cell), c.shown) << c.cell;
    }
    // A letter at the front empties the cell.
    type(cell(encrypt, "DD"), "12");
    setCaretOf(child(encrypt, cellObjectName(cellIndexOf("DD"))), 0);
    QTest::keyClicks(cell(encrypt, "DD"), "a");
    EXPECT_EQ(cellText(encrypt, "DD"), "");
    // Typing a letter after 12 leaves 12 with the caret after the 2.
    type(cell(encrypt, "DE"), "12a");
    EXPECT_EQ(caret(cell(encrypt, "DE")), 2);
}

TEST_F(CipherPages, ActionRefusalsKeepTheResultBox)
{
    struct Case {
        const char* name;
        CipherPage* page;
        QString rune;
        QString input;
        QString message;
    };
    const Case cases[] = {
        {"encrypt: empty rune and text", encrypt, "", "", "符文为空，无法计算"},
        {"encrypt: empty text", encrypt, "12", "", "加密内容不存在"},
        {"encrypt: 1000 characters", encrypt, "12", QString(1000, 'x'),
         "大于999个字符，加密内容过长，程序返回"},
        {"decrypt: empty rune", decrypt, "", "5|", "符文为空，无法计算"},
        {"decrypt: empty ciphertext", decrypt, "1", "", "密文内容不存在"},
        {"decrypt: no bar", decrypt, "1", "12345", "密文不合法"},
        {"decrypt: 1000 entries", decrypt, "1", QString("5|").repeated(1000),
         "大于999个单位，密文过长，程序返回"},
    };
    for (const Case& c : cases) {
        setTextOf(child(c.page, "runeBox"), c.rune);
        setTextOf(child(c.page, "textBox"), c.input);
        setTextOf(child(c.page, "resultBox"), "earlier result");
        boxes.clear();
        click(c.page, "actionButton");
        EXPECT_EQ(messages(), QStringList{c.message}) << c.name;
        EXPECT_EQ(boxes.calls().front().caption, QApplication::applicationName()) << c.name;
        EXPECT_EQ(text(c.page, "resultBox"), "earlier result") << c.name;
        EXPECT_EQ(text(c.page, "runeBox"), c.rune) << c.name;
        EXPECT_EQ(text(c.page, "textBox"), c.input) << c.name;
    }
}

TEST_F(CipherPages, EncryptShowsProgressThenTheCiphertext)
{
    type(control(encrypt, "runeBox"), "1");
    type(control(encrypt, "textBox"), "abc");
    type(cell(encrypt, "AG"), "100");
    setTextOf(child(encrypt, "resultBox"), "old");
    QStringList shown;
    auto* result = child<QPlainTextEdit>(encrypt, "resultBox");
    QObject::connect(result->document(), &QTextDocument::contentsChanged, &window,
                     [&] { shown << result->toPlainText(); });
    click(encrypt, "actionButton");

    const QString ciphertext = text(encrypt, "resultBox");
    EXPECT_EQ(messages(), QStringList{"变码己完成"});
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.front(), "变码中...");
    EXPECT_EQ(shown.back(), ciphertext);
    EXPECT_EQ(ciphertext.count('|'), 3);
    // The key and the text stay as typed.
    EXPECT_EQ(text(encrypt, "runeBox"), "1");
    EXPECT_EQ(text(encrypt, "textBox"), "abc");
    EXPECT_EQ(cellText(encrypt, "AG"), "100");
    // The same inputs give the same ciphertext again.
    click(encrypt, "actionButton");
    EXPECT_EQ(text(encrypt, "resultBox"), ciphertext);
}

TEST_F(CipherPages, ClearAsksFirstAndEmptiesOnlyTheCells)
{
    for (CipherPage* page : {static_cast<CipherPage*>(encrypt), static_cast<CipherPage*>(decrypt)}) {
        setTextOf(child(page, "runeBox"), "12");
        setTextOf(child(page, "textBox"), "text");
        setTextOf(child(page, "resultBox"), "result");
        for (int i = 0; i < KeyGrid::kCellCount; ++i)
            setTextOf(child(page, cellObjectName(i)), QString::number(i + 1));

        boxes.clear();
        boxes.answerNext(MessageResult::Cancel);
        click(page, "clearGridButton");
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, "确认清空象文？");
        EXPECT_EQ(boxes.calls()[0].caption, "墨 衡 签 Tavik Code");
        EXPECT_EQ(boxes.calls()[0].buttons, MessageButtons::OkCancel);
        EXPECT_EQ(cellText(page, "IH"), "72");
        EXPECT_EQ(told(), "");

        click(page, "clearGridButton"); // answered OK
        for (int i = 0; i < KeyGrid::kCellCount; ++i)
            EXPECT_EQ(textOf(child(page, cellObjectName(i))), "") << i;
        EXPECT_EQ(told(), "象文已全部清空"); // seen by the eye, and heard
        EXPECT_EQ(text(page, "runeBox"), "12");
        EXPECT_EQ(text(page, "textBox"), "text");
        EXPECT_EQ(text(page, "resultBox"), "result");
    }
}

// The real confirmation box, answered by Escape as a user dismisses it: Cancel, so every cell keeps
// its code.
TEST_F(CipherPages, ClearAnsweredByEscapeKeepsEveryCell)
{
    for (CipherPage* page : {static_cast<CipherPage*>(encrypt), static_cast<CipherPage*>(decrypt)}) {
        for (int i = 0; i < KeyGrid::kCellCount; ++i)
            setTextOf(child(page, cellObjectName(i)), QString::number(i + 1));

        const auto escape = pressOnNextMessageBox(Qt::Key_Escape);
        const MessageBoxAnswerer recorder = setMessageBoxAnswerer({}); // the real box
        click(page, "clearGridButton");
        setMessageBoxAnswerer(recorder);

        EXPECT_EQ(escape->text, "确认清空象文？");
        EXPECT_FALSE(escape->stillOpen) << "Escape left the box open";
        for (int i = 0; i < KeyGrid::kCellCount; ++i)
            EXPECT_EQ(textOf(child(page, cellObjectName(i))), QString::number(i + 1)) << i;
    }
}

TEST_F(CipherPages, CopyPutsTheResultOnTheClipboard)
{
    const struct {
        CipherPage* page;
        QString result;
        bool secret;
    } cases[] = {
        {encrypt, "123|-45|", false},  // a ciphertext is meant for sharing
        {encrypt, "", false},          // an empty box copies an empty text
        {decrypt, "你好\n世界", true}, // decrypted text stays out of clipboard histories
    };
    for (const auto& c : cases) {
        QApplication::clipboard()->setText("before");
        setTextOf(child(c.page, "resultBox"), c.result);
        boxes.clear();
        click(c.page, "copyResultButton");
        EXPECT_EQ(messages(), QStringList{"复制成功"});
        EXPECT_EQ(QApplication::clipboard()->text(), c.result);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        EXPECT_EQ(data->hasFormat(kPasswordManagerHint), c.secret) << c.result.toStdString();
    }
}

TEST_F(CipherPages, EnterAndEscapeDoNothingSpacePressesAButton)
{
    type(control(encrypt, "textBox"), "ab");
    QTest::keyClick(control(encrypt, "textBox"), Qt::Key_Return);
    QTest::keyClick(control(encrypt, "textBox"), Qt::Key_Enter);
    QTest::keyClick(control(encrypt, "textBox"), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(control(encrypt, "textBox"), Qt::Key_Escape);
    EXPECT_EQ(text(encrypt, "textBox"), "ab");
    EXPECT_TRUE(encrypt->isVisible());

    QWidget* action = control(encrypt, "actionButton");
    action->setFocus();
    QTest::keyClick(action, Qt::Key_Return);
    EXPECT_TRUE(boxes.calls().empty()) << "Enter pressed the button";
    QTest::keyClick(action, Qt::Key_Space);
    EXPECT_EQ(messages(), QStringList{"符文为空，无法计算"});
    EXPECT_TRUE(encrypt->isVisible());
}

TEST_F(CipherPages, RoundTripFromOnePageToTheOther)
{
    const QString rune = "3141592653";
    const QString grid = "12345678-0-007-99999999-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-21-22-23-24";
    const QString plain = "你好，世界！\nTavik 的第二行\n";

    for (CipherPage* page : {static_cast<CipherPage*>(encrypt), static_cast<CipherPage*>(decrypt)}) {
        type(control(page, "runeBox"), rune);
        paste(cell(page, "AA"), grid);
    }
    paste(control(encrypt, "textBox"), plain); // line breaks come by paste
    ASSERT_EQ(text(encrypt, "textBox"), plain);
    click(encrypt, "actionButton");
    const QString ciphertext = text(encrypt, "resultBox");
    EXPECT_EQ(ciphertext.count('|'), plain.size() + plain.count('\n')); // CR LF: two entries

    click(encrypt, "copyResultButton");
    pressCtrlV(control(decrypt, "textBox"));
    EXPECT_EQ(text(decrypt, "textBox"), ciphertext);
    click(decrypt, "actionButton");
    EXPECT_EQ(text(decrypt, "resultBox"), plain);
    EXPECT_EQ(messages(), (QStringList{"变码己完成", "复制成功", "解码己完成"}));

    // The pages keep separate keys: changing one leaves the other alone.
    type(cell(decrypt, "EA"), "5");
    EXPECT_EQ(cellText(encrypt, "EA"), "");
    EXPECT_EQ(cellText(decrypt, "EA"), "5");
    click(decrypt, "actionButton");
    EXPECT_NE(text(decrypt, "resultBox"), plain); // a different key, still "解码己完成"
    EXPECT_EQ(messages().back(), "解码己完成");
}

TEST_F(CipherPages, ControlsHaveNamesAScreenReaderSpeaks)
{
    EXPECT_EQ(cell(encrypt, "AA")->accessibleName(), "AA");
    EXPECT_EQ(cell(decrypt, "CC")->accessibleName(), "CC");
    EXPECT_EQ(cell(decrypt, "IH")->accessibleName(), "IH");
    EXPECT_EQ(control(encrypt, "runeBox")->accessibleName(), "符文");
    EXPECT_EQ(control(encrypt, "textBox")->accessibleName(), "待加密文");
    EXPECT_EQ(control(decrypt, "textBox")->accessibleName(), "待解密文");
    EXPECT_EQ(control(encrypt, "resultBox")->accessibleName(), "密文");
    EXPECT_EQ(control(decrypt, "resultBox")->accessibleName(), "明文"); // it holds the plaintext
}

// A paste into the text boxes keeps what a dialog's multi-line edit holds by default; what the
// program writes into the result box is never cut.
TEST_F(CipherPages, TextBoxesTakeAtMost32767PastedCharacters)
{
    const QString huge(100'000, u'x');
    for (CipherPage* page : {static_cast<CipherPage*>(encrypt), static_cast<CipherPage*>(decrypt)}) {
        paste(control(page, "textBox"), huge);
        EXPECT_EQ(text(page, "textBox").size(), 32767);
        setTextOf(child(page, "resultBox"), huge);
        EXPECT_EQ(text(page, "resultBox").size(), huge.size());
    }
    boxes.clear();
    click(encrypt, "actionButton"); // the engine still refuses more than 999 units
    setTextOf(child(encrypt, "runeBox"), "12");
    click(encrypt, "actionButton");
    EXPECT_EQ(messages(), QStringList({"符文为空，无法计算", "大于999个字符，加密内容过长，程序返回"}));
}

// The fields' own copy keys send key material, decrypted text and the text to encrypt as secret
// copies; the ciphertext stays a plain copy, meant for sharing.
TEST_F(CipherPages, FieldCopiesOfKeysAndPlaintextAreSecret)
{
    const struct {
        const char* name;
        QWidget* field;
        bool secret;
    } cases[] = {
        {"rune box", control(encrypt, "runeBox"), true},
        {"cell", cell(decrypt, "CC"), true},
        {"plaintext", control(decrypt, "resultBox"), true},
        {"ciphertext", control(encrypt, "resultBox"), false},
        {"text to encrypt", control(encrypt, "textBox"), true},
        {"ciphertext to decrypt", control(decrypt, "textBox"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dynamic_cast<EditControl*>(c.field)->setFieldText("123");
        QApplication::clipboard()->setText("before");
        c.field->setFocus();
        QTest::keyClick(c.field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(c.field, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), "123");
        EXPECT_EQ(QApplication::clipboard()->mimeData()->hasFormat(kPasswordManagerHint), c.secret);
    }

    // Cut by key, and copy from the context menu, of the rune box.
    QWidget* rune = control(decrypt, "runeBox");
    setTextOf(child(decrypt, "runeBox"), "456");
    rune->setFocus();
    QTest::keyClick(rune, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(rune, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text(decrypt, "runeBox"), "");
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(kPasswordManagerHint));
    setTextOf(child(decrypt, "runeBox"), "789");
    QTest::keyClick(rune, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText("before");
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2), rune->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(rune, &menuEvent);
    QMenu* menu = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr);
    QAction* copy = menu->findChild<QAction*>("edit-copy");
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    menu->close();
    EXPECT_EQ(QApplication::clipboard()->text(), "789");
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(kPasswordManagerHint));
    forgetSecretClipboardText();
}

// A key typed into the page gives the engine's ciphertext for that key, and the value worked out
// by hand for it; with AA and AB read the other way round the engine gives another.
TEST_F(CipherPages, TypedKeyGivesTheHandWorkedCiphertext)
{
    const auto named = [this](const char* name) { return encrypt->findChild<QWidget*>(QLatin1String(name)); };
    type(named("runeBox"), "1");
    type(named("cellAA"), "7");
    type(named("cellAG"), "100");
    type(named("cellGD"), "0020");
    type(named("textBox"), "A");
    QTest::mouseClick(encrypt->findChild<QPushButton*>(QStringLiteral("actionButton")), Qt::LeftButton);

    std::array<std::string, KeyGrid::kCellCount> cells;
    cells[cellIndexOf("AA")] = "7";
    cells[cellIndexOf("AG")] = "100";
    cells[cellIndexOf("GD")] = "0020";
    const EncryptResult engine = encryptText("1", u"A", KeyGrid(cells));
    EXPECT_EQ(textOf(named("resultBox")), QString::fromStdString(engine.text));
    EXPECT_EQ(textOf(named("resultBox")), "7288550|");

    std::swap(cells[cellIndexOf("AA")], cells[cellIndexOf("AB")]);
    EXPECT_NE(encryptText("1", u"A", KeyGrid(cells)).text, engine.text);
}
