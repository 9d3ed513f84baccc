// A whole run of the program's own application object, with HOME and the XDG directories in an
// empty temporary folder: start, visit every tab, show a page in the web view module and use its
// colour input, close. Nothing may appear in that folder, neither during the run nor after the web
// engine has shut down.
#include "app/application.h"
#include "app/main_window.h"
#include "pages/info/home_view.h"
#include "tests/pages/info/fresh_home.h"

#include <QColorDialog>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>
#include <gtest/gtest.h>

using namespace keypane;

namespace {

QString g_root;

MainWindow* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<MainWindow*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The page's load has ended once it has asked for an address and stopped loading.
void waitForTheLoad(QWebEngineView* browser)
{
    const QDeadlineTimer deadline(20000);
    while ((browser->url().isEmpty() || browser->page()->isLoading()) && !deadline.hasExpired())
        QTest::qWait(20);
    EXPECT_FALSE(browser->page()->isLoading());
}

// A colour input of a page, clicked as a user does. Should a colour dialog come up, the user adds a
// custom colour and chooses it: Qt keeps custom colours in its settings file.
void useAColourInput(QWebEngineView* browser)
{
    browser->load(QUrl(QStringLiteral("qrc:/keypane-test/actions.html"))); // the guide's origin
    waitForTheLoad(browser);
    QTest::qWait(200); // laid out and drawn, so the click lands on the input
    // The view's own widget takes the clicks; the engine may make it anew between two turns of the
    // event loop, so it is asked for at each event.
    const auto input = [browser] { return browser->focusProxy() ? browser->focusProxy() : browser; };
    const QPoint colourInput(150, 320);
    QTest::mouseMove(input(), colourInput);
    QTest::qWait(200);
    QTest::mouseClick(input(), Qt::LeftButton, {}, colourInput);
    QTest::qWait(1000);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QColorDialog*>(window);
        if (!dialog || !dialog->isVisible() || dialog->testAttribute(Qt::WA_DontShowOnScreen))
            continue;
        ADD_FAILURE() << "the colour input showed a dialog: " << dialog->windowTitle().toStdString();
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            const QString text = button->text();
            if (text.contains(QString::fromUtf8("自定义颜色")) || text.contains(u"Custom Colors"))
                button->click();
        }
        dialog->accept();
        QTest::qWait(200);
    }
}

// The web view module on the bundled guide, as a web home address would be shown: waits for the
// page to load, uses a colour input of a page of its origin, then closes it.
void showTheWebView()
{
    QWidget window;
    window.resize(640, 480);
    auto* home = new WebHomeView(QUrl(QStringLiteral("qrc:/keypane/home/index.html")),
                                 QStringLiteral(KEYPANE_TEST_WEB_MODULE_DIR), &window);
    home->setGeometry(0, 0, 640, 480);
    QSignalSpy created(home, &WebHomeView::viewCreated);
    window.show();
    if (!home->view() && !home->notice())
        created.wait(5000);
    ASSERT_NE(home->view(), nullptr);
    auto* browser = home->view()->findChild<QWebEngineView*>();
    ASSERT_NE(browser, nullptr);
    waitForTheLoad(browser);
    EXPECT_FALSE(browser->title().isEmpty());
    useAColourInput(browser);
}

// What a user does once the window is up: visits every tab, closes.
void useTheProgram()
{
    MainWindow* dialog = mainWindow();
    ASSERT_NE(dialog, nullptr);
    QTabBar* bar = dialog->tabBar();
    for (int tab : {1, 2, 3, 4, 0}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QTest::qWait(100); // painted, as a user would see it
        EXPECT_TRUE(dialog->pageOfTab(tab)->isVisible());
    }
    showTheWebView();
    dialog->close();
}

} // namespace

// Offscreen there is no OpenGL, so the shader caches that Qt and Mesa would keep under
// XDG_CACHE_HOME on a real display cannot show up here; the application object must turn them off.
TEST(NoFilesWritten, ShaderDiskCachesAreOff)
{
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DisableShaderDiskCache));
    EXPECT_EQ(qgetenv("MESA_SHADER_CACHE_DISABLE"), "true");
}

TEST(NoFilesWritten, AWholeRunLeavesHomeAndXdgEmpty)
{
    bool used = false;
    QTimer::singleShot(0, qApp, [&used] {
        const QDeadlineTimer deadline(10000);
        while (!mainWindow() && !deadline.hasExpired())
            QTest::qWait(20);
        // The window shows with the start-up thread ended: after its first paint the engine starts
        // and sets variables that thread would be reading.
        EXPECT_FALSE(static_cast<Application*>(qApp)->readingFontDatabase());
        useTheProgram();
        used = true;
        QApplication::closeAllWindows(); // should a failure above have left the window open
    });
    static_cast<Application*>(qApp)->run(); // returns when the window closes
    EXPECT_TRUE(used);
    EXPECT_EQ(keypane::test::entriesUnder(g_root).join(QLatin1Char('\n')).toStdString(), "");
}

int main(int argc, char** argv)
{
    return keypane::test::runTestsInFreshHome(argc, argv, g_root, keypane::test::StartUp::ThroughRun);
}
