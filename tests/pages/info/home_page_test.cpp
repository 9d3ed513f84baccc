#include "app/application.h"
#include "app/main_window.h"
#include "pages/info/home_browser.h"
#include "pages/info/home_page.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <gtest/gtest.h>
#include <memory>

using namespace keypane;

namespace {

constexpr int kLoadTimeoutMs = 20000; // the first load also starts the engine's processes

HomePage* homePageOf(const MainWindow& dialog)
{
    return qobject_cast<HomePage*>(dialog.pageOfTab(0));
}

// The web view comes once the window has been painted.
HomeWebView* viewOf(HomeBrowser* browser)
{
    if (!browser->view() && !browser->notice())
        QSignalSpy(browser, &HomeBrowser::viewCreated).wait(5000);
    return browser->view();
}

void clickTab(const MainWindow& dialog, int tab)
{
    QTabBar* bar = dialog.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

} // namespace

TEST(HomePage, AsksForTheHomeAddressOnceBeforeTheWindowIsShown)
{
    MainWindow dialog; // built, not yet shown
    HomePage* home = homePageOf(dialog);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->browser(), nullptr);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(home->isVisibleTo(&dialog));
    EXPECT_EQ(home->browser()->requestedAddresses(), QStringList{HomePage::homeAddress()});
    EXPECT_FALSE(HomePage::homeAddress().isEmpty());

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(home->browser()->isVisible());
    EXPECT_EQ(home->browser()->requestedAddresses().size(), 1);
}

TEST(HomePage, BrowserTakesItsTemplatePlaceOnAPrivateProfile)
{
    HomePage home;
    HomeBrowser* browser = home.browser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(home.findChild<HomeBrowser*>(), browser);
    EXPECT_EQ(browser->parentWidget(), &home);
    EXPECT_EQ(browser->geometry(), home.units().rect(7, 7, 437, 321));
    EXPECT_EQ(browser->requestedAddresses(), QStringList{HomePage::homeAddress()}); // once, when made
    browser->createView();
    ASSERT_NE(browser->view(), nullptr);
    EXPECT_EQ(browser->view()->parentWidget(), browser);
    // Nothing of the browser may reach the disk.
    EXPECT_TRUE(browser->view()->page()->profile()->isOffTheRecord());
    EXPECT_NE(browser->view()->page()->profile(), QWebEngineProfile::defaultProfile());
}

// The window comes first: the view is made after the window's first paint, loads the home address
// once, and is the same view after any number of tab switches.
TEST(HomePage, ViewComesAfterTheFirstPaintAndLoadsOnce)
{
    MainWindow dialog;
    HomeBrowser* browser = homePageOf(dialog)->browser();
    EXPECT_EQ(browser->view(), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    HomeWebView* view = viewOf(browser);
    ASSERT_NE(view, nullptr);
    QSignalSpy started(view, &QWebEngineView::loadStarted);
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    ASSERT_TRUE(finished.wait(kLoadTimeoutMs));
    for (int tab : {1, 0, 3, 0})
        clickTab(dialog, tab);
    QTest::qWait(300);
    EXPECT_EQ(browser->view(), view);
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(browser->focusProxy(), view);
}

// Switching away and back, and Enter on the page, leave the loaded page alone.
TEST(HomePage, TabSwitchesAndEnterNeitherReloadNorCloseAnything)
{
    MainWindow dialog;
    HomePage* home = homePageOf(dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    HomeWebView* browser = viewOf(home->browser());
    ASSERT_NE(browser, nullptr);
    QSignalSpy finished(browser, &QWebEngineView::loadFinished);
    ASSERT_TRUE(finished.wait(kLoadTimeoutMs) || !browser->page()->isLoading());
    const QUrl loaded = browser->url();

    QSignalSpy started(browser, &QWebEngineView::loadStarted);
    for (int tab : {1, 2, 3, 4, 0, 4, 0}) {
        clickTab(dialog, tab);
        EXPECT_EQ(dialog.tabBar()->currentIndex(), tab);
        EXPECT_EQ(home->isVisible(), tab == 0);
    }

    home->setFocus();
    QTest::keyClick(home, Qt::Key_Return);
    QTest::keyClick(home, Qt::Key_Enter);
    QTest::keyClick(browser->focusProxy() ? browser->focusProxy() : browser, Qt::Key_Return);
    QTest::qWait(300); // a reload would start within this
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(dialog.tabBar()->currentIndex(), 0);
    EXPECT_EQ(started.size(), 0);
    EXPECT_EQ(home->browser()->requestedAddresses().size(), 1);
    EXPECT_EQ(browser->url(), loaded);
}

// The default home address is the guide built into the program; it must be there and load
// without the network.
TEST(HomePage, BundledGuideLoadsOffline)
{
    const QUrl address(HomePage::homeAddress());
    if (address.scheme() != QLatin1String("qrc"))
        GTEST_SKIP() << "built with another home address: " << address.toString().toStdString();

    QFile guide(QLatin1Char(':') + address.path());
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly)) << guide.fileName().toStdString();
    const QString html = QString::fromUtf8(guide.readAll());
    // No script and nothing fetched from elsewhere.
    for (const char* banned : {"<script", "src=", "url(", "@import", "<link", "<iframe", "<object", "<embed",
                               "http:", "https:", "//"}) {
        EXPECT_FALSE(html.contains(QLatin1String(banned), Qt::CaseInsensitive)) << banned;
    }

    MainWindow dialog;
    dialog.show();
    HomeWebView* browser = viewOf(homePageOf(dialog)->browser());
    ASSERT_NE(browser, nullptr);
    QSignalSpy finished(browser, &QWebEngineView::loadFinished);
    ASSERT_TRUE(finished.wait(kLoadTimeoutMs));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(browser->url(), address);
    EXPECT_EQ(browser->title(), QString::fromUtf8("墨衡签 Tavik Code 使用指南"));
}

// An address that cannot be loaded ends in the engine's own error page; the window goes on.
TEST(HomePage, AnAddressThatCannotLoadLeavesTheRestAlone)
{
    MainWindow dialog;
    HomeBrowser* browser = homePageOf(dialog)->browser();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    HomeWebView* view = viewOf(browser);
    ASSERT_NE(view, nullptr);
    QSignalSpy first(view, &QWebEngineView::loadFinished);
    ASSERT_TRUE(first.wait(kLoadTimeoutMs));

    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    const QString missing = QStringLiteral("qrc:/keypane/home/no-such-page.html"); // never leaves the process
    browser->navigate(missing);
    ASSERT_TRUE(finished.wait(kLoadTimeoutMs));
    EXPECT_FALSE(finished.last().first().toBool());
    EXPECT_EQ(browser->requestedAddresses().last(), missing);

    clickTab(dialog, 4);
    EXPECT_TRUE(dialog.pageOfTab(4)->isVisible());
    clickTab(dialog, 0);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(dialog.isVisible());
}

int main(int argc, char** argv)
{
    Application app(argc, argv); // the program's own start-up settings
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
