// Run as root with the web engine's sandbox left on, as a user who starts the program with sudo
// would: the engine cannot start there, so the home page says why and the other pages still work.
#include "app/application.h"
#include "app/main_window.h"
#include "pages/info/home_browser.h"
#include "pages/info/home_page.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace keypane;

TEST(HomePageAsRoot, ShowsWhyTheGuideIsMissingAndTheRestWorks)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the engine starts for an ordinary user";
    ASSERT_FALSE(keypane::webEngineStartProblem().isEmpty());

    MainWindow dialog;
    auto* home = qobject_cast<HomePage*>(dialog.pageOfTab(0));
    HomeBrowser* browser = home->browser();
    QSignalSpy created(browser, &HomeBrowser::viewCreated);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    if (!browser->notice() && created.isEmpty()) {
        ASSERT_TRUE(created.wait(5000));
    }

    EXPECT_EQ(browser->view(), nullptr);
    ASSERT_NE(browser->notice(), nullptr);
    EXPECT_TRUE(browser->notice()->isVisible());
    const QString text = browser->notice()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("root"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("普通用户"))) << text.toStdString();
    EXPECT_EQ(browser->requestedAddresses(), QStringList{HomePage::homeAddress()});

    QTabBar* bar = dialog.tabBar();
    for (int tab : {1, 2, 3, 4, 0}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        EXPECT_TRUE(dialog.pageOfTab(tab)->isVisible()) << tab;
    }
    QTest::qWait(500);
    EXPECT_TRUE(dialog.isVisible()); // still running
    // No engine process was started.
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = stat.readAll().split(' ');
        if (fields.size() > 3 && fields[3].toLongLong() == getpid()) {
            EXPECT_FALSE(fields[1].contains("QtWebEngine")) << fields[1].toStdString();
        }
    }
}

int main(int argc, char** argv)
{
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX"); // whatever the caller set: this is the case without it
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
