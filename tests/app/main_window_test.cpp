/*
 * Checks the main window as a frame around its five tabs: what it shows at the start, its size and
 * flags, where the pages sit, and which keys close it. ShownWindowTest gives each test a fresh
 * window, shown and active, on the home tab, so a test that needs another page goes there first.
 * Results are read back from the tab bar, the visibility of the pages and the texts of their
 * controls.
 */
#include "app/main_window.h"
#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"
#include "pages/info/about_page.h"
#include "pages/info/home_page.h"
#include "pages/tools/tools_page.h"

#include "tests/app/shown_window.h"
#include "tests/pages/page_driver.h"
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace keypane;
using namespace keypane::test;

namespace {

class ShownMainWindow : public ShownWindowTest<> {
protected:
    std::vector<QWidget*> visiblePages() const
    {
        std::vector<QWidget*> visible;
        for (int tab = 0; tab < window->tabBar()->count(); ++tab) {
            // isVisible() also needs every ancestor to be shown, so once the window is closed the
            // list is empty.
            if (window->pageOfTab(tab)->isVisible())
                visible.push_back(window->pageOfTab(tab));
        }
        return visible;
    }
};

// An edit on each page with text of its own, to see that hidden pages keep what they show.
struct Marker {
    int tab;
    const QString& id;
};
const Marker kMarkers[] = {{1, "textBox"}, {2, "textBox"}, {3, "runePhrase"}};

QString markerText(int tab)
{
    return QStringLiteral("page %1 text").arg(tab);
}

} // namespace

TEST_F(ShownMainWindow, StartsOnTheHomeTabWithTheOtherPagesHidden)
{
    EXPECT_EQ(window->windowTitle(), "Tavik Code");
    QTabBar* bar = window->tabBar();
    // Stops here on another count, since the loop and the casts below take five tabs for granted.
    ASSERT_EQ(bar->count(), 5);
    const char* labels[] = {"首页", "加密", "解密", "小工具", "关于"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar->tabText(i), QString::fromUtf8(labels[i]));
    EXPECT_EQ(window->tabBar()->currentIndex(), 0);

    EXPECT_NE(qobject_cast<HomePage*>(window->pageOfTab(0)), nullptr);
    EXPECT_NE(qobject_cast<EncryptPage*>(window->pageOfTab(1)), nullptr);
    EXPECT_NE(qobject_cast<DecryptPage*>(window->pageOfTab(2)), nullptr);
    EXPECT_NE(qobject_cast<ToolsPage*>(window->pageOfTab(3)), nullptr);
    EXPECT_NE(qobject_cast<AboutPage*>(window->pageOfTab(4)), nullptr);
    EXPECT_EQ(visiblePages(), std::vector<QWidget*>{window->pageOfTab(0)});
}

TEST_F(ShownMainWindow, IsAFixedSizeWindowWithMinimiseAndCloseButNoMaximise)
{
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), window->minimumSize());
    // 401 x 337 are dialog units, which units() turns into pixels, so the expected size follows
    // the font.
    EXPECT_EQ(window->size(), window->units().size(401, 337));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->isWindow());
    // The icon follows the first frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->windowIcon().isNull(); }));
}

TEST_F(ShownMainWindow, SwitchingBetweenAnyTwoTabsShowsOnlyTheNewPageAndKeepsTheOthers)
{
    // Set once, before the first switch: a page that lost its text on the way would fail from then
    // on.
    for (const Marker& m : kMarkers)
        setTextOf(child(window->pageOfTab(m.tab), m.id), markerText(m.tab));
    // All 20 ordered pairs of different tabs. The round from 3 to 1 clicks tab 3 first, wherever
    // the last round ended, then tab 1.
    for (int from = 0; from < 5; ++from) {
        for (int to = 0; to < 5; ++to) {
            if (from == to)
                continue;
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            clickTab(from);
            clickTab(to);
            EXPECT_EQ(window->tabBar()->currentIndex(), to);
            EXPECT_EQ(visiblePages(), std::vector<QWidget*>{window->pageOfTab(to)});
            for (const Marker& m : kMarkers)
                EXPECT_EQ(textOf(child(window->pageOfTab(m.tab), m.id)), markerText(m.tab));
        }
    }
}

TEST_F(ShownMainWindow, ClickingTheSelectedTabChangesNothing)
{
    // The first click leaves the home tab; only the second meets a tab already selected.
    clickTab(2);
    clickTab(2);
    EXPECT_EQ(visiblePages(), std::vector<QWidget*>{window->pageOfTab(2)});
}

TEST_F(ShownMainWindow, EveryPageFillsThePageRectangleAndHoldsEveryControlInside)
{
    const QRect strip = window->units().rect(7, 7, 387, 323);
    const QRect pageRect = window->pageRect();
    // The strip is converted to pixels first and the margins are then taken off in pixels: a strip
    // 600 wide and 500 high would give a page of 596 x 476.
    EXPECT_EQ(pageRect, QRect(strip.x() + 1, strip.y() + PageTabs::kHeaderHeight, strip.width() - 4,
                              strip.height() - 24));
    for (int tab = 0; tab < window->tabBar()->count(); ++tab) {
        clickTab(tab);
        QWidget* page = window->pageOfTab(tab);
        SCOPED_TRACE(tab);
        EXPECT_EQ(QRect(page->mapTo(window.get(), QPoint(0, 0)), page->size()), pageRect);
        // Direct children only, because geometry() is relative to the parent: a nested control's
        // rectangle could not be compared with the page's.
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(page->rect().contains(control->geometry())) << control->objectName().toStdString();
    }
}

TEST_F(ShownMainWindow, TypingOnOnePageLeavesTheOtherAlone)
{
    clickTab(1);
    QWidget* rune = child(window->pageOfTab(1), "runeBox");
    rune->setFocus();
    QTest::keyClicks(rune, "123");
    EXPECT_EQ(textOf(child(window->pageOfTab(1), "runeBox")), "123");
    // Both cipher pages have a control named runeBox, so each is looked up under its own page.
    EXPECT_EQ(textOf(child(window->pageOfTab(2), "runeBox")), "");
}

TEST_F(ShownMainWindow, EscapeAndEnterInsideAPageCloseNothing)
{
    clickTab(1);
    QWidget* page = window->pageOfTab(1);
    for (const QString& id : {QStringLiteral("runeBox"), QStringLiteral("actionButton"), cellObjectName(0)}) {
        QWidget* control = child(page, id);
        control->setFocus();
        // Qt passes a key event that a widget ignores on to its parent, so these keys would reach
        // the window unless something on the way takes them.
        QTest::keyClick(control, Qt::Key_Escape);
        QTest::keyClick(control, Qt::Key_Return);
        ASSERT_TRUE(window->isVisible()) << id;
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(page->isVisible());
}

TEST_F(ShownMainWindow, EnterOnTheTabStripDoesNotClose)
{
    QTest::keyClick(window->tabBar(), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ShownMainWindow, EscapeOnTheTabStripCloses)
{
    window->tabBar()->setFocus();
    QTest::keyClick(window->tabBar(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ShownMainWindow, EscapeOnTheWindowItselfCloses)
{
    // Sent to the window with no control in between, as when nothing inside has the focus.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}
