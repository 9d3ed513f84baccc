// What the user types after leaving a page never reaches that page: every way of switching tabs,
// with the caret in every kind of field, followed by the keys that change a page.
#include "app/main_window.h"
#include "dialogs/clipboard.h"
#include "dialogs/line_edit.h"
#include "dialogs/message_box.h"
#include "dialogs/plain_edit.h"

#include "tests/app/shown_window.h"
#include "tests/pages/page_driver.h"
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace keypane;
using namespace keypane::test;

namespace {

// Each value picks both the gesture in the test's switch and the outcome expected of it: the click
// and the arrow key must end on tab 2 with the focus on the strip, the wheel must leave tab 1
// current.
enum class Leave { ClickOtherTab, WheelOverStrip, ArrowKeyOnStrip };

struct FocusCase {
    const char* name;
    Leave leave;
    const char* field; // object name of a control on the encryption page
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FocusCase; a failure then prints the case's name, not the struct's raw bytes.
void PrintTo(const FocusCase& c, std::ostream* os)
{
    *os << c.name;
}

class FocusAfterSwitch : public ShownWindowTest<::testing::TestWithParam<FocusCase>> {
protected:
    QTabBar* bar() const { return window->tabBar(); }

    // Qt counts 120 units to one notch of a usual wheel, so steps = 1 gives an angle delta of
    // -120, one notch down. sendEvent delivers at once, so the current tab can be checked straight
    // after the call.
    void wheelOverStrip(int steps)
    {
        const QPoint at = bar()->tabRect(bar()->currentIndex()).center();
        QWheelEvent wheel(at, bar()->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar(), &wheel);
    }

    // Every edit's text on every page, by page and control.
    std::map<std::pair<QWidget*, QWidget*>, QString> fieldTexts() const
    {
        // The page is part of the key so that the caller can ask later whether the page of a text
        // is visible. The pointers hold only as long as the window's controls live.
        std::map<std::pair<QWidget*, QWidget*>, QString> texts;
        for (int tab = 0; tab < window->tabBar()->count(); ++tab) {
            QWidget* page = window->pageOfTab(tab);
            for (QWidget* control : page->findChildren<QWidget*>()) {
                if (auto* edit = dynamic_cast<EditControl*>(control))
                    texts[{page, control}] = edit->fieldText();
            }
        }
        return texts;
    }

    // Where a key from the keyboard goes: the focus widget, or the active window without one.
    QWidget* keyTarget() const
    {
        // Asked anew for every key, since the key before may have moved the focus.
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : window.get();
    }
};

TEST_P(FocusAfterSwitch, KeysAfterTheSwitchChangeNoHiddenPage)
{
    const FocusCase& c = GetParam();
    MessageBoxRecorder boxes;
    QWidget* encrypt = window->pageOfTab(1);
    clickTab(1);
    // Key material the keys below could spoil, and a grid text for Ctrl+V.
    setTextOf(child(encrypt, "runeBox"), QStringLiteral("123"));
    // With all 72 cells filled, a key that clears or overwrites any of them shows up when the
    // texts are compared.
    for (int i = 0; i < 72; ++i)
        setTextOf(child(encrypt, cellObjectName(i)), QStringLiteral("33"));
    setClipboardText(QStringLiteral("1-2-3-4"));

    QWidget* field = child(encrypt, c.field);
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);

    switch (c.leave) {
    case Leave::ClickOtherTab:
        clickTab(2);
        break;
    case Leave::WheelOverStrip:
        wheelOverStrip(1);
        break;
    case Leave::ArrowKeyOnStrip:
        clickTab(1); // the selected tab: takes the focus, changes nothing
        // One step right from tab 1 ends on tab 2, the same place as the click, so both share the
        // checks below.
        QTest::keyClick(bar(), Qt::Key_Right);
        break;
    }
    if (c.leave == Leave::WheelOverStrip) {
        EXPECT_EQ(window->tabBar()->currentIndex(), 1) << "the wheel switched pages";
    } else {
        EXPECT_EQ(window->tabBar()->currentIndex(), 2);
        EXPECT_EQ(QApplication::focusWidget(), bar());
    }
    EXPECT_FALSE(focusInHiddenPage());

