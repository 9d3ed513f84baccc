#include "app/keypane_app.h"

#include "app/keypane_dlg.h"

#include <QFileInfo>

// The organisation name is the settings key the program would store under; it stores nothing.
static const char kSettingsKey[] = "应用程序向导生成的本地应用程序";

// Settings that must be in place before the application object exists. The home page's web engine
// shares OpenGL contexts with the widgets; and since the program writes no file, neither Qt nor the
// Mesa driver may keep compiled shaders in the user's cache folder.
static int& prepareStartup(int& argc)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
    return argc;
}

CkeypaneApp::CkeypaneApp(int& argc, char** argv) : QApplication(prepareStartup(argc), argv)
{
    // Message boxes without a caption show this: the program file's base name.
    setApplicationName(QFileInfo(applicationFilePath()).completeBaseName());
    setOrganizationName(QString::fromUtf8(kSettingsKey));
    // Ties the window to its desktop entry (name and icon) on Wayland.
    setDesktopFileName(QStringLiteral("keypane"));
}

bool CkeypaneApp::InitInstance()
{
    CkeypaneDlg dialog;
    dialog.show();
    exec(); // until the main dialog closes
    return false;
}
