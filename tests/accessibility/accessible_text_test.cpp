// What a screen reader asks of a field's text, asked of every kind of field the pages have (a
// single-line field, a grid cell, a multi-line box, the guide's document view): every question
// comes back, at once, with a piece of the field's text at its place, and one text is answered
// alike by every kind of field. A question that loops ends the run through the watchdog instead of
// holding ctest.
#include "accessibility/accessibility.h"
#include "dialogs/line_edit.h"
#include "dialogs/plain_edit.h"

#include "tests/announcements.h"
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

using namespace keypane;
using namespace keypane::test;

namespace {

// Ends the process with a message when a guarded call has not come back within its time.
class Watchdog {
public:
    Watchdog()
        : m_thread([this] {
              std::unique_lock lock(m_mutex);
              while (!m_stop) {
                  if (m_armed && std::chrono::steady_clock::now() > m_deadline) {
                      std::fprintf(stderr, "watchdog: no answer within 5 s to %s\n", m_what.c_str());
                      std::fflush(stderr);
                      std::_Exit(3);
                  }
                  m_wake.wait_for(lock, std::chrono::milliseconds(100));
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    template <typename F> auto guard(const std::string& what, F&& call)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_what = what;
            m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            m_armed = true;
        }
        auto result = call();
        const std::lock_guard lock(m_mutex);
        m_armed = false;
        return result;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_what;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_armed = false;
    bool m_stop = false;
    std::thread m_thread;
};

Watchdog& watchdog()
{
    static Watchdog dog;
    return dog;
}

// A field of a kind the pages have, holding a text.
QWidget* makeField(const char* kind, const QString& text)
{
    const std::string k = kind;
    if (k == "line" || k == "cell") {
        auto* edit = k == "line" ? new LineEdit : new CellEdit;
        edit->setFieldText(text);
        return edit;
    }
    if (k == "box") {
        auto* edit = new PlainEdit;
        edit->setLineWrapMode(QPlainTextEdit::NoWrap); // one line per paragraph, as a line edit has
        edit->setFieldText(text);
        return edit;
    }
    auto* view = new QTextBrowser; // the guide's kind of view
    markAsDocument(view);
    view->setLineWrapMode(QTextEdit::NoWrap);
    view->setPlainText(text);
    return view;
}

const char* const kKinds[] = {"line", "cell", "box", "document"};

const std::pair<QAccessible::TextBoundaryType, const char*> kBoundaries[] = {
    {QAccessible::CharBoundary, "char"},           {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"},   {QAccessible::LineBoundary, "line"},
    {QAccessible::ParagraphBoundary, "paragraph"}, {QAccessible::NoBoundary, "none"},
};

struct Answer {
    QString text;
    int start;
    int end;
    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& a)
{
    return out << '"' << a.text.toStdString() << "\" [" << a.start << ", " << a.end << ')';
}

QAccessibleTextInterface* textOf(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->textInterface() : nullptr;
}

} // namespace

// Every kind of field x text x boundary x at/before/after x offset (0, 1, len-1, len, len+1).
TEST(AccessibleText, EveryQuestionIsAnsweredAtOnceWithAPieceAtItsPlace)
{
    const QString texts[] = {
        QString(),
        QStringLiteral("1"),
        QStringLiteral("4567"),
        QStringLiteral("12345"),
        QStringLiteral("墨衡签，守护隐私。谢谢 Tavik Code!"),
        QString::fromUtf8("a😀 𠀀b"), // outside the BMP: two code units each, the offsets readers get
        QStringLiteral("123456789").repeated(110), // the longest rune
    };
    int calls = 0;
    for (const QString& text : texts) {
        const int length = int(text.size());
        // The answers of the first kind (a single-line field), which the others must give too.
        std::map<std::string, Answer> firstAnswers;
        for (const char* kind : kKinds) {
            std::unique_ptr<QWidget> field(makeField(kind, text));
            QAccessibleTextInterface* accessible = textOf(field.get());
            ASSERT_NE(accessible, nullptr) << kind;
            ASSERT_EQ(accessible->characterCount(), length) << kind;
            for (const auto& [boundary, boundaryName] : kBoundaries) {
                for (int offset : {0, 1, length - 1, length, length + 1}) {
                    const std::string where = std::string(kind) + " holding \"" +
                                              text.left(12).toStdString() + "\" (" + std::to_string(length) +
                                              "), " + boundaryName + " at offset " + std::to_string(offset);
                    SCOPED_TRACE(where);
                    Answer at{}, before{}, after{};
                    at.text = watchdog().guard(where + " at", [&] {
                        return accessible->textAtOffset(offset, boundary, &at.start, &at.end);
                    });
                    before.text = watchdog().guard(where + " before", [&] {
                        return accessible->textBeforeOffset(offset, boundary, &before.start, &before.end);
                    });
                    after.text = watchdog().guard(where + " after", [&] {
                        return accessible->textAfterOffset(offset, boundary, &after.start, &after.end);
                    });
                    calls += 3;

                    // -1 is the length; past the end there is no answer.
                    const int at_ = offset == -1 ? length : offset;
                    if (at_ > length) {
                        for (const Answer& a : {at, before, after})
                            EXPECT_EQ(a, (Answer{QString(), -1, -1}));
                        continue;
                    }
                    for (const Answer& a : {at, before, after}) {
                        EXPECT_TRUE(0 <= a.start && a.start <= a.end && a.end <= length) << a;
                        EXPECT_EQ(a.text, text.mid(a.start, a.end - a.start)) << a;
                    }
                    // The item at the offset holds it (at the end: the last item, or no character);
                    // the items before and after are its neighbours.
                    if (!at.text.isEmpty()) {
                        EXPECT_TRUE(at.start <= at_ && (at_ < at.end || at.end == length)) << at;
                    } else {
                        EXPECT_TRUE(length == 0 || (boundary == QAccessible::CharBoundary && at_ == length))
                            << at;
                    }
                    if (boundary == QAccessible::CharBoundary && !at.text.isEmpty()) {
                        // One character: a code unit, or the two of a surrogate pair.
                        const bool pair = at.text.size() == 2 && at.text[0].isHighSurrogate() &&
                                          at.text[1].isLowSurrogate();
                        EXPECT_TRUE(at.text.size() == 1 || pair) << at;
                    }
                    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary ||
                        boundary == QAccessible::NoBoundary) {
                        EXPECT_EQ(at, (Answer{text, 0, length})); // one line, one paragraph: the whole text
                    }
                    // The items cut the text into consecutive pieces: there is one before the item at
                    // the offset exactly when it does not start the text, and one after it exactly
                    // when it does not end it.
                    EXPECT_EQ(before.text.isEmpty(), at.start == 0) << before;
                    if (!before.text.isEmpty()) {
                        EXPECT_EQ(before.end, at.start) << before;
                    } else {
                        EXPECT_EQ(before.start, 0) << before;
                    }
                    EXPECT_EQ(after.text.isEmpty(), at.end == length) << after;
                    if (!after.text.isEmpty()) {
                        EXPECT_EQ(after.start, at.end) << after;
                    } else {
                        EXPECT_EQ(after.start, length) << after;
                    }

                    const std::string key = std::string(boundaryName) + "/" + std::to_string(offset);
                    const auto [first, fresh] = firstAnswers.emplace(key + "/at", at);
                    if (!fresh) {
                        EXPECT_EQ(at, first->second) << "the single-line field's answer";
                        EXPECT_EQ(before, firstAnswers[key + "/before"]) << "the single-line field's answer";
                        EXPECT_EQ(after, firstAnswers[key + "/after"]) << "the single-line field's answer";
                    } else {
                        firstAnswers[key + "/before"] = before;
                        firstAnswers[key + "/after"] = after;
                    }
                }
            }
        }
    }
    std::printf("%d questions answered\n", calls);
}

// A field whose text is all selected (as Tab leaves it) tells the selection and the caret as they
// are, and takes a reader's selection and caret.
TEST(AccessibleText, SelectionAndCaretAreTheFieldsOwn)
{
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        std::unique_ptr<QWidget> field(makeField(kind, QStringLiteral("12345")));
        QAccessibleTextInterface* accessible = textOf(field.get());
        ASSERT_NE(accessible, nullptr);
        accessible->setSelection(0, 0, 5);
        int start = -9, end = -9;
        EXPECT_EQ(accessible->selectionCount(), 1);
        accessible->selection(0, &start, &end);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 5));
        EXPECT_EQ(accessible->text(start, end), QStringLiteral("12345"));
        EXPECT_EQ(accessible->cursorPosition(), 5);

