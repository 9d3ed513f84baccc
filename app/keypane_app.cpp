#include "app/keypane_app.h"

#include "app/keypane_dlg.h"
#include "pages/info/explorer.h"

#include <QFileInfo>
#include <QQuickWindow>

// The organisation name is the settings key the program would store under; it stores nothing.
static const char kSettingsKey[] = "应用程序向导生成的本地应用程序";

// Sets name=value unless the user's environment already has a value for name: theirs wins.
static void setDefaultEnv(const char* name, const QByteArray& value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

// Settings that must be in place before the application object exists. Each is left alone when the
// user's environment sets it. The web view costs what any window with one costs; these make the
// window come at once and keep the browser small.
static int& prepareStartup(int& argc)
{
    keypane::startupMark("main");
    // The home page's web engine shares OpenGL contexts with the widgets (it would set this itself).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The program writes no file: neither Qt nor Mesa may keep compiled shaders in the user's cache.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");

    const bool userChoseScenegraph =
        qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
    if (!userChoseScenegraph) {
        // The web view draws through Qt Quick; its software scene graph spares the whole window
        // OpenGL compositing, and the main process Mesa's LLVM (about 65 MB).
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // With nothing left that needs it, no GLX context at start-up (about 140 ms). Only with the
        // software scene graph: alone it crashes the view.
        setDefaultEnv("QT_XCB_GL_INTEGRATION", "none");
    }

    // One helper process fewer (about 50 MB): the engine's utility processes start from the
    // sandboxed zygote too. The sandbox stays on. Added to whatever flags the user gave.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.split(' ').contains("--no-unsandboxed-zygote"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags.isEmpty() ? flags : flags + ' ') + "--no-unsandboxed-zygote");
    return argc;
}

CkeypaneApp::CkeypaneApp(int& argc, char** argv) : QApplication(prepareStartup(argc), argv)
{
    // Message boxes without a caption show this: the program file's base name.
    setApplicationName(QFileInfo(applicationFilePath()).completeBaseName());
    setOrganizationName(QString::fromUtf8(kSettingsKey));
    // Ties the window to its desktop entry (name and icon) on Wayland.
    setDesktopFileName(QStringLiteral("keypane"));
    keypane::startupMark("application");
}

bool CkeypaneApp::InitInstance()
{
    CkeypaneDlg dialog;
    keypane::startupMark("window-built");
    dialog.show();
    exec(); // until the main dialog closes
    return false;
}
