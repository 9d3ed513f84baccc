#include "app/application.h"

#include "app/main_window.h"
#include "app/qt_translation.h"
#include "dialogs/frame_style.h"
#include "pages/info/home_address.h"
#include "pages/info/home_page.h"
#include "pages/info/home_view.h"
#include "process/startup_marks.h"
#include "process/user_input.h"

#include <QFileInfo>
#include <QFontDatabase>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace keypane {

namespace {

QtMessageHandler g_qtHandler = nullptr;
// While the application object is being made: Qt's window-system messages wait here, to be shown
// after it, or to make way for one line of our own when no window system starts.
bool g_startingQt = false;
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> g_heldMessages;
void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_startingQt && type == QtFatalMsg &&
        message.contains(u"no Qt platform plugin could be initialized")) {
        // Qt would abort and dump core. The display itself was checked before; what is left is a
        // plugin that is missing or would not start: its first message says which.
        const QString why = g_heldMessages.isEmpty() ? QStringLiteral("no window-system plugin started")
                                                     : g_heldMessages.first().text.simplified();
        std::fprintf(stderr,
                     "keypane: cannot open the window: %s; check the display settings and that Qt's "
                     "window-system plugins are installed (Debian: qt6-qpa-plugins, qt6-wayland)\n",
                     qPrintable(why));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (g_startingQt && type != QtFatalMsg && QByteArrayView(context.category).startsWith("qt.qpa")) {
        g_heldMessages.append({type, context.category, message});
        return;
    }
    g_qtHandler(type, context, message);
}

// Shows what Qt said while it started, now that a window system is there.
void releaseHeldMessages()
{
    g_startingQt = false;
    const QList<HeldMessage> held = std::exchange(g_heldMessages, {});
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        g_qtHandler(message.type, context, message.text);
    }
}

// The organisation name is the settings key the program would store under; it stores nothing.
const char kSettingsKey[] = "应用程序向导生成的本地应用程序";

// Settings that must be in place before the application object exists. Each is left alone when the
// user's environment sets it.
int& prepareStartup(int& argc)
{
    startupMark("main");
    const bool webHome = isWebAddress(QUrl(HomePage::homeAddress()));
    const bool viewOpenGl = webHome && prepareWebViewStart();
    g_qtHandler = qInstallMessageHandler(handleQtMessage);
    g_startingQt = true;
    // The window draws in software, with Qt's raster engine: without this, Qt loads its GLX
    // integration and the system's OpenGL driver at start-up, for nothing (about half the time to
    // the first paint on Xvfb).
    if (!viewOpenGl && !qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    return argc;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(prepareStartup(argc), argv)
{
    releaseHeldMessages();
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
    // wait for it. Joined when the application object goes.
    m_fontDatabaseLoad = std::thread([] { QFontDatabase::families(); });
    startupMark("application");
}

Application::~Application()
{
    if (m_fontDatabaseLoad.joinable())
        m_fontDatabaseLoad.join();
}

void Application::run()
{
    MainWindow window;
    startupMark("window-built");
    watchForUserInput(this); // the browser engine starts with its namespaces only before any input
    window.show();
    exec(); // until the main window closes
}

} // namespace keypane