        accessible->setSelection(0, 1, 3);
        accessible->selection(0, &start, &end);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 3));
        accessible->setCursorPosition(2);
        EXPECT_EQ(accessible->selectionCount(), 0);
        EXPECT_EQ(accessible->cursorPosition(), 2);
        // The caret's offset (-2) asks about the item at the caret.
        EXPECT_EQ(accessible->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), QStringLiteral("3"));
        EXPECT_EQ(accessible->text(0, -1), QStringLiteral("12345"));
    }
}

// A reader reads a value run of attributes by run (as Orca speaks a focused field): the runs
// cover the whole value, so that no character is left out ("1234" for 12345).
TEST(AccessibleText, AttributeRunsCoverTheWholeValue)
{
    for (const char* kind : kKinds) {
        for (const QString& value : {QStringLiteral("12345"), QStringLiteral("11"), QStringLiteral("4567")}) {
            SCOPED_TRACE(std::string(kind) + " holding " + value.toStdString());
            std::unique_ptr<QWidget> field(makeField(kind, value));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field.get());
            ASSERT_NE(accessible, nullptr);
            QAccessibleTextInterface* text = accessible->textInterface();
            QString read;
            for (int offset = 0; offset < text->characterCount();) {
                int start = -1, end = -1;
                text->attributes(offset, &start, &end);
                ASSERT_TRUE(start <= offset && offset < end)
                    << "run " << start << "-" << end << " at " << offset;
                read += text->text(offset, end);
                offset = end;
            }
            EXPECT_EQ(read, value);
            if (std::string(kind) != "document") {
                EXPECT_EQ(accessible->text(QAccessible::Value), value);
            }
        }
    }
}

