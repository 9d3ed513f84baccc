#include "app/application.h"
#include "app/main_window.h"
#include "pages/info/guide_view.h"
#include "pages/info/home_page.h"
#include "tests/pages/info/child_processes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace keypane;

namespace {

HomePage* homePageOf(const MainWindow& dialog)
{
    return qobject_cast<HomePage*>(dialog.pageOfTab(0));
}

void clickTab(const MainWindow& dialog, int tab)
{
    QTabBar* bar = dialog.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

bool bundledGuide()
{
    return QUrl(HomePage::homeAddress()).scheme() == QLatin1String("qrc");
}

} // namespace

// The default home address is the guide built into the program: its view is asked for it before
// the window is first shown, at the browser control's template place; the guide shows right after
// the window's first frame.
TEST(HomePage, GuideIsAskedForBeforeTheWindowIsShown)
{
    if (!bundledGuide())
        GTEST_SKIP() << "built with a web home address";
    MainWindow dialog; // built, not yet shown
    HomePage* home = homePageOf(dialog);
    ASSERT_NE(home, nullptr);
    auto* guide = qobject_cast<GuideView*>(home->view());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(home->findChild<GuideView*>(), guide);
    EXPECT_EQ(guide->geometry(), home->units().rect(7, 7, 437, 321));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(guide->guide(), QUrl(HomePage::homeAddress()));

    QSignalSpy loaded(guide, &GuideView::loaded);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(guide->isVisible());
    ASSERT_TRUE(guide->isLoaded() || loaded.wait(2000));
    EXPECT_EQ(guide->source(), QUrl(HomePage::homeAddress()));
    EXPECT_EQ(guide->documentTitle(), QString::fromUtf8("墨衡签 Tavik Code 使用指南"));
}

// Switching away and back, and Enter on the page, leave the guide as the user left it.
TEST(HomePage, TabSwitchesAndEnterNeitherReloadNorCloseAnything)
{
    if (!bundledGuide())
        GTEST_SKIP() << "built with a web home address";
    MainWindow dialog;
    HomePage* home = homePageOf(dialog);
    auto* guide = qobject_cast<GuideView*>(home->view());
    ASSERT_NE(guide, nullptr);
    QSignalSpy loaded(guide, &GuideView::loaded);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(guide->isLoaded() || loaded.wait(2000));
    const QTextDocument* document = guide->document();
    guide->setFocus();
    QTest::keyClick(guide, Qt::Key_PageDown);
    const int scrolled = guide->verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0);

    for (int tab : {1, 2, 3, 4, 0, 4, 0}) {
        clickTab(dialog, tab);
        EXPECT_EQ(dialog.tabBar()->currentIndex(), tab);
        EXPECT_EQ(home->isVisible(), tab == 0);
    }
    home->setFocus();
    QTest::keyClick(home, Qt::Key_Return);
    QTest::keyClick(home, Qt::Key_Enter);
    QTest::keyClick(guide, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(dialog.tabBar()->currentIndex(), 0);
    EXPECT_EQ(guide->document(), document);
    EXPECT_EQ(loaded.size(), 1);
    EXPECT_EQ(guide->source(), QUrl(HomePage::homeAddress()));
    EXPECT_EQ(guide->verticalScrollBar()->value(), scrolled);
}

// The guide needs no browser engine: none is mapped into the process and no helper process starts.
TEST(HomePage, GuideStartsNoBrowserEngine)
{
    if (!bundledGuide())
        GTEST_SKIP() << "built with a web home address";
    MainWindow dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(200);
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libQt6WebEngine"));
    EXPECT_EQ(test::childProcessNames(), QStringList());
}

int main(int argc, char** argv)
{
    Application app(argc, argv); // the program's own start-up settings
    app.waitForFontDatabase();   // as run() does before its window shows
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
