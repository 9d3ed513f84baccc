#include "app/main_window.h"
#include "app/tab_strip.h"
#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"
#include "pages/info/about_page.h"
#include "pages/info/home_page.h"
#include "pages/tools/tools_page.h"
#include "resources/control_ids.h"

#include "tests/pages/page_driver.h"
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace keypane;
using namespace keypane::test;

namespace {

class ShownMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = std::make_unique<MainWindow>();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // As the user does: a click on the tab's header.
    void clickTab(int tab)
    {
        QTabBar* bar = dialog->tabStrip()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

    std::vector<DialogPage*> visiblePages() const
    {
        std::vector<DialogPage*> visible;
        for (DialogPage* page : dialog->pages()) {
            if (page->isVisible())
                visible.push_back(page);
        }
        return visible;
    }

    std::unique_ptr<MainWindow> dialog;
};

// An edit on each page with text of its own, to see that hidden pages keep what they show.
struct Marker {
    int tab;
    int id;
};
const Marker kMarkers[] = {{1, ids::kTextBox}, {2, ids::kTextBox}, {3, ids::kRunePhrase}};

QString markerText(int tab)
{
    return QStringLiteral("page %1 text").arg(tab);
}

} // namespace

TEST_F(ShownMainWindow, StartsOnTheHomeTabWithTheOtherPagesHidden)
{
    EXPECT_EQ(dialog->windowTitle(), "Tavik Code");
    QTabBar* bar = dialog->tabStrip()->tabBar();
    ASSERT_EQ(bar->count(), 5);
    const char* labels[] = {"首页", "加密", "解密", "小工具", "关于"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar->tabText(i), QString::fromUtf8(labels[i]));
    EXPECT_EQ(dialog->tabStrip()->currentSelection(), 0);

    const auto pages = dialog->pages(); // creation order
    EXPECT_NE(dynamic_cast<EncryptPage*>(pages[0]), nullptr);
    EXPECT_NE(dynamic_cast<DecryptPage*>(pages[1]), nullptr);
    EXPECT_NE(dynamic_cast<HomePage*>(pages[2]), nullptr);
    EXPECT_NE(dynamic_cast<ToolsPage*>(pages[3]), nullptr);
    EXPECT_NE(dynamic_cast<AboutPage*>(pages[4]), nullptr);
    for (DialogPage* page : pages)
        EXPECT_EQ(page->parentWidget(), dialog->tabStrip());

    EXPECT_EQ(visiblePages(), std::vector<DialogPage*>{dialog->pageOfTab(0)});
    EXPECT_NE(dynamic_cast<HomePage*>(dialog->pageOfTab(0)), nullptr);
}

TEST_F(ShownMainWindow, IsAFixedSizeWindowWithMinimiseAndCloseButNoMaximise)
{
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->size(), dialog->minimumSize());
    EXPECT_EQ(dialog->size(), dialog->units().size(401, 337));
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_FALSE(dialog->windowIcon().isNull());
}

TEST_F(ShownMainWindow, SwitchingBetweenAnyTwoTabsShowsOnlyTheNewPageAndKeepsTheOthers)
{
    for (const Marker& m : kMarkers)
        setTextOf(dialog->pageOfTab(m.tab)->item(m.id), markerText(m.tab));
    for (int from = 0; from < 5; ++from) {
        for (int to = 0; to < 5; ++to) {
            if (from == to)
                continue;
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            clickTab(from);
            clickTab(to);
            EXPECT_EQ(dialog->tabStrip()->currentSelection(), to);
            EXPECT_EQ(visiblePages(), std::vector<DialogPage*>{dialog->pageOfTab(to)});
            for (const Marker& m : kMarkers)
                EXPECT_EQ(textOf(dialog->pageOfTab(m.tab)->item(m.id)), markerText(m.tab));
        }
    }
}

TEST_F(ShownMainWindow, ClickingTheSelectedTabOrSelectingByProgramChangesNothing)
{
    clickTab(2);
    clickTab(2);
    EXPECT_EQ(visiblePages(), std::vector<DialogPage*>{dialog->pageOfTab(2)});
    dialog->tabStrip()->setCurrentSelection(4); // raises no notification
    EXPECT_EQ(visiblePages(), std::vector<DialogPage*>{dialog->pageOfTab(2)});
}

TEST_F(ShownMainWindow, EveryPageFillsThePageRectangleAndHoldsEveryControlInside)
{
    const QRect pageRect = dialog->tabStrip()->pageRect();
    const QRect strip = dialog->tabStrip()->rect();
    EXPECT_EQ(pageRect, QRect(1, TabStrip::kHeaderHeight, strip.width() - 4, strip.height() - 24));
    for (DialogPage* page : dialog->pages()) {
        SCOPED_TRACE(page->dialogTemplate().id);
        EXPECT_EQ(page->geometry(), pageRect);
        for (QWidget* control : page->controls())
            EXPECT_TRUE(page->rect().contains(control->geometry())) << control->objectName().toStdString();
    }
}

TEST_F(ShownMainWindow, TabGoesRoundEachPageInTemplateOrder)
{
    for (int tab = 1; tab < 5; ++tab) {
        clickTab(tab);
        DialogPage* page = dialog->pageOfTab(tab);
        SCOPED_TRACE(page->dialogTemplate().id);
        std::vector<QWidget*> expected;
        for (QWidget* control : page->controls()) {
            if (control->focusPolicy() & Qt::TabFocus)
                expected.push_back(control);
        }
        if (expected.empty())
            continue; // the about page has nothing to reach
        expected.front()->setFocus();
        std::vector<QWidget*> forward;
        for (size_t i = 0; i < expected.size(); ++i) {
            forward.push_back(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(forward, expected);
        EXPECT_EQ(QApplication::focusWidget(), expected.front()); // round again
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), expected.back());
    }
}

TEST_F(ShownMainWindow, TypingOnOnePageLeavesTheOtherAlone)
{
    clickTab(1);
    QWidget* rune = dialog->pageOfTab(1)->item(ids::kRuneBox);
    rune->setFocus();
    QTest::keyClicks(rune, "123");
    EXPECT_EQ(textOf(dialog->pageOfTab(1)->item(ids::kRuneBox)), "123");
    EXPECT_EQ(textOf(dialog->pageOfTab(2)->item(ids::kRuneBox)), "");
}

TEST_F(ShownMainWindow, EscapeAndEnterInsideAPageCloseNothing)
{
    clickTab(1);
    DialogPage* page = dialog->pageOfTab(1);
    for (int id : {ids::kRuneBox, ids::kAction, ids::cellId(0)}) {
        QWidget* control = page->item(id);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        QTest::keyClick(control, Qt::Key_Return);
        ASSERT_TRUE(dialog->isVisible()) << id;
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(page->isVisible());
}

TEST_F(ShownMainWindow, EnterOnTheTabStripDoesNotClose)
{
    QTest::keyClick(dialog->tabStrip()->tabBar(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ShownMainWindow, EscapeOnTheTabStripCloses)
{
    dialog->tabStrip()->tabBar()->setFocus();
    QTest::keyClick(dialog->tabStrip()->tabBar(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ShownMainWindow, EscapeOnTheWindowItselfCloses)
{
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}
