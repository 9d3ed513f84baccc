#include "app/keypane_app.h"

#include "app/keypane_dlg.h"

#include <QFileInfo>

// The organisation name is the settings key the program would store under; it stores nothing.
static const char kSettingsKey[] = "应用程序向导生成的本地应用程序";

CkeypaneApp::CkeypaneApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // Message boxes without a caption show this: the program file's base name.
    setApplicationName(QFileInfo(applicationFilePath()).completeBaseName());
    setOrganizationName(QString::fromUtf8(kSettingsKey));
}

bool CkeypaneApp::InitInstance()
{
    CkeypaneDlg dialog;
    dialog.show();
    exec(); // until the main dialog closes
    return false;
}
