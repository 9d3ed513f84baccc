#include "dialogs/clipboard.h"
#include "dialogs/line_edit.h"
#include "dialogs/plain_edit.h"

#include "tests/announcements.h"
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace keypane;
using namespace keypane::test;

namespace {

enum class Kind { SingleLine, MultiLine };

// One edit of either kind inside a shown window, with a second widget to take the focus.
struct EditUnderTest {
    explicit EditUnderTest(Kind kind)
    {
        auto* layout = new QVBoxLayout(&window);
        if (kind == Kind::SingleLine) {
            auto* line = new LineEdit(&window);
            widget = line;
            edit = line;
            QObject::connect(line, &QLineEdit::textChanged, &window,
                             [this] { changes.push_back(edit->fieldText()); });
        } else {
            auto* plain = new PlainEdit(&window);
            widget = plain;
            edit = plain;
            QObject::connect(plain, &QPlainTextEdit::textChanged, &window,
                             [this] { changes.push_back(edit->fieldText()); });
        }
        widget->setAccessibleName(QStringLiteral("字段"));
        next = new LineEdit(&window);
        layout->addWidget(widget);
        layout->addWidget(next);
        EXPECT_TRUE(showActive(&window));
        widget->setFocus();
    }
    // What screen readers were told since the last question, "" for nothing.
    QString told()
    {
        const QString message = lastAnnouncement(&window);
        forgetAnnouncements(&window);
        return message;
    }
    void type(const QString& text) { QTest::keyClicks(widget, text); }
    void paste() { QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier); }
    int caret() const
    {
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            return line->cursorPosition();
        return qobject_cast<QPlainTextEdit*>(widget)->textCursor().position();
    }

    QWidget window;
    QWidget* widget = nullptr;
    EditControl* edit = nullptr;
    LineEdit* next = nullptr;
    QStringList changes; // the text at each change notification
};

class EditKinds : public ::testing::TestWithParam<Kind> {};

INSTANTIATE_TEST_SUITE_P(BothKinds, EditKinds, ::testing::Values(Kind::SingleLine, Kind::MultiLine),
                         [](const auto& info) {
                             return info.param == Kind::SingleLine ? "SingleLine" : "MultiLine";
                         });

} // namespace

TEST_P(EditKinds, TypingStopsAtTheLimit)
{
    EditUnderTest e(GetParam());
    e.edit->limitText(8);
    e.type("12345678");
    EXPECT_EQ(e.told(), "");
    e.type("9");
    EXPECT_EQ(e.edit->fieldText(), "12345678");
    EXPECT_EQ(e.told(), "字段最多8个字符"); // readers hear the 9 echoed, and why it went nowhere
    // With a selection the typed character replaces it, so it fits.
    e.edit->setSelection(0, 2);
    e.type("x");
    EXPECT_EQ(e.edit->fieldText(), "x345678");
    EXPECT_EQ(e.told(), "");
}

TEST_P(EditKinds, ProgramSetTextIsNotCutButTypingIntoItIsRefused)
{
    EditUnderTest e(GetParam());
    e.edit->limitText(8);
    e.edit->setFieldText("1234567890");
    EXPECT_EQ(e.edit->fieldText(), "1234567890");
    e.edit->setCaret(10);
    e.type("1");
    EXPECT_EQ(e.edit->fieldText(), "1234567890");
    QTest::keyClick(e.widget, Qt::Key_Backspace);
    EXPECT_EQ(e.edit->fieldText(), "123456789");
}

