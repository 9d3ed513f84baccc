#include "app/application.h"

#include "app/main_window.h"
#include "app/qt_translation.h"
#include "app/startup_marks.h"
#include "process/user_input.h"

#include <QFileInfo>

namespace keypane {

namespace {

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
    // Message boxes without a caption show this: the program file's base name.
    setApplicationName(QFileInfo(applicationFilePath()).completeBaseName());
    setOrganizationName(QString::fromUtf8(kSettingsKey));
    // Ties the window to its desktop entry (name and icon) on Wayland.
    setDesktopFileName(QStringLiteral("keypane"));
    loadQtTranslation(*this);
    startupMark("application");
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