    // Taken after the switch and before the first key, so that only what the keys do can make a
    // difference.
    const auto before = fieldTexts();
    QTest::keyClick(keyTarget(), Qt::Key_9);
    EXPECT_FALSE(focusInHiddenPage());
    QTest::keyClick(keyTarget(), Qt::Key_Space);
    EXPECT_FALSE(focusInHiddenPage());
    QTest::keyClick(keyTarget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(focusInHiddenPage());
    // Must be read before Escape is sent: on the strip that key closes the window, and the focus
    // would no longer tell where the keys went.
    const bool onStrip = QApplication::focusWidget() == bar();
    QTest::keyClick(keyTarget(), Qt::Key_Escape);
    const auto after = fieldTexts();

    for (const auto& [where, text] : before) {
        // A page still shown may change when the focus is in it: in Wheel_FromRune the 9 goes to
        // the rune box of tab 1, so that page is passed over and the hidden ones are compared.
        // With the focus on the strip, no page may change.
        if (!where.first->isVisible() || onStrip) {
            EXPECT_EQ(after.at(where), text) << where.second->objectName().toStdString();
        }
    }
    if (onStrip) {
        EXPECT_TRUE(boxes.calls().empty());
        EXPECT_FALSE(window->isVisible()) << "Escape on the tab strip closes the program";
    }
}

const FocusCase kCases[] = {
    {"ClickTab_FromRune", Leave::ClickOtherTab, "runeBox"},
    {"ClickTab_FromCell", Leave::ClickOtherTab, "cellAB"},
    {"ClickTab_FromTextBox", Leave::ClickOtherTab, "textBox"},
    {"ClickTab_FromButton", Leave::ClickOtherTab, "clearGridButton"},
    {"Wheel_FromRune", Leave::WheelOverStrip, "runeBox"},
    {"Wheel_FromCell", Leave::WheelOverStrip, "cellAB"},
    {"Wheel_FromTextBox", Leave::WheelOverStrip, "textBox"},
    {"Wheel_FromButton", Leave::WheelOverStrip, "clearGridButton"},
    {"Arrow_FromRune", Leave::ArrowKeyOnStrip, "runeBox"},
    {"Arrow_FromCell", Leave::ArrowKeyOnStrip, "cellAB"},
    {"Arrow_FromTextBox", Leave::ArrowKeyOnStrip, "textBox"},
    {"Arrow_FromButton", Leave::ArrowKeyOnStrip, "clearGridButton"},
};
INSTANTIATE_TEST_SUITE_P(EveryWayOut, FocusAfterSwitch, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Shares the fixture's helpers for plain TEST_F tests; these run without a parameter, so
// GetParam() must not be called in them.
class TabStripKeys : public FocusAfterSwitch {};

TEST_F(TabStripKeys, TheStripHasTheFocusAtStartAndItsArrowKeysSwitchPages)
{
    EXPECT_EQ(QApplication::focusWidget(), bar());
    QTest::keyClick(keyTarget(), Qt::Key_Right);
    EXPECT_EQ(window->tabBar()->currentIndex(), 1);
}

TEST_F(TabStripKeys, ShiftEscapeOnTheStripCloses)
{
    clickTab(3);
    ASSERT_EQ(QApplication::focusWidget(), bar());
    QTest::keyClick(bar(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TabStripKeys, AHiddenPageHandsTheFocusToTheStripWhateverHidesIt)
{
    clickTab(1);
    QWidget* encrypt = window->pageOfTab(1);
    QWidget* cell = child(encrypt, cellObjectName(0));
    cell->setFocus();
    // The current tab stays 1 here, so the hand-over of the focus cannot rest on a tab change
    // alone.
    encrypt->hide(); // not through the strip
    EXPECT_EQ(QApplication::focusWidget(), bar());
}

} // namespace
