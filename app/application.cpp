#include "app/application.h"

#include "app/main_window.h"
#include "app/qt_translation.h"
#include "app/session_bus.h"
#include "app/startup_output.h"
#include "dialogs/frame_style.h"
#include "pages/info/home_address.h"
#include "pages/info/home_page.h"
#include "pages/info/home_view.h"
#include "process/startup_marks.h"
#include "process/user_input.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace keypane {

namespace {

// The organisation name is the settings key the program would store under; it stores nothing.
const char kSettingsKey[] = "应用程序向导生成的本地应用程序";

// What must be in place before the application object exists.
int& prepareStartup(int& argc)
{
    startupMark("main");
    leaveNoSessionBusStarted(); // before Qt's accessibility bridge asks for one
    if (isWebAddress(QUrl(HomePage::homeAddress())))
        prepareWebViewStart();
    holdStartupOutput();
    return argc;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(prepareStartup(argc), argv)
{
    releaseStartupOutput();
    keepFramesWhole();
    // Message boxes without a caption show this: the program file's base name.
    setApplicationName(QFileInfo(applicationFilePath()).completeBaseName());
    setOrganizationName(QString::fromUtf8(kSettingsKey));
    // Ties the window to its desktop entry (name and icon) on Wayland.
    setDesktopFileName(QStringLiteral("keypane"));
    loadQtTranslation(*this);
    // Qt reads the system's fonts (fontconfig's configuration and font list, several ms) when the
    // first font is asked for. A thread of its own does it now, while the window's first widgets
    // wait for the accessibility bus; the font database is thread-safe, and the window's fonts
    // wait for it. Fontconfig reads the environment there, so nothing sets a variable until it has
    // ended (start-up has set the program's; see waitForFontDatabase).
    m_fontDatabaseLoad = std::thread([] { QFontDatabase::families(); });
    startupMark("application");
}

Application::~Application()
{
    waitForFontDatabase();
}

void Application::waitForFontDatabase()
{
    if (m_fontDatabaseLoad.joinable())
        m_fontDatabaseLoad.join();
}

void Application::run()
{
    MainWindow window;
    startupMark("window-built");
    waitForFontDatabase();   // before the first paint, after which the browser engine may start
    watchForUserInput(this); // the browser engine starts with its namespaces only before any input
    window.show();
    exec(); // until the main window closes
}

} // namespace keypane
