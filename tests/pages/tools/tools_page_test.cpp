// The tools page driven as a user drives it: keys into its fields, clicks on its buttons.
#include "dialogs/clipboard.h"
#include "dialogs/message_box.h"
#include "pages/tools/tools_page.h"
#include "tests/pages/page_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

using namespace keypane;
using namespace keypane::test;

namespace {

const QString kDone = QString::fromUtf8("生成成功了！");
// The comma here is ASCII while the two texts for empty fields use the full-width one. Texts are
// compared whole, so swapping one comma for the other fails the tests.
const QString kPhraseCut = QString::fromUtf8("符文太长了,已去多余字符串");
const QString kRuneEmpty = QString::fromUtf8("符文为空，无法计算");
const QString kGridEmpty = QString::fromUtf8("象文为空，无法计算");
const QString kRuneCut = QString::fromUtf8("太长了,已去多余字符");
const QString kCopied = QString::fromUtf8("复制成功");

// Records the keys that get past the page to its parent.
class KeySink : public QWidget {
public:
    std::vector<int> keys;

protected:
    // The base handler is not called and the event stays accepted, so a key that arrives here is
    // recorded and goes no further.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// The page as the main window makes it: created, initialised, placed and shown.
struct ShownToolsPage {
    // The parent owns the page and deletes it with itself, so nothing here deletes the page.
    ShownToolsPage() : page(new ToolsPage(&parent))
    {
        // Every box is answered OK at once; the watched field's text at that moment is kept too.
        previousAnswerer = setMessageBoxAnswerer([this](const MessageBoxCall& call) {
            calls.push_back(call);
            // One entry is added for each box, a null string when no field is watched, so that
            // entry i here belongs to calls[i]. The field is read inside the page's own call,
            // before the code that opened the box goes on.
            watchedAtBox << (watched.isEmpty() ? QString() : text(watched));
            return MessageResult::Ok;
        });
        parent.resize(900, 800);
        page->setGeometry(QRect(0, 0, 880, 780));
        page->show();
        parent.show();
    }

    // The answerer holds a pointer to this object. The destructor's body runs before any member is
    // destroyed, so the old answerer is back before calls and watchedAtBox are gone.
    ~ShownToolsPage() { setMessageBoxAnswerer(std::move(previousAnswerer)); }
    // A copy would be unknown to the answerer, which writes to the object it was made in, and
    // would put the previous answerer back a second time.
    ShownToolsPage(const ShownToolsPage&) = delete;
    ShownToolsPage& operator=(const ShownToolsPage&) = delete;

    QWidget* item(const QString& id) const { return child(page, id); }
    // An id without a control gives a null string, because textOf finds no type that fits nullptr.
    QString text(const QString& id) const { return textOf(child(page, id)); }

    // Sends the text one character at a time to where the caret is, so a field that filters its
    // input does so after each character.
    void type(const QString& id, const QString& text) { test::typeInto(item(id), text); }
    // Selects the field's whole text with Ctrl+A and types over it.
    void retype(const QString& id, const QString& text)
    {
        item(id)->setFocus();
        QTest::keyClick(item(id), Qt::Key_A, Qt::ControlModifier);
        // Typing an empty text would send no key and leave the selected text in place, so the
        // selection is deleted with a key of its own.
        if (text.isEmpty())
            QTest::keyClick(item(id), Qt::Key_Backspace);
        else
            type(id, text);
    }
    void paste(const QString& id, const QString& text) { pasteInto(item(id), text); }
    // Boxes are answered without waiting, so the result and the recorded calls can be checked as
    // soon as this returns.
    void click(const QString& id) { QTest::mouseClick(item(id), Qt::LeftButton); }

    QStringList messages() const
    {
        // The button and the caption of each box are checked here, so a test that compares the
        // texts checks these as well.
        QStringList texts;
        for (const MessageBoxCall& call : calls) {
            EXPECT_EQ(call.buttons, MessageButtons::Ok) << call.text.toStdString();
            EXPECT_EQ(call.caption, QCoreApplication::applicationName()) << call.text.toStdString();
            texts << call.text;
        }
        return texts;
    }

