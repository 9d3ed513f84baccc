/*
 * Exercises DialogPage with real widgets and simulated key presses: first the lookup of controls
 * by id, then the path of a key. The page's filterKey hook sees a key first and may consume it;
 * otherwise the control gets it, and what the control ignores travels to the page and, except for
 * Enter and Escape, on to the page's parent. HookedPage records the start of that path and KeySink
 * its end.
 */
#include "app/clipboard.h"
#include "app/dialog_page.h"
#include "resources/control_ids.h"

#include "tests/pages/page_driver.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

using namespace keypane;
using namespace keypane::test;

namespace {

// A cipher-like page whose hook records each key it sees, with the focused cell's text at that
// moment, and consumes the keys it is told to.
class HookedPage : public DialogPage {
public:
    explicit HookedPage(QWidget* parent = nullptr) : DialogPage(kEncryptPageTemplate, parent) {}

    struct Seen {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString targetText;
    };
    std::vector<Seen> seen;
    // By default nothing is consumed, so a test that leaves this alone only observes the keys.
    std::function<bool(QKeyEvent*)> consume = [](QKeyEvent*) { return false; };

protected:
    bool filterKey(QWidget* target, QKeyEvent* event) override
    {
        // The cast gives null for a control that is not an EditControl, such as a button; its
        // record then holds an empty text.
        auto* e = dynamic_cast<EditControl*>(target);
        seen.push_back({event->key(), event->modifiers(), e ? e->fieldText() : QString()});
        return consume(event);
    }
};

// Records the keys that reach the page's parent.
class KeySink : public QWidget {
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

struct ShownPage {
    // The page is built with the address of parent, so parent must stay declared before page. As
    // the Qt parent it also owns the page, which is why page is a raw pointer that nobody deletes
    // here.
    ShownPage() : page(new HookedPage(&parent))
    {
        parent.resize(900, 700);
        page->placeOn(QRect(0, 0, 880, 680));
        page->show();
        parent.show();
    }
    KeySink parent;
    HookedPage* page;
};

} // namespace

TEST(DialogWindow, FindsEveryControlByIdWithItsTemplateText)
{
    DialogPage page(kEncryptPageTemplate, nullptr);
    for (const ControlTemplate& c : page.dialogTemplate().controls) {
        if (c.id != ids::kNone) {
            EXPECT_NE(page.item(c.id), nullptr) << c.id;
        }
    }
    EXPECT_EQ(page.item(4242), nullptr);
    // The count includes the labels without an id, which item() cannot reach.
    EXPECT_EQ(page.controls().size(), qsizetype(page.dialogTemplate().controls.size()));
    EXPECT_TRUE(page.isHidden());

    EXPECT_EQ(textOf(page.item(ids::kAction)), QString::fromUtf8("加密"));
    EXPECT_NE(page.itemAs<QPushButton>(ids::kClearGrid), nullptr);
    EXPECT_NE(page.edit(ids::kRuneBox), nullptr);
    // The typed lookup gives null when the control exists but is of another kind.
    EXPECT_EQ(page.edit(ids::kAction), nullptr);

    setTextOf(page.item(ids::kTextBox), QString::fromUtf8("第一行\n第二行"));
    EXPECT_EQ(textOf(page.item(ids::kTextBox)), QString::fromUtf8("第一行\n第二行"));
    setTextOf(page.item(ids::cellId(0)), "123");
    setCaretOf(page.item(ids::cellId(0)), 1);
    EXPECT_EQ(page.itemAs<QLineEdit>(ids::cellId(0))->cursorPosition(), 1);
    EXPECT_FALSE(page.itemAs<QLineEdit>(ids::cellId(0))->hasSelectedText());
}

// Ctrl+V reaches the hook first, also where a window-wide Ctrl+V shortcut exists and the focused
// control (a button) would not claim the key for itself.
TEST(DialogWindow, HookSeesCtrlVBeforeTheControlAndBeforeShortcuts)
{
    ShownPage p;
    auto* shortcut = new QAction(&p.parent);
    shortcut->setShortcut(QKeySequence::Paste);
    shortcut->setShortcutContext(Qt::WindowShortcut);
    p.parent.addAction(shortcut);
    int shortcutRuns = 0;
    QObject::connect(shortcut, &QAction::triggered, &p.parent, [&] { ++shortcutRuns; });
    QApplication::setActiveWindow(&p.parent);
    // A shortcut with window context fires only in the active window; without this wait, zero
    // shortcut runs would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.parent));

    setTextOf(p.page->item(ids::cellId(0)), "1");
    p.page->edit(ids::cellId(0))->setCaret(1);
    setClipboardText("23");
    for (int id : {ids::cellId(0), ids::kClearGrid}) {
        SCOPED_TRACE(id);
        p.page->seen.clear();
        QWidget* control = p.page->item(id);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier); // presses Control, then V
        std::vector<HookedPage::Seen> v;
        // The hook also records the press of Control itself, so only the V entries are kept.
        // Exactly one must remain: the hook may not report the same press a second time on its way
        // through shortcut handling or the parents.
        std::copy_if(p.page->seen.begin(), p.page->seen.end(), std::back_inserter(v),
                     [](const HookedPage::Seen& s) { return s.key == Qt::Key_V; });
        ASSERT_EQ(v.size(), 1u);
        EXPECT_TRUE(v[0].modifiers & Qt::ControlModifier);
        if (id == ids::cellId(0)) {
            EXPECT_EQ(v[0].targetText, "1"); // before the paste
        }
    }
    // The cell held "1" with the caret behind it, so a single paste of "23" gives "123". The later
    // Ctrl+V on the button must leave it unchanged.
    EXPECT_EQ(textOf(p.page->item(ids::cellId(0))), "123");
    EXPECT_EQ(shortcutRuns, 0);
}

