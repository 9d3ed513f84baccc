// A whole run of the program's own application object, with HOME and the XDG directories in an
// empty temporary folder: start, show the home page, visit every tab, close. Nothing may appear
// in that folder, neither during the run nor after the web engine has shut down.
#include "app/keypane_app.h"
#include "app/keypane_dlg.h"
#include "app/tab_strip.h"
#include "pages/info/explorer.h"
#include "pages/info/home_page.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

QString g_root;

// Everything under the folder, files and directories, relative to it.
QStringList entriesUnder(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(root).relativeFilePath(it.next());
    found.sort();
    return found;
}

CkeypaneDlg* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<CkeypaneDlg*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// What a user does once the window is up: waits for the home page, visits every tab, closes.
void useTheProgram()
{
    CkeypaneDlg* dialog = mainWindow();
    ASSERT_NE(dialog, nullptr);
    CExplorer1* control = qobject_cast<CDialog3*>(dialog->pageOfTab(0))->browser();
    if (!control->view())
        QSignalSpy(control, &CExplorer1::viewCreated).wait(5000);
    QWebEngineView* browser = control->view();
    ASSERT_NE(browser, nullptr);
    // The page has loaded (or failed to) once it has asked for the address and stopped loading.
    const QDeadlineTimer deadline(20000);
    while ((browser->url().isEmpty() || browser->page()->isLoading()) && !deadline.hasExpired())
        QTest::qWait(20);
    EXPECT_FALSE(browser->page()->isLoading());
    EXPECT_FALSE(browser->title().isEmpty());
    QTabBar* bar = dialog->tabStrip()->tabBar();
    for (int tab : {1, 2, 3, 4, 0}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QTest::qWait(100); // painted, as a user would see it
        EXPECT_TRUE(dialog->pageOfTab(tab)->isVisible());
    }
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
        useTheProgram();
        used = true;
        QApplication::closeAllWindows(); // should a failure above have left the window open
    });
    EXPECT_FALSE(static_cast<CkeypaneApp*>(qApp)->InitInstance()); // returns when the window closes
    EXPECT_TRUE(used);
    EXPECT_EQ(entriesUnder(g_root).join(QLatin1Char('\n')).toStdString(), "");
}

int main(int argc, char** argv)
{
    QTemporaryDir home; // under TMPDIR, which the test leaves alone
    QTemporaryDir runtime;
    if (!home.isValid() || !runtime.isValid())
        return 2;
    g_root = home.path();
    const QByteArray root = QFile::encodeName(g_root);
    // The XDG directories do not exist yet: whoever writes there must create them, and shows.
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_STATE_HOME", root + "/state");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    int result = 0;
    {
        CkeypaneApp app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    // The web engine's processes have ended with the application; anything they wrote is there now.
    for (const auto& [dir, name] : {std::pair{g_root, "home"}, std::pair{runtime.path(), "runtime"}}) {
        const QStringList left = entriesUnder(dir);
        for (const QString& entry : left)
            std::fprintf(stderr, "written under %s after exit: %s\n", name, qPrintable(entry));
        if (!left.isEmpty())
            result = 1;
    }
    return result;
}