    std::vector<MessageBoxCall> calls;
    // The object name of the field to read at each box. Set it before the click that opens the
    // box.
    QString watched;
    QStringList watchedAtBox;
    MessageBoxAnswerer previousAnswerer;
    // Must stay declared before page: members are initialised in this order, and the page's
    // constructor is given this widget.
    KeySink parent;
    ToolsPage* page;
};

const char* const kNumberFields[] = {"runeOffset", "gridOffset", "randomLength"};

int caretOf(QWidget* field)
{
    // Works for the number fields, which are QLineEdits; for another kind of widget the cast gives
    // nullptr.
    return qobject_cast<QLineEdit*>(field)->cursorPosition();
}

} // namespace

TEST(ToolsPageNumberFields, StartAtZeroAndTakeFiveCharacters)
{
    ShownToolsPage p;
    for (const char* id : kNumberFields) {
        SCOPED_TRACE(id);
        EXPECT_EQ(p.text(id), "0");
        p.retype(id, "123456");
        EXPECT_EQ(p.text(id), "12345");
        // A full field refuses a sixth character wherever the caret is.
        QTest::keyClick(p.item(id), Qt::Key_Home);
        // With the caret before 12345, a field that made room by dropping its last digit would
        // show 91234.
        p.type(id, "9");
        EXPECT_EQ(p.text(id), "12345");
        // A paste is cut to what fits.
        p.retype(id, "12");
        // 12 leaves room for three characters, so 345 goes in and 67 is dropped.
        p.paste(id, "34567");
        EXPECT_EQ(p.text(id), "12345");
    }
    // The phrase and result fields start empty.
    for (const char* id : {"runePhrase", "generatedRune", "gridPhrase", "generatedGrid", "randomRune"})
        EXPECT_EQ(p.text(id), "") << id;
}

TEST(ToolsPageNumberFields, KeepOnlyTheirLeadingDigits)
{
    struct Case {
        const char* name;
        QString before;  // typed over the field first
        int leftPresses; // then the caret moves left this often
        QString typed;
        QString after;
        int caretAfter;
    };
    // The cut falls at the first character that is no digit and takes everything after it. With
    // 1234 and the caret after 2, the letter makes 12a34, which becomes 12; typed first, it makes
    // x1234 and nothing is left.
    const Case cases[] = {
        // Each key is filtered as it arrives: the letter goes, the digits typed after it stay.
        {"a letter typed among digits", "", 0, "12a45", "1245", 4},
        {"a letter typed between 2 and 3", "1234", 2, "a", "12", 2},
        {"a letter typed first", "1234", 4, "x", "", 0},
        {"a Chinese character", "12", 0, QString::fromUtf8("偏3"), "123", 3},
        {"a full-width digit is no digit", "12", 0, QString::fromUtf8("３4"), "124", 3},
        {"zeros pass", "", 0, "00", "00", 2},
        {"a space cuts", "7", 0, " 8", "78", 2},
    };
    for (const char* id : kNumberFields) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << id << " " << c.name);
            // A new page for each case, so that neither text nor caret carries over from the case
            // before.
            ShownToolsPage p;
            // The caret is behind the last character after this, and leftPresses counts from
            // there.
            p.retype(id, c.before);
            for (int i = 0; i < c.leftPresses; ++i)
                QTest::keyClick(p.item(id), Qt::Key_Left);
            p.type(id, c.typed);
            EXPECT_EQ(p.text(id), c.after);
            EXPECT_EQ(caretOf(p.item(id)), c.caretAfter);
        }
    }
}

TEST(ToolsPageNumberFields, PastedTextKeepsItsLeadingDigits)
{
    for (const char* id : kNumberFields) {
        SCOPED_TRACE(id);
        ShownToolsPage p;
        p.retype(id, "");
        // A paste arrives as one change, so the 45 behind the letter is lost. The same text typed
        // key by key gives 1245.
        p.paste(id, "12a45");
        EXPECT_EQ(p.text(id), "12");
        EXPECT_EQ(caretOf(p.item(id)), 2);
    }
}

namespace {

enum class Entry { Typed, Pasted };

// Null and empty strings differ here: {} leaves a field out of the case, while "" is a real value,
// such as an offset field that has been emptied.
struct GeneratorCase {
    const char* name;
    QString phrase;
    Entry entry;
    QString offset; // typed over the initial "0"; null keeps it
    QString result; // null: the result field keeps its text
    // The texts of the boxes in the order they come. A case with a result ends with kDone.
    QStringList messages;
};

// Runs one generator through its fields and button, its result field holding a text of its own.
void runGenerator(const GeneratorCase& c, const char* phraseId, const char* offsetId, const char* buttonId,
                  const char* resultId)
{
    SCOPED_TRACE(c.name);
    ShownToolsPage p;
    // A text that no generator makes, so a result field left alone can be told from one that was
    // cleared or filled.
    const QString previous = QString::fromUtf8("先前的结果");
    p.type(resultId, previous);
    if (c.entry == Entry::Typed)
        p.type(phraseId, c.phrase);
    else
        p.paste(phraseId, c.phrase);
    // The field itself takes even 999 units whole, so a cut seen later was made by the button and
    // not by the paste. A failure ends this case only; the caller's loop goes on.
    ASSERT_EQ(p.text(phraseId), c.phrase);
    if (!c.offset.isNull())
        p.retype(offsetId, c.offset);
    p.watched = resultId;
    p.click(buttonId);
    EXPECT_EQ(p.messages(), c.messages);
    const QString result = c.result.isNull() ? previous : c.result;
    EXPECT_EQ(p.text(resultId), result);
    // The result shows behind "生成成功了！", not behind a message about a cut.
    QStringList shown(c.messages.size(), previous);
    // For kPhraseCut, kRuneCut, kDone the expected texts are previous, previous, result. A case
    // with a result needs at least one message, or back() has no element.
    if (!c.result.isNull())
        shown.back() = result;
    EXPECT_EQ(p.watchedAtBox, shown);
    // Screen readers hear the made result with "生成成功了！", nothing more with the other boxes.
    for (const MessageBoxCall& call : p.calls) {
        const QString heard = p.item(resultId)->accessibleName() + QString::fromUtf8("：") + result;
        EXPECT_EQ(call.readerNote, call.text == kDone ? heard : QString()) << call.text.toStdString();
    }
    // This holds for a cut phrase too: of 999 units 998 are used, yet the field still shows all
    // 999.
    EXPECT_EQ(p.text(phraseId), c.phrase); // the phrase is left as typed
}

QString repeated(const char* unit, int count)
{
    return QString::fromUtf8(unit).repeated(count);
}

} // namespace