// In a wrapped box a line is a line as laid out; a paragraph takes its line break.
TEST(AccessibleText, WrappedLinesAreTheLinesShown)
{
    PlainEdit box;
    box.resize(120, 200);
    box.setFieldText(QStringLiteral("123456789").repeated(8) + QStringLiteral("\n12"));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QAccessibleTextInterface* accessible = textOf(&box);
    ASSERT_NE(accessible, nullptr);
    const QTextBlock first = box.document()->firstBlock();
    ASSERT_GT(first.layout()->lineCount(), 1);
    for (int line = 0; line < first.layout()->lineCount(); ++line) {
        const QTextLine shown = first.layout()->lineAt(line);
        int start = -1, end = -1;
        const QString text =
            accessible->textAtOffset(shown.textStart(), QAccessible::LineBoundary, &start, &end);
        EXPECT_EQ(start, shown.textStart()) << line;
        // The last line of the paragraph takes its break.
        const bool last = line + 1 == first.layout()->lineCount();
        EXPECT_EQ(end, shown.textStart() + shown.textLength() + (last ? 1 : 0)) << line;
        EXPECT_EQ(text, box.fieldText().mid(start, end - start));
    }
    int start = -1, end = -1;
    EXPECT_EQ(accessible->textAtOffset(0, QAccessible::ParagraphBoundary, &start, &end),
              QStringLiteral("123456789").repeated(8) + QStringLiteral("\n"));
    EXPECT_EQ(accessible->textAfterOffset(0, QAccessible::ParagraphBoundary, &start, &end),
              QStringLiteral("12"));
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(73, 75));
}