TEST(DialogWindow, HookMayConsumeAKey)
{
    ShownPage p;
    // Matches V only together with Control, so the plain 7 typed at the end still reaches the rune
    // box and shows that the hook does not block everything.
    p.page->consume = [](QKeyEvent* e) {
        return e->key() == Qt::Key_V && (e->modifiers() & Qt::ControlModifier);
    };
    setClipboardText("99");
    QTest::keyClick(p.page->item(ids::cellId(5)), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textOf(p.page->item(ids::cellId(5))), "");
    QTest::keyClick(p.page->item(ids::kRuneBox), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textOf(p.page->item(ids::kRuneBox)), "");
    QTest::keyClicks(p.page->item(ids::kRuneBox), "7");
    EXPECT_EQ(textOf(p.page->item(ids::kRuneBox)), "7");
}

// A key that a control ignores is passed by Qt to its parent widget, the page. The hook must not
// count that second delivery, so three key clicks on three kinds of control give exactly three
// records.
TEST(DialogWindow, HookSeesEachKeyOnceEvenWhenTheControlPassesItOn)
{
    ShownPage p;
    QTest::keyClick(p.page->item(ids::kClearGrid), Qt::Key_F5); // a button ignores F5
    QTest::keyClick(p.page->item(ids::kTextBox), Qt::Key_Return);
    QTest::keyClick(p.page->item(ids::cellId(3)), Qt::Key_Escape);
    ASSERT_EQ(p.page->seen.size(), 3u);
    EXPECT_EQ(p.page->seen[0].key, Qt::Key_F5);
    EXPECT_EQ(p.page->seen[1].key, Qt::Key_Return);
    EXPECT_EQ(p.page->seen[2].key, Qt::Key_Escape);
}

TEST(DialogPage, EnterAndEscapeEndAtThePage)
{
    ShownPage p;
    for (int id : {ids::kRuneBox, ids::kTextBox, ids::kAction, ids::cellId(0)}) {
        QTest::keyClick(p.page->item(id), Qt::Key_Escape);
        QTest::keyClick(p.page->item(id), Qt::Key_Return);
        QTest::keyClick(p.page->item(id), Qt::Key_Enter);
    }
    // Anything that had slipped past the page would be recorded by the KeySink parent. The page
    // must also still be showing, so Escape has not closed it.
    EXPECT_TRUE(p.parent.keys.empty());
    EXPECT_TRUE(p.page->isVisible());
    // Other keys a control does not take still travel on.
    QTest::keyClick(p.page->item(ids::kAction), Qt::Key_F5);
    EXPECT_EQ(p.parent.keys, std::vector<int>{Qt::Key_F5});
}

// Space shows that the button does respond to the keyboard, so the zero clicks after Return come
// from how the page treats Enter and not from a dead button.
TEST(DialogPage, EnterDoesNotPressAFocusedButtonButSpaceDoes)
{
    ShownPage p;
    int clicks = 0;
    QObject::connect(p.page->itemAs<QPushButton>(ids::kAction), &QPushButton::clicked, [&] { ++clicks; });
    QWidget* button = p.page->item(ids::kAction);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
}
