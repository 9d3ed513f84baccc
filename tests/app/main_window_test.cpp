#include "app/main_window.h"
#include "pages/cipher/decrypt_page.h"
#include "pages/cipher/encrypt_page.h"
#include "pages/info/about_page.h"
#include "pages/info/home_page.h"
#include "pages/tools/tools_page.h"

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
        QTabBar* bar = dialog->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

    std::vector<QWidget*> visiblePages() const
    {
        std::vector<QWidget*> visible;
        for (int tab = 0; tab < dialog->tabBar()->count(); ++tab) {
            if (dialog->pageOfTab(tab)->isVisible())
                visible.push_back(dialog->pageOfTab(tab));
        }
        return visible;
    }

    std::unique_ptr<MainWindow> dialog;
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
    EXPECT_EQ(dialog->windowTitle(), "Tavik Code");
    QTabBar* bar = dialog->tabBar();
    ASSERT_EQ(bar->count(), 5);
    const char* labels[] = {"首页", "加密", "解密", "小工具", "关于"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar->tabText(i), QString::fromUtf8(labels[i]));
    EXPECT_EQ(dialog->tabBar()->currentIndex(), 0);

    EXPECT_NE(qobject_cast<HomePage*>(dialog->pageOfTab(0)), nullptr);
    EXPECT_NE(qobject_cast<EncryptPage*>(dialog->pageOfTab(1)), nullptr);
    EXPECT_NE(qobject_cast<DecryptPage*>(dialog->pageOfTab(2)), nullptr);
    EXPECT_NE(qobject_cast<ToolsPage*>(dialog->pageOfTab(3)), nullptr);
    EXPECT_NE(qobject_cast<AboutPage*>(dialog->pageOfTab(4)), nullptr);
    EXPECT_EQ(visiblePages(), std::vector<QWidget*>{dialog->pageOfTab(0)});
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
    // The icon follows the first frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->windowIcon().isNull(); }));
}

TEST_F(ShownMainWindow, SwitchingBetweenAnyTwoTabsShowsOnlyTheNewPageAndKeepsTheOthers)
{
    for (const Marker& m : kMarkers)
        setTextOf(child(dialog->pageOfTab(m.tab), m.id), markerText(m.tab));
    for (int from = 0; from < 5; ++from) {
        for (int to = 0; to < 5; ++to) {
            if (from == to)
                continue;
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            clickTab(from);
            clickTab(to);
            EXPECT_EQ(dialog->tabBar()->currentIndex(), to);
            EXPECT_EQ(visiblePages(), std::vector<QWidget*>{dialog->pageOfTab(to)});
            for (const Marker& m : kMarkers)
                EXPECT_EQ(textOf(child(dialog->pageOfTab(m.tab), m.id)), markerText(m.tab));
        }
    }
}

TEST_F(ShownMainWindow, ClickingTheSelectedTabChangesNothing)
{
    clickTab(2);
    clickTab(2);
    EXPECT_EQ(visiblePages(), std::vector<QWidget*>{dialog->pageOfTab(2)});
}

TEST_F(ShownMainWindow, EveryPageFillsThePageRectangleAndHoldsEveryControlInside)
{
    const QRect strip = dialog->units().rect(7, 7, 387, 323);
    const QRect pageRect = dialog->pageRect();
    EXPECT_EQ(pageRect, QRect(strip.x() + 1, strip.y() + MainWindow::kHeaderHeight, strip.width() - 4,
                              strip.height() - 24));
    for (int tab = 0; tab < dialog->tabBar()->count(); ++tab) {
        clickTab(tab);
        QWidget* page = dialog->pageOfTab(tab);
        SCOPED_TRACE(tab);
        EXPECT_EQ(QRect(page->mapTo(dialog.get(), QPoint(0, 0)), page->size()), pageRect);
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(page->rect().contains(control->geometry())) << control->objectName().toStdString();
    }
}

TEST_F(ShownMainWindow, TypingOnOnePageLeavesTheOtherAlone)
{
    clickTab(1);
    QWidget* rune = child(dialog->pageOfTab(1), "runeBox");
    rune->setFocus();
    QTest::keyClicks(rune, "123");
    EXPECT_EQ(textOf(child(dialog->pageOfTab(1), "runeBox")), "123");
    EXPECT_EQ(textOf(child(dialog->pageOfTab(2), "runeBox")), "");
}

TEST_F(ShownMainWindow, EscapeAndEnterInsideAPageCloseNothing)
{
    clickTab(1);
    QWidget* page = dialog->pageOfTab(1);
    for (const QString& id : {QStringLiteral("runeBox"), QStringLiteral("actionButton"), cellObjectName(0)}) {
        QWidget* control = child(page, id);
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
    QTest::keyClick(dialog->tabBar(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ShownMainWindow, EscapeOnTheTabStripCloses)
{
    dialog->tabBar()->setFocus();
    QTest::keyClick(dialog->tabBar(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ShownMainWindow, EscapeOnTheWindowItselfCloses)
{
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}