// Readers' edits (AT-SPI's insert, delete and replace, which Qt's bridge reports as done whatever
// happens) reach a field as the user's typing does: within its limit and its digits-only style, and
// readers are told what the field refused. A text readers may not edit offers no edits; a new value
// for it changes nothing, and readers are told why.
TEST(AccessibleText, EditsFromReadersObeyTheFieldsRules)
{
    enum class Edit { Replace, Insert, Delete };
    const struct {
        const char* name;
        const char* kind;
        int limit; // 0: none
        bool digitsOnly;
        QString before;
        Edit edit;
        int start;
        int end;
        QString text;
        QString after;
        const char* told;
    } rows[] = {
        {"a rune over its limit", "box", 990, true, "12", Edit::Replace, 0, 2, QString(1001, '7'),
         QString(990, '7'), "字段最多990个字符"},
        {"letters into a rune", "box", 990, true, "12", Edit::Insert, 1, 1, "3a", "12", "字段只能输入数字"},
        {"a deletion in a box", "box", 990, true, "12345", Edit::Delete, 1, 3, {}, "145", ""},
        {"a line break in a box", "box", 0, false, "ab", Edit::Insert, 1, 1, "\n", "a\nb", ""},
        {"a full field", "line", 5, false, "12345", Edit::Insert, 5, 5, "6", "12345", "字段最多5个字符"},
        {"a cell takes what it types", "cell", 8, false, "4567", Edit::Replace, 0, 4, "123456789012",
         "12345678", "字段最多8个字符"},
        {"a replacement that fits", "line", 5, false, "abc", Edit::Replace, 1, 2, "x", "axc", ""},
        {"a deletion in a line", "line", 5, false, "abc", Edit::Delete, 0, 1, {}, "bc", ""},
        {"offsets past the end", "line", 0, false, "abc", Edit::Insert, 9, 9, "d", "abcd", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        QWidget* field = makeField(row.kind, row.before);
        field->setParent(&window);
        field->setAccessibleName(QStringLiteral("字段"));
        auto* edit = dynamic_cast<EditControl*>(field);
        ASSERT_NE(edit, nullptr);
        edit->limitText(row.limit);
        edit->setDigitsOnly(row.digitsOnly);
        ASSERT_TRUE(showActive(&window));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr);
        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        ASSERT_NE(editable, nullptr);
        switch (row.edit) {
        case Edit::Replace:
            editable->replaceText(row.start, row.end, row.text);
            break;
        case Edit::Insert:
            editable->insertText(row.start, row.text);
            break;
        case Edit::Delete:
            editable->deleteText(row.start, row.end);
            break;
        }
        EXPECT_EQ(edit->fieldText(), row.after);
        EXPECT_EQ(lastAnnouncement(&window), QString::fromUtf8(row.told));
    }

    QWidget window;
    QWidget* view = makeField("document", QStringLiteral("墨衡签"));
    view->setParent(&window);
    view->setAccessibleName(QStringLiteral("指南"));
    ASSERT_TRUE(showActive(&window));
    QAccessibleInterface* document = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->editableTextInterface(), nullptr);
    document->setText(QAccessible::Value, QStringLiteral("改写")); // what the bridge sends instead
    EXPECT_EQ(document->textInterface()->text(0, -1), QStringLiteral("墨衡签"));
    EXPECT_EQ(lastAnnouncement(&window), QString::fromUtf8("指南是只读的，不能修改"));
}

// A document's list items are read with the markers shown before them; the caret and the offsets
// readers use still meet at the item's text.
TEST(AccessibleText, ListItemsAreReadWithTheirMarkers)
{
    QTextBrowser view;
    markAsDocument(&view);
    view.setHtml(
        QStringLiteral("<p>前</p><ul><li>甲</li><li>乙</li></ul><ol><li>丙</li><li>丁</li></ol><p>后</p>"));
    QAccessibleTextInterface* text = textOf(&view);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, -1), QString::fromUtf8("前\n\u2022 甲\n\u2022 乙\n1. 丙\n2. 丁\n后"));
    for (const char* item : {"甲", "乙", "丙", "丁", "后"}) {
        SCOPED_TRACE(item);
        QTextCursor caret = view.document()->find(QString::fromUtf8(item));
        caret.setPosition(caret.selectionStart());
        view.setTextCursor(caret);
        // The caret is at the item's first character, and its line begins with the marker.
        const int offset = text->cursorPosition();
        EXPECT_EQ(text->text(offset, offset + 1), QString::fromUtf8(item));
        int start = -1, end = -1;
        const QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        EXPECT_TRUE(line.endsWith(QString::fromUtf8(item) + (std::string(item) == "后" ? "" : "\n")))
            << line.toStdString();
        // A reader's caret on the marker is the item's start.
        text->setCursorPosition(start);
        EXPECT_EQ(view.textCursor().position(), caret.position());
        EXPECT_EQ(text->cursorPosition(), std::string(item) == "后" ? start : offset);
    }
}