TEST_P(EditKinds, PasteIsCutToWhatFits)
{
    struct Case {
        const char* name;
        QString before;
        int caret;
        QString clipboard;
        QString after;
        int caretAfter;
        bool cut; // readers are told that the paste did not fit
    };
    const Case cases[] = {
        {"at the end", "12", 2, "abcdef", "12ab", 4, true},
        {"in the middle", "123", 2, "abc", "12a3", 3, true},
        {"into a full edit", "1234", 4, "z", "1234", 4, true},
        {"short enough", "", 0, "ab", "ab", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditUnderTest e(GetParam());
        e.edit->limitText(4);
        e.edit->setFieldText(c.before);
        e.edit->setCaret(c.caret);
        setClipboardText(c.clipboard);
        e.paste();
        EXPECT_EQ(e.edit->fieldText(), c.after);
        EXPECT_EQ(e.caret(), c.caretAfter);
        EXPECT_EQ(e.told(), c.cut ? "字段最多4个字符" : "");
    }
}

TEST_P(EditKinds, DigitsOnlyRefusesTypedNonDigitsButNotPastes)
{
    EditUnderTest e(GetParam());
    e.edit->setDigitsOnly(true);
    e.type("1a");
    EXPECT_EQ(e.told(), "字段只能输入数字");
    e.type("2 b3");
    // A Chinese character, as an input method without composition would type it.
    QTest::sendKeyEvent(QTest::Click, e.widget, Qt::Key_unknown, QString::fromUtf8("中"), Qt::NoModifier);
    e.type("-4");
    EXPECT_EQ(e.edit->fieldText(), "1234");
    EXPECT_EQ(e.told(), "字段只能输入数字");
    setClipboardText("5 6");
    e.paste();
    EXPECT_EQ(e.edit->fieldText(), "12345 6");
    EXPECT_EQ(e.told(), "");
}

TEST_P(EditKinds, UserTypingNotifiesEveryChange)
{
    EditUnderTest e(GetParam());
    e.type("ab");
    QTest::keyClick(e.widget, Qt::Key_Backspace);
    EXPECT_EQ(e.changes, (QStringList{"a", "ab", "a"}));
}

// Text the program sets is heard before the call returns, so a page's filter runs on it too.
TEST_P(EditKinds, ProgramSetTextNotifiesBeforeReturning)
{
    EditUnderTest e(GetParam());
    e.edit->setFieldText("12");
    EXPECT_EQ(e.changes, QStringList{"12"});
    e.edit->setFieldText("");
    EXPECT_EQ(e.changes, (QStringList{"12", ""}));
}

// A handler that cuts the text and sets it back runs again inside its own set, and the
// outcome is the cut text with the caret at the cut.
TEST(EditNotification, HandlerMaySetTheTextFromInsideTheNotification)
{
    QWidget window;
    auto* edit = new LineEdit(&window);
    window.show();
    edit->setFocus();
    int runs = 0;
    QObject::connect(edit, &QLineEdit::textChanged, &window, [&] {
        ++runs;
        const QString text = edit->fieldText();
        int i = 0;
        while (i < text.size() && text[i].isDigit())
            ++i;
        if (i < text.size()) {
            edit->setFieldText(text.left(i));
            edit->setCaret(i);
        }
    });
    QTest::keyClicks(edit, "12a");
    EXPECT_EQ(edit->fieldText(), "12");
    EXPECT_EQ(edit->cursorPosition(), 2);
    EXPECT_EQ(runs, 4); // "1", "12", "12a", and the nested run for "12"
}

TEST(SingleLineEdit, PasteTakesTheFirstLineOnly)
{
    EditUnderTest e(Kind::SingleLine);
    setClipboardText("1-2\r\n3-4");
    e.paste();
    EXPECT_EQ(e.edit->fieldText(), "1-2");
}

// Tab onto a new, empty field reports no caret move. Qt reports a line edit's caret as moved the
// first time it is placed (from nowhere to 0); readers heard of that just before the field's focus,
// and Orca, taking the focus for arrived already, said only "tab" for the field. A line edit tells
// readers of a caret move whenever it emits cursorPositionChanged without a selection.
TEST(SingleLineEdit, FirstTabOntoAnEmptyFieldMovesNoCaret)
{
    EditUnderTest e(Kind::SingleLine);
    QApplication::setActiveWindow(&e.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e.window));
    e.widget->setFocus();
    QSignalSpy moved(e.next, &QLineEdit::cursorPositionChanged);
    QTest::keyClick(e.widget, Qt::Key_Tab);
    ASSERT_TRUE(e.next->hasFocus());
    EXPECT_EQ(moved.count(), 0);
}

// Tab onto a field holding a value selects the value, as Qt's edits do, but only once readers have
// heard of the focus (Qt tells them as the focus arrives, before the next turn of the event loop).
// Told first, the selection was spoken as news of a field not yet announced, and then the field
// with its value again (on a busy machine the selection alone, nameless).
TEST(SingleLineEdit, TabSelectsTheValueOnceReadersHaveHeardOfTheFocus)
{
    EditUnderTest e(Kind::SingleLine);
    e.next->setFieldText("4567");
    QTest::keyClick(e.widget, Qt::Key_Tab);
    ASSERT_TRUE(e.next->hasFocus());
    EXPECT_FALSE(e.next->hasSelectedText()) << "selected before readers heard of the focus";
    QCoreApplication::processEvents();
    EXPECT_EQ(e.next->selectedText(), "4567");
    // Focus that comes otherwise (a click, the window's return) selects nothing, as in Qt's edits.
    QTest::keyClick(e.next, Qt::Key_Backtab);
    e.next->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_FALSE(e.next->hasSelectedText());
}

TEST(MultiLineEdit, TabMovesTheFocusOnAndInsertsNothing)
{
    EditUnderTest e(Kind::MultiLine);
    QApplication::setActiveWindow(&e.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e.window));
    e.widget->setFocus();
    e.type("ab");
    QTest::keyClick(e.widget, Qt::Key_Tab);
    EXPECT_EQ(e.edit->fieldText(), "ab");
    EXPECT_TRUE(e.next->hasFocus());
}

TEST(MultiLineEdit, EnterIsLeftToTheDialogAndCtrlEnterBreaksTheLine)
{
    EditUnderTest e(Kind::MultiLine);
    e.type("ab");
    QTest::keyClick(e.widget, Qt::Key_Return);
    EXPECT_EQ(e.edit->fieldText(), "ab");
    QTest::keyClick(e.widget, Qt::Key_Return, Qt::ControlModifier);
    e.type("c");
    EXPECT_EQ(e.edit->fieldText(), "ab\nc");
}

// Ctrl+C and the context menu's copy in a multi-line field put plain text alone on the clipboard,
// as the copy buttons do: no HTML, Markdown or ODF beside it.
TEST(PlainEdit, CopiesPlainTextOnly)
{
    EditUnderTest shown(Kind::MultiLine);
    shown.edit->setFieldText(QStringLiteral("21289288|29219356|\n你好"));
    auto* plain = static_cast<PlainEdit*>(shown.widget);
    plain->selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(plain, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(copied->text(), QStringLiteral("21289288|29219356|\n你好"));
}
