#include "app/application.h"

#include "app/main_window.h"
#include "app/qt_translation.h"
#include "dialogs/frame_style.h"
#include "process/startup_marks.h"
#include "process/user_input.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QLoggingCategory>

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
// The program chose to draw without OpenGL; Qt and the web engine remark on it at every start.
bool g_withoutOpenGl = false;

bool saysOnlyThatOpenGlIsOff(const QString& text)
{
    const QString message = text.trimmed();
    return g_withoutOpenGl &&
           (message ==
                u"QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL are enabled" ||
            message == u"No suitable graphics backend found");
}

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
    if (saysOnlyThatOpenGlIsOff(message))
        return;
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

// Sets name=value unless the user's environment already has a value for name: theirs wins.
void setDefaultEnv(const char* name, const QByteArray& value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

// Settings that must be in place before the application object exists. Each is left alone when the
// user's environment sets it. They matter to the web view module (a web home address only): they
// make the window come at once and keep the browser small.
int& prepareStartup(int& argc)
{
    startupMark("main");
    // Only what needs the user's attention reaches the terminal: the web engine's report of its
    // settings goes (QT_LOGGING_RULES brings it back), and so do remarks on our own choices.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    g_qtHandler = qInstallMessageHandler(handleQtMessage);
    g_startingQt = true;
    // The home page's web engine shares OpenGL contexts with the widgets (it would set this itself).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The program writes no file: neither Qt nor Mesa may keep compiled shaders in the user's cache.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");

    const bool userChoseScenegraph =
        qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
    if (!userChoseScenegraph) {
        // The web view module draws through Qt Quick's software scene graph (it chooses it before
        // its first view), so nothing needs GLX: no GLX context at start-up (about 140 ms). Only
        // with the software scene graph: alone it crashes the view.
        setDefaultEnv("QT_XCB_GL_INTEGRATION", "none");
        g_withoutOpenGl = true;
    }

    // One helper process fewer (about 50 MB): the engine's utility processes start from the
    // sandboxed zygote too. The sandbox stays on. Added to whatever flags the user gave.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.split(' ').contains("--no-unsandboxed-zygote"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                (flags.isEmpty() ? flags : flags + ' ') + "--no-unsandboxed-zygote");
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