TEST(ToolsPageGenerators, MakeRuneFromPhraseAndOffset)
{
    // Each UTF-16 unit's decimal code plus the offset is written out without its zeros, and the
    // pieces are joined. With offset 3, a is 97 + 3 = 100 and leaves 1. The phrase is cut at 998
    // units, the rune only when it has more than 998 digits, and then to 990. So 499 times 97
    // stays whole, while one digit more leaves 495 times 97.
    const GeneratorCase cases[] = {
        {"one character, initial offset", "a", Entry::Typed, {}, "97", {kDone}},
        {"the offset's zeros are removed", "a", Entry::Typed, "3", "1", {kDone}},
        {"empty offset reads as 0", "a", Entry::Typed, "", "97", {kDone}},
        {"two zeros read as 0", "a", Entry::Typed, "00", "97", {kDone}},
        {"largest offset", QString::fromUtf8("中"), Entry::Typed, "99999", "1212", {kDone}}, // 120012
        {"a line break is 13 and 10", "a\nb", Entry::Typed, {}, "9713198", {kDone}},
        {"empty phrase is refused", "", Entry::Typed, {}, {}, {kRuneEmpty}},
        {"998 units are used whole", repeated("\x01", 998), Entry::Pasted, {}, repeated("1", 998), {kDone}},
        {"999 units lose the last",
         repeated("\x01", 999),
         Entry::Pasted,
         {},
         repeated("1", 998),
         {kPhraseCut, kDone}},
        {"998 digits stay whole", repeated("a", 499), Entry::Pasted, {}, repeated("97", 499), {kDone}},
        {"a cut phrase, then a cut rune",
         repeated("a", 999),
         Entry::Pasted,
         {},
         repeated("97", 495),
         {kPhraseCut, kRuneCut, kDone}},
        {"999 digits are cut to 990",
         repeated("a", 499) + "\x01",
         Entry::Pasted,
         {},
         repeated("97", 495),
         {kRuneCut, kDone}},
    };
    for (const GeneratorCase& c : cases)
        runGenerator(c, "runePhrase", "runeOffset", "makeRuneButton", "generatedRune");
}

TEST(ToolsPageGenerators, MakeGridTextFromPhraseAndOffset)
{
    // 998 numbers and 997 dashes make 2993 characters, so the rune's limit of digits does not
    // apply to grid text.
    QString longGrid = repeated("98-", 997) + "98";
    // Here the sums keep their zeros and a dash parts them, so a line break gives 13-10. The emoji
    // is typed as two commits, one for each surrogate, and gives one number for each.
    const GeneratorCase cases[] = {
        {"one character has no dash", "a", Entry::Typed, {}, "97", {kDone}},
        {"zeros stay", "a", Entry::Typed, "3", "100", {kDone}},
        {"largest offset", QString::fromUtf8("中"), Entry::Typed, "99999", "120012", {kDone}},
        {"a line break is 13 and 10", "a\nb", Entry::Typed, {}, "97-13-10-98", {kDone}},
        {"a character beyond the BMP is two units",
         QString::fromUtf8("😀"),
         Entry::Typed,
         {},
         "55357-56832",
         {kDone}},
        {"empty phrase is refused", "", Entry::Typed, {}, {}, {kGridEmpty}},
        {"999 units lose the last", repeated("b", 999), Entry::Pasted, {}, longGrid, {kPhraseCut, kDone}},
    };
    for (const GeneratorCase& c : cases)
        runGenerator(c, "gridPhrase", "gridOffset", "makeGridButton", "generatedGrid");
}

