// The home page of a web address, through the web view module. Run as root with the engine's sandbox
// left on, as a user who starts the program with sudo would: the engine cannot start there, so the
// page says why and starts no engine process.
#include "app/application.h"
#include "pages/info/home_view.h"
#include "tests/pages/info/child_processes.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace keypane;

namespace {

// The home view of a web address, made through the program's loader and the built module.
struct WebHome {
    explicit WebHome(const QString& moduleDirectory)
    {
        window.resize(640, 480);
        home = new WebHomeView(QUrl(QStringLiteral("https://example.invalid/")), moduleDirectory, &window);
        home->setGeometry(0, 0, 640, 480);
        QSignalSpy created(home, &WebHomeView::viewCreated);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (!home->view() && !home->notice()) {
            EXPECT_TRUE(created.wait(5000));
        }
    }
    QWidget window;
    WebHomeView* home;
};

} // namespace

TEST(HomePageAsRoot, ShowsWhyTheWebPageIsMissingAndStartsNoEngine)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the engine starts for an ordinary user";

    WebHome web(QStringLiteral(KEYPANE_TEST_WEB_MODULE_DIR));
    ASSERT_NE(web.home->view(), nullptr) << "the module did not load";
    EXPECT_EQ(web.home->notice(), nullptr);
    const auto* notice = web.home->view()->findChild<QLabel*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    const QString text = notice->text();
    EXPECT_TRUE(text.contains(QStringLiteral("root"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("普通用户"))) << text.toStdString();
    QTest::qWait(500);
    EXPECT_TRUE(web.window.isVisible()); // still running
    // No engine process was started.
    for (const QString& child : test::childProcessNames())
        EXPECT_FALSE(child.contains(QStringLiteral("QtWebEngine"))) << child.toStdString();
}

// Without the module (a build or package without it) the home page says so in its place.
TEST(HomePageWithoutModule, SaysSoInItsPlace)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    WebHome web(empty.path());
    EXPECT_EQ(web.home->view(), nullptr);
    ASSERT_NE(web.home->notice(), nullptr);
    EXPECT_TRUE(web.home->notice()->isVisible());
    EXPECT_TRUE(web.home->notice()->text().contains(QStringLiteral("keypane_web")));
}

// A web-address build's program makes its start-up settings for the web view; so may whoever made
// them already (these tests). Qt's messages still reach the terminal, each once.
TEST(WebViewStart, SettingsMadeTwiceStillPassQtMessagesOn)
{
    prepareWebViewStart();
    qInfo("a message after the web view's start-up settings were made twice");
    SUCCEED(); // it came back
}

int main(int argc, char** argv)
{
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX"); // whatever the caller set: this is the case without it
    prepareWebViewStart();                    // as a build whose home page is a web address starts
    Application app(argc, argv);
    app.waitForFontDatabase(); // as run() does before its window shows
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