TEST(ToolsPageGenerators, MakeRandomRuneOfTheFieldsLength)
{
    struct Case {
        QString length; // null keeps the initial "0"
        int digits;
    };
    // Both 0 and an empty field stand for 333 digits, and a length above 990 is lowered to 990
    // with no message about it.
    const Case cases[] = {{{}, 333},    {"", 333},     {"1", 1},      {"990", 990},
                          {"991", 990}, {"5000", 990}, {"99999", 990}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length.isNull() ? "initial" : c.length.toStdString());
        ShownToolsPage p;
        if (!c.length.isNull())
            p.retype("randomLength", c.length);
        p.click("makeRandomButton");
        const QString rune = p.text("randomRune");
        EXPECT_EQ(rune.size(), c.digits);
        // Zero is left out, as it is in a rune made from a phrase.
        EXPECT_TRUE(std::all_of(rune.begin(), rune.end(), [](QChar d) { return d >= u'1' && d <= u'9'; }))
            << rune.toStdString();
        EXPECT_EQ(p.messages(), QStringList{kDone});
        EXPECT_EQ(p.calls.back().readerNote, QString::fromUtf8("随机符文：") + rune);
    }
}

TEST(ToolsPageGenerators, EachRandomRuneIsDrawnAnew)
{
    // Both clicks use the same page and the same length, so only a new draw can change the field.
    ShownToolsPage p;
    p.click("makeRandomButton");
    const QString first = p.text("randomRune");
    p.click("makeRandomButton");
    EXPECT_NE(p.text("randomRune"), first); // 333 digits: equal by chance with odds 9^-333
}

TEST(ToolsPageCopy, EachCopyButtonPutsItsFieldOnTheClipboardAsASecret)
{
    struct Case {
        const char* button;
        const char* field;
    };
    const Case cases[] = {
        {"copyRuneButton", "generatedRune"},
        {"copyGridButton", "generatedGrid"},
        {"copyRandomButton", "randomRune"},
    };
    for (const Case& c : cases) {
        // The empty text checks that copying an empty field still replaces what the clipboard held
        // and still reports success.
        for (const QString& text : {QString::fromUtf8("97-13-10-98"), QString()}) {
            SCOPED_TRACE(testing::Message() << c.button << " '" << text.toStdString() << "'");
            ShownToolsPage p;
            // Every field of the page holds a different text, so a wrong source shows.
            p.type("generatedRune", "111");
            p.type("generatedGrid", "222");
            p.type("randomRune", "333");
            // Comes after the three fills, so the field under test ends with the case's text and
            // the other two keep theirs.
            p.retype(c.field, text);
            setClipboardText("stale");
            p.click(c.button);
            EXPECT_EQ(clipboardText(), text);
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            ASSERT_NE(data, nullptr);
            // The mark travels in the same clipboard data as the text, so whoever reads one can
            // see the other.
            EXPECT_EQ(data->data(kPasswordManagerHint), "secret");
            EXPECT_EQ(p.messages(), QStringList{kCopied});
            // What only screen readers hear: the copy does not stay.
            EXPECT_EQ(p.calls.back().readerNote, QString::fromUtf8("复制的内容30秒后从剪贴板清除"));
            EXPECT_EQ(p.text(c.field), text);
        }
    }
}

TEST(ToolsPageKeys, EnterAndEscapeChangeNothing)
{
    ShownToolsPage p;
    const char* const edits[] = {"runePhrase", "runeOffset",    "generatedRune", "gridPhrase",
                                 "gridOffset", "generatedGrid", "randomRune",    "randomLength"};
    for (const char* id : edits)
        p.type(id, "12");
    // The texts are read back and not assumed to be 12, since the number fields already held a 0
    // when the keys came.
    QStringList before;
    for (const char* id : edits)
        before << p.text(id);
    const char* const buttons[] = {"makeRuneButton", "copyRuneButton",   "makeGridButton",
                                   "copyGridButton", "makeRandomButton", "copyRandomButton"};
    for (const char* id : edits) {
        // Return is the main key and Enter the keypad's; Qt reports them as different keys.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            p.item(id)->setFocus();
            QTest::keyClick(p.item(id), key);
        }
    }
    // A focused button must not take Enter as a click either.
    for (const char* id : buttons) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            p.item(id)->setFocus();
            QTest::keyClick(p.item(id), key);
        }
    }
    QStringList after;
    for (const char* id : edits)
        after << p.text(id);
    EXPECT_EQ(after, before);
    // Copying changes no field, so a copy button set off by Enter would show only through its box.
    EXPECT_TRUE(p.messages().isEmpty());
    // The page keeps these keys to itself, so the window around it cannot act on them.
    EXPECT_TRUE(p.parent.keys.empty());
    EXPECT_TRUE(p.page->isVisible());
}
